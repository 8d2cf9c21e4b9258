/*
 * Builds the fixture for tests that drive the tool's real link code over a loopback connection. A
 * Bench starts the simulator, then resets the process-wide settings and link state and points them
 * at it; Open connects, and the test reads back what the simulator received or kept. That state is
 * static, so one Bench should live at a time.
 */
#pragma once

#include <QCoreApplication>
#include <QHostAddress>
#include <QtTest>

#include "libs/ormalink/OrmalinkTesting.h"
#include "libs/ormawire/OrmawireTesting.h"
#include "pjsim/Projector.h"
#include "warpline/link/Qmscom.h"
#include "warpline/link/QmsmsgShell.h"
#include "warpline/model/Profile.h"
#include "warpline/model/Qmsglobal.h"
#include "warpline/model/inifile.h"

// A projector simulator on 127.0.0.2 (the tool refuses 127.0.0.1), the
// tool's settings pointing at it, Ormalink from the build with short
// waits, and a model table of one model that the simulator reports.
namespace shelltest {

// The bytes 13, 00, 10 from the top are the first three model codes that Bench gives the
// simulator; change both together.
constexpr qint32 kModelCode = 0x130010;

// fromHex skips characters that are not hex digits, so a typo yields a different frame, not an
// error.
inline QByteArray Hex(const char* text)
{
    return QByteArray::fromHex(text);
}

// Bench calls this on construction, so a test that needs other waits sets them afterwards.
inline void UseShortWaits()
{
    OrmawireTimingSet(ORMAWIRE_T_IDLE, 20);
    OrmawireTimingSet(ORMAWIRE_T_CANCEL_SLEEP, 5);
    OrmawireTimingSet(ORMAWIRE_T_CONNECT, 3000);
    OrmalinkTimingSet(ORMALINK_T_RECOVERY_POLL, 5);
    OrmalinkTimingSet(ORMALINK_T_RECOVERY_RETRY, 5);
    OrmalinkTimingSet(ORMALINK_T_TARGET_WAIT, 5);
    PJSetLanRecoveryParameter(1, 0);
}

// The reference points into the table and dangles once Entries is replaced, as by the next call.
inline ModelProfile& SetSingleModel(qint32 code = kModelCode)
{
    Profile::ResetProfile();
    ModelProfile model;
    Profile::SetModelDefaults(model);
    model.ModelCode = code;
    model.GeometricType = 1;
    Profile::ModelTable.Entries = {model};
    Profile::ModelTable.Count = 1;
    Profile::ModelTable.State = Profile::TableState::Loaded;
    return Profile::ModelTable.Entries.first();
}

class Bench
{
public:
    Bench()
    {
        Qmscom::SetLibraryPath(QStringLiteral(LUMORA_BIN_DIR "/libormalink.so"));
        UseShortWaits();
        // Port 0 lets the system pick a free port, so LANPort can be filled in only after Listen.
        if (!projector.Listen(QHostAddress(QStringLiteral("127.0.0.2")), 0))
            qFatal("pjsim could not listen on 127.0.0.2");
        inifile::SetDefaultSettings();
        ToolSettings& s = Qmsglobal::Settings;
        s.DemoMode = 0;
        s.ConnectDevice = 1;
        s.IPAddress = QStringLiteral("127.0.0.2");
        s.LANPort = QString::number(projector.Port());
        s.ModelCode = kModelCode;
        s.Lan2Address.clear();
        s.Lan2SubnetMask.clear();
        // An earlier test may have left a longer time-out, a rejected command or a pending error
        // here.
        Qmscom::AnswerTimeOut = 300;
        Qmscom::CurrentCorrectionMode = 0;
        Qmscom::CommandRejected = false;
        Qmsmsg::PendingCommState = 0;
        SetSingleModel();
        auto& state = projector.State();
        state.power.status = 4; // ready
        state.identity.modelCodes = {{0x13, 0x00, 0x10, 0x00}};
        state.identity.modelName = QByteArrayLiteral("PJ-130");
    }
    // The body runs before projector is destroyed, so the tool disconnects while the simulator
    // still exists.
    ~Bench()
    {
        if (Qmscom::ProjectorConnected)
            Qmsglobal::CloseProjector();
    }

    bool Open()
    {
        const bool open = Qmsglobal::OpenProjector();
        // Drops whatever opening sent, so tests count frames from their own first command.
        projector.ClearReceived();
        return open;
    }

    // The frames the simulator received, as hex texts.
    QStringList FramesHex() const
    {
        QStringList list;
        for (const QByteArray& frame : projector.ReceivedFrames())
            list << QString::fromLatin1(frame.toHex(' '));
        return list;
    }

    pjsim::Projector projector;
};

} // namespace shelltest
