#pragma once

// What the Ormalink tests share: the idle callback that keeps the
// simulators on the test's event loop running while the library waits,
// short fixed waits, frames written out byte by byte, and the scripted
// dialog module.

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <dlfcn.h>

#include "libs/ormalink/OrmalinkTesting.h"
#include "libs/ormalink/ormalink.h"
#include "libs/ormawire/OrmawireTesting.h"
#include "libs/ormawire/ormawire.h"

namespace ormalinktest {

inline void PumpEvents(void*)
{
    QCoreApplication::processEvents();
}

// Installs the idle callback and shortens the waits of both libraries.
inline void UseShortWaits()
{
    PJSetIdleCallback(&PumpEvents, nullptr);
    OrmawireTimingSet(ORMAWIRE_T_IDLE, 40);
    OrmawireTimingSet(ORMAWIRE_T_CANCEL_SLEEP, 10);
    OrmawireTimingSet(ORMAWIRE_T_CONNECT, 3000);
    OrmalinkTimingSet(ORMALINK_T_DIALOG_POLL, 10);
    OrmalinkTimingSet(ORMALINK_T_RECOVERY_POLL, 10);
    OrmalinkTimingSet(ORMALINK_T_RECOVERY_RETRY, 5);
    OrmalinkTimingSet(ORMALINK_T_TARGET_WAIT, 5);
    OrmalinkTimingSet(ORMALINK_T_EXIT_WAIT, 5);
}

// The defaults of the load, for tests that change them.
inline void RestoreSettings()
{
    PJCommDevSetAckTimeout(1000);
    PJCommDevSetAckTimeoutAndReSendCount(0, -1, 2);
    PJCommDevSetAckTimeoutAndReSendCount(1, -1, 1);
    PJCommDevSetAckTimeoutAndReSendCount(2, -1, 5);
    PJSetLanRecoveryParameter(3, 500);
    PJCommDevSetErrorMessageDisplay(0, 0, nullptr);
}

inline QByteArray Frame(quint8 classByte, quint8 code, const QByteArray& data = {})
{
    QByteArray f;
    f.append(static_cast<char>(classByte));
    f.append(static_cast<char>(code));
    f.append('\0');
    f.append(static_cast<char>((data.size() >> 8) & 0x0F));
    f.append(static_cast<char>(data.size() & 0xFF));
    f.append(data);
    quint8 sum = 0;
    for (char c : f)
        sum = static_cast<quint8>(sum + static_cast<quint8>(c));
    f.append(static_cast<char>(sum));
    return f;
}

// Appends the checksum to bytes given as hex ("A0 C0 00 00 02 00 03").
inline QByteArray WithChecksum(const char* hex)
{
    QByteArray f = QByteArray::fromHex(QByteArray(hex).replace(' ', ""));
    quint8 sum = 0;
    for (char c : f)
        sum = static_cast<quint8>(sum + static_cast<quint8>(c));
    f.append(static_cast<char>(sum));
    return f;
}

inline const unsigned char* Bytes(const QByteArray& bytes)
{
    return reinterpret_cast<const unsigned char*>(bytes.constData());
}

inline void Settle(int ms = 20)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms) {
        QCoreApplication::processEvents();
        QThread::msleep(1);
    }
}

// Runs the event loop until condition holds or ms pass.
template <typename Condition> bool WaitFor(Condition condition, int ms = 3000)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > ms)
            return false;
        QCoreApplication::processEvents();
        QThread::msleep(1);
    }
    return true;
}

// The scripted dialog module: the library loads it from its path, the test
// reaches its script functions through the same module handle.
class ScriptedDialog
{
public:
    ScriptedDialog()
    {
        OrmalinkDialogModuleSet(ORMADISP_SCRIPTED_PATH);
        m_pHandle = dlopen(ORMADISP_SCRIPTED_PATH, RTLD_NOW | RTLD_LOCAL);
        Reset();
    }
    ~ScriptedDialog()
    {
        OrmalinkDialogModuleSet(nullptr);
        if (m_pHandle)
            dlclose(m_pHandle);
    }
    bool IsValid() const { return m_pHandle != nullptr; }
    void Reset() { Call<void (*)()>("ScriptedDispReset")(); }
    void Configure(int openResult, int cancelAfterChecks, int indicCancelAfterChecks)
    {
        Call<void (*)(int, int, int)>("ScriptedDispConfigure")(openResult, cancelAfterChecks,
                                                               indicCancelAfterChecks);
    }
    void ConfigureIndic(int openResult, int cancelAfterBlocks)
    {
        Call<void (*)(int, int)>("ScriptedDispConfigureIndic")(openResult, cancelAfterBlocks);
    }
    int LastBlocks() { return Call<int (*)()>("ScriptedDispLastBlocks")(); }
    int LastOpenBlocks() { return Call<int (*)()>("ScriptedDispLastOpenBlocks")(); }
    int Calls(const char* entry) { return Call<int (*)(const char*)>("ScriptedDispCalls")(entry); }
    void LastMessage(int* function, int* result, int* owner, int* hint)
    {
        Call<void (*)(int*, int*, int*, int*)>("ScriptedDispLastMessage")(function, result, owner,
                                                                          hint);
    }
    QByteArray LastCaption() { return Call<const char* (*)()>("ScriptedDispLastCaption")(); }
    int LanguageBase() { return Call<int (*)()>("ScriptedDispLanguageBase")(); }

private:
    template <typename F> F Call(const char* name)
    {
        return reinterpret_cast<F>(dlsym(m_pHandle, name));
    }
    void* m_pHandle = nullptr;
};

} // namespace ormalinktest
