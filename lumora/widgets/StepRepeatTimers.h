#pragma once

#include <QString>

#include "platform/Clock.h"

// The auto-repeat of a pair of opposite step buttons: a held button steps
// again after the repeat delay and from then on every repeat interval. The
// owner connects each timer's timeout to its own step slot, which calls
// Repeat and then steps; the steps and their signals stay the owner's.
// The timers run on the clock in use (platform::ClockTimer).
class CStepRepeatTimers
{
public:
    // Also the step each direction adds to the value.
    enum Direction { Down = -1, Up = 1 };

    CStepRepeatTimers(const QString& downName, const QString& upName);

    platform::ClockTimer& Timer(Direction direction);

    // Negative lengths count as 0. A running timer keeps its interval until
    // it is started again.
    void SetTimings(int repeatDelay, int repeatInterval);
    int RepeatDelay() const { return m_nRepeatDelay; }
    int RepeatInterval() const { return m_nRepeatInterval; }

    // The first repeat of the direction comes after the repeat delay.
    void Start(Direction direction);
    // Called at a time-out: the following repeats come every interval.
    void Repeat(Direction direction);
    // A press of one button ends the repeat of the other.
    void StopOther(Direction direction);
    void StopBoth();

private:
    platform::ClockTimer m_TimerDown;
    platform::ClockTimer m_TimerUp;
    int m_nRepeatDelay = 500;
    int m_nRepeatInterval = 100;
};
