/*
 * Both constructors just hand their arguments on to QPushButton.
 */
#include "widgets/QPushButtonEx.h"

QPushButtonEx::QPushButtonEx(QWidget* parent)
    : QPushButton(parent)
{
}

QPushButtonEx::QPushButtonEx(const QString& text, QWidget* parent)
    : QPushButton(text, parent)
{
}
