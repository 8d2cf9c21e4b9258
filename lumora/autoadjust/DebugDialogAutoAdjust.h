#pragma once

#include <QDialog>
#include <QString>

#include <memory>

#include "autoadjust/engine/AutoAdjustDebug.h"

namespace Ui {
class DebugDialogAutoAdjust;
}

// The trace window of the automatic adjustment: the engine's working values
// in named fields and a running log (txtLog). It is the engine trace's view:
// the trace calls (from any thread) emit its signals, and each reaches the
// slot of the same stem through a queued connection, so every widget change
// happens on the window's (the GUI) thread, in the order of emission.
class DebugDialogAutoAdjust : public QDialog, public CAutoAdjustTraceView
{
    Q_OBJECT

public:
    explicit DebugDialogAutoAdjust(QWidget* parent = nullptr);
    ~DebugDialogAutoAdjust() override;

    void TraceField(const QString& control, const QString& text) override;
    void TracePicture(const QString& control, const QString& fileName) override;

signals:
    void signalCtrlID(QString id, QString str);
    void signalPicture(QString id, QString fileName);

public slots:
    // Writes str into the control named id: a QLineEdit or QLabel takes it
    // as its text, a QTextEdit appends it as a line and scrolls to it. Only
    // those exact classes; anything else, or no such control, is left
    // alone.
    void slotCtrlID(QString id, QString str);
    // Shows the image file in the QLabel named id, scaled to the label.
    void slotPicture(QString id, QString fileName);

protected:
    // The title-bar button only hides the window: no reject, nothing lost.
    void closeEvent(QCloseEvent* event) override;

private:
    // The control named id if its class is exactly className.
    QWidget* f_Control(const QString& id, const char* className) const;

    std::unique_ptr<Ui::DebugDialogAutoAdjust> ui;
};
