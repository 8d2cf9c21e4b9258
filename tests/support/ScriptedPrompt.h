#pragma once

// A prompt for tests: while it exists it is the one the program asks, it
// records every message, critical box and file dialog, and it answers from
// a script instead of showing a window. Link lumora_widgets.

#include <QList>
#include <QString>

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
