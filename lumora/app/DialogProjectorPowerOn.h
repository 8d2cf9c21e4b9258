#pragma once

#include <QDialog>
#include <QString>

class CDesignStyle;
class QShowEvent;

namespace Ui {
class DialogProjectorPowerOn;
}

// Asks for the delay between two power-on commands when several projectors
// are powered on: a slider of 0 to 300 seconds in steps of 30. exec() gives
// QMessageBox::Ok (400h) after OK, with the chosen delay in
// GetDelaySeconds(); QMessageBox::Cancel (400000h) after Cancel; 0 when the
// window is closed otherwise. Anything but 400h cancels the power-on.
class DialogProjectorPowerOn : public QDialog
{
    Q_OBJECT

public:
    explicit DialogProjectorPowerOn(QWidget* parent = nullptr);
    ~DialogProjectorPowerOn() override;

    void SetDelaySeconds(int seconds);
    int GetDelaySeconds() const { return m_nDelaySeconds; }
    void SetLanguage(int language);
    int GetLanguage() const { return m_nLanguage; }

    // Set by the caller before exec(); not owned. Null leaves the toolkit's
    // look.
    CDesignStyle* m_pDesignStyle = nullptr;

    // The delay steps of the slider.
    static constexpr int StepSeconds = 30;
    static constexpr int MaxSteps = 10;

private:
    QString m_strTitle;
    int m_nDelaySeconds = 0;
    Ui::DialogProjectorPowerOn* ui = nullptr;
    int m_nLanguage = 0;

protected slots:
    void showEvent(QShowEvent* event) override;
    void on_pushButtonOK_clicked();
    void on_pushButtonCancel_clicked();
    void OnsliderDelayTimeConfirmed(int value);
};
