/*
 * Accepts or takes back an edit of a value field, and cuts child controls off from their composite
 * widget.
 */
#include "widgets/AdjustmentControls.h"

#include <QLineEdit>

void f_AcceptOrRevertEdit(QLineEdit* field, QString& lastAcceptedText, const QString& text,
                          bool aboveMaximum)
{
    if (aboveMaximum || text.contains(QLatin1Char('+'))) {
        // Read before setText, which moves the cursor to the end.
        const int cursor = field->cursorPosition();
        field->setText(lastAcceptedText);
        field->setCursorPosition(cursor - 1);
    } else {
        lastAcceptedText = text;
    }
}

void f_DisconnectChildren(QObject* owner, std::initializer_list<QObject*> children)
{
    for (QObject* child : children)
        child->disconnect(owner);
}
