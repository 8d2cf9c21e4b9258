#pragma once

#include <QtGlobal>

#include <atomic>

// The engine's time: every sleep of a run and the 10 ms pause of the
// handshake poll. One process-wide time scale shortens them all at once (a
// test runs an hour of nominal waiting in a moment); the limit of a wait is
// still counted in nominal milliseconds, so it ends after the same number
// of pauses whatever the scale. Real time is taken from the platform clock,
// so an installed test clock drives it.
//
// A clock belongs to one engine and is used on the engine's thread;
// RequestStop may come from any thread.
class CAutoAdjustClock
{
public:
    static constexpr int PauseMs = 10;

    // Reads the process-wide time scale at construction.
    CAutoAdjustClock();

    // A real sleep lasts nominal x scale, a real pause max(PauseMs x scale,
    // floorMs). Defaults 1 and 0: the nominal times. A scale of 0 or less
    // counts as 0 (a sleep only lets the thread's events run).
    static void SetTimeScale(double scale, int floorMs);
    static double TimeScale();
    static int FloorMs();

    // Sleeps nominalMs (scaled); 0, or -2000 once a stop was requested.
    int Sleep(int nominalMs);
    // One poll pause; 0 or -2000 as Sleep.
    int Pause();

    // From now on every sleep and pause returns -2000 at once, also one
    // that is under way.
    void RequestStop() { m_Stop.store(true, std::memory_order_release); }
    bool IsStopped() const { return m_Stop.load(std::memory_order_acquire); }

    // Nominal milliseconds slept and paused so far, and the pauses.
    qint64 NominalMsecs() const { return m_Nominal.load(std::memory_order_acquire); }
    qint64 Pauses() const { return m_Pauses.load(std::memory_order_acquire); }

private:
    // Lets the thread's events run for realMs on the platform clock, in
    // slices short enough to notice a stop.
    int f_Wait(double realMs);

    double m_Scale;
    int m_FloorMs;
    std::atomic<bool> m_Stop{false};
    std::atomic<qint64> m_Nominal{0};
    std::atomic<qint64> m_Pauses{0};
};
