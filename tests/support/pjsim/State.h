#pragma once

#include <QByteArray>
#include <QMap>
#include <QtGlobal>

#include <array>

namespace pjsim {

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
        QByteArray serialNumber = QByteArrayLiteral("SIM0000001");
        QByteArray projectorName = QByteArrayLiteral("pjsim");
    };

    // Power and mutes. Power status 00h standby, 01h on; 0Fh and 10h are
    // the power-save standby states.
    struct Power
    {
        quint8 status = 0x00;
        bool pictureMute = false;
        bool soundMute = false;
        bool osdMute = false;
        bool freeze = false;
        bool lensMute = false;
    };

    struct Input
    {
        quint8 terminal = 0x01;
        quint8 group = 0x00;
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

    struct Lens
    {
        // Position by lens axis (zoom, focus, shift ...).
        QMap<quint8, qint32> positions;
        // Stored positions by memory number.
        QMap<quint8, QMap<quint8, qint32>> memories;
        quint8 profile = 0;
        bool loadBySignal = false;
        bool forcedMute = false;
    };

    // Edge blending: per side 0 top, 1 bottom, 2 right, 3 left.
    struct BlendSide
    {
        quint8 control = 0;
        qint16 range = 0;
        qint16 position = 0;
        bool marker = false;
    };
    struct EdgeBlending
    {
        quint8 mode = 0;
        quint8 blendCurve = 0;
        std::array<BlendSide, 4> sides{};
        // Black level by area (0 to 8) and channel (0 REF, 1 R, 2 G, 3 B).
        std::array<std::array<qint16, 4>, 9> blackLevel{};
    };

    // Uniformity correction: values by (plane or colour, cell index).
    struct Uniformity
    {
        quint8 mode = 0;
        QMap<quint32, qint16> values;
        quint8 storedTable = 0;
    };

    // Gamma tone: values by (colour, adjustment point).
    struct Gamma
    {
        quint8 mode = 0;
        QMap<quint32, qint16> points;
        quint8 storedTable = 0;
    };

    Identity identity;
    Power power;
    Input input;
    QMap<quint16, Gain> gains;
    Lens lens;
    EdgeBlending edgeBlending;
    Uniformity uniformity;
    Gamma gamma;
};

} // namespace pjsim
