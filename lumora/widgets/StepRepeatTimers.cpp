/*
 * Runs one timer per step direction, switching it from the long first wait to the short repeat
 * interval. With 500 and 100 ms, Start waits 500; if the time-out slot calls Repeat, further
 * time-outs follow at 600 and 700.
 */
#include "widgets/StepRepeatTimers.h"

CStepRepeatTimers::CStepRepeatTimers(const QString& downName, const QString& upName)
{
    m_TimerDown.setObjectName(downName);
    m_TimerUp.setObjectName(upName);
    for (platform::ClockTimer* timer : {&m_TimerDown, &m_TimerUp}) {
        timer->setInterval(m_nRepeatDelay);
        timer->setSingleShot(false);
    }
}

platform::ClockTimer& CStepRepeatTimers::Timer(Direction direction)
{
    return direction == Down ? m_TimerDown : m_TimerUp;
}

void CStepRepeatTimers::SetTimings(int repeatDelay, int repeatInterval)
{
    m_nRepeatDelay = qMax(0, repeatDelay);
    m_nRepeatInterval = qMax(0, repeatInterval);
    for (platform::ClockTimer* timer : {&m_TimerDown, &m_TimerUp}) {
        // Setting the interval restarts a running timer's wait, so an active one is skipped and
        // takes the new lengths at its next Start or Repeat.
        if (!timer->isActive())
            timer->setInterval(m_nRepeatDelay);
    }
}

void CStepRepeatTimers::Start(Direction direction)
{
    Timer(direction).start(m_nRepeatDelay);
}

void CStepRepeatTimers::Repeat(Direction direction)
{
    Timer(direction).setInterval(m_nRepeatInterval);
}

void CStepRepeatTimers::StopOther(Direction direction)
{
    Timer(direction == Down ? Up : Down).stop();
}

void CStepRepeatTimers::StopBoth()
{
    m_TimerDown.stop();
    m_TimerUp.stop();
}
