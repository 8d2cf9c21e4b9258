// The commands a simulated projector knows out of the box, one row each,
// grouped by the area of ProjectorState they touch. Add further rows here
// (or on a projector's own table in a test).

#include "pjsim/CommandTable.h"

namespace pjsim {

namespace {

QByteArray Bytes(std::initializer_list<int> values)
{
    QByteArray bytes;
    for (int value : values)
        bytes.append(static_cast<char>(value & 0xFF));
    return bytes;
}

// A text field of exactly width bytes, padded with 00h.
QByteArray Field(const QByteArray& text, int width)
{
    QByteArray field = text.left(width);
    field.append(QByteArray(width - field.size(), '\0'));
    return field;
}

quint8 DataByte(const Frame& request, int index)
{
    return index < request.data.size() ? static_cast<quint8>(request.data.at(index)) : 0;
}

QByteArray Le16(int value)
{
    return Bytes({value & 0xFF, (value >> 8) & 0xFF});
}

QByteArray Le32(quint32 value)
{
    return Bytes({int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF),
                  int((value >> 24) & 0xFF)});
}

qint16 DataShort(const Frame& request, int index)
{
    return static_cast<qint16>(DataByte(request, index) | (DataByte(request, index + 1) << 8));
}

// An acceptance that repeats the request's first count data bytes, then
// more.
Reply Echo(const Frame& request, int count, const QByteArray& more = QByteArray())
{
    return Reply::Accepted(request.data.left(count) + more);
}

// Text bytes cut before their first 00h.
QByteArray UpToNul(const QByteArray& bytes)
{
    const int nul = bytes.indexOf('\0');
    return nul < 0 ? bytes : bytes.left(nul);
}

// The black-level item codes by area (0 centre, 1 top, 2 bottom, 3 left,
// 4 right, 5..8 the borders top, bottom, left, right) and channel (REF, R,
// G, B).
bool BlackLevelItem(int code, int* area, int* channel)
{
    static const int kCodes[9][4] = {{4, 25, 26, 27},  {1, 16, 17, 18},  {7, 34, 35, 36},
                                     {3, 22, 23, 24},  {5, 28, 29, 30},  {9, 40, 41, 42},
                                     {12, 49, 50, 51}, {10, 43, 44, 45}, {11, 46, 47, 48}};
    for (int a = 0; a < 9; ++a) {
        for (int c = 0; c < 4; ++c) {
            if (kCodes[a][c] == code) {
                *area = a;
                *channel = c;
                return true;
            }
        }
    }
    return false;
}

// A command that sets one flag and answers with an empty acceptance.
Handler SetFlag(bool ProjectorState::Power::*flag, bool value)
{
    return [flag, value](const Frame&, ProjectorState& state) {
        state.power.*flag = value;
        return Reply::Accepted();
    };
}

void AddStatusCommands(CommandTable& table)
{
    // 00h BFh 00h: status. data 0 echoes the request, 1/2/12/13 model codes,
    // 3..11 the model name.
    table.Add(0x00, 0xBF, Bytes({0x00}), [](const Frame&, ProjectorState& state) {
        const auto& id = state.identity;
        QByteArray data = Bytes({0x00, id.modelCodes[3], id.modelCodes[0]});
        data.append(Field(id.modelName, 9));
        data.append(Bytes({id.modelCodes[1], id.modelCodes[2]}));
        return Reply::Accepted(data);
    });
    // 00h BFh 02h: basic information. data 0 echoes the request, then power
    // status, a reserved byte, input number and group, a reserved byte,
    // picture, sound and on-screen mute and freeze.
    table.Add(0x00, 0xBF, Bytes({0x02}), [](const Frame&, ProjectorState& state) {
        const auto& power = state.power;
        return Reply::Accepted(
            Bytes({0x02, power.status, 0x00, state.input.terminal, state.input.group, 0x00,
                   power.pictureMute, power.soundMute, power.osdMute, power.freeze}));
    });
}

void AddPowerCommands(CommandTable& table)
{
    // Power on: warming up (01h), then running (04h) once the warm-up is
    // over; a running projector stays running, one warming up keeps its
    // end.
    table.Add(0x02, 0x00, [](const Frame&, ProjectorState& state) {
        auto& power = state.power;
        if (power.status == 0x04)
            return Reply::Accepted();
        if (power.warmUpMs <= 0) {
            power.status = 0x04;
            power.runningAtMsecs = -1;
        } else if (power.status != 0x01 || power.runningAtMsecs < 0) {
            power.status = 0x01;
            power.runningAtMsecs = NowMsecs() + power.warmUpMs;
        }
        return Reply::Accepted();
    });
    table.Add(0x02, 0x01, [](const Frame&, ProjectorState& state) {
        state.power.status = 0x00;
        state.power.runningAtMsecs = -1;
        return Reply::Accepted();
    });
    table.Add(0x02, 0x10, SetFlag(&ProjectorState::Power::pictureMute, true));
    table.Add(0x02, 0x11, SetFlag(&ProjectorState::Power::pictureMute, false));
    table.Add(0x02, 0x12, SetFlag(&ProjectorState::Power::soundMute, true));
    table.Add(0x02, 0x13, SetFlag(&ProjectorState::Power::soundMute, false));
    table.Add(0x02, 0x14, SetFlag(&ProjectorState::Power::osdMute, true));
    table.Add(0x02, 0x15, SetFlag(&ProjectorState::Power::osdMute, false));
}

void AddInputCommands(CommandTable& table)
{
    // 02h 03h 01h code: input switch. The code names group and number;
    // code 0 names no terminal and is answered with FFh. A switch ends a
    // running test pattern: the projector shows the new input's picture.
    table.Add(0x02, 0x03, Bytes({0x01}), [](const Frame& request, ProjectorState& state) {
        const int code = DataByte(request, 1);
        if (code == 0)
            return Reply::Accepted(Bytes({0xFF}));
        state.input.terminal = static_cast<quint8>((code - 1) % 5 + 1);
        state.input.group = static_cast<quint8>((code - 1) / 5 + 1);
        state.installation.testPattern = 0;
        state.installation.testLevels = {{0, 0, 0}};
        return Reply::Accepted(Bytes({0x00}));
    });
}

void AddStatusReadouts(CommandTable& table)
{
    // 00h BFh 01h 06h: serial number; data 0 and 1 echo the request, 2..17
    // the serial number.
    table.Add(0x00, 0xBF, Bytes({0x01}), [](const Frame& request, ProjectorState& state) {
        return Echo(request, 2, Field(state.identity.serialNumber, 16));
    });
    // 01h D3h 01h: identity; data 0 echoes, 1 the identity byte, then three
    // 16-byte texts.
    table.Add(0x01, 0xD3, Bytes({0x01}), [](const Frame& request, ProjectorState& state) {
        QByteArray more = Bytes({state.identity.identityByte});
        for (const QByteArray& text : state.identity.identityTexts)
            more.append(Field(text, 16));
        return Echo(request, 1, more);
    });
    // 00h 88h: remark (error status): u32, s16, u8, u8, u32.
    table.Add(0x00, 0x88, [](const Frame&, ProjectorState& state) {
        const auto& signal = state.signal;
        QByteArray data = Le32(signal.error1) + Le16(signal.error2);
        data.append(Bytes({signal.error3, signal.error4}));
        data.append(Le32(signal.error5));
        return Reply::Accepted(data);
    });
    // 00h 92h FFh: source name; the name in data 3..17, two bytes at 38, 39.
    table.Add(0x00, 0x92, [](const Frame&, ProjectorState& state) {
        QByteArray data = Bytes({0x63, 0x00, 0x00});
        data.append(Field(state.signal.sourceName, 15));
        data.append(QByteArray(38 - data.size(), '\0'));
        data.append(Bytes({state.signal.sourceByte1, state.signal.sourceByte2}));
        return Reply::Accepted(data);
    });
    // 00h D0h 00h item 01h: signal information; data 0 and 1 repeat item and
    // format, 2 the text length minus one, then the text.
    table.Add(0x00, 0xD0, [](const Frame& request, ProjectorState& state) {
        const quint8 item = DataByte(request, 1);
        QByteArray text;
        switch (item) {
        case 3: text = state.signal.horizontalFrequency; break;
        case 4: text = state.signal.verticalFrequency; break;
        case 5: text = state.signal.syncPolarity; break;
        default: return Reply::Refused(0x01, 0x01);
        }
        QByteArray data = Bytes({item, DataByte(request, 2), text.size() - 1});
        data.append(text);
        return Reply::Accepted(data);
    });
    // 00h 85h: status queries by sub-code.
    table.Add(0x00, 0x85, Bytes({0x00}), [](const Frame&, ProjectorState& state) {
        const auto& bytes = state.signal.statusBytes;
        return Reply::Accepted(Bytes({bytes[0], bytes[1], bytes[2]}));
    });
    table.Add(0x00, 0x85, Bytes({0x02}), [](const Frame&, ProjectorState& state) {
        // Data 5: a test pattern is shown.
        return Reply::Accepted(Bytes({0x02, state.input.terminal, state.input.group, 0x00, 0x00,
                                      state.installation.testPattern != 0 ? 0x01 : 0x00}));
    });
    table.Add(0x00, 0x85, Bytes({0x04}), [](const Frame&, ProjectorState& state) {
        return Reply::Accepted(Field(state.signal.statusBlock, 32));
    });
    table.Add(0x00, 0x85, Bytes({0x05}), [](const Frame&, ProjectorState& state) {
        return Reply::Accepted(Bytes({state.lamp.lensCover}));
    });
    // 01h A1h: panel resolution in data 4-5 and 6-7.
    table.Add(0x01, 0xA1, [](const Frame&, ProjectorState& state) {
        QByteArray data(4, '\0');
        data.append(Le16(state.installation.panelWidth));
        data.append(Le16(state.installation.panelHeight));
        return Reply::Accepted(data);
    });
}

void AddLampCommands(CommandTable& table)
{
    // 03h 8Ch: lamp usage, four u32.
    table.Add(0x03, 0x8C, [](const Frame&, ProjectorState& state) {
        QByteArray data;
        for (qint32 value : state.lamp.usage)
            data.append(Le32(quint32(value)));
        return Reply::Accepted(data);
    });
    // 03h 95h: filter usage and alarm time.
    table.Add(0x03, 0x95, [](const Frame&, ProjectorState& state) {
        return Reply::Accepted(Le32(quint32(state.lamp.filterUsage)) +
                               Le32(quint32(state.lamp.filterAlarm)));
    });
    // 03h 96h lamp item: lamp information; data 0 lamp, 1 item, 2..5 value.
    table.Add(0x03, 0x96, [](const Frame& request, ProjectorState& state) {
        const quint8 lamp = DataByte(request, 0);
        const quint8 item = DataByte(request, 1);
        if (lamp > 1)
            return Reply::Refused(0x01, 0x01);
        const qint32 value = state.lamp.items[lamp].value(item, lamp == 0 ? 3600 : 0);
        return Reply::Accepted(Bytes({lamp, item}) + Le32(quint32(value)));
    });
}

void AddGainCommands(CommandTable& table)
{
    // 03h 04h and 05h class sub 01h: gain read; data 0 status, 1-2 upper,
    // 3-4 lower, 5-6 default, 7-8 current; the new form adds a default-valid
    // byte at 13.
    auto read = [](bool newForm) {
        return [newForm](const Frame& request, ProjectorState& state) {
            const quint16 id = quint16((DataByte(request, 0) << 8) | DataByte(request, 1));
            const ProjectorState::Gain& gain = state.gains[id];
            QByteArray data = Bytes({gain.status});
            data.append(Le16(gain.upper) + Le16(gain.lower) + Le16(gain.defaultValue) +
                        Le16(gain.current));
            if (newForm)
                data.append(Bytes({0x00, 0x00, 0x00, 0x00, 0x01}));
            return Reply::Accepted(data);
        };
    };
    table.Add(0x03, 0x04, read(false));
    table.Add(0x03, 0x05, read(true));
    // 03h 10h class sub relative low high: gain set. Sub-code FFh names the
    // class's own value, the one a read of sub-code 00h reports.
    table.Add(0x03, 0x10, [](const Frame& request, ProjectorState& state) {
        const quint8 sub = DataByte(request, 1) == 0xFF ? 0x00 : DataByte(request, 1);
        const quint16 id = quint16((DataByte(request, 0) << 8) | sub);
        ProjectorState::Gain& gain = state.gains[id];
        const qint16 value = DataShort(request, 3);
        int next = DataByte(request, 2) != 0 ? gain.current + value : value;
        next = qBound<int>(gain.lower, next, gain.upper);
        gain.current = static_cast<qint16>(next);
        return Echo(request, 2);
    });
}

void AddLensCommands(CommandTable& table)
{
    table.Add(0x02, 0x16, [](const Frame&, ProjectorState& state) {
        state.power.lensMute = true;
        state.installation.shutter = 0;
        return Reply::Accepted();
    });
    table.Add(0x02, 0x17, [](const Frame&, ProjectorState& state) {
        state.power.lensMute = false;
        state.installation.shutter = 1;
        return Reply::Accepted();
    });
    // 02h 18h axis drive.
    table.Add(0x02, 0x18, [](const Frame& request, ProjectorState& state) {
        state.lens.drives[DataByte(request, 0)] = DataByte(request, 1);
        return Reply::Accepted(request.data.left(1));
    });
    // 02h 1Dh axis mode position: absolute position.
    table.Add(0x02, 0x1D, [](const Frame& request, ProjectorState& state) {
        state.lens.positions[DataByte(request, 0)] = DataShort(request, 2);
        return Reply::Accepted(request.data.left(1));
    });
    // 02h 1Eh action: lens memory (00h move, 01h store, 02h reset).
    table.Add(0x02, 0x1E, [](const Frame& request, ProjectorState& state) {
        auto& lens = state.lens;
        switch (DataByte(request, 0)) {
        case 0x00: lens.positions = lens.memories.value(0xFF); break;
        case 0x01: lens.memories[0xFF] = lens.positions; break;
        case 0x02: lens.memories.remove(0xFF); break;
        default: return Reply::Refused(0x01, 0x01);
        }
        return Reply::Accepted();
    });
    // 02h 1Fh action: reference lens memory of the selected profile.
    table.Add(0x02, 0x1F, [](const Frame& request, ProjectorState& state) {
        auto& lens = state.lens;
        switch (DataByte(request, 0)) {
        case 0x00: lens.positions = lens.memories.value(lens.profile); break;
        case 0x01: lens.memories[lens.profile] = lens.positions; break;
        case 0x02: lens.memories.remove(lens.profile); break;
        default: return Reply::Refused(0x01, 0x01);
        }
        return Reply::Accepted();
    });
    // 02h 20h option: reference lens memory options (00h load by signal,
    // 01h forced mute); 02h 21h option value sets them.
    table.Add(0x02, 0x20, [](const Frame& request, ProjectorState& state) {
        const quint8 option = DataByte(request, 0);
        if (option > 1)
            return Reply::Refused(0x01, 0x01);
        const bool on = option == 0 ? state.lens.loadBySignal : state.lens.forcedMute;
        return Reply::Accepted(Bytes({option, on ? 1 : 0}));
    });
    table.Add(0x02, 0x21, [](const Frame& request, ProjectorState& state) {
        const quint8 option = DataByte(request, 0);
        const bool on = DataByte(request, 1) != 0;
        if (option == 0)
            state.lens.loadBySignal = on;
        else if (option == 1)
            state.lens.forcedMute = on;
        else
            return Reply::Refused(0x01, 0x01);
        return Reply::Accepted(request.data.left(1));
    });
    table.Add(0x02, 0x26, [](const Frame&, ProjectorState& state) {
        state.lens.positions.clear();
        ++state.lens.homeCount;
        return Reply::Accepted();
    });
    table.Add(0x02, 0x27, [](const Frame& request, ProjectorState& state) {
        state.lens.profile = DataByte(request, 0);
        return Reply::Accepted();
    });
    table.Add(0x02, 0x33, [](const Frame&, ProjectorState& state) {
        ++state.lens.calibrationCount;
        return Reply::Accepted();
    });
}

void AddPictureCommands(CommandTable& table)
{
    // 01h 98h freeze.
    table.Add(0x01, 0x98, [](const Frame& request, ProjectorState& state) {
        state.power.freeze = DataByte(request, 0) == 1;
        return Reply::Accepted();
    });
    // 03h 89h 05h pattern flags: test pattern (older form).
    table.Add(0x03, 0x89, Bytes({0x05}), [](const Frame& request, ProjectorState& state) {
        auto& installation = state.installation;
        installation.testPattern = DataByte(request, 1);
        for (int i = 0; i < 3; ++i)
            installation.testLevels[size_t(i)] = DataByte(request, 2 + i) ? 0xFF : 0x00;
        return Reply::Accepted(request.data.left(1));
    });
    // 03h 8Ah / 8Bh 01h: the 49-byte projector name.
    table.Add(0x03, 0x8A, [](const Frame&, ProjectorState& state) {
        return Reply::Accepted(Field(state.identity.projectorName49, 49));
    });
    table.Add(0x03, 0x8B, Bytes({0x01}), [](const Frame& request, ProjectorState& state) {
        state.identity.projectorName49 = UpToNul(request.data.mid(1, 49));
        return Reply::Accepted(Bytes({0x00}));
    });
    // 03h A2h 00h: installation position.
    table.Add(0x03, 0xA2, Bytes({0x00}), [](const Frame& request, ProjectorState& state) {
        return Echo(request, 1, Bytes({state.installation.position}));
    });
}

// 03h B0h sub ...: reads; 03h B1h sub ...: sets. Replies repeat the
// sub-code (and the blending sub-code).
void AddSettingCommands(CommandTable& table)
{
    table.Add(0x03, 0xB0, Bytes({0x07}), [](const Frame& request, ProjectorState& state) {
        return Echo(request, 1, Bytes({state.lamp.mode}));
    });
    table.Add(0x03, 0xB1, Bytes({0x07}), [](const Frame& request, ProjectorState& state) {
        state.lamp.mode = DataByte(request, 1);
        return Echo(request, 1);
    });
    table.Add(0x03, 0xB0, Bytes({0x0A}), [](const Frame& request, ProjectorState& state) {
        return Echo(request, 1, Bytes({state.installation.orientation}));
    });
    table.Add(0x03, 0xB1, Bytes({0x0A}), [](const Frame& request, ProjectorState& state) {
        state.installation.orientation = DataByte(request, 1);
        return Echo(request, 1);
    });
    // Test pattern: data 1 pattern, 2 reserved, 3 the levels as bits 0..2
    // (set when the level is not 0).
    table.Add(0x03, 0xB0, Bytes({0x26}), [](const Frame& request, ProjectorState& state) {
        const auto& installation = state.installation;
        int bits = 0;
        for (int i = 0; i < 3; ++i)
            bits |= installation.testLevels[size_t(i)] ? (1 << i) : 0;
        return Echo(request, 1, Bytes({installation.testPattern, 0x00, bits}));
    });
    // Projector name: 17 bytes.
    table.Add(0x03, 0xB0, Bytes({0x2C}), [](const Frame& request, ProjectorState& state) {
        return Echo(request, 1, Field(state.identity.projectorName, 17));
    });
    table.Add(0x03, 0xB1, Bytes({0x2C}), [](const Frame& request, ProjectorState& state) {
        state.identity.projectorName = UpToNul(request.data.mid(1, 17));
        return Echo(request, 1);
    });
    // MAC address of interface n: data 1 n, 2..7 the address.
    table.Add(0x03, 0xB0, Bytes({0x9A}), [](const Frame& request, ProjectorState& state) {
        const quint8 which = DataByte(request, 1);
        if (which > 2)
            return Reply::Refused(0x00, 0x01);
        return Echo(request, 2, Field(state.identity.macAddresses[which], 6));
    });

    // Edge blending: DFh sub.
    const QByteArray df = Bytes({0xDF});
    table.Add(0x03, 0xB0, df + Bytes({0x00}), [](const Frame& request, ProjectorState& state) {
        return Echo(request, 2, Bytes({state.edgeBlending.mode}));
    });
    table.Add(0x03, 0xB1, df + Bytes({0x00}), [](const Frame& request, ProjectorState& state) {
        state.edgeBlending.mode = DataByte(request, 2);
        return Echo(request, 2);
    });
    table.Add(0x03, 0xB0, df + Bytes({0x01}), [](const Frame& request, ProjectorState& state) {
        const quint8 side = DataByte(request, 2);
        if (side > 3)
            return Reply::Refused(0x01, 0x01);
        return Echo(request, 3, Bytes({state.edgeBlending.sides[side].control}));
    });
    table.Add(0x03, 0xB1, df + Bytes({0x01}), [](const Frame& request, ProjectorState& state) {
        const quint8 side = DataByte(request, 2);
        if (side > 3)
            return Reply::Refused(0x01, 0x01);
        state.edgeBlending.sides[side].control = DataByte(request, 3);
        return Echo(request, 2);
    });
    // Marker: side 0..3, or FFh for all sides.
    table.Add(0x03, 0xB0, df + Bytes({0x02}), [](const Frame& request, ProjectorState& state) {
        const quint8 side = DataByte(request, 2);
        const auto& blending = state.edgeBlending;
        if (side == 0xFF)
            return Echo(request, 3, Bytes({blending.markerAll ? 1 : 0}));
        if (side > 3)
            return Reply::Refused(0x01, 0x01);
        return Echo(request, 3, Bytes({blending.sides[side].marker ? 1 : 0}));
    });
    table.Add(0x03, 0xB1, df + Bytes({0x02}), [](const Frame& request, ProjectorState& state) {
        const quint8 side = DataByte(request, 2);
        const bool on = DataByte(request, 3) != 0;
        auto& blending = state.edgeBlending;
        if (side == 0xFF) {
            blending.markerAll = on;
            for (auto& each : blending.sides)
                each.marker = on;
        } else if (side <= 3) {
            blending.sides[side].marker = on;
        } else {
            return Reply::Refused(0x01, 0x01);
        }
        return Echo(request, 2);
    });
    // Range and position: side, then upper, lower, default and current.
    auto sideValue = [df](CommandTable& t, quint8 sub, qint16 ProjectorState::BlendSide::*value,
                          ProjectorState::Limits ProjectorState::EdgeBlending::*limits) {
        t.Add(0x03, 0xB0, df + Bytes({sub}),
              [value, limits](const Frame& request, ProjectorState& state) {
                  const quint8 side = DataByte(request, 2);
                  if (side > 3)
                      return Reply::Refused(0x01, 0x01);
                  const auto& blending = state.edgeBlending;
                  const ProjectorState::Limits& l = blending.*limits;
                  return Echo(request, 3,
                              Le16(l.upper) + Le16(l.lower) + Le16(l.defaultValue) +
                                  Le16(blending.sides[side].*value));
              });
        t.Add(0x03, 0xB1, df + Bytes({sub}), [value](const Frame& request, ProjectorState& state) {
            const quint8 side = DataByte(request, 2);
            if (side > 3)
                return Reply::Refused(0x01, 0x01);
            state.edgeBlending.sides[side].*value = DataShort(request, 4);
            return Echo(request, 2);
        });
    };
    sideValue(table, 0x03, &ProjectorState::BlendSide::range,
              &ProjectorState::EdgeBlending::rangeLimits);
    sideValue(table, 0x04, &ProjectorState::BlendSide::position,
              &ProjectorState::EdgeBlending::positionLimits);
    // Black level by item code (area and channel).
    table.Add(0x03, 0xB0, df + Bytes({0x05}), [](const Frame& request, ProjectorState& state) {
        int area = 0;
        int channel = 0;
        if (!BlackLevelItem(DataByte(request, 2), &area, &channel))
            return Reply::Refused(0x01, 0x01);
        const auto& blending = state.edgeBlending;
        const ProjectorState::Limits& l = blending.blackLevelLimits;
        return Echo(request, 3,
                    Le16(l.upper) + Le16(l.lower) + Le16(l.defaultValue) +
                        Le16(blending.blackLevel[size_t(area)][size_t(channel)]));
    });
    table.Add(0x03, 0xB1, df + Bytes({0x05}), [](const Frame& request, ProjectorState& state) {
        int area = 0;
        int channel = 0;
        if (!BlackLevelItem(DataByte(request, 2), &area, &channel))
            return Reply::Refused(0x01, 0x01);
        state.edgeBlending.blackLevel[size_t(area)][size_t(channel)] = DataShort(request, 4);
        return Echo(request, 2);
    });
    table.Add(0x03, 0xB0, df + Bytes({0x06}), [](const Frame& request, ProjectorState& state) {
        return Echo(request, 2, Bytes({state.edgeBlending.blendCurve}));
    });
    table.Add(0x03, 0xB1, df + Bytes({0x06}), [](const Frame& request, ProjectorState& state) {
        state.edgeBlending.blendCurve = DataByte(request, 2);
        return Echo(request, 2);
    });
}

// 03h C8h sub: menu angle, test pattern and shutter reads; 03h C9h sets.
void AddMenuCommands(CommandTable& table)
{
    table.Add(0x03, 0xC8, Bytes({0x1F}), [](const Frame& request, ProjectorState& state) {
        return Echo(request, 1, Bytes({state.installation.menuAngle}));
    });
    table.Add(0x03, 0xC9, Bytes({0x1F}), [](const Frame& request, ProjectorState& state) {
        state.installation.menuAngle = DataByte(request, 1);
        return Echo(request, 1);
    });
    table.Add(0x03, 0xC8, Bytes({0x35}), [](const Frame& request, ProjectorState& state) {
        const auto& installation = state.installation;
        return Echo(request, 1,
                    Bytes({installation.testPattern, installation.testLevels[0],
                           installation.testLevels[1], installation.testLevels[2]}));
    });
    table.Add(0x03, 0xC9, Bytes({0x35}), [](const Frame& request, ProjectorState& state) {
        auto& installation = state.installation;
        installation.testPattern = DataByte(request, 1);
        for (int i = 0; i < 3; ++i)
            installation.testLevels[size_t(i)] = DataByte(request, 2 + i);
        return Echo(request, 1);
    });
    table.Add(0x03, 0xC8, Bytes({0x36}), [](const Frame& request, ProjectorState& state) {
        return Echo(request, 1, Bytes({state.installation.shutter}));
    });
    // 03h D6h: identify (the projector shows its identity on screen).
    table.Add(0x03, 0xD6, [](const Frame&, ProjectorState& state) {
        ++state.installation.identifyCount;
        return Reply::Accepted();
    });
}

// 03h D2h sub: marker mode and the uniformity grid pattern.
void AddMarkerCommands(CommandTable& table)
{
    // 00h f: marker mode on (1) or off (0); FFh asks for the mode held,
    // which stays.
    table.Add(0x03, 0xD2, Bytes({0x00}), [](const Frame& request, ProjectorState& state) {
        const quint8 value = DataByte(request, 1);
        if (value != 0xFF)
            state.installation.markerMode = value;
        return Echo(request, 1, Bytes({state.installation.markerMode}));
    });
    table.Add(0x03, 0xD2, Bytes({0x01}), [](const Frame& request, ProjectorState& state) {
        for (int i = 0; i < 3; ++i) {
            state.uniformity.gridColour[size_t(i)] = DataByte(request, 1 + i);
            state.warp.markerColour[size_t(i)] = DataByte(request, 1 + i);
        }
        return Echo(request, 1, Bytes({0x00}));
    });
    // 05h direction size-low size-high mask...
    table.Add(0x03, 0xD2, Bytes({0x05}), [](const Frame& request, ProjectorState& state) {
        const quint8 direction = DataByte(request, 1);
        if (direction > 1)
            return Reply::Refused(0x01, 0x01);
        state.uniformity.gridMasks[direction] = request.data.mid(4);
        return Echo(request, 1, Bytes({0x00}));
    });
}

// The rectangle of a uniformity request (data 3..6: x, y, width, height)
// lies inside the grid and names a colour (data 2) the grid has.
bool IsGridRectangle(const Frame& request, const ProjectorState::Uniformity& u)
{
    const int x = DataByte(request, 3);
    const int y = DataByte(request, 4);
    const int width = DataByte(request, 5);
    const int height = DataByte(request, 6);
    return DataByte(request, 2) <= 2 && width >= 1 && height >= 1 && x + width <= u.columns &&
           y + height <= u.rows;
}

// The channel (data 1, 0..3) and point (data 2) of a gamma request exist.
bool IsGammaPoint(const Frame& request, const ProjectorState::Gamma& gamma)
{
    return DataByte(request, 1) <= 3 && DataByte(request, 2) < gamma.pointCount;
}

// 03h D5h sub: uniformity (00h..07h) and gamma tone (08h..0Fh). Requests
// for cells, colours, channels or points the projector does not have are
// refused, as is a set whose value count is not one value per cell.
void AddCorrectionCommands(CommandTable& table)
{
    table.Add(0x03, 0xD5, Bytes({0x00}), [](const Frame& request, ProjectorState& state) {
        return Echo(request, 1, Bytes({state.uniformity.columns, state.uniformity.rows}));
    });
    // 01h plane colour x y width height: the values row by row.
    table.Add(0x03, 0xD5, Bytes({0x01}), [](const Frame& request, ProjectorState& state) {
        const auto& u = state.uniformity;
        if (!IsGridRectangle(request, u))
            return Reply::Refused(0x01, 0x01);
        const quint8 plane = DataByte(request, 1);
        const quint8 colour = DataByte(request, 2);
        QByteArray values;
        for (int y = DataByte(request, 4); y < DataByte(request, 4) + DataByte(request, 6); ++y) {
            for (int x = DataByte(request, 3); x < DataByte(request, 3) + DataByte(request, 5); ++x)
                values.append(static_cast<char>(u.values.value(
                    ProjectorState::UniformityKey(plane, colour, y * u.columns + x))));
        }
        return Echo(request, 1, values);
    });
    // 02h plane colour x y width height values...
    table.Add(0x03, 0xD5, Bytes({0x02}), [](const Frame& request, ProjectorState& state) {
        auto& u = state.uniformity;
        if (!IsGridRectangle(request, u) ||
            request.data.size() != 7 + DataByte(request, 5) * DataByte(request, 6))
            return Reply::Refused(0x01, 0x01);
        const quint8 plane = DataByte(request, 1);
        const quint8 colour = DataByte(request, 2);
        int next = 7;
        for (int y = DataByte(request, 4); y < DataByte(request, 4) + DataByte(request, 6); ++y) {
            for (int x = DataByte(request, 3); x < DataByte(request, 3) + DataByte(request, 5); ++x)
                u.values[ProjectorState::UniformityKey(plane, colour, y * u.columns + x)] =
                    static_cast<qint8>(DataByte(request, next++));
        }
        return Echo(request, 1);
    });
    table.Add(0x03, 0xD5, Bytes({0x03}), [](const Frame& request, ProjectorState& state) {
        state.uniformity.storedTable = DataByte(request, 1);
        return Echo(request, 1);
    });
    table.Add(0x03, 0xD5, Bytes({0x04}), [](const Frame& request, ProjectorState& state) {
        return Echo(request, 1, Bytes({state.uniformity.table}));
    });
    table.Add(0x03, 0xD5, Bytes({0x05}), [](const Frame& request, ProjectorState& state) {
        state.uniformity.table = DataByte(request, 1);
        return Echo(request, 1);
    });
    table.Add(0x03, 0xD5, Bytes({0x06}), [](const Frame& request, ProjectorState& state) {
        return Echo(request, 1, Bytes({state.uniformity.mode}));
    });
    table.Add(0x03, 0xD5, Bytes({0x07}), [](const Frame& request, ProjectorState& state) {
        state.uniformity.mode = DataByte(request, 1);
        return Echo(request, 1);
    });
    // 08h: number of gamma points and the value range.
    table.Add(0x03, 0xD5, Bytes({0x08}), [](const Frame& request, ProjectorState& state) {
        return Echo(request, 1, Bytes({state.gamma.pointCount}) + Le16(state.gamma.range));
    });
    // 09h channel point: one value; 0Ah channel point value sets it.
    table.Add(0x03, 0xD5, Bytes({0x09}), [](const Frame& request, ProjectorState& state) {
        if (!IsGammaPoint(request, state.gamma))
            return Reply::Refused(0x01, 0x01);
        const qint16 value = state.gamma.points.value(
            ProjectorState::GammaKey(DataByte(request, 1), DataByte(request, 2)));
        return Echo(request, 1, Bytes({value}));
    });
    table.Add(0x03, 0xD5, Bytes({0x0A}), [](const Frame& request, ProjectorState& state) {
        if (!IsGammaPoint(request, state.gamma))
            return Reply::Refused(0x01, 0x01);
        state.gamma.points[ProjectorState::GammaKey(DataByte(request, 1), DataByte(request, 2))] =
            static_cast<qint8>(DataByte(request, 3));
        return Echo(request, 1);
    });
    table.Add(0x03, 0xD5, Bytes({0x0B}), [](const Frame& request, ProjectorState& state) {
        state.gamma.storedTable = DataByte(request, 1);
        return Echo(request, 1);
    });
    table.Add(0x03, 0xD5, Bytes({0x0C}), [](const Frame& request, ProjectorState& state) {
        return Echo(request, 1, Bytes({state.gamma.table}));
    });
    table.Add(0x03, 0xD5, Bytes({0x0D}), [](const Frame& request, ProjectorState& state) {
        state.gamma.table = DataByte(request, 1);
        return Echo(request, 1);
    });
    table.Add(0x03, 0xD5, Bytes({0x0E}), [](const Frame& request, ProjectorState& state) {
        return Echo(request, 1, Bytes({state.gamma.mode}));
    });
    table.Add(0x03, 0xD5, Bytes({0x0F}), [](const Frame& request, ProjectorState& state) {
        state.gamma.mode = DataByte(request, 1);
        return Echo(request, 1);
    });
}

void AddWarpCommands(CommandTable& table)
{
    // 03h B0h BEh: geometric correction mode read; data 0 echoes the item.
    table.Add(0x03, 0xB0, Bytes({0xBE}), [](const Frame& request, ProjectorState& state) {
        return Echo(request, 1, Bytes({state.warp.geometricMode}));
    });
    // 03h B1h BEh m: geometric correction mode write (0..3).
    table.Add(0x03, 0xB1, Bytes({0xBE}), [](const Frame& request, ProjectorState& state) {
        const int mode = DataByte(request, 1);
        if (mode > 3)
            return Reply::Refused(0x01, 0x01);
        state.warp.geometricMode = static_cast<quint8>(mode);
        state.warp.texts[QByteArrayLiteral("warp.cust")] = QByteArray::number(mode);
        return Echo(request, 1, Bytes({0x00}));
    });
    // 03h C8h 1Eh: projector item 1Eh read; 03h C9h 1Eh v: write.
    table.Add(0x03, 0xC8, Bytes({0x1E}), [](const Frame& request, ProjectorState& state) {
        return Echo(request, 1, Bytes({state.warp.projectorMode}));
    });
    table.Add(0x03, 0xC9, Bytes({0x1E}), [](const Frame& request, ProjectorState& state) {
        state.warp.projectorMode = static_cast<quint8>(DataByte(request, 1));
        return Echo(request, 1, Bytes({0x00}));
    });
    // The enable commands of geometric types 1 (02h 0Fh DAh 00h) and 0
    // (03h 10h 5Ah 08h 00h 01h 00h).
    table.Add(0x02, 0x0F, Bytes({0xDA}), [](const Frame&, ProjectorState& state) {
        ++state.warp.enableType1Count;
        return Reply::Accepted();
    });
    table.Add(0x03, 0x10, Bytes({0x5A, 0x08}), [](const Frame& request, ProjectorState& state) {
        ++state.warp.enableType0Count;
        return Echo(request, 2);
    });
    // 03h C1h: one .tgf block: memory, 00h 00h, count (16-bit LE), bytes.
    table.Add(0x03, 0xC1, [](const Frame& request, ProjectorState& state) {
        const int count = DataByte(request, 3) | (DataByte(request, 4) << 8);
        if (count != request.data.size() - 5)
            return Reply::Refused(0x01, 0x01);
        state.warp.tgfMemory = DataByte(request, 0);
        state.warp.tgfBlock = request.data.mid(5);
        ++state.warp.tgfCount;
        return Echo(request, 1, Bytes({0x00}));
    });
    // 03h CBh: one warp data block: memory, offset and count (32-bit LE),
    // bytes; a count of 0 ends the data.
    table.Add(0x03, 0xCB, [](const Frame& request, ProjectorState& state) {
        const auto le32 = [&request](int at) {
            quint32 value = 0;
            for (int i = 0; i < 4; ++i)
                value |= quint32(DataByte(request, at + i)) << (8 * i);
            return value;
        };
        ProjectorState::Warp::WarpBlock block;
        block.memory = DataByte(request, 0);
        block.offset = le32(1);
        block.count = le32(5);
        if (int(block.count) != request.data.size() - 9 || block.offset > 0x1000000)
            return Reply::Refused(0x01, 0x01);
        state.warp.warpBlocks.append(block);
        if (block.count == 0) {
            ++state.warp.warpEndCount;
        } else {
            QByteArray& data = state.warp.warpData;
            const int end = int(block.offset + block.count);
            if (data.size() < end)
                data.append(QByteArray(end - data.size(), '\0'));
            data.replace(int(block.offset), int(block.count), request.data.mid(9));
        }
        return Echo(request, 1, Bytes({0x00}));
    });
    // 03h D2h 02h id x y: a type-1 marker ((-1, -1) hides it).
    table.Add(0x03, 0xD2, Bytes({0x02}), [](const Frame& request, ProjectorState& state) {
        state.warp.type1Markers[DataByte(request, 1)] = {DataShort(request, 2),
                                                         DataShort(request, 4)};
        return Echo(request, 1, Bytes({0x00}));
    });
    // 03h D2h 03h 01h n points...: a block of the type-2 list; 03h FFh
    // deletes the list.
    table.Add(0x03, 0xD2, Bytes({0x03, 0x01}), [](const Frame& request, ProjectorState& state) {
        const int points = DataShort(request, 2);
        if (points * 4 != request.data.size() - 4)
            return Reply::Refused(0x01, 0x01);
        state.warp.type2Points.append(request.data.mid(4));
        return Echo(request, 1, Bytes({0x00}));
    });
    table.Add(0x03, 0xD2, Bytes({0x03, 0xFF}), [](const Frame& request, ProjectorState& state) {
        state.warp.type2Points.clear();
        ++state.warp.type2Deletes;
        return Echo(request, 1, Bytes({0x00}));
    });
    // 03h D2h 05h FFh: the grid lines deleted.
    table.Add(0x03, 0xD2, Bytes({0x05, 0xFF}), [](const Frame& request, ProjectorState& state) {
        state.uniformity.gridMasks = {};
        ++state.warp.gridDeletes;
        return Echo(request, 1, Bytes({0x00}));
    });
}

} // namespace

QByteArray AnswerTextLine(const QByteArray& line, ProjectorState& state)
{
    // "op key = value" sets, "op key ?" asks; both answer "op key = value".
    const QByteArray unknown = QByteArrayLiteral("Unknown Command\r\n");
    QByteArray body = line.trimmed();
    if (!body.startsWith("op "))
        return unknown;
    body = body.mid(3).trimmed();
    QByteArray key;
    const int equals = body.indexOf('=');
    if (equals >= 0)
        key = body.left(equals).trimmed();
    else if (body.endsWith('?'))
        key = body.left(body.size() - 1).trimmed();
    else
        key = body;
    auto& texts = state.warp.texts;
    // An action line without "=" or "?": applying the received warp data.
    if (equals < 0 && body == "cust.wp.play") {
        ++state.warp.playCount;
        return QByteArrayLiteral("op cust.wp.play\r\n");
    }
    if (!texts.contains(key) || (equals < 0 && !body.endsWith('?')))
        return unknown;
    if (equals >= 0) {
        const QByteArray value = body.mid(equals + 1).trimmed();
        texts[key] = value;
        if (key == "warp.cust")
            state.warp.geometricMode = static_cast<quint8>(value.toInt());
    }
    return "op " + key + " = " + texts.value(key) + "\r\n";
}

void AddDefaultCommands(CommandTable& table)
{
    AddWarpCommands(table);
    AddStatusCommands(table);
    AddStatusReadouts(table);
    AddPowerCommands(table);
    AddInputCommands(table);
    AddLampCommands(table);
    AddGainCommands(table);
    AddLensCommands(table);
    AddPictureCommands(table);
    AddSettingCommands(table);
    AddMenuCommands(table);
    AddMarkerCommands(table);
    AddCorrectionCommands(table);
}

} // namespace pjsim
