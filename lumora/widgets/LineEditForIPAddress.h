#pragma once

#include <QLineEdit>
#include <QString>

class QKeyEvent;
class QShowEvent;

// The character check of an address text: at least one digit, and no '/'
// or '-' (so that a prefix length or a range is not taken for an address).
bool CheckIPv4Characters(const QString& text);

// True for a text that passes the character check and splits at "." into
// exactly four fields (blanks around the digits allowed; an empty or blank
// field counts as 0) of 1-223, 0-255, 0-255 and 1-254. type selects the
// character check; 1, the IPv4 check above, is the only one.
bool IsValidIPv4Text(const QString& text, int type = 1);

// The address rebuilt as four plain decimal numbers joined by dots, so the
// blanks and leading zeros of the masked entry disappear. An empty text for
// a text with fewer than four fields.
QString NormalizeIPv4Text(const QString& text);

// A line edit that, in IPv4 mode, shows four fields of up to three digits
// separated by dots and moves between the fields from the keyboard: Tab and
// Backtab jump to the next and the previous field, and "." moves on only
// from a field that holds a digit.
class CLineEditForIPAddress : public QLineEdit
{
    Q_OBJECT

public:
    enum { ModePlain = 0, ModeIPv4 = 1 };

    explicit CLineEditForIPAddress(QWidget* parent = nullptr);

    // 0 a plain line edit, 1 IPv4 entry. The owner sets it before the first
    // show, which applies it.
    int m_nInputMode = ModePlain;

    // The input mask of the IPv4 mode: each dot followed by three literal
    // blanks, a blank standing for an empty position.
    static QString IPv4InputMask();

public slots:
    // Applies the input mode (IPv4: input-method hint, mask, centred text).
    void inputMaskChanging();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};
