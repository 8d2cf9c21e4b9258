#pragma once

#include <QObject>
#include <QTimer>

// The clock of the wait animation that the projector trees show on
// projectors being connected or busy: 16 frames of 100 ms, repeating for
// ever. The list pane and the list editor share one clock (Shared()), so
// their spinners turn together. The clock runs while at least one user
// holds it (Acquire/Release) and emits frameChanged(0 to 15) at every step.
// Tests step it by hand (Step) instead of waiting for the timer.
class CWaitAnimation : public QObject
{
    Q_OBJECT

public:
    static constexpr int FrameCount = 16;
    static constexpr int FrameMilliseconds = 100;

    explicit CWaitAnimation(QObject* parent = nullptr);

    // The process's clock, made at first use on the GUI thread.
    static CWaitAnimation* Shared();

    // A user starts holding the clock; the first one starts the timer.
    void Acquire();
    // A user lets go; the last one stops the timer.
    void Release();
    bool IsRunning() const { return m_Timer.isActive(); }
    int Users() const { return m_nUsers; }
    int CurrentFrame() const { return m_nFrame; }

public slots:
    // Moves on to the next frame and emits it.
    void Step();

signals:
    void frameChanged(int frameNumber);

private:
    QTimer m_Timer;
    int m_nFrame = 0;
    int m_nUsers = 0;
};
