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
        return Reply::Accepted(Bytes({0x02, power.status, 0x00, state.input.terminal,
                                      state.input.group, 0x00, power.pictureMute,
                                      power.soundMute, power.osdMute, power.freeze}));
    });
}

void AddPowerCommands(CommandTable& table)
{
    table.Add(0x02, 0x00, [](const Frame&, ProjectorState& state) {
        state.power.status = 0x01;
        return Reply::Accepted();
    });
    table.Add(0x02, 0x01, [](const Frame&, ProjectorState& state) {
        state.power.status = 0x00;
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
    // 02h 03h 01h terminal: input switch.
    table.Add(0x02, 0x03, Bytes({0x01}), [](const Frame& request, ProjectorState& state) {
        state.input.terminal = DataByte(request, 1);
        return Reply::Accepted();
    });
}

} // namespace

void AddDefaultCommands(CommandTable& table)
{
    AddStatusCommands(table);
    AddPowerCommands(table);
    AddInputCommands(table);
}

} // namespace pjsim
