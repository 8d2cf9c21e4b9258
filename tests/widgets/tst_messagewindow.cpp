/*
 * Runs DialogMessageWindow modally and checks what it shows and what exec() returns. A test
 * configures a dialog and passes it to Run, which queues a zero-delay timer and enters exec().
 * Inside that event loop, Look fills a Seen snapshot and the given action then ends the dialog, so
 * the geometry and texts compared afterwards are those of the visible dialog. An action has to
 * close the dialog, or exec() does not return and the test hangs. Child widgets are found by
 * object name, which ties these tests to the names used in the dialog's form.
 */
#include <QtTest>

#include <QLabel>
#include <QMessageBox>
#include <QStyle>

#include <algorithm>
#include <functional>

#include "widgets/CustomStylePushButton.h"
#include "widgets/DesignStyle.h"
#include "widgets/DialogMessageWindow.h"

namespace {

// What the dialog looked like while it was shown.
struct Seen
{
    QSize size;
    QSize minimumSize;
    QSize maximumSize;
    QStringList visibleButtons; // left to right
    // Object name of the dialog's focus widget; stays empty when there is none.
    QString focused;
    // Measured in the button area's parent, like any widget's y().
    int buttonAreaY = 0;
    int centralHeight = 0;
    int messageAreaHeight = 0;
    int messageLayoutHeight = 0;
    int labelWidth = 0;
    int labelHeight = 0;
    QString labelText;
    QFont labelFont;
    bool iconHidden = false;
    // Kept as an image because images compare by their pixels, whereas two pixmaps of the same
    // icon are distinct objects.
    QImage icon;
};

// Searches the whole tree below the dialog, not only its direct children. The result is null when
// the name is absent or the widget is not a T.
template <typename T> T* Child(QWidget& dialog, const char* name)
{
    return dialog.findChild<T*>(QLatin1String(name));
}

// Has to run while the dialog is on screen, because isVisible() is false for the children of a
// hidden window. Only the buttons may be missing; the other widgets are dereferenced without a
// check.
Seen Look(DialogMessageWindow& dialog)
{
    Seen seen;
    seen.size = dialog.size();
    seen.minimumSize = dialog.minimumSize();
    seen.maximumSize = dialog.maximumSize();
    QList<QPushButton*> shown;
    // The order of the names here does not matter, since the list is sorted by position below.
    for (const char* name : {"pushButtonOK", "pushButtonYes", "pushButtonNo", "pushButtonCancel"}) {
        auto* button = Child<QPushButton>(dialog, name);
        if (button && button->isVisible())
            shown << button;
    }
    // Positions are mapped to the dialog, so the comparison holds even if the buttons have
    // different parents. This gives the order the user sees, independent of how the form creates
    // them.
    std::sort(shown.begin(), shown.end(), [&](QPushButton* a, QPushButton* b) {
        return a->mapTo(&dialog, QPoint()).x() < b->mapTo(&dialog, QPoint()).x();
    });
    for (QPushButton* button : shown)
        seen.visibleButtons << button->objectName();
    // This is the widget that has the focus within this window, so the result does not depend on
    // the window being the active one.
    if (QWidget* focus = dialog.focusWidget())
        seen.focused = focus->objectName();
    seen.buttonAreaY = Child<QWidget>(dialog, "widgetButtonArea")->y();
    seen.centralHeight = Child<QWidget>(dialog, "centralWidget")->height();
    seen.messageAreaHeight = Child<QWidget>(dialog, "widgetMessageArea")->height();
    seen.messageLayoutHeight = Child<QWidget>(dialog, "horizontalLayoutWidget_2")->height();
    auto* label = Child<QLabel>(dialog, "labelMessage");
    seen.labelWidth = label->width();
    seen.labelHeight = label->height();
    seen.labelText = label->text();
    seen.labelFont = label->font();
    auto* icon = Child<QLabel>(dialog, "labelIcon");
    // Reads the label's own hidden flag, which does not depend on whether its parents are shown.
    seen.iconHidden = icon->isHidden();
    seen.icon = icon->pixmap(Qt::ReturnByValue).toImage();
    return seen;
}

// Runs the dialog; once it is up, records its look and then acts on it.
int Run(DialogMessageWindow& dialog, Seen& seen, const std::function<void()>& act)
{
    // The timer is started before exec() but can only fire once that loop runs, after the dialog
    // has been shown. Capturing by reference works because Run does not return before the loop
    // ends. The look is recorded first, since the action closes the dialog.
    QTimer::singleShot(0, &dialog, [&] {
        seen = Look(dialog);
        act();
    });
    return dialog.exec();
}

// Builds the action for Run that clicks the named button. Only the pointer to the name is
// captured, so the string must stay alive until the dialog has closed.
std::function<void()> Press(DialogMessageWindow& dialog, const char* name)
{
    // When the button is not found, the dialog is rejected, so the test fails on its result
    // instead of blocking in exec().
    return [&dialog, name] {
        if (auto* button = Child<QPushButton>(dialog, name))
            QTest::mouseClick(button, Qt::LeftButton);
        else
            dialog.reject();
    };
}

} // namespace

class TestMessageWindow : public QObject
{
    Q_OBJECT

private slots:
    void buttonsAndReturnCodes_data();
    void buttonsAndReturnCodes();
    void escapeReturnsZero();
    void shortMessageKeepsFormSize();
    void longMessageGrowsOnce();
    void wrapBreaksBetweenCharacters();
    void wrapKeepsFittingText();
    void wrapBreaksBetweenWords_data();
    void wrapBreaksBetweenWords();
    void icons();
    void languageFont_data();
    void languageFont();
    void designStyleDressesTheDialog();
    void noDesignStyleLeavesDefaults();
};

// In both number columns -1 means that the setter is not called, which leaves the dialog's own
// default in place. The results are written as plain hexadecimal numbers, which pins the values
// callers receive: 0x400 is Ok, 0x4000 Yes, 0x10000 No and 0x400000 Cancel.
void TestMessageWindow::buttonsAndReturnCodes_data()
{
    QTest::addColumn<int>("buttons"); // -1: SetButtons not called
    QTest::addColumn<int>("defaultButton");
    QTest::addColumn<QString>("press");
    QTest::addColumn<QStringList>("visible");
    QTest::addColumn<QString>("focused");
    QTest::addColumn<int>("result");

    const QString ok = QStringLiteral("pushButtonOK");
    const QString yes = QStringLiteral("pushButtonYes");
    const QString no = QStringLiteral("pushButtonNo");
    const QString cancel = QStringLiteral("pushButtonCancel");

    QTest::newRow("defaults") << -1 << -1 << ok << QStringList{ok} << ok << 0x400;
    QTest::newRow("no known button")
        << 0 << int(QMessageBox::Ok) << ok << QStringList{ok} << ok << 0x400;
    // Save is a valid QMessageBox flag but not one of the four buttons handled here, so the dialog
    // falls back to OK alone, just as it does for 0.
    QTest::newRow("unknown flag only")
        << int(QMessageBox::Save) << int(QMessageBox::Ok) << ok << QStringList{ok} << ok << 0x400;
    QTest::newRow("ok cancel, cancel default")
        << int(QMessageBox::Ok | QMessageBox::Cancel) << int(QMessageBox::Cancel) << cancel
        << QStringList{ok, cancel} << cancel << 0x400000;
    QTest::newRow("yes no, press no")
        << int(QMessageBox::Yes | QMessageBox::No) << int(QMessageBox::Yes) << no
        << QStringList{yes, no} << yes << 0x10000;
    // The pressed button and the default button differ on purpose: the focus must be on No while
    // the result comes from Yes.
    QTest::newRow("yes no cancel, press yes")
        << int(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel) << int(QMessageBox::No)
        << yes << QStringList{yes, no, cancel} << no << 0x4000;
    QTest::newRow("all four in form order")
        << int(QMessageBox::Ok | QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)
        << int(QMessageBox::Ok) << ok << QStringList{ok, yes, no, cancel} << ok << 0x400;
}

void TestMessageWindow::buttonsAndReturnCodes()
{
    QFETCH(int, buttons);
    QFETCH(int, defaultButton);
    QFETCH(QString, press);
    QFETCH(QStringList, visible);
    QFETCH(QString, focused);
    QFETCH(int, result);

    DialogMessageWindow dialog;
    dialog.SetMessage(QStringLiteral("Apply the settings?"));
    if (buttons >= 0)
        dialog.SetButtons(buttons);
    if (defaultButton >= 0)
        dialog.SetDefaultButton(defaultButton);
    Seen seen;
    // Needs a variable of its own, because Press keeps only the pointer and the bytes must last
    // until exec() returns.
    const QByteArray name = press.toLatin1();
    QCOMPARE(Run(dialog, seen, Press(dialog, name.constData())), result);
    QCOMPARE(seen.visibleButtons, visible);
    QCOMPARE(seen.focused, focused);
    // Applies to the rows with 0 and Save: masking with the four known flags leaves nothing, and
    // Buttons() must then report Ok rather than the value that was set.
    if (buttons >= 0 && (buttons & (QMessageBox::Ok | QMessageBox::Yes | QMessageBox::No |
                                    QMessageBox::Cancel)) == 0)
        QCOMPARE(dialog.Buttons(), int(QMessageBox::Ok));
}

void TestMessageWindow::escapeReturnsZero()
{
    DialogMessageWindow dialog;
    dialog.SetButtons(QMessageBox::Ok | QMessageBox::Cancel);
    dialog.SetDefaultButton(QMessageBox::Ok);
    Seen seen;
    // Escape on the focused button travels up to the dialog, which rejects.
    const int result = Run(dialog, seen, [&] {
        // Falls back to the dialog itself, so the key is delivered even when no child has the
        // focus.
        QWidget* target = dialog.focusWidget() ? dialog.focusWidget() : &dialog;
        QTest::keyClick(target, Qt::Key_Escape);
    });
    QCOMPARE(result, 0);
    // Zero is also QDialog::Rejected and matches none of the button codes, so a caller can tell
    // Escape from a press on Cancel, which returns 0x400000.
    QCOMPARE(result, int(QDialog::Rejected));
}

// A text that fits leaves the form at 641 x 172. Equal minimum and maximum sizes mean that the
// user cannot resize the window.
void TestMessageWindow::shortMessageKeepsFormSize()
{
    DialogMessageWindow dialog;
    dialog.SetTitle(QStringLiteral("Lumora"));
    dialog.SetMessage(QStringLiteral("Done."));
    Seen seen;
    Run(dialog, seen, Press(dialog, "pushButtonOK"));
    QCOMPARE(seen.size, QSize(641, 172));
    QCOMPARE(seen.minimumSize, QSize(641, 172));
    QCOMPARE(seen.maximumSize, QSize(641, 172));
    QCOMPARE(seen.buttonAreaY, 129);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Lumora"));
    QVERIFY(!(dialog.windowFlags() & Qt::WindowContextHelpButtonHint));
    QVERIFY(!(dialog.windowFlags() & Qt::WindowCloseButtonHint));
}

// Twelve copies of a 50-character sentence give 600 characters, too many for the form's height.
// The dialog must grow in height only, and its nested areas must grow along with it.
void TestMessageWindow::longMessageGrowsOnce()
{
    DialogMessageWindow dialog;
    dialog.SetMessage(
        QStringLiteral("The projector did not answer the request in time. ").repeated(12));
    Seen first;
    Run(dialog, first, Press(dialog, "pushButtonOK"));

    // Growth beyond the form height of 172. Its exact size depends on the font, so the checks
    // below are relative: the button area moves from 129 to 129 + extra and so stays 43 pixels
    // above the bottom edge.
    const int extra = first.size.height() - 172;
    QVERIFY2(extra > 0, qPrintable(QString::number(first.size.height())));
    QCOMPARE(first.size.width(), 641);
    QCOMPARE(first.minimumSize, first.size);
    QCOMPARE(first.maximumSize, first.size);
    QCOMPARE(first.buttonAreaY, 129 + extra);
    QCOMPARE(first.centralHeight, 172 + extra);
    QCOMPARE(first.messageAreaHeight, 131 + extra);
    QCOMPARE(first.messageLayoutHeight, 131 + extra);
    // The message now fits its label.
    const QRect needed =
        QFontMetrics(first.labelFont)
            .boundingRect(QRect(0, 0, first.labelWidth, first.labelHeight),
                          Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, first.labelText);
    QVERIFY(needed.height() <= first.labelHeight);

    // Shown again with the same text, it does not grow again.
    Seen second;
    // The dialog already has its enlarged size here, so adding the growth to the current height a
    // second time would show up as a larger size or a lower button area.
    Run(dialog, second, Press(dialog, "pushButtonOK"));
    QCOMPARE(second.size, first.size);
    QCOMPARE(second.buttonAreaY, first.buttonAreaY);
}

// The run of 200 letters has no space or slash, so it can only be broken between characters. The
// message's own line break before "end" has to survive as well.
void TestMessageWindow::wrapBreaksBetweenCharacters()
{
    DialogMessageWindow dialog;
    dialog.SetWordWrap(true);
    dialog.SetMessage(QString(200, QLatin1Char('W')) + QStringLiteral("\nend"));
    Seen seen;
    Run(dialog, seen, Press(dialog, "pushButtonOK"));

    const QStringList lines = seen.labelText.split(QLatin1Char('\n'));
    // At least two lines of letters plus "end"; fewer would mean that the long run was not broken.
    QVERIFY(lines.size() >= 3);
    QCOMPARE(lines.last(), QStringLiteral("end"));
    // Joining without a separator also removes the message's own line break, hence none in the
    // expected text. A lost, doubled or added character would make the comparison fail.
    QCOMPARE(lines.join(QString()), QString(200, QLatin1Char('W')) + QStringLiteral("end"));
    const QFontMetrics metrics(seen.labelFont);
    // Measured with the font the label had while shown, since the widths depend on it. The
    // comparison is strict: a line exactly as wide as the label fails.
    for (const QString& line : lines)
        QVERIFY2(metrics.horizontalAdvance(line) < seen.labelWidth, qPrintable(line));
}

// With wrapping on, a text whose lines already fit comes through unchanged, including its own line
// break.
void TestMessageWindow::wrapKeepsFittingText()
{
    DialogMessageWindow dialog;
    dialog.SetWordWrap(true);
    const QString message = QStringLiteral("Line one\nLine two");
    dialog.SetMessage(message);
    Seen seen;
    Run(dialog, seen, Press(dialog, "pushButtonOK"));
    QCOMPARE(seen.labelText, message);
}

// The first row mixes words with a path that has no spaces, so breaks at spaces alone would not be
// enough. The second row has words only.
void TestMessageWindow::wrapBreaksBetweenWords_data()
{
    QTest::addColumn<QString>("message");
    const QString path =
        QStringLiteral("/home/someone-with-a-long-name/.local/share/Halvane/Lumora/projects/"
                       "installation-north-wall/layout.lst.bak");
    QTest::newRow("sentence and path")
        << QStringLiteral("The previous file was kept as %1.").arg(path);
    QTest::newRow("words") << QStringLiteral(
        "The projector list was deleted because loading the layout list failed, "
        "and the previous file was kept beside the new one for you to look at.");
}

// A long sentence breaks between its words, and a path between its
// folders: joining the lines again with the spaces that were cut gives the
// message back, and every line fits the label.
void TestMessageWindow::wrapBreaksBetweenWords()
{
    QFETCH(QString, message);
    DialogMessageWindow dialog;
    dialog.SetWordWrap(true);
    dialog.SetMessage(message);
    Seen seen;
    Run(dialog, seen, Press(dialog, "pushButtonOK"));
    const QStringList lines = seen.labelText.split(QLatin1Char('\n'));
    // Without at least one break the rejoining below would prove nothing.
    QVERIFY(lines.size() >= 2);
    QString joined = lines.first();
    // A line that ends in a slash was broken inside the path and lost nothing, so the next one
    // follows directly. At any other break one space was cut and is put back. A break inside a
    // word or at a hyphen would therefore gain a space and fail the comparison.
    for (int i = 1; i < lines.size(); ++i)
        joined +=
            (joined.endsWith(QLatin1Char('/')) ? QString() : QStringLiteral(" ")) + lines.at(i);
    QCOMPARE(joined, message);
    const QFontMetrics metrics(seen.labelFont);
    for (const QString& line : lines)
        QVERIFY2(metrics.horizontalAdvance(line) < seen.labelWidth, qPrintable(line));
}

// One dialog is run three times, which also shows that a hidden icon comes back when another icon
// is set.
void TestMessageWindow::icons()
{
    DialogMessageWindow dialog;
    dialog.SetIcon(QMessageBox::NoIcon);
    Seen none;
    Run(dialog, none, Press(dialog, "pushButtonOK"));
    QVERIFY(none.iconHidden);

    // The expected pictures come from the dialog's own style, so the test holds under whichever
    // style is in use. The size has to match the 32 x 32 pixels shown by the label.
    const QImage information =
        dialog.style()
            ->standardIcon(QStyle::SP_MessageBoxInformation, nullptr, &dialog)
            .pixmap(QSize(32, 32))
            .toImage();
    const QImage critical = dialog.style()
                                ->standardIcon(QStyle::SP_MessageBoxCritical, nullptr, &dialog)
                                .pixmap(QSize(32, 32))
                                .toImage();

    dialog.SetIcon(QMessageBox::Critical);
    Seen shown;
    Run(dialog, shown, Press(dialog, "pushButtonOK"));
    QVERIFY(!shown.iconHidden);
    QVERIFY(!shown.icon.isNull());
    QCOMPARE(shown.icon, critical);

    // Outside 0 to 4: the information icon.
    dialog.SetIcon(9);
    Seen other;
    Run(dialog, other, Press(dialog, "pushButtonOK"));
    QCOMPARE(other.icon, information);
}

// Among these rows only 1 and 7 select a family of their own; 0, 3 and 5 share one.
void TestMessageWindow::languageFont_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("family");

    QTest::newRow("English") << 0 << "Segoe UI";
    QTest::newRow("Japanese") << 1 << "Meiryo";
    QTest::newRow("Chinese") << 7 << "Microsoft Yahei";
    QTest::newRow("French") << 3 << "Segoe UI";
    QTest::newRow("other") << 5 << "Segoe UI";
}

void TestMessageWindow::languageFont()
{
    QFETCH(int, language);
    QFETCH(QString, family);

    DialogMessageWindow dialog;
    // Taken before SetLanguage, to show at the end that the dialog's own font is untouched and
    // only its children change.
    const QString ownFamily = dialog.font().family();
    dialog.SetLanguage(language);
    // Mismatches are collected by name instead of checked in the lambda. A failing QVERIFY there
    // would leave only the lambda, skip the click and keep exec() running.
    QStringList wrong;
    Seen seen;
    Run(dialog, seen, [&] {
        for (QWidget* child : dialog.findChildren<QWidget*>()) {
            // QFont::family() gives the requested family, so the named fonts need not be
            // installed.
            if (child->font().family() != family)
                wrong << child->objectName();
        }
        QTest::mouseClick(Child<QPushButton>(dialog, "pushButtonOK"), Qt::LeftButton);
    });
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char(','))));
    QCOMPARE(seen.labelFont.pointSizeF(), 11.0);
    QCOMPARE(dialog.font().family(), ownFamily);
}

void TestMessageWindow::designStyleDressesTheDialog()
{
    // Declared before the dialog, which is given a pointer to it, so it is destroyed after the
    // dialog.
    CDesignStyle style;
    QVERIFY(style.Load(QStringLiteral(LUMORA_TEST_DATA_DIR "/widgets/design_style_small.xml")));
    DialogMessageWindow dialog;
    dialog.m_pDesignStyle = &style;
    dialog.SetButtons(QMessageBox::Ok | QMessageBox::Cancel);
    // Filled inside the action, while the dialog is up, and compared after exec() has returned.
    QString central, buttonArea, messageArea, label, icon, cancel;
    Seen seen;
    Run(dialog, seen, [&] {
        central = Child<QWidget>(dialog, "centralWidget")->styleSheet();
        buttonArea = Child<QWidget>(dialog, "widgetButtonArea")->styleSheet();
        messageArea = Child<QWidget>(dialog, "widgetMessageArea")->styleSheet();
        label = Child<QWidget>(dialog, "labelMessage")->styleSheet();
        icon = Child<QWidget>(dialog, "labelIcon")->styleSheet();
        cancel = Child<QWidget>(dialog, "pushButtonCancel")->styleSheet();
        dialog.reject();
    });
    QCOMPARE(central, QStringLiteral("background-color:#101010;"));
    QCOMPARE(buttonArea, QStringLiteral("background:transparent; border-style:none;"));
    QCOMPARE(messageArea, buttonArea);
    QCOMPARE(label, QStringLiteral("color:#c0c0c0;"));
    QCOMPARE(icon, QStringLiteral("border:none;"));
    // Neither focused nor hovered: the style's normal button sheet.
    QCOMPARE(cancel, QStringLiteral("color:white;"));
}

// Without a design style the central widget and the message keep empty sheets, but the icon label
// still gets its borderless sheet, which therefore does not depend on a style.
void TestMessageWindow::noDesignStyleLeavesDefaults()
{
    DialogMessageWindow dialog;
    QString central, label, icon;
    Seen seen;
    Run(dialog, seen, [&] {
        central = Child<QWidget>(dialog, "centralWidget")->styleSheet();
        label = Child<QWidget>(dialog, "labelMessage")->styleSheet();
        icon = Child<QWidget>(dialog, "labelIcon")->styleSheet();
        dialog.reject();
    });
    QVERIFY(central.isEmpty());
    QVERIFY(label.isEmpty());
    QCOMPARE(icon, QStringLiteral("border:none;"));
}

// Supplies main() with an application object. The moc file is included below because the Q_OBJECT
// class is defined in this source file.
QTEST_MAIN(TestMessageWindow)
#include "tst_messagewindow.moc"
