#pragma once

// What the operations' step machines (CommandOps*.cpp) share: their step
// numbers, the model-flag test, one-byte request values, the look-up of a
// family's table row, and the step shapes that several operations run with
// values of their own. Only the engine's own files include it.

#include <QByteArray>
#include <QDebug>
#include <QList>
#include <QString>

#include <cstddef>
#include <type_traits>

#include "core/CommandFunctions.h"
#include "core/ProtocolConstants.h"
#include "model/ModelProfile.h"
#include "model/ProjectorData.h"
#include "model/VariantParameter.h"

namespace CommandSteps {

using Flag = bool CModelProfile::*;

// Steps 1 to 3 are the common start steps. An operation's own steps begin
// at 5 with its decision; 6 takes the reply of its (first) request.
const int kStepDecide = 5;
const int kStepReply = 6;
const int kStepSecondReply = 7;
const int kStepThirdReply = 8;

// The model has the function; never without a model profile.
inline bool Has(const CProjectorData* record, Flag flag)
{
    return record->m_ModelProfile && record->m_ModelProfile->*flag;
}

inline unsigned char Low(int value)
{
    return static_cast<unsigned char>(value & 0xFF);
}

inline unsigned char High(int value)
{
    return static_cast<unsigned char>((value >> 8) & 0xFF);
}

// A request value of one byte: the low 8 bits of value.
inline CVariantParameter Byte(int value)
{
    CVariantParameter parameter;
    parameter.SetUChar(Low(value));
    return parameter;
}

// The first data byte of a frame, or -1 for a frame without data.
inline int FirstDataByte(const QByteArray& frame)
{
    if (frame.size() < ProtocolConstants::FrameOverhead + 1)
        return -1;
    return static_cast<quint8>(frame.at(ProtocolConstants::FrameHeaderSize));
}

// Bytes read as UTF-8 text up to their first 00h.
inline QString TextUpToNul(QByteArray bytes)
{
    const int nul = bytes.indexOf('\0');
    if (nul >= 0)
        bytes.truncate(nul);
    return QString::fromUtf8(bytes);
}

// The row of a family's table whose key is key, or null.
template <class Row, std::size_t N> const Row* FindRow(const Row (&rows)[N], int key)
{
    for (const Row& row : rows) {
        if (row.key == key)
            return &row;
    }
    return nullptr;
}

// The gate of the decision step. In power-save standby the operation ends
// as an error (ResultPowerSaveStandby); where the model lacks the function
// (supported false) it ends completed without a request. False when the
// operation has ended.
inline bool Gate(CCommandFunctions& engine, CProjectorData* record, bool supported)
{
    if (record->m_PowerSaveStandby.GetBool()) {
        engine.FinishWithError(record, ProtocolConstants::ResultPowerSaveStandby);
        return false;
    }
    if (!supported) {
        engine.FinishSequence(record, 0);
        return false;
    }
    return true;
}

// The entry of a step machine: BeginStep; when the operation starts,
// take(record) appends its values to m_Parameters (a take that returns
// bool returns false once it has ended the operation itself); then the
// start steps. The record standing at the operation's own steps, or null
// when the handler returns.
template <class Take>
CProjectorData* Enter(CCommandFunctions& engine, CEventBase* event, int key, Take take)
{
    bool starting = false;
    CProjectorData* record = engine.BeginStep(event, key, &starting);
    if (!record)
        return nullptr;
    if (starting) {
        if constexpr (std::is_void_v<std::invoke_result_t<Take&, CProjectorData*>>)
            take(record);
        else if (!take(record))
            return nullptr;
    }
    if (!engine.RunStartSteps(record))
        return nullptr;
    return record;
}

// Enter for an operation without values.
inline CProjectorData* Enter(CCommandFunctions& engine, CEventBase* event, int key)
{
    return Enter(engine, event, key, [](CProjectorData*) {});
}

// Enter for an operation whose values can come from a file: take(record)
// appends them and returns false when they do not fit the record. The
// operation is then refused (ResultInvalidRequest) before anything is sent
// or stored, and the debug log says why ("<family> request <key> refused:
// <why>").
template <class Take>
CProjectorData* EnterChecked(CCommandFunctions& engine, CEventBase* event, int key, Take take,
                             const char* family, const char* why)
{
    return Enter(engine, event, key, [&](CProjectorData* record) {
        if (take(record))
            return true;
        qDebug("CCommandFunctions: %s request %d refused: %s", family, key, why);
        engine.FinishWithError(record, ProtocolConstants::ResultInvalidRequest);
        return false;
    });
}

// The own steps of an operation that sends frames of one request, each
// after the previous one was accepted. At the decision: the gate, then
// frame() makes the record change of the first frame and returns its
// values, and the frame goes out. After each accepted reply: ParseReply,
// then next() says whether a further frame goes out (having moved on to
// it; frame() builds it), else the operation ends completed.
template <class Frame, class Next>
void RunFrames(CCommandFunctions& engine, CProjectorData* record, bool supported, int index,
               Frame frame, Next next)
{
    switch (record->m_Step) {
    case kStepDecide: {
        if (!Gate(engine, record, supported))
            return;
        const QList<CVariantParameter> params = frame();
        engine.SendRequest(record, index, &params, kStepReply);
        break;
    }
    case kStepReply: {
        engine.ParseReply(record, index);
        if (!next()) {
            engine.FinishSequence(record, 0);
            return;
        }
        const QList<CVariantParameter> params = frame();
        engine.SendRequest(record, index, &params, kStepReply);
        break;
    }
    default: break;
    }
}

// RunFrames for an operation of one frame.
template <class Frame>
void RunFrame(CCommandFunctions& engine, CProjectorData* record, bool supported, int index,
              Frame frame)
{
    RunFrames(engine, record, supported, index, frame, [] { return false; });
}

} // namespace CommandSteps
