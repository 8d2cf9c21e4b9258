#pragma once

#include <QDialog>
#include <QString>

#include <memory>

namespace Ui {
class DebugDialogAutoAdjust;
}

// The trace window of the automatic adjustment: the engine's working values
// in named fields, a running log (txtLog), and the daily trace file. The
// trace functions (AutoAdjustDebug.h) emit its signals from any thread; each
// reaches the slot of the same stem through a queued connection, so every
// widget change and file write happens on the window's (the GUI) thread, in
// the order of emission.
class DebugDialogAutoAdjust : public QDialog
{
    Q_OBJECT

public:
    explicit DebugDialogAutoAdjust(QWidget* parent = nullptr);
    ~DebugDialogAutoAdjust() override;

    // The per-user folder with a trailing slash, fixed at construction;
    // empty when that folder cannot be had.
    QString TraceFolder() const { return m_TraceFolder; }
    // The trace file that a line written at dateTime goes to.
    QString TraceFilePath(const QDateTime& dateTime) const;

signals:
    void signalCtrlID(QString id, QString str);
    void signalFile(QString str);
    void signalConsole(QString str);
    void signalPicture(QString id, QString fileName);

public slots:
    // Writes str into the control named id: a QLineEdit or QLabel takes it
    // as its text, a QTextEdit appends it as a line and scrolls to it. Only
    // those exact classes; anything else, or no such control, is left
    // alone.
    void slotCtrlID(QString id, QString str);
    // Appends str to the trace file of the day the slot runs.
    void slotFile(QString str);
    void slotConsole(QString str);
    // Shows the image file in the QLabel named id, scaled to the label.
    void slotPicture(QString id, QString fileName);

protected:
    // The title-bar button only hides the window: no reject, nothing lost.
    void closeEvent(QCloseEvent* event) override;

private:
    // The control named id if its class is exactly className.
    QWidget* f_Control(const QString& id, const char* className) const;

    std::unique_ptr<Ui::DebugDialogAutoAdjust> ui;
    QString m_TraceFolder;
};
