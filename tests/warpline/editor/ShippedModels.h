#pragma once

#include <QByteArray>
#include <QString>

#include "../link/ShellTestSupport.h"
#include "warpline/link/Qmscom.h"
#include "warpline/model/Profile.h"
#include "warpline/model/Qmsglobal.h"

// The models of the shipped data/Profile.ini against the bench's projector
// simulator.
namespace editortest {

inline QString ShippedProfile()
{
    return QStringLiteral(LUMORA_TEST_DATA_DIR "/../../data/Profile.ini");
}

// The shipped model table, the bench's projector reporting the model code
// (8 hex digits, as pjsim --model takes them) and name, powered, and a tool
// that has never met a projector and waits 3 s for an answer. False when
// the table does not load.
inline bool UseShippedModel(shelltest::Bench& bench, const QByteArray& code, const QString& name)
{
    if (Profile::LoadProfile(false, true, ShippedProfile()) != 0)
        return false;
    ToolSettings& s = Qmsglobal::Settings;
    s.ModelCode = 0;
    s.ModelName.clear();
    s.MarkerDisplay = 0;
    s.GridLineDisplay = 0;
    Qmscom::AnswerTimeOut = 3000;
    s.LANTimeOut = 3000;
    auto& state = bench.projector.State();
    const QByteArray bytes = QByteArray::fromHex(code);
    for (int i = 0; i < 4; ++i)
        state.identity.modelCodes[size_t(i)] = quint8(bytes.at(i));
    state.identity.modelName = name.toLatin1();
    // A powered projector, after its warm-up.
    state.power.status = 0x04;
    return true;
}

// The tool's model code of a code as pjsim takes it.
inline qint32 ToolModelCode(const QByteArray& code)
{
    const QByteArray bytes = QByteArray::fromHex(code);
    return (quint8(bytes.at(0)) << 16) | (quint8(bytes.at(1)) << 8) | quint8(bytes.at(2));
}

} // namespace editortest
