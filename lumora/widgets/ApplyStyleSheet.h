#pragma once

#include <QString>
#include <QWidget>

// Gives widget the sheet of its current state. Setting a sheet re-polishes
// the widget, so a sheet that is already there is not set again.
inline void f_ApplyStyleSheet(QWidget* widget, const QString& sheet)
{
    if (widget->styleSheet() != sheet)
        widget->setStyleSheet(sheet);
}
