#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPair>
#include <QtGlobal>

#include <array>
#include <functional>

namespace pjsim {

// The warm-up of a power on, in ms, unless a projector is given another.
constexpr int kDefaultWarmUpMs = 2000;

// The time of the simulators in ms, monotonic. A test hands in its own
// clock (the suite's clock seam, platform::Clock::NowMsecs) so that a
// warm-up passes without waiting; SetClock gives the one it replaces, an
// empty function restores the steady clock.
using ClockFunction = std::function<qint64()>;
ClockFunction SetClock(ClockFunction clock);
qint64 NowMsecs();

// What one simulated projector remembers between requests, by area. The
// command handlers read and write it, so that a set followed by a read
// returns what was set. Areas a handler does not know yet simply keep their
// defaults.
struct ProjectorState
{
    // Identity: what the status and identity requests report.
    struct Identity
    {
        QByteArray modelName = QByteArrayLiteral("PJSIM-01"); // 9 bytes on the wire
        std::array<quint8, 4> modelCodes = {{0, 0, 0, 0}};
        QByteArray serialNumber = QByteArrayLiteral("SIM0000001"); // 16 bytes on the wire
        // The short name (17 bytes on the wire, Shift-JIS) and the long one
        // (49 bytes).
        QByteArray projectorName = QByteArrayLiteral("pjsim");
        QByteArray projectorName49 = QByteArrayLiteral("pjsim");
        // The identity reply (01h D3h 01h): one byte and three 16-byte texts.
        quint8 identityByte = 0x01;
        std::array<QByteArray, 3> identityTexts = {{QByteArrayLiteral("PJSIM"),
                                                    QByteArrayLiteral("HALVANE DISPLAYS"),
                                                    QByteArrayLiteral("SIMULATOR")}};
        // MAC addresses of the interfaces 0, 1 and 2 (6 bytes each).
        std::array<QByteArray, 3> macAddresses = {{QByteArray::fromHex("0200000000aa"),
                                                   QByteArray::fromHex("0200000000bb"),
                                                   QByteArray::fromHex("000000000000")}};
    };

    // Power and mutes. Power status 00h standby, 01h powering on (warming
    // up), 04h running; 0Fh and 10h are the power-save standby states. A
    // power on warms up for warmUpMs and then runs (0: runs at once), on
    // the simulators' clock (NowMsecs).
    struct Power
    {
        quint8 status = 0x00;
        int warmUpMs = kDefaultWarmUpMs;
        // When the warm-up of the last power on ends; -1 when none runs.
        qint64 runningAtMsecs = -1;
        // The warm-up's end, once the clock has passed it.
        void Settle(qint64 nowMsecs)
        {
            if (runningAtMsecs < 0)
                return;
            if (status != 0x01) {
                runningAtMsecs = -1;
            } else if (nowMsecs >= runningAtMsecs) {
                status = 0x04;
                runningAtMsecs = -1;
            }
        }
        bool pictureMute = false;
        bool soundMute = false;
        bool osdMute = false;
        bool freeze = false;
        bool lensMute = false;
    };

    // The input as the basic information reports it: the terminal number
    // 1 to 5 within its group; an input switch to code c sets group
    // (c - 1) / 5 + 1 and number (c - 1) % 5 + 1.
    struct Input
    {
        quint8 terminal = 0x01;
        quint8 group = 0x00;
    };

    // Lamp, filter and lens cover. Times in seconds.
    struct Lamp
    {
        quint8 mode = 0x00;
        // The four values of the lamp usage reply (03h 8Ch).
        std::array<qint32, 4> usage = {{3600, 7200, 36000, 0}};
        qint32 filterUsage = 1800;
        qint32 filterAlarm = 360000;
        // Lamp information items (03h 96h lamp item), by lamp 0 and 1.
        std::array<QMap<quint8, qint32>, 2> items;
        quint8 lensCover = 0x00;
    };

    // Signal and error information.
    struct Signal
    {
        QByteArray sourceName = QByteArrayLiteral("HDMI1");
        quint8 sourceByte1 = 0;
        quint8 sourceByte2 = 0;
        QByteArray horizontalFrequency = QByteArrayLiteral("67.50kHz");
        QByteArray verticalFrequency = QByteArrayLiteral("60.00Hz");
        QByteArray syncPolarity = QByteArrayLiteral("H:+ V:+");
        // The remark reply (00h 88h): u32, s16, u8, u8, u32.
        quint32 error1 = 0;
        qint16 error2 = 0;
        quint8 error3 = 0;
        quint8 error4 = 0;
        quint32 error5 = 0;
        // 00h 85h 00h: three status bytes; 00h 85h 04h: a 32-byte block.
        std::array<quint8, 3> statusBytes = {{0, 0, 0}};
        QByteArray statusBlock = QByteArray(32, '\0');
    };

    // Installation, menu, marker and test pattern.
    struct Installation
    {
        quint8 orientation = 0;
        quint8 position = 0;
        quint8 menuAngle = 0;
        // 1 open, 0 closed (the lens mute commands switch it).
        quint8 shutter = 1;
        quint8 markerMode = 0;
        quint8 testPattern = 0;
        std::array<quint8, 3> testLevels = {{0, 0, 0}};
        quint16 panelWidth = 1920;
        quint16 panelHeight = 1200;
        int identifyCount = 0;
    };

    // One adjustable value with its limits (picture gains, white balance,
    // light, volume ...), keyed by gain id = class << 8 | sub-code.
    struct Gain
    {
        qint16 upper = 100;
        qint16 lower = 0;
        qint16 defaultValue = 50;
        qint16 current = 50;
        quint8 status = 0;
    };
    // Status of a gain the user may change now.
    static constexpr quint8 kGainAdjustable = 2;

    // The gains a projector of the simulated family offers, as it reports
    // them out of the box: every one adjustable, at its factory default.
    // A gain id not listed reads as a default Gain (0 to 100, status 0).
    static QMap<quint16, Gain> DefaultGains()
    {
        const quint8 on = kGainAdjustable;
        return {
            // Picture: brightness, contrast, colour, hue, sharpness.
            {0x0000, {100, 0, 50, 50, on}},
            {0x0100, {100, 0, 50, 50, on}},
            {0x0200, {100, 0, 50, 50, on}},
            {0x0300, {100, 0, 50, 50, on}},
            {0x0400, {31, 0, 15, 15, on}},
            // Sound volume.
            {0x0500, {20, 0, 10, 10, on}},
            // Gamma correction: a code of the model's gamma table (0
            // dynamic, 1 natural, 2 black detail).
            {0x1600, {2, 0, 0, 0, on}},
            // Reference white balance: brightness R, G, B, then contrast
            // R, G, B, around 0.
            {0x3A00, {31, -31, 0, 0, on}},
            {0x3A01, {31, -31, 0, 0, on}},
            {0x3A02, {31, -31, 0, 0, on}},
            {0x3A03, {63, -63, 0, 0, on}},
            {0x3A04, {63, -63, 0, 0, on}},
            {0x3A05, {63, -63, 0, 0, on}},
            // Picture management and picture preset: a preset code (00h
            // high-bright to 06h DICOM simulation).
            {0x5300, {6, 0, 0, 0, on}},
            {0x9000, {6, 0, 0, 0, on}},
            // Light adjust in percent, full light by default.
            {0x9600, {100, 0, 100, 100, on}},
            // Dynamic contrast, off.
            {0x9F00, {1, 0, 0, 0, on}},
            // Gamma settings in tenths: 1.0 to 3.0, 2.2 by default.
            {0xA900, {30, 10, 22, 22, on}},
        };
    }

    struct Lens
    {
        // Position by lens axis (zoom, focus, shift ...).
        QMap<quint8, qint32> positions;
        // Stored positions by memory number.
        QMap<quint8, QMap<quint8, qint32>> memories;
        quint8 profile = 0;
        bool loadBySignal = false;
        bool forcedMute = false;
        // The last drive byte by lens axis (0 stops the axis).
        QMap<quint8, quint8> drives;
        int homeCount = 0;
        int calibrationCount = 0;
    };

    // Edge blending: per side 0 top, 1 bottom, 2 right, 3 left.
    struct BlendSide
    {
        quint8 control = 0;
        qint16 range = 0;
        qint16 position = 0;
        bool marker = false;
    };
    // Upper limit, lower limit and default of an adjustable blending value.
    struct Limits
    {
        qint16 upper = 0;
        qint16 lower = 0;
        qint16 defaultValue = 0;
    };
    struct EdgeBlending
    {
        quint8 mode = 0;
        quint8 blendCurve = 0;
        // The marker of all sides at once (side FFh).
        bool markerAll = false;
        std::array<BlendSide, 4> sides{};
        // Black level by area (0 to 8) and channel (0 REF, 1 R, 2 G, 3 B).
        std::array<std::array<qint16, 4>, 9> blackLevel{};
        Limits rangeLimits{500, 0, 0};
        Limits positionLimits{500, 0, 0};
        Limits blackLevelLimits{31, -31, 0};
    };

    // Uniformity correction: the grid size and the value bytes by
    // UniformityKey(plane, colour, cell); cell = row * columns + column.
    struct Uniformity
    {
        quint8 mode = 0;
        quint8 columns = 16;
        quint8 rows = 10;
        QMap<quint32, qint16> values;
        // The table in use and the last table stored to.
        quint8 table = 0;
        quint8 storedTable = 0;
        // The grid pattern: colour bytes R, G, B and the two line masks
        // (horizontal, vertical) as last sent.
        std::array<quint8, 3> gridColour = {{0, 0, 0}};
        std::array<QByteArray, 2> gridMasks;
    };

    // Gamma tone: the number of points, the range and the value bytes by
    // GammaKey(channel, point). Out of the box: six points (the input
    // levels 0, 20 ... 100 %), the range 1563 (one value step in millionths
    // of full scale, as the pages draw it) and the correction off.
    struct Gamma
    {
        quint8 mode = 0;
        quint8 pointCount = 6;
        qint16 range = 1563;
        QMap<quint32, qint16> points;
        quint8 table = 0;
        quint8 storedTable = 0;
    };

    static quint32 UniformityKey(quint8 plane, quint8 colour, int cell)
    {
        return (quint32(plane) << 24) | (quint32(colour) << 16) | quint32(cell & 0xFFFF);
    }
    static quint32 GammaKey(quint8 channel, quint8 point)
    {
        return (quint32(channel) << 8) | point;
    }

    // The correction tool's items: the geometric correction mode (item
    // BEh, 0 off, 1..3 memory), projector item 1Eh, the two enable
    // commands, and the text settings ("op key = value" lines; a key not
    // listed here is an unknown command).
    struct Warp
    {
        quint8 geometricMode = 0;
        quint8 projectorMode = 0;
        int enableType0Count = 0;
        int enableType1Count = 0;
        QMap<QByteArray, QByteArray> texts = {
            {QByteArrayLiteral("lan.mode"), QByteArrayLiteral("0")},
            {QByteArrayLiteral("lan.ip"), QByteArrayLiteral("192.168.10.20")},
            {QByteArrayLiteral("lan.subnet"), QByteArrayLiteral("255.255.255.0")},
            {QByteArrayLiteral("warp.cust"), QByteArrayLiteral("0")},
            {QByteArrayLiteral("cust.wp.send"), QByteArrayLiteral("0")},
            {QByteArrayLiteral("cust.wp.ck.sum"), QByteArrayLiteral("0x0000")},
            {QByteArrayLiteral("cust.wp.write"), QByteArrayLiteral("0")}};
        // "op cust.wp.play" lines received.
        int playCount = 0;

        // Correction data: the last .tgf block (03h C1h) with its memory
        // byte, and the warp data blocks (03h CBh) with memory, offset and
        // count, their bytes put together at their offsets.
        QByteArray tgfBlock;
        quint8 tgfMemory = 0;
        int tgfCount = 0;
        struct WarpBlock
        {
            quint8 memory = 0;
            quint32 offset = 0;
            quint32 count = 0;
        };
        QList<WarpBlock> warpBlocks;
        QByteArray warpData;
        int warpEndCount = 0;

        // Markers (03h D2h 02h, 03h): the type-1 markers by id as (x, y),
        // the type-2 point bytes since the last deletion, deletions of the
        // list and of the grid lines, the marker colour.
        QMap<quint8, QPair<qint16, qint16>> type1Markers;
        QByteArray type2Points;
        int type2Deletes = 0;
        int gridDeletes = 0;
        std::array<quint8, 3> markerColour = {{0, 0, 0}};
    };

    Identity identity;
    Power power;
    Input input;
    Lamp lamp;
    Signal signal;
    Installation installation;
    QMap<quint16, Gain> gains = DefaultGains();
    Lens lens;
    EdgeBlending edgeBlending;
    Uniformity uniformity;
    Gamma gamma;
    Warp warp;
};

} // namespace pjsim
