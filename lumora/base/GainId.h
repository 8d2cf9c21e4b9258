#pragma once

// The gains as the wire names them: a class byte and a sub-code byte. A
// record keys its gains by the two in one number (GainId: class in the
// high byte), and a set request carries them as two values.
namespace Gain {

enum Class : int {
    Brightness = 0x00,
    Contrast = 0x01,
    Color = 0x02,
    Hue = 0x03,
    Sharpness = 0x04,
    Volume = 0x05,
    GammaCorrection = 0x16,
    // The reference white balance: sub-codes 0 to 2 brightness red, green,
    // blue, 3 to 5 contrast red, green, blue.
    RefWhiteBalance = 0x3A,
    PictureManagement = 0x53,
    PicturePreset = 0x90,
    LightAdjust = 0x96,
    PresetOther = 0x9F,
    GammaSettings = 0xA9
};

// The sub-code of the gain itself, and the one that stands for "this gain"
// in the pages' requests.
constexpr int kSubMain = 0x00;
constexpr int kSubThis = 0xFF;

constexpr int Id(int gainClass, int subCode = kSubMain)
{
    return (gainClass << 8) | subCode;
}

} // namespace Gain
