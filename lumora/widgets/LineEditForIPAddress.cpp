/*
 * Checks and normalizes dotted IPv4 text, and runs a line edit that takes such text through an
 * input mask. The check and the normalizing share FieldValue, so a blank field reads as 0 in both.
 * In ModeIPv4 the control sets its mask at each show, and its key handler finds the fields by the
 * dots of that mask, so the mask and the cursor arithmetic have to change together.
 */
#include "widgets/LineEditForIPAddress.h"

#include "base/ExceptionLog.h"

#include <QKeyEvent>
#include <QStringList>

namespace {

// A field's value: decimal digits with blanks around them; an empty, blank
// or non-numeric field counts as 0.
int FieldValue(const QString& field)
{
    bool ok = false;
    // Base 10 is fixed, so leading zeros don't matter: "010" gives 10. A number too large for int
    // fails and gives 0.
    const int value = field.trimmed().toInt(&ok, 10);
    return ok ? value : 0;
}

} // namespace

bool CheckIPv4Characters(const QString& text)
{
    try {
        if (text.isEmpty())
            return false;
        // Dots and blanks pass, but at least one digit is required, which refuses a mask nobody
        // has filled in.
        bool digit = false;
        for (const QChar c : text) {
            if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
                digit = true;
            else if (c == QLatin1Char('/') || c == QLatin1Char('-'))
                return false;
        }
        return digit;
    }
    LUMORA_CATCH_AND_LOG
    return false;
}

bool IsValidIPv4Text(const QString& text, int /*type*/)
{
    try {
        if (!CheckIPv4Characters(text))
            return false;
        const QStringList fields = text.split(QLatin1Char('.'), Qt::KeepEmptyParts);
        if (fields.size() != 4)
            return false;
        const int first = FieldValue(fields[0]);
        const int second = FieldValue(fields[1]);
        const int third = FieldValue(fields[2]);
        const int fourth = FieldValue(fields[3]);
        return first >= 1 && first <= 223 && second >= 0 && second <= 255 && third >= 0
               && third <= 255 && fourth >= 1 && fourth <= 254;
    }
    LUMORA_CATCH_AND_LOG
    return false;
}

QString NormalizeIPv4Text(const QString& text)
{
    const QStringList fields = text.split(QLatin1Char('.'), Qt::KeepEmptyParts);
    if (fields.size() < 4)
        return QString();
    QStringList numbers;
    for (int i = 0; i < 4; ++i)
        numbers << QString::number(FieldValue(fields[i]));
    return numbers.join(QLatin1Char('.'));
}

CLineEditForIPAddress::CLineEditForIPAddress(QWidget* parent)
    : QLineEdit(parent)
{
}

QString CLineEditForIPAddress::IPv4InputMask()
{
    // Each 0 permits a digit without requiring one, and the part after the semicolon makes the
    // blank a space.
    return QStringLiteral("000.   000.   000.   000; ");
}

void CLineEditForIPAddress::inputMaskChanging()
{
    try {
        if (m_nInputMode != ModeIPv4)
            return;
        // Keeps an input method from composing into the digit fields.
        setInputMethodHints(Qt::ImhHiddenText);
        setInputMask(IPv4InputMask());
        setAlignment(Qt::AlignHCenter);
    }
    LUMORA_CATCH_AND_LOG
}

void CLineEditForIPAddress::showEvent(QShowEvent* event)
{
    try {
        inputMaskChanging();
    }
    LUMORA_CATCH_AND_LOG
    QWidget::showEvent(event);
}

void CLineEditForIPAddress::keyPressEvent(QKeyEvent* event)
{
    bool handled = false;
    try {
        if (m_nInputMode == ModeIPv4) {
            const QString mask = inputMask();
            const int position = cursorPosition();
            switch (event->key()) {
            case Qt::Key_Tab: {
                // To the next field; in the last one the key is left to the
                // line edit.
                const int dot = mask.indexOf(QLatin1Char('.'), position);
                if (dot >= 0) {
                    setCursorPosition(dot + 1);
                    handled = true;
                }
                break;
            }
            case Qt::Key_Backtab: {
                // To the start of the previous field.
                const int dot = position > 0 ? mask.lastIndexOf(QLatin1Char('.'), position - 1) : -1;
                if (dot >= 0) {
                    // A field starts three places before its dot: from cursor 15 the dot at 10
                    // gives 7. Position 0 is excluded above because lastIndexOf takes -1 as the
                    // last character.
                    setCursorPosition(dot - 3);
                    handled = true;
                }
                break;
            }
            case Qt::Key_Period: {
                // A dot in an empty field is dropped, so that no field is
                // skipped; otherwise the mask moves on to the next field.
                const int field = mask.left(position).count(QLatin1Char('.'));
                const QStringList parts = text().split(QLatin1Char('.'), Qt::KeepEmptyParts);
                const QString current = field < parts.size() ? parts[field] : QString();
                if (current.trimmed().isEmpty())
                    handled = true;
                break;
            }
            default:
                break;
            }
        }
    }
    LUMORA_CATCH_AND_LOG
    if (!handled)
        QLineEdit::keyPressEvent(event);
}
