/*
 * Checks prompts from two sides: a scripted prompt that answers from queued replies and records
 * each request, and the real dialog prompt driven through modal windows. The f_Prompt functions
 * are tested against a CScriptedPrompt that lives for the test, while the real tests call
 * CDialogPrompt directly. A real call blocks in its own event loop, so each test first queues a
 * callback with WhenModal. That callback copies what the window shows into locals and closes it,
 * and the locals are compared once the call has returned.
 */
#include <QtTest>

#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>

#include <functional>

#include "ScriptedPrompt.h"
#include "widgets/DesignStyle.h"
#include "widgets/DialogMessageWindow.h"
#include "widgets/Prompt.h"

namespace {

// Acts on the modal window that the prompt opens, once it is up.
void WhenModal(const std::function<void(QWidget*)>& act)
{
    // The timer fires only when an event loop runs, which here is the loop of the dialog the
    // caller opens next, so WhenModal must come before the blocking call. The callback is captured
    // by copy because the reference may be to a temporary that is gone by then.
    QTimer::singleShot(0, qApp, [act] {
        QWidget* modal = nullptr;
        // Waits up to 200 times 10 ms, about two seconds. If no modal window appears, act receives
        // null, which the callers' qobject_cast turns into an early return.
        for (int i = 0; i < 200 && !modal; ++i) {
            modal = QApplication::activeModalWidget();
            if (!modal)
                QTest::qWait(10);
        }
        act(modal);
    });
}

} // namespace

class TestPrompt : public QObject
{
    Q_OBJECT

private slots:
    // A scripted prompt is the one in use while it lives; nested ones
    // restore their predecessor.
    void installAndRestore()
    {
        // Kept as an address, since the test is about which object is current, not about equal
        // contents.
        CPrompt* real = &CPrompt::Current();
        QVERIFY(dynamic_cast<CDialogPrompt*>(real));
        {
            CScriptedPrompt outer;
            QCOMPARE(&CPrompt::Current(), static_cast<CPrompt*>(&outer));
            {
                CScriptedPrompt inner;
                QCOMPARE(&CPrompt::Current(), static_cast<CPrompt*>(&inner));
            }
            QCOMPARE(&CPrompt::Current(), static_cast<CPrompt*>(&outer));
        }
        QCOMPARE(&CPrompt::Current(), real);
    }

    void scriptedAnswersInOrder()
    {
        CScriptedPrompt prompt;
        prompt.AnswerMessage(QMessageBox::Yes);
        // Queued behind the plain Yes, so it serves the second request. The -1 for another title
        // makes an answer used out of turn fail the comparison.
        prompt.AnswerMessageWith([](const CMessageRequest& request) {
            return request.title == QLatin1String("second") ? int(QMessageBox::No) : -1;
        });
        CMessageRequest request;
        request.title = QStringLiteral("first");
        QCOMPARE(f_PromptMessage(request), int(QMessageBox::Yes));
        request.title = QStringLiteral("second");
        QCOMPARE(f_PromptMessage(request), int(QMessageBox::No));
        // Both answers are spent: the third request gets 0 but is still recorded, hence three
        // messages below.
        QCOMPARE(f_PromptMessage(request), 0);
        QCOMPARE(prompt.messages.size(), 3);

        prompt.AnswerFile(QStringLiteral("/tmp/a.dat"), QStringLiteral("All (*)"));
        CFileRequest file;
        // Set to something other than the scripted filter, so the later comparison proves that the
        // call wrote the answer's filter back into the request.
        file.selectedFilter = QStringLiteral("Data files(*.dat)");
        QCOMPARE(f_PromptSaveFileName(file), QStringLiteral("/tmp/a.dat"));
        QCOMPARE(file.selectedFilter, QStringLiteral("All (*)"));
        // With no file answer left the result is an empty name, yet the request is logged with
        // save false.
        QCOMPARE(f_PromptOpenFileName(file), QString());
        QCOMPARE(prompt.files.size(), 2);
        QVERIFY(prompt.files[0].save);
        QVERIFY(!prompt.files[1].save);

        // No answer was queued for a critical message; it reports Ok by itself and keeps the text.
        QCOMPARE(f_PromptCritical(nullptr, QStringLiteral("Lumora"), QStringLiteral("x")),
                 int(QMessageBox::Ok));
        QCOMPARE(prompt.criticals.size(), 1);
        QCOMPARE(prompt.criticals[0].text, QStringLiteral("x"));
    }

    // The real prompt shows the message window with every field of the
    // request and gives the pressed button.
    void realMessageWindow()
    {
        CDesignStyle style;
        QWidget parent;
        CMessageRequest request;
        request.parent = &parent;
        request.title = QStringLiteral("Lumora");
        request.message = QStringLiteral("Proceed?");
        request.buttons = QMessageBox::Ok | QMessageBox::Cancel;
        // Cancel rather than Ok, so that focus on the Cancel button can be told apart from focus
        // on the first button listed.
        request.defaultButton = QMessageBox::Cancel;
        request.icon = QMessageBox::NoIcon;
        request.language = 1;
        request.style = &style;
        QString title;
        QString text;
        QString focused;
        QString family;
        bool iconHidden = false;
        QWidget* parentSeen = nullptr;
        CDesignStyle* styleSeen = nullptr;
        // Capturing locals by reference works because Message blocks below until the window is
        // closed, so they are still alive when the callback runs.
        WhenModal([&](QWidget* modal) {
            auto* window = qobject_cast<DialogMessageWindow*>(modal);
            if (!window)
                return;
            title = window->windowTitle();
            auto* label = window->findChild<QLabel*>(QStringLiteral("labelMessage"));
            text = label->text();
            family = label->font().family();
            iconHidden = window->findChild<QLabel*>(QStringLiteral("labelIcon"))->isHidden();
            parentSeen = window->parentWidget();
            styleSeen = window->m_pDesignStyle;
            if (QWidget* focus = window->focusWidget())
                focused = focus->objectName();
            // Space presses whichever button has the focus, so the Cancel result follows from the
            // default button and not from a choice made here.
            QTest::keyClick(window->focusWidget(), Qt::Key_Space);
        });
        QCOMPARE(CDialogPrompt().Message(request), int(QMessageBox::Cancel));
        QCOMPARE(title, QStringLiteral("Lumora"));
        QCOMPARE(text, QStringLiteral("Proceed?"));
        QCOMPARE(focused, QStringLiteral("pushButtonCancel"));
        QCOMPARE(family, QStringLiteral("Meiryo"));
        QVERIFY(iconHidden);
        QCOMPARE(parentSeen, &parent);
        QCOMPARE(styleSeen, &style);
    }

    void realCriticalBox()
    {
        QString title;
        QString text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        WhenModal([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            if (!box)
                return;
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            // Clicking Ok ends the box's event loop and lets the blocked Critical call return.
            box->button(QMessageBox::Ok)->click();
        });
        QCOMPARE(CDialogPrompt().Critical(nullptr, QStringLiteral("Lumora"),
                                          QStringLiteral("Profile read failed.")),
                 int(QMessageBox::Ok));
        QCOMPARE(title, QStringLiteral("Lumora"));
        QCOMPARE(text, QStringLiteral("Profile read failed."));
        QCOMPARE(icon, QMessageBox::Critical);
    }

    void realFileDialogs_data()
    {
        // Qt Test pairs this with realFileDialogs by the _data suffix and runs that test once per
        // row.
        QTest::addColumn<bool>("save");
        QTest::addColumn<bool>("cancel");
        QTest::newRow("open") << false << false;
        QTest::newRow("save") << true << false;
        QTest::newRow("open cancelled") << false << true;
    }

    // The real prompt passes caption, start folder and filters to the file
    // dialog and gives back the chosen file, or nothing after a cancel.
    void realFileDialogs()
    {
        QFETCH(bool, save);
        QFETCH(bool, cancel);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString file = dir.filePath(QStringLiteral("settings.dat"));
        // Creates an empty file, because an open dialog accepts only a name that exists.
        QFile touch(file);
        QVERIFY(touch.open(QIODevice::WriteOnly));
        touch.close();

        CFileRequest request;
        request.caption = save ? QStringLiteral("Save") : QStringLiteral("Load");
        request.path = dir.path();
        request.filter = QStringLiteral("Data files(*.dat)");
        request.selectedFilter = request.filter;
        // The Qt dialog is needed because a native one could not be reached as a QFileDialog
        // widget. As the file already exists, the save row would otherwise raise an overwrite
        // question that nothing answers.
        request.options = QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite;
        QString caption;
        QString folder;
        QStringList filters;
        WhenModal([&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            if (!dialog)
                return;
            caption = dialog->windowTitle();
            folder = dialog->directory().absolutePath();
            filters = dialog->nameFilters();
            if (cancel) {
                dialog->reject();
                return;
            }
            dialog->selectFile(file);
            // QFileDialog makes accept protected; through the QDialog base it is public, and the
            // virtual call still runs the file dialog's version.
            static_cast<QDialog*>(dialog)->accept();
        });
        CDialogPrompt prompt;
        const QString chosen = save ? prompt.SaveFileName(request) : prompt.OpenFileName(request);
        QCOMPARE(caption, request.caption);
        // Canonical paths resolve symbolic links, so a temporary folder reached through a link
        // still compares equal.
        QCOMPARE(QFileInfo(folder).canonicalFilePath(), QFileInfo(dir.path()).canonicalFilePath());
        QCOMPARE(filters, QStringList{QStringLiteral("Data files(*.dat)")});
        if (cancel) {
            QCOMPARE(chosen, QString());
            return;
        }
        QCOMPARE(QFileInfo(chosen).canonicalFilePath(), QFileInfo(file).canonicalFilePath());
        QCOMPARE(request.selectedFilter, QStringLiteral("Data files(*.dat)"));
    }
};

QTEST_MAIN(TestPrompt)
#include "tst_prompt.moc"
