#pragma once

// What the widget tests share: a widget shown as an active window, and key
// events sent straight to a widget.

#include <QtTest>

#include <QApplication>
#include <QKeyEvent>
#include <QSize>
#include <QWidget>

// Shows the widget as a window (resized first when a size is given) and
// waits until it is the active one.
inline void ShowActive(QWidget& w, const QSize& size = QSize())
{
    if (size.isValid())
        w.resize(size);
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
}

// A key event with the given auto-repeat flag, which QTest's key functions
// do not set.
inline void SendKey(QWidget* target, QEvent::Type type, int key, bool autoRepeat)
{
    QKeyEvent event(type, key, Qt::NoModifier, QString(), autoRepeat);
    QApplication::sendEvent(target, &event);
}
