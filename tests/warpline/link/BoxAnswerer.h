#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QList>
#include <QMessageBox>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QtTest>

// Answers each message box that opens while it lives with a key press in
// the box's own modal loop, as a user at the keyboard would, and keeps the
// text each box showed. The tool's boxes go through its real prompt
// (Qmsmsg::WidgetPrompt), so whatever runs while a box is open runs here
// too. The answers script, when given, closes the next boxes in order: Ok
// (any button) a Space on that button, Cancel an Escape; once it is used
// up, each box gets the answerer's key.
class BoxAnswerer
{
public:
    explicit BoxAnswerer(Qt::Key key = Qt::Key_Return)
    {
        m_Timer.setInterval(5);
        QObject::connect(&m_Timer, &QTimer::timeout, [this, key]() { Poll(key); });
        m_Timer.start();
    }
    BoxAnswerer(const BoxAnswerer&) = delete;
    BoxAnswerer& operator=(const BoxAnswerer&) = delete;

    // QMessageBox::StandardButton values.
    QList<int> answers;
    QStringList texts;

private:
    void Poll(Qt::Key key)
    {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || box == m_Answered)
            return;
        m_Answered = box;
        texts << box->text();
        const auto answer = QMessageBox::StandardButton(answers.isEmpty() ? QMessageBox::NoButton
                                                                          : answers.takeFirst());
        if (answer == QMessageBox::Cancel)
            QTest::keyClick(box, Qt::Key_Escape);
        else if (QAbstractButton* button =
                     answer != QMessageBox::NoButton ? box->button(answer) : nullptr)
            QTest::keyClick(button, Qt::Key_Space);
        else
            QTest::keyClick(box, key);
    }

    QTimer m_Timer;
    QPointer<QMessageBox> m_Answered;
};
