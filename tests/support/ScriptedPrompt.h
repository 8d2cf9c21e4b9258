#pragma once

// A prompt for tests: while it exists it is the one the program asks, it
// records every message, critical box and file dialog, and it answers from
// a script instead of showing a window. Link lumora_widgets.

#include <QApplication>
#include <QList>
#include <QString>
#include <QTimer>
#include <QtTest>

#include <functional>

#include "widgets/Prompt.h"

class CScriptedPrompt : public CPrompt
{
public:
    using MessageAnswer = std::function<int(const CMessageRequest&)>;

    struct CriticalAsked
    {
        QWidget* parent = nullptr;
        QString title;
        QString text;
    };
    struct FileAsked
    {
        bool save = false;
        CFileRequest request;
    };

    CScriptedPrompt() { m_previous = CPrompt::Install(this); }
    ~CScriptedPrompt() override { CPrompt::Install(m_previous); }
    CScriptedPrompt(const CScriptedPrompt&) = delete;
    CScriptedPrompt& operator=(const CScriptedPrompt&) = delete;

    // The answers to the next messages, in order: a button flag, or a
    // function that sees the request (and the program's state while the
    // message would be open). With none left, a message gets
    // unscriptedAnswer (0: closed without a button).
    void AnswerMessage(int button)
    {
        m_messageAnswers << MessageAnswer([button](const CMessageRequest&) { return button; });
    }
    void AnswerMessageWith(const MessageAnswer& answer) { m_messageAnswers << answer; }
    // The next message is shown in the real message window, modally, and
    // closed by a key press in its own loop (on the widget that has the
    // focus, the default button for Return), as a user at the keyboard
    // would; the answer is what the window gave. whileShown, when given,
    // sees the window up before the key goes to it.
    void AnswerWithRealBox(Qt::Key key = Qt::Key_Return,
                           std::function<void(QWidget*)> whileShown = nullptr)
    {
        m_messageAnswers << MessageAnswer([key, whileShown](const CMessageRequest& request) {
            auto* closer = new QTimer;
            closer->setInterval(10);
            QObject::connect(closer, &QTimer::timeout, closer, [closer, key, whileShown]() {
                QWidget* box = QApplication::activeModalWidget();
                if (!box || !box->isVisible())
                    return;
                closer->stop();
                closer->deleteLater();
                if (whileShown)
                    whileShown(box);
                QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, key);
            });
            closer->start();
            CDialogPrompt real;
            return real.Message(request);
        });
    }
    // The answers to the next file dialogs, open and save alike, in order;
    // an empty text is a cancel, and so is a dialog with none left. A
    // non-empty selectedFilter is handed back as the chosen filter.
    void AnswerFile(const QString& path, const QString& selectedFilter = QString())
    {
        m_fileAnswers << qMakePair(path, selectedFilter);
    }

    int Message(const CMessageRequest& request) override
    {
        messages << request;
        if (m_messageAnswers.isEmpty())
            return unscriptedAnswer;
        return m_messageAnswers.takeFirst()(request);
    }
    int Critical(QWidget* parent, const QString& title, const QString& text) override
    {
        criticals << CriticalAsked{parent, title, text};
        return QMessageBox::Ok;
    }
    QString OpenFileName(CFileRequest& request) override { return f_File(false, request); }
    QString SaveFileName(CFileRequest& request) override { return f_File(true, request); }

    // What was asked, in order.
    QList<CMessageRequest> messages;
    QList<CriticalAsked> criticals;
    QList<FileAsked> files;
    int unscriptedAnswer = 0;

private:
    QString f_File(bool save, CFileRequest& request)
    {
        files << FileAsked{save, request};
        if (m_fileAnswers.isEmpty())
            return QString();
        const auto answer = m_fileAnswers.takeFirst();
        if (!answer.second.isEmpty())
            request.selectedFilter = answer.second;
        return answer.first;
    }

    CPrompt* m_previous = nullptr;
    QList<MessageAnswer> m_messageAnswers;
    QList<QPair<QString, QString>> m_fileAnswers;
};
