#pragma once

#include <QString>

// The tool's settings record. inifile::SetDefaultSettings gives every field
// (except ResolutionID) its default; the values in the initialisers are the
// record's state at start. Several fields are written to Warpline4.ini but
// never taken back from it (see inifile.h).
struct ToolSettings {
    // The projectors' default LAN control port.
    static constexpr const char* DefaultLANPort = "7142";

    qint16 DemoMode = 0;          // 1: no projector is opened
    qint16 ConnectDevice = 1;     // 0 serial, 1 LAN, 2 USB
    qint32 SerialTimeOut = 3000;  // answer time-outs in ms
    qint32 LANTimeOut = 3000;
    qint32 USBTimeOut = 3000;     // not in the file
    qint16 ComPort = 0;           // 0 = COM1 ... 255 = COM256
    qint16 ComSpeed = 3;          // 0 4800, 1 9600, 2 19200, 3 38400, 4 115200 bit/s
    QString IPAddress;            // dotted decimal
    QString LANPort = QLatin1String(DefaultLANPort);
    qint16 USBDeviceIndex = 0;    // not in the file
    qint16 TestPattern = 0;       // 1: the test pattern window is shown
    qint16 MarkerDisplay = 0;     // not in the file
    qint16 MarkerColor = 1;       // not in the file; 1 = red
    qint16 GridLineDisplay = 0;   // not in the file
    qint32 DialogPosX = 0;        // main window's normal placement, twips
    qint32 DialogPosY = 0;
    qint32 DialogSizeW = 13500;
    qint32 DialogSizeH = 9000;
    qint32 DialogWindowState = 0; // 0 normal, 1 minimized, 2 maximized
    QString OutputModel;          // read from the file, used nowhere
    qint16 ResolutionID = 0;      // current entry of the resolution table
    qint16 GridMode = 0;          // 0 normal, 1 default grid mode
    qint16 CorrectionType = 0;    // read from the file (0..10), used nowhere
    qint16 AmountOfCorrection = 2;// read from the file (0..4), used nowhere
    double FineAdjustment = 1.0;  // step of a fine move, always > 0
    QString FilePath;             // folder of the data-file dialogs
    qint16 GAIN_RATIO = 1000;     // scale of the coefficient lines
    qint16 ResolutionX = 1024;    // panel of the projector last identified
    qint16 ResolutionY = 768;
    QString ModelName;            // "---" when the file gives an empty name
    qint32 ModelCode = 0;         // 24-bit model code; 0 = none
    QString Lan2Address;          // not in the file
    QString Lan2SubnetMask;       // not in the file
};
