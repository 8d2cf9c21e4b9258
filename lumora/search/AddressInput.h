#pragma once

#include <QDialog>
#include <QHostAddress>

class CDesignStyle;
class CLineEditForIPAddress;
class QShowEvent;

namespace Ui {
class AddressInput;
}

// The small modal dialog in which the user types one IPv4 address or a
// range within one block of 256 addresses for a directed search. It refuses
// broadcast, zero and loop-back starts and ends, and ranges that leave the
// block or run backwards, with one message; it sends nothing itself.
class AddressInput : public QDialog
{
    Q_OBJECT

public:
    // mode 0 one address, 1 a range; addresses[0] the start (or the one
    // address), addresses[1] the end; null addresses give empty fields.
    AddressInput(int mode, const QHostAddress addresses[2], QWidget* parent = nullptr);
    ~AddressInput() override;

    void SetLanguage(int language);
    int GetLanguage() const;
    // After acceptance: the mode, the start and, for a range, the end (the
    // end is left as it was in mode 0). Gives 0.
    int GetResult(int* mode, QHostAddress addresses[2]) const;

    // Set by the caller before exec(); not owned.
    CDesignStyle* m_pStyle = nullptr;

protected slots:
    void showEvent(QShowEvent* event) override;
    void on_pushButtonAdd_clicked();
    void on_txtLANIPv4Start_textChanged(const QString& text);
    void on_radioButtonInputIpRange_toggled(bool checked);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void f_FocusLastOctet(CLineEditForIPAddress* field);

    bool m_bInitializing = false;
    Ui::AddressInput* ui = nullptr;
    int m_nLanguage = 0;
    // The start address the start field last held while the end field was
    // enabled; the end follows the start only when it changes.
    QHostAddress m_LastStartAddress;
};

// The address a masked IPv4 field shows: its numbers with the blanks and
// leading zeros dropped, parsed; null for a text that is no IPv4 address.
QHostAddress f_AddressOfField(const QString& text);
