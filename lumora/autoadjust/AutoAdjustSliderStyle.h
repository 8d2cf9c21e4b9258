#pragma once

class AdjustmentSliderWidget;
class CDesignStyle;

// The look the auto-adjust windows give every adjustment slider: picture
// arrow buttons, the picture slider and the common text box.
void ApplyAutoAdjustSliderStyle(AdjustmentSliderWidget* slider, const CDesignStyle& style);
