/*
 * Counts the users of a frame timer, which runs from the first Acquire to the last Release.
 */
#include "widgets/WaitAnimation.h"

#include <QCoreApplication>
#include <QPointer>

CWaitAnimation::CWaitAnimation(QObject* parent)
    : QObject(parent)
{
    m_Timer.setInterval(FrameMilliseconds);
    connect(&m_Timer, &QTimer::timeout, this, &CWaitAnimation::Step);
}

CWaitAnimation* CWaitAnimation::Shared()
{
    // A child of the application object, so it goes before the toolkit.
    static QPointer<CWaitAnimation> shared;
    // The QPointer turns null once the application object has deleted the clock.
    if (!shared)
        shared = new CWaitAnimation(QCoreApplication::instance());
    return shared;
}

void CWaitAnimation::Acquire()
{
    if (m_nUsers++ == 0)
        m_Timer.start();
}

void CWaitAnimation::Release()
{
    // A surplus Release leaves the count at 0.
    if (m_nUsers > 0 && --m_nUsers == 0)
        m_Timer.stop();
}

void CWaitAnimation::Step()
{
    // Frame 15 wraps to 0.
    m_nFrame = (m_nFrame + 1) % FrameCount;
    emit frameChanged(m_nFrame);
}
