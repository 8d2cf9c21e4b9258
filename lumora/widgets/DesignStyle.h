#pragma once

#include <QString>

// The key names of DesignStyle.xml in slot order. Slot k of CDesignStyle
// holds the style sheet of the k-th key; the names are case-sensitive XML
// element names, misspellings included, because the shipped style files use
// them as they stand.
#define LUMORA_DESIGN_STYLE_KEYS(X) \
    /*   0 */ X(MainWindowBackgroundStyle) X(MainAreaCentralWidgetStyle) X(MainAreaScrollEdgeBlendingStyle) \
    /*   3 */ X(MakerLogoStyle) X(StaticModelNameStyle) X(StaticStatusTitleStyle) \
    /*   6 */ X(StaticUrlStyle) X(StaticNotLinkedPjIconStyle) X(StaticLinkedPjIconStyle) \
    /*   9 */ X(StaticLinkedPjSelectStyle) X(StaticUrlTitleStyle) X(StaticSmallLayoutBaseStyle) \
    /*  12 */ X(HorizonLineStyle) X(FunctionButtonStyle) X(FunctionSelectedButtonStyle) \
    /*  15 */ X(FunctionButtonStylePressed) X(FunctionButtonStyleFocusedAppend) X(FunctionButtonStyleFloatingAppend) \
    /*  18 */ X(FunctionButtonStyleDisabled) X(TabWidgetStyle) X(PjSelectCentralWidgetStyle) \
    /*  21 */ X(PjSelectListTitleStyle) X(PjSelectLabelNoProjectorStyle) X(PjSelectGroupTreeStyle) \
    /*  24 */ X(PjSelectGroupTreeStyleFocusIn) X(PjSelectGroupTreeStyleFocusOut) X(PjSelectSwitchOffStyle) \
    /*  27 */ X(PjSelectLabelSelectAreaStyle) X(PjSelectPushButtonStyle) X(PjSelectPushButtonStyleDisable) \
    /*  30 */ X(InputBorderStyle) X(InputBorderStyleFocused) X(InputBackgroundStyle) \
    /*  33 */ X(InputBackgroundStyleSelected) X(InputBackgroundStyleNormalHover) X(InputBackgroundStyleSelectedHover) \
    /*  36 */ X(InputLableImageStyle) X(InputLableNameStyle) X(PictureButtonLeftStyle) \
    /*  39 */ X(PictureButtonLeftPressedStyle) X(PictureButtonLeftFocusedStyle) X(PictureButtonLeftFloatingStyle) \
    /*  42 */ X(PictureButtonLeftDisabledStyle) X(PictureButtonLeftHighLightSytle) X(PictureButtonRightStyle) \
    /*  45 */ X(PictureButtonRightPressedStyle) X(PictureButtonRightFocusedStyle) X(PictureButtonRightFloatingStyle) \
    /*  48 */ X(PictureButtonRightDisabledStyle) X(PictureButtonRightHighLightSytle) X(PictureSliderStyle) \
    /*  51 */ X(PictureSliderCenterStyle) X(PictureStatusValueStyle) X(PictureStatusValueCenterStyle) \
    /*  54 */ X(PictureStatusTitleStyle) X(PictureStatusTitleCenterStyle) X(LensPushButtonUpStyle) \
    /*  57 */ X(LensPushButtonUpStyleDisable) X(LensPushButtonDownStyle) X(LensPushButtonDownStyleDisable) \
    /*  60 */ X(LensPushButtonRightStyle) X(LensPushButtonRightStyleDisable) X(LensPushButtonLeftStyle) \
    /*  63 */ X(LensPushButtonLeftStyleDisable) X(LensGroupBoxFocusStyle) X(LensRadioButtonProfileStyle) \
    /*  66 */ X(LensRadioButtonProfileStyleFocused) X(LensRadioButtonAngle0Style) X(LensRadioButtonAngle0StyleFocused) \
    /*  69 */ X(LensRadioButtonAngle90Style) X(LensRadioButtonAngle90StyleFocused) X(LensRadioButtonAngle270Style) \
    /*  72 */ X(LensRadioButtonAngle270StyleFocused) X(GammaGraphStyle) X(GammaRadioButtonLevel0Style) \
    /*  75 */ X(GammaRadioButtonLevel0StyleFocused) X(GammaRadioButtonLevel20Style) X(GammaRadioButtonLevel20StyleFocused) \
    /*  78 */ X(GammaRadioButtonLevel100Style) X(GammaRadioButtonLevel100StyleFocused) X(GammaGraphCentralWidgetStyle) \
    /*  81 */ X(GammaGraphFrameValueStyle) X(GammaGraphLevelMatchedStyle) X(GammaGraphLevelUnmatchedStyle) \
    /*  84 */ X(UniformityGridStyle) X(UniformityGridStyleFocused) X(UniformityRadioButtonAngle0Style) \
    /*  87 */ X(UniformityRadioButtonAngle0StyleFocused) X(UniformityRadioButtonAngle90Style) X(UniformityRadioButtonAngle90StyleFocused) \
    /*  90 */ X(UniformityRadioButtonAngle180Style) X(UniformityRadioButtonAngle180StyleFocused) X(UniformityPalleteStyle) \
    /*  93 */ X(UniformityPushButtonWhiteStyle) X(UniformityPushButtonRedStyle) X(UniformityPushButtonYellowStyle) \
    /*  96 */ X(UniformityPushButtonGreenStyle) X(UniformityPushButtonLightBlueStyle) X(UniformityPushButtonBlueStyle) \
    /*  99 */ X(UniformityPushButtonMagentaStyle) X(UniformityPushButtonBlackStyle) X(WrpMessageStyle) \
    /* 102 */ X(MstMessageStyle) X(IrRemoteMessageStyle) X(VersionTextStyle) \
    /* 105 */ X(PjSearchBackgroundStyle) X(PjSearchListStyle) X(PjSearchButtonStyle) \
    /* 108 */ X(PjSearchButtonPressedStyle) X(PjSearchButtonFocusedStyle) X(PjSearchButtonFloatingStyle) \
    /* 111 */ X(PjSearchButtonDisabledStyle) X(PjSearchTextStyle) X(PjSearchGroupBoxStyle) \
    /* 114 */ X(PjSearchAddressInputBackgroundStyle) X(LayoutEditTitleStyle) X(LayoutLabelProjectorMarkStyle) \
    /* 117 */ X(LayoutLabelLayoutMarkStyle) X(LayoutLabelGroupMark) X(LayoutPushButtonSelectStyle) \
    /* 120 */ X(LayoutPushButtonNoSelectStyle) X(LayoutEditCentralWidgetStyle) X(LayoutEditMenuAreaCentralWidgetStyle) \
    /* 123 */ X(LayoutEditLineHoriStyle) X(LayoutEditLineVertStyle) X(LayoutEditProjStyle) \
    /* 126 */ X(LayoutEditBackgroundNormalStyle) X(LayoutEditBackgroundSelectedStyle) X(LayoutEditBackgroundNormalHoverStyle) \
    /* 129 */ X(LayoutEditBackgroundSelectedHoverStyle) X(LayoutEditBackgroundMousePressedStyle) X(LayoutEditBackgroundFocusNormalStyle) \
    /* 132 */ X(LayoutEditBackgroundFocusSelectedStyle) X(LayoutEditBackgroundFocusNormalHoverStyle) X(LayoutEditBackgroundFocusSelectedHoverStyle) \
    /* 135 */ X(LayoutEditBackgroundFocusMousePressedStyle) X(LayoutEditBorderNormalStyle) X(LayoutEditBorderFocusedStyle) \
    /* 138 */ X(MiniLayoutProjStyle) X(MiniLayoutBackgroundNormalStyle) X(MiniLayoutBackgroundSelectedStyle) \
    /* 141 */ X(MiniLayoutBackgroundNormalHoverStyle) X(MiniLayoutBackgroundSelectedHoverStyle) X(MiniLayoutBackgroundMousePressedStyle) \
    /* 144 */ X(MiniLayoutBackgroundFocusNormalStyle) X(MiniLayoutBackgroundFocusSelectedStyle) X(MiniLayoutBackgroundFocusNormalHoverStyle) \
    /* 147 */ X(MiniLayoutBackgroundFocusSelectedHoverStyle) X(MiniLayoutBackgroundFocusMousePressedStyle) X(MiniLayoutCentralWidgetStyle) \
    /* 150 */ X(SubWindowBackgroundStyle) X(SubWindowButtonStyle) X(SubWindowButtonPressedStyle) \
    /* 153 */ X(SubWindowButtonFocusedStyle) X(SubWindowButtonFloatingStyle) X(SubWindowButtonDisabledStyle) \
    /* 156 */ X(SubWindowTextStyle) X(SubWindowAppIconStyle) X(SubWindowCreateGroupBackgroundStyle) \
    /* 159 */ X(DialogInputLineEditStyle) X(CmnCentralBackgroundStyleSheet) X(CmnHorizonLineStyleSheet) \
    /* 162 */ X(CmnVerticalLineStyleSheet) X(CmnCheckBoxPushSwitchStyleSheet) X(CmnCheckBoxPushSwitchStyleSheetFocused) \
    /* 165 */ X(CmnCheckBoxToggleSwitchStyleSheet) X(CmnCheckBoxToggleSwitchStyleSheetFocused) X(CmnCheckBoxSquareSwitchStyleSheet) \
    /* 168 */ X(CmnCheckBoxSquareSwitchStyleSheetFocused) X(CmnComboboxStyleSheet) X(CmnComboboxStyleSheetFocused) \
    /* 171 */ X(CmnComboboxStyleSheetDisable) X(CmnRadioButtonStyleSheet) X(CmnRadioButtonStyleSheetFocused) \
    /* 174 */ X(CmnTextboxStyleSheet) X(CmnTextboxStyleSheetDisable) X(CmnIpTextboxStyleSheet) \
    /* 177 */ X(CmnPushButtonStyleSheet) X(CmnBorderNoneStyle) X(CmnLabelStyle) \
    /* 180 */ X(AutoAdjustPushButtonCancelStyle) X(AutoAdjustPushButtonExecuteStyle)

// The design style: one style-sheet text per key of DesignStyle.xml, read
// once at start-up and then only read. Widgets take the slot they need by
// its fixed position, for example
//     button->setStyleSheet(style->Sheet(CDesignStyle::SubWindowButtonStyle));
// A slot whose key the file lacks (or every slot, when the file is missing or
// foreign) stays empty, which leaves the toolkit's default look.
class CDesignStyle
{
public:
    enum Slot : int {
#define LUMORA_DESIGN_STYLE_ENUM(name) name,
        LUMORA_DESIGN_STYLE_KEYS(LUMORA_DESIGN_STYLE_ENUM)
#undef LUMORA_DESIGN_STYLE_ENUM
        SlotCount
    };

    CDesignStyle() = default;

    // Reads the style file. True when the file was opened, parses, nests
    // its elements at most 64 deep and its root element is LumoraStyle;
    // false leaves every slot as it was. Each key takes the text of its
    // first element anywhere below the root; other elements, attributes and
    // the order of elements do not matter.
    bool Load(const QString& filePath);

    // The style sheet of a slot; an empty text for a slot outside 0 to 181.
    const QString& Sheet(int slot) const;
    const QString& operator[](int slot) const { return Sheet(slot); }

    // The key name of a slot, or an empty text outside 0 to 181.
    static QString KeyName(int slot);

private:
    QString m_strSheets[SlotCount];
};

static_assert(CDesignStyle::SlotCount == 182, "DesignStyle.xml has 182 keys");
