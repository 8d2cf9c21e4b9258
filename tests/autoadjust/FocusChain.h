#pragma once

#include <QStringList>
#include <QWidget>

// The order in which the focus chain from `first` reaches the named
// controls (the children of compound controls and other widgets skipped).
inline QStringList FocusOrder(QWidget* first, const QStringList& names)
{
    QStringList order;
    QWidget* widget = first;
    for (int i = 0; i < 500 && order.size() < names.size(); ++i) {
        if (names.contains(widget->objectName()) && !order.contains(widget->objectName()))
            order << widget->objectName();
        widget = widget->nextInFocusChain();
    }
    return order;
}
