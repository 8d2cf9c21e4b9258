/*
 * Dresses one adjustment slider from the shared design style. The four setters cover the left
 * arrow, the right arrow, the slider and the text box, and the caller keeps ownership of both
 * arguments.
 */
#include "autoadjust/AutoAdjustSliderStyle.h"

#include "widgets/AdjustmentSliderWidget.h"
#include "widgets/DesignStyle.h"

void ApplyAutoAdjustSliderStyle(AdjustmentSliderWidget* slider, const CDesignStyle& style)
{
    // The arguments are positional, one style per button state. The floating style fills both the
    // fourth and the fifth place, so a change to it shows in two states.
    slider->SetLeftButtonStyleSheets(style[CDesignStyle::PictureButtonLeftStyle],
                                     style[CDesignStyle::PictureButtonLeftPressedStyle],
                                     style[CDesignStyle::PictureButtonLeftFocusedStyle],
                                     style[CDesignStyle::PictureButtonLeftFloatingStyle],
                                     style[CDesignStyle::PictureButtonLeftFloatingStyle],
                                     style[CDesignStyle::PictureButtonLeftHighLightSytle]);
    slider->SetRightButtonStyleSheets(style[CDesignStyle::PictureButtonRightStyle],
                                      style[CDesignStyle::PictureButtonRightPressedStyle],
                                      style[CDesignStyle::PictureButtonRightFocusedStyle],
                                      style[CDesignStyle::PictureButtonRightFloatingStyle],
                                      style[CDesignStyle::PictureButtonRightFloatingStyle],
                                      style[CDesignStyle::PictureButtonRightHighLightSytle]);
    // The first two places share the plain slider style and the last two share the centre style.
    slider->SetSliderStyleSheets(style[CDesignStyle::PictureSliderStyle],
                                 style[CDesignStyle::PictureSliderStyle],
                                 style[CDesignStyle::PictureSliderCenterStyle],
                                 style[CDesignStyle::PictureSliderCenterStyle]);
    // Both text box states look the same.
    slider->SetLineEditStyleSheets(style[CDesignStyle::CmnTextboxStyleSheet],
                                   style[CDesignStyle::CmnTextboxStyleSheet]);
}
