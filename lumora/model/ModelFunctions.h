#pragma once

// The model function keys of a "<prefix> Functions" section of Profile.ini,
// in the order in which they are read. Each key is at once a public member
// of CModelProfile with the key's name (profile->ReqPowerSts) and an entry
// of the key catalogue (ProfileKeys::FunctionKeyTable) with its defaults.
//
// LUMORA_MODEL_FUNCTIONS(FLAG, FREEZE, NUMBER, TEXT) calls, for every key:
//   FLAG(id, Key, default, built-in default)    a bool: true when the value,
//                                               upper-cased, is "TRUE"
//   FREEZE(id, Key, default, built-in default)  the same rule, stored as the
//                                               int 1 or 0
//   NUMBER(id, Key, default, built-in default)  a decimal int, 0 when missing
//                                               or not a number
//   TEXT(id, Key, default, built-in default)    the value as it stands
// id is the function id of CModelProfile::GetFunction and GetIntValue, -1
// for the keys that have none. The default text stands for the value when
// the key is missing or empty; the built-in default is the one the built-in
// profile (models that Profile.ini does not list) uses.
#define LUMORA_MODEL_FUNCTIONS(FLAG, FREEZE, NUMBER, TEXT) \
    FLAG(0, ReqProjectorName, "FALSE", "FALSE") \
    FLAG(1, SetProjectorName, "FALSE", "FALSE") \
    FLAG(2, ReqRemainingLampTime, "TRUE", "TRUE") \
    FLAG(3, ReqRemainingLamp2Time, "FALSE", "FALSE") \
    FLAG(4, ReqRemainingFilterUsage, "TRUE", "TRUE") \
    FLAG(5, ReqInputTerminal, "TRUE", "TRUE") \
    FLAG(6, SetInputTerminal, "TRUE", "TRUE") \
    FLAG(7, ReqRemark, "TRUE", "TRUE") \
    FLAG(8, ReqPowerSts, "TRUE", "TRUE") \
    FLAG(9, SetPowerOn, "TRUE", "TRUE") \
    FLAG(10, SetPowerOff, "TRUE", "TRUE") \
    FLAG(11, ReqPicMuteSts, "TRUE", "TRUE") \
    FLAG(12, SetPicMuteOn, "TRUE", "TRUE") \
    FLAG(13, SetPicMuteOff, "TRUE", "TRUE") \
    FLAG(14, ReqSndMuteSts, "TRUE", "TRUE") \
    FLAG(15, SetSndMuteOn, "TRUE", "TRUE") \
    FLAG(16, SetSndMuteOff, "TRUE", "TRUE") \
    FLAG(17, ReqOsdMuteSts, "TRUE", "TRUE") \
    FLAG(18, SetOsdMuteOn, "TRUE", "TRUE") \
    FLAG(19, SetOsdMuteOff, "TRUE", "TRUE") \
    FLAG(20, ReqSourceName, "FALSE", "FALSE") \
    FLAG(21, ReqHorizontalFrequency, "FALSE", "FALSE") \
    FLAG(22, ReqVerticalFrequency, "FALSE", "FALSE") \
    FLAG(23, ReqSyncPolarity, "FALSE", "FALSE") \
    FLAG(24, ReqGainPicture, "TRUE", "TRUE") \
    FLAG(25, SetGainPicture, "TRUE", "TRUE") \
    FLAG(26, ReqGainVolume, "TRUE", "TRUE") \
    FLAG(27, SetGainVolume, "TRUE", "TRUE") \
    FREEZE(28, SetFreezeSupported, "TRUE", "TRUE") \
    FLAG(29, ReqLongModelName, "FALSE", "FALSE") \
    FLAG(30, ReqMACAddress, "TRUE", "TRUE") \
    FLAG(31, ReqLampMode, "TRUE", "TRUE") \
    FLAG(32, ChkLensCoverSts, "FALSE", "FALSE") \
    FLAG(33, UseMultipleEcoMode, "FALSE", "FALSE") \
    FLAG(34, IsErrorNackOfMAC2, "TRUE", "TRUE") \
    FLAG(35, UseNewCommandProjectorName, "FALSE", "TRUE") \
    FLAG(36, UseNewCommandReqRemainingLampTime, "FALSE", "TRUE") \
    FLAG(37, UseNewCommandReqGainParameter, "FALSE", "TRUE") \
    FLAG(38, ReqFreezeSts, "TRUE", "TRUE") \
    FLAG(39, ReqGainPictureMode, "TRUE", "TRUE") \
    FLAG(40, SetGainPictureMode, "TRUE", "TRUE") \
    FLAG(41, ReqGainPicturePreset, "TRUE", "TRUE") \
    FLAG(42, SetGainPicturePreset, "TRUE", "TRUE") \
    FLAG(43, ReqGainPictureGamma, "TRUE", "TRUE") \
    FLAG(44, SetGainPictureGamma, "TRUE", "TRUE") \
    FLAG(45, ReqGainPictureColorTemprature, "TRUE", "TRUE") \
    FLAG(46, SetGainPictureColorTemprature, "TRUE", "TRUE") \
    FLAG(47, ReqGainPictureContrastRed, "TRUE", "TRUE") \
    FLAG(48, SetGainPictureContrastRed, "TRUE", "TRUE") \
    FLAG(49, ReqGainPictureContrastGreen, "TRUE", "TRUE") \
    FLAG(50, SetGainPictureContrastGreen, "TRUE", "TRUE") \
    FLAG(51, ReqGainPictureContrastBlue, "TRUE", "TRUE") \
    FLAG(52, SetGainPictureContrastBlue, "TRUE", "TRUE") \
    FLAG(53, ReqGainPictureBrightnessRed, "TRUE", "TRUE") \
    FLAG(54, SetGainPictureBrightnessRed, "TRUE", "TRUE") \
    FLAG(55, ReqGainPictureBrightnessGreen, "TRUE", "TRUE") \
    FLAG(56, SetGainPictureBrightnessGreen, "TRUE", "TRUE") \
    FLAG(57, ReqGainPictureBrightnessBlue, "TRUE", "TRUE") \
    FLAG(58, SetGainPictureBrightnessBlue, "TRUE", "TRUE") \
    FLAG(59, ReqGainPictureContrast, "TRUE", "TRUE") \
    FLAG(60, SetGainPictureContrast, "TRUE", "TRUE") \
    FLAG(61, ReqGainPictureBrightness, "TRUE", "TRUE") \
    FLAG(62, SetGainPictureBrightness, "TRUE", "TRUE") \
    FLAG(63, ReqGainPictureSharpness, "TRUE", "TRUE") \
    FLAG(64, SetGainPictureSharpness, "TRUE", "TRUE") \
    FLAG(65, ReqGainPictureColor, "TRUE", "TRUE") \
    FLAG(66, SetGainPictureColor, "TRUE", "TRUE") \
    FLAG(67, ReqGainPictureHue, "TRUE", "TRUE") \
    FLAG(68, SetGainPictureHue, "TRUE", "TRUE") \
    FLAG(69, ReqGainImageClock, "TRUE", "TRUE") \
    FLAG(70, SetGainImageClock, "TRUE", "TRUE") \
    FLAG(71, ReqGainImagePhase, "TRUE", "TRUE") \
    FLAG(72, SetGainImagePhase, "TRUE", "TRUE") \
    FLAG(73, ReqGainImageHorizontal, "TRUE", "TRUE") \
    FLAG(74, SetGainImageHorizontal, "TRUE", "TRUE") \
    FLAG(75, ReqGainImageVertical, "TRUE", "TRUE") \
    FLAG(76, SetGainImageVertical, "TRUE", "TRUE") \
    FLAG(77, ReqGainImageOverscan, "TRUE", "TRUE") \
    FLAG(78, SetGainImageOverscan, "TRUE", "TRUE") \
    FLAG(79, ReqGainImageAspect, "TRUE", "TRUE") \
    FLAG(80, SetGainImageAspect, "TRUE", "TRUE") \
    FLAG(81, ReqGainImageResolution, "TRUE", "TRUE") \
    FLAG(82, SetGainImageResolution, "TRUE", "TRUE") \
    FLAG(83, ReqGainVideoRandomNR, "TRUE", "TRUE") \
    FLAG(84, SetGainVideoRandomNR, "TRUE", "TRUE") \
    FLAG(85, ReqGainVideoMosquitoNR, "TRUE", "TRUE") \
    FLAG(86, SetGainVideoMosquitoNR, "TRUE", "TRUE") \
    FLAG(87, ReqGainVideoBlockNR, "TRUE", "TRUE") \
    FLAG(88, SetGainVideoBlockNR, "TRUE", "TRUE") \
    FLAG(89, ReqGainVideoDeinterlace, "TRUE", "TRUE") \
    FLAG(90, SetGainVideoDeinterlace, "TRUE", "TRUE") \
    FLAG(91, ReqGainVideoDetailEnhance, "TRUE", "TRUE") \
    FLAG(92, SetGainVideoDetailEnhance, "TRUE", "TRUE") \
    FLAG(93, ReqGainVideo3DYCSeparation, "TRUE", "TRUE") \
    FLAG(94, SetGainVideo3DYCSeparation, "TRUE", "TRUE") \
    FLAG(95, ReqGainVolumeBass, "TRUE", "TRUE") \
    FLAG(96, SetGainVolumeBass, "TRUE", "TRUE") \
    FLAG(97, ReqGainVolumeTreble, "TRUE", "TRUE") \
    FLAG(98, SetGainVolumeTreble, "TRUE", "TRUE") \
    FLAG(99, ReqGainVolumeBalance, "TRUE", "TRUE") \
    FLAG(100, SetGainVolumeBalance, "TRUE", "TRUE") \
    FLAG(101, ReqGainVolume3DSurround, "TRUE", "TRUE") \
    FLAG(102, SetGainVolume3DSurround, "TRUE", "TRUE") \
    TEXT(-1, ModelImage, "", "") \
    FLAG(103, ReqSerialNumber, "TRUE", "TRUE") \
    FLAG(104, ReqMACAddress3, "FALSE", "FALSE") \
    FLAG(105, EdgeBlendingFunctions, "FALSE", "FALSE") \
    FLAG(106, EdgeBlendingMarkerUseAll, "FALSE", "FALSE") \
    FLAG(107, ReqEdgeBlendingMode, "FALSE", "FALSE") \
    FLAG(108, ReqEdgeBlendingControl, "FALSE", "FALSE") \
    FLAG(109, ReqEdgeBlendingMarker, "FALSE", "FALSE") \
    FLAG(110, ReqEdgeBlendingRange, "FALSE", "FALSE") \
    FLAG(111, ReqEdgeBlendingPosition, "FALSE", "FALSE") \
    FLAG(112, ReqEdgeBlendingBlackLevel, "FALSE", "FALSE") \
    FLAG(113, ReqEdgeBlendingBlendCurve, "FALSE", "FALSE") \
    FLAG(114, SetEdgeBlendingMode, "FALSE", "FALSE") \
    FLAG(115, SetEdgeBlendingControl, "FALSE", "FALSE") \
    FLAG(116, SetEdgeBlendingMarker, "FALSE", "FALSE") \
    FLAG(117, SetEdgeBlendingRange, "FALSE", "FALSE") \
    FLAG(118, SetEdgeBlendingPosition, "FALSE", "FALSE") \
    FLAG(119, SetEdgeBlendingBlackLevel, "FALSE", "FALSE") \
    FLAG(120, SetEdgeBlendingBlendCurve, "FALSE", "FALSE") \
    FLAG(121, UniformityFunctions, "FALSE", "FALSE") \
    FLAG(122, ReqUniformityBlockInformation, "FALSE", "FALSE") \
    FLAG(123, ReqUniformityParameter, "FALSE", "FALSE") \
    FLAG(124, SetUniformityParameter, "FALSE", "FALSE") \
    FLAG(125, StoreUniformityParameter, "FALSE", "FALSE") \
    FLAG(126, ReqUniformityTableSelect, "FALSE", "FALSE") \
    FLAG(127, SetUniformityTableSelect, "FALSE", "FALSE") \
    FLAG(128, ReqUniformityMode, "FALSE", "FALSE") \
    FLAG(129, SetUniformityMode, "FALSE", "FALSE") \
    FLAG(130, GammaToneFunctions, "FALSE", "FALSE") \
    FLAG(131, ReqGammaToneAdjustmentPoints, "FALSE", "FALSE") \
    FLAG(132, ReqGammaToneParameter, "FALSE", "FALSE") \
    FLAG(133, SetGammaToneParameter, "FALSE", "FALSE") \
    FLAG(134, StoreGammaToneParameter, "FALSE", "FALSE") \
    FLAG(135, ReqGammaToneTableSelect, "FALSE", "FALSE") \
    FLAG(136, SetGammaToneTableSelect, "FALSE", "FALSE") \
    FLAG(137, ReqGammaToneMode, "FALSE", "FALSE") \
    FLAG(138, SetGammaToneMode, "FALSE", "FALSE") \
    FLAG(139, SetLightAdjust, "FALSE", "FALSE") \
    FLAG(140, ReqLightAdjust, "FALSE", "FALSE") \
    FLAG(141, SetPicturePreset, "FALSE", "FALSE") \
    FLAG(142, ReqPicturePreset, "FALSE", "FALSE") \
    FLAG(143, SetPictureManagement, "FALSE", "FALSE") \
    FLAG(144, ReqPictureManagement, "FALSE", "FALSE") \
    FLAG(145, SetVideoModeGamma, "FALSE", "FALSE") \
    FLAG(146, ReqVideoModeGamma, "FALSE", "FALSE") \
    FLAG(147, SetRefWhiteBalance, "FALSE", "FALSE") \
    FLAG(148, ReqRefWhiteBalance, "FALSE", "FALSE") \
    FLAG(-1, SetIdentification, "FALSE", "FALSE") \
    FLAG(-1, UsePeripheryFocus, "FALSE", "FALSE") \
    FLAG(149, SetShutter, "FALSE", "FALSE") \
    FLAG(150, ReqShutter, "FALSE", "FALSE") \
    FLAG(-1, SetLensCalibration, "FALSE", "FALSE") \
    FLAG(-1, SetLensMemory, "FALSE", "FALSE") \
    FLAG(151, SetRefLensMemory, "FALSE", "FALSE") \
    FLAG(152, ReqRefLensMemory, "FALSE", "FALSE") \
    FLAG(153, SetMenuAngle, "FALSE", "FALSE") \
    FLAG(154, ReqMenuAngle, "FALSE", "FALSE") \
    FLAG(155, TestPatternFunctions, "FALSE", "FALSE") \
    FLAG(156, UseTestPatternSet2, "FALSE", "FALSE") \
    FLAG(157, UseTestPatternRequest2, "FALSE", "FALSE") \
    FLAG(158, ReqPanelResolution, "FALSE", "FALSE") \
    NUMBER(159, ReplaceResolutionH, "0", "0") \
    NUMBER(160, ReplaceResolutionV, "0", "0") \
    FLAG(161, SetOrientation, "FALSE", "FALSE") \
    FLAG(162, ReqOrientation, "FALSE", "FALSE") \
    FLAG(163, ReqInstallationPosition, "FALSE", "FALSE") \
    FLAG(164, LensControlSupported, "FALSE", "FALSE") \
    FLAG(165, SetLampMode, "FALSE", "FALSE") \
    FLAG(166, SetLensHomePosition, "FALSE", "FALSE") \
    FLAG(167, ReqGainGamma, "FALSE", "FALSE") \
    FLAG(168, SetGainGamma, "FALSE", "FALSE") \
    FLAG(169, SetMarkerMode, "FALSE", "FALSE")
