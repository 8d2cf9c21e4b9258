#pragma once

#include <QDialog>
#include <QString>

#include "platform/Clock.h"

class CDesignStyle;
class QShowEvent;

namespace Ui {
class DialogPowerOnWait;
}

// Shown between two power-on commands: "Please wait until all projectors
// are powered on." It counts the wait in ticks of 30 seconds from its show
// and closes with QMessageBox::Ok (400h) once the count reaches the wait,
// so after the wait rounded up to whole ticks and after one tick at least.
// Force Stop gives QMessageBox::Cancel (400000h), closing the window
// otherwise 0; the caller goes on only on 400h.
class DialogPowerOnWait : public QDialog
{
    Q_OBJECT

public:
    explicit DialogPowerOnWait(QWidget* parent = nullptr);
    ~DialogPowerOnWait() override;

    void SetWaitSeconds(int seconds);
    void SetLanguage(int language);
    int GetLanguage() const { return m_nLanguage; }
    // The length of one 30-second tick on the clock in use (30000 ms unless
    // set; the list pane's tests shorten it). Takes effect at the next tick
    // started.
    void SetTickMilliseconds(int milliseconds);
    // The seconds counted since the show, in whole ticks.
    int GetElapsedSeconds() const { return m_nElapsedSeconds; }

    // Set by the caller before exec(); not owned. Null leaves the toolkit's
    // look.
    CDesignStyle* m_pDesignStyle = nullptr;

    static constexpr int TickSeconds = 30;
    static constexpr int DefaultTickMilliseconds = 30000;

private:
    QString m_strTitle;
    int m_nWaitSeconds = 0;
    int m_nElapsedSeconds = 0;
    Ui::DialogPowerOnWait* ui = nullptr;
    int m_nLanguage = 0;
    int m_nTickMilliseconds = DefaultTickMilliseconds;
    platform::ClockTimer m_tickTimer;

protected slots:
    void showEvent(QShowEvent* event) override;
    void checkTimer();
    void on_pushButtonForceStop_clicked();
};
