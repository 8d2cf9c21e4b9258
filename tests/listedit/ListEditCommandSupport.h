#pragma once

// Stand-ins for the modal windows of the list editor's commands: a
// projector search that answers from a script, and a dialog runner that
// shows the real dialog, lets the test type and click in it, and closes it
// with Cancel when it is still open afterwards. Link lumora_listedit.

#include <QDialog>
#include <QLineEdit>
#include <QList>
#include <QPushButton>
#include <QStringList>
#include <QtTest>

#include <functional>

#include "listedit/ListEditSeams.h"

class CFakeProjectorSearch : public CProjectorSearchRunner
{
public:
    struct Answer
    {
        bool accept = false;
        QStringList addresses;
        QString port;
        int nicIndex = 0;
        QString nicAddresses[2];
    };

    CFakeProjectorSearch() { m_previous = CProjectorSearchRunner::Install(this); }
    ~CFakeProjectorSearch() override { CProjectorSearchRunner::Install(m_previous); }
    CFakeProjectorSearch(const CFakeProjectorSearch&) = delete;
    CFakeProjectorSearch& operator=(const CFakeProjectorSearch&) = delete;

    // The next search accepts these addresses, each with that port, and
    // reports that interface as the last one used.
    void Accept(const QStringList& addresses, const QString& port = QStringLiteral("7142"),
                int nicIndex = 0, const QString& nic1 = QString(), const QString& nic2 = QString())
    {
        m_answers << Answer{true, addresses, port, nicIndex, {nic1, nic2}};
    }
    // The next search is canceled (also every search without an answer).
    void Cancel(int nicIndex = 0, const QString& nic1 = QString(), const QString& nic2 = QString())
    {
        m_answers << Answer{false, {}, QString(), nicIndex, {nic1, nic2}};
    }

    int Run(CProjectorSearchRequest& request, SelectIpList* chosen) override
    {
        asked << request;
        if (onRun)
            onRun(request);
        if (m_answers.isEmpty())
            return 0;
        const Answer answer = m_answers.takeFirst();
        request.nicIndex = answer.nicIndex;
        request.nicAddresses[0] = QHostAddress(answer.nicAddresses[0]);
        request.nicAddresses[1] = QHostAddress(answer.nicAddresses[1]);
        if (!answer.accept)
            return 0;
        for (const QString& address : answer.addresses)
            *chosen << SelectIpInfo{QHostAddress(address), answer.port};
        return 1;
    }

    // Every request, as it came in.
    QList<CProjectorSearchRequest> asked;
    // Called at every search, before it answers.
    std::function<void(const CProjectorSearchRequest&)> onRun;

private:
    CProjectorSearchRunner* m_previous = nullptr;
    QList<Answer> m_answers;
};

class CScriptedDialogs
{
public:
    using Action = std::function<void(QDialog&)>;

    CScriptedDialogs()
    {
        m_previous = InstallEditorDialogRunner([this](QDialog& dialog) { return f_Run(dialog); });
    }
    ~CScriptedDialogs() { InstallEditorDialogRunner(m_previous); }
    CScriptedDialogs(const CScriptedDialogs&) = delete;
    CScriptedDialogs& operator=(const CScriptedDialogs&) = delete;

    // What the user does in the next dialog, once it is shown.
    void Next(const Action& action) { m_actions << action; }

    // Types text into the line edit of that name (replacing its text) and
    // clicks the button of that name.
    static void TypeAndClick(QDialog& dialog, const char* edit, const QString& text,
                             const char* button = "pushButtonOK")
    {
        auto* field = dialog.findChild<QLineEdit*>(QString::fromLatin1(edit));
        QVERIFY(field);
        field->clear();
        QTest::keyClicks(field, text);
        Click(dialog, button);
    }
    static void Click(QDialog& dialog, const char* button)
    {
        auto* push = dialog.findChild<QPushButton*>(QString::fromLatin1(button));
        QVERIFY(push);
        QTest::mouseClick(push, Qt::LeftButton);
    }

    int shown = 0;

private:
    int f_Run(QDialog& dialog)
    {
        ++shown;
        dialog.show();
        if (!m_actions.isEmpty())
            m_actions.takeFirst()(dialog);
        if (dialog.isVisible())
            dialog.reject();
        return dialog.result();
    }

    EditorDialogRunner m_previous;
    QList<Action> m_actions;
};
