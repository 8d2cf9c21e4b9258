#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QStringList>
#include <QTimer>
#include <QtTest>

// Answers each message box that opens while it lives with a key press in
// the box's own modal loop, as a user at the keyboard would, and keeps the
// text each box showed. The tool's boxes go through its real prompt
// (Qmsmsg::WidgetPrompt), so whatever runs while a box is open runs here
// too.
class BoxAnswerer
{
public:
    explicit BoxAnswerer(Qt::Key key = Qt::Key_Return)
    {
        m_Timer.setInterval(10);
        QObject::connect(&m_Timer, &QTimer::timeout, [this, key]() {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            texts << box->text();
            QTest::keyClick(box, key);
        });
        m_Timer.start();
    }
    BoxAnswerer(const BoxAnswerer&) = delete;
    BoxAnswerer& operator=(const BoxAnswerer&) = delete;

    QStringList texts;

private:
    QTimer m_Timer;
};
