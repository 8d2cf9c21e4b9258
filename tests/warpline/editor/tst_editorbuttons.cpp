// The button bar: its states as logic over the model, its painting and the
// window's own tooltip box on the real buttons, offscreen at 15 twips per
// pixel with the English texts.
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QTemporaryDir>
#include <QToolTip>
#include <QtTest>

#include "EditorTestSupport.h"
#include "platform/Clock.h"
#include "warpline/editor/ButtonBar.h"
#include "warpline/editor/EditorWindow.h"
#include "warpline/editor/ParamPanel.h"
#include "warpline/editor/PictureBox.h"
#include "warpline/editor/frmImage.h"
#include "warpline/link/Qmsresource.h"
#include "warpline/link/Units.h"
#include "warpline/model/Profile.h"
#include "warpline/model/UndoRedoLib.h"
#include "warpline/model/clsUndo.h"

namespace {

// The states of buttons first to last as digits.
QString States(const frmImage& form, int first, int last)
{
    // One digit per button: 0 is an ordinary button that can be clicked, 1 a disabled one and 2
    // the chosen one, so "0201" reads as four buttons of which the second is chosen and the last
    // disabled.
    QString text;
    for (int i = first; i <= last; ++i)
        text += QString::number(form.m_ButtonState[size_t(i)]);
    return text;
}

// A projector named, on entry 3 of a model with the given marker type and
// grid icon mode.
void Connected(qint16 markerType = 2, qint16 gridIconMode = 2)
{
    // StartOn already installs a model table, but with marker type 0. The second SetModel replaces
    // it with one that has the wanted marker type.
    editortest::StartOn(3);
    editortest::SetModel(0, markerType);
    // This has to follow SetModel, which builds the table entry anew and would drop a grid icon
    // mode set earlier.
    Profile::ModelTable.Entries[0].GridIconMode = gridIconMode;
    Qmsglobal::Settings.IPAddress = QStringLiteral("127.0.0.2");
    // The marker tests need the marker mode to be accepted by default; markerGroup sets it to
    // false again after calling Connected.
    Qmsglobal::MarkerAvailable = true;
}

// The pixels of image that differ from base, as their bounding box.
QRect Changed(const QImage& image, const QImage& base)
{
    // Starts as a null rectangle, and uniting that with a one-pixel rectangle gives the pixel
    // alone. Equal images therefore return an invalid rectangle, which callers test with
    // isValid(). Both images must have the same size, because base is read at the coordinates of
    // image.
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != base.pixel(x, y))
                box |= QRect(x, y, 1, 1);
    return box;
}

bool IsBlack(const QImage& image, int x, int y)
{
    // The mask drops the alpha byte, so only red, green and blue count.
    return (image.pixel(x, y) & 0xffffff) == 0;
}

} // namespace

// Qt Test runs the private slots in the order they are declared. A slot ending in _data fills the
// table for the slot of the same name, which then runs once per row. initTestCase runs once before
// them all. The tests share the static state of Qmsglobal, Profile and UndoRedoLib, so each builds
// its own frmImage and relies on init for the starting state.
class tst_editorbuttons : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void layout();
    void kindsBySplit_data();
    void kindsBySplit();
    void withoutProjectorOrWithPanel_data();
    void withoutProjectorOrWithPanel();
    void markerGroup_data();
    void markerGroup();
    void densities_data();
    void densities();
    void undoHistory();
    void sendSplitMenu_data();
    void sendSplitMenu();

    void textButton();
    void checkButton();
    void focusMark();

    void tooltipShowAndHide();
    void tooltipPlaces();
    void tooltipInsideTheWindow_data();
    void tooltipInsideTheWindow();
    void tooltipEmptyAndAway();
    void targetView_data();
    void targetView();
    void modelText();

private:
    // Deleted with the test object, so the settings folders made under it do not outlive the run.
    QTemporaryDir m_Home;
};

void tst_editorbuttons::initTestCase()
{
    QVERIFY(m_Home.isValid());
    // Home and configuration point into the temporary folder before any form exists, which keeps
    // the user's own settings out of the tests.
    qputenv("HOME", m_Home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (m_Home.path() + "/.config").toLocal8Bit());
    QStandardPaths::setTestModeEnabled(true);
    // The layout test compares whole pixels, which hold only at a fixed scale; the real screen's
    // resolution must not enter into it.
    Units::SetFixedTwipsPerPixel(15);
    // The program folder and the language code are set before LoadTextLibrary. Later tests compare
    // literal English captions such as "KEYSTONE" and "No projector", so a failed load stops the
    // run here.
    Qmsresource::SetProgramFolder(QStringLiteral(LUMORA_BIN_DIR "/Tools"));
    Qmsresource::LanguageCode = 0;
    QVERIFY(Qmsresource::LoadTextLibrary());
}

void tst_editorbuttons::init()
{
    // Qt Test calls init before every test function and every data row. A test may therefore clear
    // the address or change the model table without affecting the next one.
    Connected();
}

void tst_editorbuttons::layout()
{
    frmImage form;
    EditorWindow* window = form.Window();
    // Places in pixels at 15 twips a pixel, each in its container.
    QCOMPARE(window->picImage[5]->geometry(), QRect(8, 8, 32, 32));
    // Button 42 is a narrow one: it starts at x 40, where the 32 pixel wide button 5 at x 8 would
    // end.
    QCOMPARE(window->picImage[42]->geometry(), QRect(40, 184, 12, 32));
    QCOMPARE(window->picImage[30]->geometry(), QRect(32, 448, 16, 16));
    QCOMPARE(window->picImage[22]->geometry(), QRect(8, 280, 157, 21));
    QCOMPARE(window->picImage[28]->geometry(), QRect(24, 416, 141, 21));
    // Positions are relative to the parent widget, so the parent has to be checked too: 54 sits in
    // the custom grid panel and 56 in the parameter panel.
    QCOMPARE(window->picImage[54]->parentWidget(), window->PictureSub);
    QCOMPARE(window->picImage[56]->parentWidget(), static_cast<QWidget*>(window->PicParam));
    for (int i : {15, 17, 18, 19, 26, 27, 52})
        QVERIFY2(window->picImage[size_t(i)]->isHidden(), qPrintable(QString::number(i)));
    // The places of 13 and 14 are checked only after the states were updated, while the geometry
    // above holds for a freshly built form.
    form.UpdateButtonState();
    QVERIFY(window->picImage[13]->isHidden());
    QCOMPARE(window->picImage[14]->x(), 48);
    // Every list has a picture for every button, and the three states
    // look different.
    for (int i = 1; i <= 56; ++i) {
        QVERIFY(!form.imgNormal.Image(i).isNull());
        QVERIFY(!form.imgHide.Image(i).isNull());
        QVERIFY(!form.imgActive.Image(i).isNull());
    }
    // A sample of the different sorts of button, each compared in its normal picture against the
    // disabled and the active one.
    for (int i : {1, 5, 12, 20, 22, 23, 30, 38, 45, 48, 54})
        QVERIFY2(form.imgNormal.Image(i) != form.imgHide.Image(i) &&
                     form.imgNormal.Image(i) != form.imgActive.Image(i),
                 qPrintable(QString::number(i)));
}

void tst_editorbuttons::kindsBySplit_data()
{
    // The editing split, the split of the data already in the projector's correction and the kind
    // of correction go in; the button digits and the kind left afterwards come out.
    QTest::addColumn<int>("split");
    QTest::addColumn<int>("dataSplit");
    QTest::addColumn<int>("kind");
    // States of 5 to 12, then 14.
    QTest::addColumn<QString>("states");
    QTest::addColumn<int>("kindAfter");

    // Kind k belongs to button 5 + k, so kind 1 is button 6 and corner, kind 9, is button 14. In
    // "12110111 1" only buttons 6 and 9 are not disabled, that is kinds 1 and 4. Kind 0 is not
    // allowed here and moves on to the next allowed kind, 1.
    QTest::newRow("quadrants: skewtilt to keystone") << 3 << 0 << 0 << "12110111 1" << 1;
    // Kind 2 is disabled as well; going upwards past 3, which is also disabled, the first allowed
    // kind is 4, so button 9 shows the 2.
    QTest::newRow("quadrants: width/height to pincushion") << 3 << 0 << 2 << "10112111 1" << 4;
    QTest::newRow("quadrants: bow to pincushion") << 3 << 0 << 3 << "10112111 1" << 4;
    // Above kind 5 nothing is allowed, so the search starts again from 0 and stops at 1.
    QTest::newRow("quadrants: linear wraps to keystone") << 3 << 0 << 5 << "12110111 1" << 1;
    QTest::newRow("quadrants: position to keystone") << 3 << 0 << 6 << "12110111 1" << 1;
    QTest::newRow("quadrants: point to keystone") << 3 << 0 << 7 << "12110111 1" << 1;
    QTest::newRow("quadrants: corner to keystone") << 3 << 0 << 9 << "12110111 1" << 1;
    // Differing editing and data splits, 1 against 2, restrict the kinds just as the four
    // quadrants do.
    QTest::newRow("left/right edit, top/bottom data") << 1 << 2 << 0 << "12110111 1" << 1;
    QTest::newRow("top/bottom edit, left/right data") << 2 << 1 << 7 << "12110111 1" << 1;
    // With equal splits kinds 0 to 5 stay open, and kind 0 is kept. Buttons 11 and 12, kinds 6 and
    // 7, and corner are disabled.
    QTest::newRow("equal splits keep skewtilt") << 1 << 1 << 0 << "20000011 1" << 0;
    // Corner stays chosen with no editing split and data split in two; the next two rows show that
    // data not split, or split in four, disables it.
    QTest::newRow("corner with left/right data") << 0 << 1 << 9 << "00000000 2" << 9;
    QTest::newRow("corner with top/bottom data") << 0 << 2 << 9 << "00000000 2" << 9;
    QTest::newRow("corner without data split") << 0 << 0 << 9 << "20000000 1" << 0;
    // Unlike the rows with editing split 3, button 12 is open here: kind 7 depends on the editing
    // split as well as on the data.
    QTest::newRow("corner with four-quadrant data") << 0 << 3 << 9 << "12110110 1" << 1;
    QTest::newRow("corner with an editing split wraps to skewtilt")
        << 2 << 2 << 9 << "20000011 1" << 0;
}

void tst_editorbuttons::kindsBySplit()
{
    QFETCH(int, split);
    QFETCH(int, dataSplit);
    QFETCH(int, kind);
    QFETCH(QString, states);
    QFETCH(int, kindAfter);
    frmImage form;
    clsCorrectionData& data = *Qmsglobal::CorrectionData;
    // The correction data is global, so the splits and the kind set here are what
    // UpdateButtonState reads. The call also writes back: it may replace the current kind, which
    // is checked below.
    data.SetSplitType(split);
    data.SetDataSplitType(dataSplit);
    data.SetCurrentCorrection(kind);
    form.UpdateButtonState();
    QCOMPARE(States(form, 5, 12) + QLatin1Char(' ') + States(form, 14, 14), states);
    QCOMPARE(data.CurrentCorrection(), kindAfter);
    // Buttons 1 to 4 stand for splits 0 to 3. The expected text is "0000" with a 2 at the index of
    // the split, for instance "0002" for split 3.
    QCOMPARE(States(form, 1, 4), QString(4, QLatin1Char('0')).replace(split, 1, QLatin1Char('2')));
}

void tst_editorbuttons::withoutProjectorOrWithPanel_data()
{
    QTest::addColumn<int>("cause");
    // Each of the three causes must by itself disable buttons 1 to 48 and leave the model as it
    // is.
    QTest::newRow("no address") << 0;
    QTest::newRow("parameter panel open") << 1;
    QTest::newRow("custom grid panel open") << 2;
}

void tst_editorbuttons::withoutProjectorOrWithPanel()
{
    QFETCH(int, cause);
    frmImage form;
    EditorWindow* window = form.Window();
    // A split and kind that the rules would change, and panel states of
    // their own.
    clsCorrectionData& data = *Qmsglobal::CorrectionData;
    // Taken by the usual rules, split 3 would move kind 0 on to kind 1, as the first row of
    // kindsBySplit shows.
    data.SetSplitType(3);
    data.SetCurrentCorrection(0);
    Qmsglobal::Settings.MarkerDisplay = 1;
    // Density 3 is not offered in icon mode 1 and would become 1 under the usual rules, so an
    // unchanged 3 proves that they were skipped.
    Qmsglobal::GridDensity = 3;
    Profile::ModelTable.Entries[0].GridIconMode = 1;
    for (int i = 49; i <= 56; ++i)
        form.m_ButtonState[size_t(i)] = i % 3;
    // Taken before the update. The states i % 3 for 49 to 56 read "12012012", a pattern a blanket
    // reset could not leave in place.
    const QString panel = States(form, 49, 56);
    if (cause == 0)
        Qmsglobal::Settings.IPAddress.clear();
    else if (cause == 1)
        window->PicParam->show();
    else
        window->PictureSub->show();
    form.UpdateButtonState();
    // The states alone change no widget; UpdateButtonImage carries them over to the pictures and
    // to whether a button is enabled.
    form.UpdateButtonImage();
    QCOMPARE(States(form, 1, 48), QString(48, QLatin1Char('1')));
    QCOMPARE(States(form, 49, 56), panel);
    // The model must come out unchanged: were the kind, the markers or the density altered while
    // the buttons are blocked, the user's choice would be lost once they are free again.
    QCOMPARE(data.CurrentCorrection(), 0);
    QCOMPARE(Qmsglobal::Settings.MarkerDisplay, qint16(1));
    QCOMPARE(Qmsglobal::GridDensity, 3);
    // Key 0 is the caption of lblProjector, the other keys are button numbers. 0x808080 is the
    // grey of 128, 128, 128 checked on the label itself below.
    for (int key : {0, 22, 23, 24, 25, 28, 29})
        QCOMPARE(form.m_TextColour.value(key), 0x808080u);
    QCOMPARE(window->lblProjector->palette().color(QPalette::WindowText), QColor(128, 128, 128));
    for (int i = 1; i <= 48; ++i)
        QVERIFY(!window->picImage[size_t(i)]->isEnabled());
    // The panel's buttons keep their own states and take input by them.
    for (int i = 49; i <= 56; ++i)
        QCOMPARE(window->picImage[size_t(i)]->isEnabled(), i % 3 != 1);
}

void tst_editorbuttons::markerGroup_data()
{
    QTest::addColumn<int>("markerType");
    QTest::addColumn<bool>("available");
    QTest::addColumn<int>("geometricType");
    QTest::addColumn<int>("markersAfter");
    QTest::addColumn<int>("linesAfter");
    // States of 28, 29 and 30 to 37.
    QTest::addColumn<QString>("states");
    // Caption colours of lblProjector, 28 and 29: w white, g grey.
    QTest::addColumn<QString>("colours");

    // MarkerColor is 1 in this test, so the second colour button, 31, holds the 2 in "02000000".
    QTest::newRow("type 2") << 2 << true << 1 << 1 << 1 << "22 02000000"
                            << "www";
    // Only the grid line switch, button 29, is disabled and grey; the markers and their colours
    // stay usable.
    QTest::newRow("type 1 forces the grid lines off") << 1 << true << 1 << 1 << 0 << "21 02000000"
                                                      << "wwg";
    QTest::newRow("type 0 forces both off") << 0 << true << 1 << 0 << 0 << "11 11111111"
                                            << "ggg";
    // A refused marker mode gives the same result as marker type 0, whatever the model's type
    // says.
    QTest::newRow("marker mode refused") << 2 << false << 1 << 0 << 0 << "11 11111111"
                                         << "ggg";
    // Forced off, the switches take no click; the colours stay (nothing is
    // sent for them while both switches are off).
    QTest::newRow("geometric type 0") << 2 << true << 0 << 0 << 0 << "11 02000000"
                                      << "ggg";
}

void tst_editorbuttons::markerGroup()
{
    QFETCH(int, markerType);
    QFETCH(bool, available);
    QFETCH(int, geometricType);
    QFETCH(int, markersAfter);
    QFETCH(int, linesAfter);
    QFETCH(QString, states);
    QFETCH(QString, colours);
    // Replaces the model that init had set up with type 2. It also sets MarkerAvailable to true,
    // so the row's own value has to be assigned after it.
    Connected(qint16(markerType));
    Qmsglobal::MarkerAvailable = available;
    clsCorrectionData& data = *Qmsglobal::CorrectionData;
    // The current sizes and thinning are passed back unchanged, so only the geometric type differs
    // from the start state.
    data.SetResolution(data.ResolutionHorizontal(), data.ResolutionVertical(),
                       data.GridHorizontal(), data.GridVertical(), data.ThinGridPointX(),
                       data.ThinGridPointY(), qint16(geometricType));
    // Both switches start on, so that a 0 afterwards can only come from UpdateButtonState forcing
    // them off.
    Qmsglobal::Settings.MarkerDisplay = 1;
    Qmsglobal::Settings.GridLineDisplay = 1;
    Qmsglobal::Settings.MarkerColor = 1;
    frmImage form;
    form.UpdateButtonState();
    QCOMPARE(int(Qmsglobal::Settings.MarkerDisplay), markersAfter);
    QCOMPARE(int(Qmsglobal::Settings.GridLineDisplay), linesAfter);
    QCOMPARE(States(form, 28, 29) + QLatin1Char(' ') + States(form, 30, 37), states);
    QString shown;
    // A colour that is neither white nor grey becomes "?", so an unexpected one shows in the
    // failure message instead of passing for either.
    for (int key : {0, 28, 29})
        shown += form.m_TextColour.value(key) == 0xffffffu   ? QLatin1Char('w')
                 : form.m_TextColour.value(key) == 0x808080u ? QLatin1Char('g')
                                                             : QLatin1Char('?');
    QCOMPARE(shown, colours);
}

void tst_editorbuttons::densities_data()
{
    QTest::addColumn<int>("iconMode");
    QTest::addColumn<int>("density");
    QTest::addColumn<QString>("states");
    QTest::addColumn<int>("densityAfter");

    // Density d belongs to button 38 + d. In mode 0 the four buttons are disabled, yet the density
    // itself keeps its value.
    QTest::newRow("mode 0") << 0 << 2 << "1111" << 2;
    // Mode 1 offers densities 0 to 2 and disables button 41, the user density.
    QTest::newRow("mode 1, coarse") << 1 << 0 << "2001" << 0;
    // Density 3 has no open button in mode 1, so it falls back to 1 and button 39 shows the 2.
    QTest::newRow("mode 1, user becomes normal") << 1 << 3 << "0201" << 1;
    QTest::newRow("mode 2, fine") << 2 << 2 << "0020" << 2;
    QTest::newRow("mode 2, user") << 2 << 3 << "0002" << 3;
}

void tst_editorbuttons::densities()
{
    QFETCH(int, iconMode);
    QFETCH(int, density);
    QFETCH(QString, states);
    QFETCH(int, densityAfter);
    Connected(2, qint16(iconMode));
    // Set after Connected and before the update, since UpdateButtonState may write the global
    // density back.
    Qmsglobal::GridDensity = density;
    frmImage form;
    form.UpdateButtonState();
    QCOMPARE(States(form, 38, 41), states);
    QCOMPARE(Qmsglobal::GridDensity, densityAfter);
}

void tst_editorbuttons::undoHistory()
{
    frmImage form;
    // The history is shared by the whole program, so the test empties it first instead of relying
    // on what ran before.
    UndoRedoLib::ClearUndoData();
    form.UpdateButtonState();
    QCOMPARE(States(form, 20, 21) + States(form, 42, 43), QStringLiteral("1111"));
    UndoRedoLib::AddUndoData(std::make_shared<clsUndoData>());
    form.UpdateButtonState();
    // Buttons 20 and 42 follow the undo side, 21 and 43 the redo side. One added record can be
    // undone but leaves nothing to redo.
    QCOMPARE(States(form, 20, 21) + States(form, 42, 43), QStringLiteral("0101"));
}

void tst_editorbuttons::sendSplitMenu_data()
{
    QTest::addColumn<int>("quadrant");
    // One row per quadrant: a value in a single one of them must be enough to block a menu entry.
    for (int q = 0; q <= 3; ++q)
        QTest::newRow(qPrintable(QStringLiteral("quadrant %1").arg(q))) << q;
}

void tst_editorbuttons::sendSplitMenu()
{
    QFETCH(int, quadrant);
    frmImage form;
    QAction* leftRight = form.MenuAction(QStringLiteral("mnuPopupSendSplitV"));
    QAction* topBottom = form.MenuAction(QStringLiteral("mnuPopupSendSplitH"));
    // The action is found by its name; its caption is still empty at this point.
    QCOMPARE(leftRight->text(), QString());
    clsCorrectionData& data = *Qmsglobal::CorrectionData;
    data.SetDataSplitType(1);
    form.UpdateButtonState();
    QVERIFY(leftRight->isChecked() && leftRight->isEnabled());
    // Button 45 shows as chosen as soon as one of the two menu entries is checked.
    QCOMPARE(form.m_ButtonState[45], 2);
    // A horizontal Bow value greys "&Left and right" though it is checked.
    QVERIFY(data.SetCorrectionParam(quadrant, 3, 5, 0, false));
    form.UpdateButtonState();
    QVERIFY(leftRight->isChecked());
    QVERIFY(!leftRight->isEnabled());
    QVERIFY(topBottom->isEnabled());
    QVERIFY(!topBottom->isChecked());
    // A checked entry counts even when it is greyed, so the button stays chosen and the menu can
    // still be reached.
    QCOMPARE(form.m_ButtonState[45], 2);
    // Neither checked: both blocked disables the send split button.
    data.SetDataSplitType(0);
    // The pair 5, 5 adds a vertical value and so blocks the other entry as well.
    QVERIFY(data.SetCorrectionParam(quadrant, 3, 5, 5, false));
    form.UpdateButtonState();
    QVERIFY(!leftRight->isEnabled() && !topBottom->isEnabled());
    QCOMPARE(form.m_ButtonState[45], 1);
}

void tst_editorbuttons::textButton()
{
    frmImage form;
    // A text button wide enough for the caption.
    PictureBox box(QStringLiteral("wide"));
    box.resize(160, 21);
    QPalette colours = box.palette();
    // The caption is drawn in the palette's text colour; pure white lets the underline be
    // recognised by an exact pixel comparison.
    colours.setColor(QPalette::WindowText, Qt::white);
    box.setPalette(colours);
    box.SetPicture(form.imgNormal.Image(23));
    Qmsglobal::DrawPictureScaled(box, box.width(), box.height());
    // A deep copy of the button without a caption, because the DrawTextButton calls below paint
    // into the box's own image.
    const QImage base = box.Image().copy();
    // Measured for the image as paint device, so that the widths match those of the text drawn
    // into it.
    const QFontMetricsF metrics(box.font(), &box.Image());
    // The text is centred in height and the underline lies in its last row. With a font height of
    // 15 in the 21 pixel box that is (21 + 15) / 2 - 1 = 17.
    const int underline = int((box.height() + metrics.height()) / 2 - 1);
    // For a caption 90 pixels wide the left edge would be (160 - 90) / 2 = 35. The "&" is left out
    // of the measured text because it is not drawn.
    const int left = int(std::round(
        (box.width() - metrics.horizontalAdvance(QStringLiteral("Top and bottom"))) / 2));
    const int tWidth = int(std::round(metrics.horizontalAdvance(QStringLiteral("T"))));

    form.DrawTextButton(box, QStringLiteral("&Top and bottom"));
    const QImage marked = box.Image().copy();
    form.DrawTextButton(box, QStringLiteral("Top and bottom"));
    const QImage plain = box.Image().copy();
    // The underline: the row under the T in the ink, one pixel shorter
    // than the T; nothing of it without "&".
    QVERIFY(tWidth > 2);
    // With a T of 8 pixels this covers 7 columns; the eighth is checked separately below and must
    // look the same with and without the "&".
    for (int x = left; x < left + tWidth - 1; ++x) {
        QCOMPARE(marked.pixel(x, underline), QColor(Qt::white).rgba());
        QVERIFY(plain.pixel(x, underline) != QColor(Qt::white).rgba());
    }
    QCOMPARE(marked.pixel(left + tWidth - 1, underline), plain.pixel(left + tWidth - 1, underline));
    // Apart from the underline the two are the same.
    QImage cleared = marked;
    // The underline is painted over with the plain pixels, after which any remaining difference
    // would mean that the "&" shifted or altered the text.
    for (int x = left; x < left + tWidth - 1; ++x)
        cleared.setPixel(x, underline, plain.pixel(x, underline));
    QCOMPARE(cleared, plain);
    // Centred across: the text's advance splits the rest in halves.
    const QRect ink = Changed(plain, base);
    // Without this check a caption that was not drawn at all would give a null rectangle and a
    // misleading position below.
    QVERIFY(ink.isValid());
    // The ink of the first letter need not start where its advance does, so the left bearing is
    // added; one pixel is allowed for rounding.
    const QRectF tight = metrics.tightBoundingRect(QStringLiteral("Top and bottom"));
    QVERIFY2(qAbs(ink.left() - (left + tight.left())) <= 1,
             qPrintable(QStringLiteral("%1 %2").arg(ink.left()).arg(left + tight.left())));
    // The left margin and what remains on the right after the advance may differ by one pixel, as
    // left was rounded.
    QVERIFY(qAbs(left - (box.width() - left -
                         metrics.horizontalAdvance(QStringLiteral("Top and bottom")))) <= 1);
    // A last "&" is dropped, nothing underlined.
    form.DrawTextButton(box, QStringLiteral("Save&"));
    const QImage dropped = box.Image().copy();
    form.DrawTextButton(box, QStringLiteral("Save"));
    // Nothing follows the "&" that could be underlined, so the picture must equal that of the
    // caption without it.
    QCOMPARE(dropped, box.Image());
}

void tst_editorbuttons::checkButton()
{
    frmImage form;
    // The states first, then the pictures: the painting goes by the states.
    form.UpdateButtonState();
    form.UpdateButtonImage();
    ImageButton& box = *form.Window()->picImage[22];
    const QImage& image = box.Image();
    const int h = box.height();
    // Cleared to the window's background; the square at the left; the
    // caption after 1.25 h.
    QCOMPARE(QColor(image.pixel(box.width() - 1, 0)), QColor(89, 89, 89));
    QCOMPARE(QColor(image.pixel(h + 2, 0)), QColor(89, 89, 89));
    // An empty image of the same size and format, so that whatever differs from it is something
    // drawn.
    const QImage base = [&] {
        QImage plain(image.size(), image.format());
        plain.fill(QColor(89, 89, 89));
        return plain;
    }();
    QVERIFY(Changed(image.copy(0, 0, h, h), base.copy(0, 0, h, h)).isValid());
    // The cut-out starts at column h, so h is added to ink.left() below to get back to the
    // button's coordinates.
    const QRect ink =
        Changed(image.copy(h, 0, image.width() - h, h), base.copy(h, 0, image.width() - h, h));
    QVERIFY(ink.isValid());
    // For a height of 21, 1.25 h is 26.25; cut to 26 and less one pixel of tolerance, the ink may
    // start at column 25 at the earliest.
    QVERIFY2(ink.left() + h >= int(1.25 * h) - 1, qPrintable(QString::number(ink.left() + h)));
}

void tst_editorbuttons::focusMark()
{
    frmImage form;
    EditorWindow* window = form.Window();
    // The handler is called directly, so the test does not depend on the window really getting the
    // keyboard focus.
    form.picImage_GotFocus(6);
    const QImage first = window->picImage[6]->Image().copy();
    const int w = window->picImage[6]->width();
    const int h = window->picImage[6]->height();
    // The mark is a dotted rectangle three pixels inside the edge: every second pixel from 3 on is
    // black, with the last row at h - 4 and the last column at w - 4.
    for (int x = 3; x <= w - 4; x += 2) {
        QVERIFY(IsBlack(first, x, 3));
        QVERIFY(IsBlack(first, x, h - 4));
    }
    for (int y = 3; y <= h - 4; y += 2) {
        QVERIFY(IsBlack(first, 3, y));
        QVERIFY(IsBlack(first, w - 4, y));
    }
    // A gap between the dots at 3 and 5; a solid line would fail here.
    QVERIFY(!IsBlack(first, 4, 3));
    // The check box's mark goes round its caption only.
    form.picImage_GotFocus(22);
    const QImage check = window->picImage[22]->Image();
    const int ch = window->picImage[22]->height();
    // The mark begins three pixels past the square, at column 24 for a height of 21.
    QVERIFY(IsBlack(check, ch + 3, 3));
    QVERIFY(!IsBlack(check, 3, 3));
    // Only one button has it, and the other's goes at its next painting.
    const QImage again = window->picImage[6]->Image();
    // Columns 3 and 5 held dots of the first mark, so both being free shows that button 6 was
    // painted anew without it.
    QVERIFY(!IsBlack(again, 3, 3));
    QVERIFY(!IsBlack(again, 5, 3));
    int marked = 0;
    for (int i = 1; i <= 56; ++i)
        marked += form.m_ButtonFocus[size_t(i)] ? 1 : 0;
    // Giving button 22 the focus must have cleared the flag of button 6.
    QCOMPARE(marked, 1);
}

// The form's window shown 900 pixels wide with its texts and its buttons'
// states and pictures, as the tool shows it.
static bool ShowWithButtons(frmImage& form, int height)
{
    form.SetMainWindowTexts();
    // The order matters: UpdateButtonImage applies these states, and a button left disabled would
    // take none of the mouse moves sent by the tests.
    form.UpdateButtonState();
    form.UpdateButtonImage();
    form.Window()->resize(900, height);
    form.Window()->show();
    // Simulated mouse moves need a window that is really exposed, so callers check this result
    // before going on.
    return QTest::qWaitForWindowExposed(form.Window());
}

void tst_editorbuttons::tooltipShowAndHide()
{
    // Time moves only through Advance, which makes the limits exact to the millisecond. Declared
    // before the form, the clock also outlives the form's timers.
    platform::ScopedTestClock clock;
    frmImage form;
    EditorWindow* window = form.Window();
    QVERIFY(ShowWithButtons(form, 640));
    ImageButton* keystone = window->picImage[6];
    ImageButton* width = window->picImage[7];
    QTest::mouseMove(keystone, QPoint(10, 10));
    // The button is noted at the move itself, while the box appears only after the delay of 1000
    // ms.
    QCOMPARE(form.m_TooltipIndex, qint16(6));
    clock.Advance(999);
    QVERIFY(!form.TooltipShown());
    clock.Advance(1);
    QVERIFY(form.TooltipShown());
    QCOMPARE(window->lblTooltip->text(), QStringLiteral("KEYSTONE"));
    // A quarter button height below it, centred.
    const QRect box = window->PictureTooltip->geometry();
    // The button is 32 pixels high; a quarter of that is 8, so the box starts 40 pixels below the
    // button's top.
    QCOMPARE(box.top(), keystone->y() + 40);
    QVERIFY(qAbs(box.center().x() - keystone->geometry().center().x()) <= 1);
    QCOMPARE(box.height(), window->lblTooltip->sizeHint().height() + 1);
    // To the neighbour while shown: moved and retexted at once.
    QTest::mouseMove(width, QPoint(10, 10));
    QVERIFY(form.TooltipShown());
    QCOMPARE(window->lblTooltip->text(), QStringLiteral("WIDTH/HEIGHT"));
    QVERIFY(window->PictureTooltip->x() > box.x());
    // The move restarted the countdown: shown again 1000 ms after it, then
    // hidden 3000 ms later.
    clock.Advance(3999);
    QVERIFY(form.TooltipShown());
    clock.Advance(1);
    QVERIFY(!form.TooltipShown());
    // After the box has timed out, a move to another button starts the full cycle again: 1000 ms
    // of waiting, then 3000 ms of showing.
    QTest::mouseMove(keystone, QPoint(10, 10));
    clock.Advance(1000);
    QVERIFY(form.TooltipShown());
    clock.Advance(2999);
    QVERIFY(form.TooltipShown());
    clock.Advance(1);
    QVERIFY(!form.TooltipShown());
    // Qt's own tooltip never shows: no button carries one.
    for (int i = 1; i <= 56; ++i)
        QVERIFY(window->picImage[size_t(i)]->toolTip().isEmpty());
    // The event Qt would send after its own hover delay is delivered directly, so the test need
    // not wait for it.
    QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), keystone->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(keystone, &help);
    QVERIFY(!QToolTip::isVisible());
}

void tst_editorbuttons::tooltipPlaces()
{
    platform::ScopedTestClock clock;
    frmImage form;
    form.SetMainWindowTexts();
    EditorWindow* window = form.Window();
    window->resize(900, 600);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // A left-edge button whose text is wider than it: left 0.
    form.picImage_MouseMove(5);
    // The centre of button 5 lies at 8 + 16 = 24 pixels. A label wider than 48 pixels would start
    // left of the window if it were centred, so its left edge is held at 0.
    QVERIFY(window->lblTooltip->width() >
            2 * (window->picImage[5]->x() + window->picImage[5]->width() / 2));
    QCOMPARE(window->PictureTooltip->x(), 0);
    // The custom grid panel's buttons: right of the button column.
    window->picImage[50]->SetTooltipText(QStringLiteral("Normal"));
    form.picImage_MouseMove(50);
    // geometry() is relative to the button's container; adding 169 moves the centre into the
    // coordinates of the tooltip box.
    const int centre = window->picImage[50]->geometry().center().x() + 169;
    QVERIFY2(qAbs(window->PictureTooltip->geometry().center().x() - centre) <= 1,
             qPrintable(QString::number(window->PictureTooltip->geometry().center().x())));
}

// At the window's default size the bottom row's tooltips would reach below
// the window, which cuts them: they go above their button. A row with room
// keeps its place below.
void tst_editorbuttons::tooltipInsideTheWindow_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("above");
    QTest::newRow("Save") << 47 << true;
    QTest::newRow("Open") << 48 << true;
    QTest::newRow("Reset, a row higher") << 46 << false;
}

void tst_editorbuttons::tooltipInsideTheWindow()
{
    QFETCH(int, index);
    QFETCH(bool, above);
    platform::ScopedTestClock clock;
    frmImage form;
    EditorWindow* window = form.Window();
    // The height of 600 is what leaves too little room under the bottom row; the other tooltip
    // tests use 640.
    QVERIFY(ShowWithButtons(form, 600));
    ImageButton* button = window->picImage[size_t(index)];
    QTest::mouseMove(button, QPoint(10, 10));
    clock.Advance(1000);
    QVERIFY(form.TooltipShown());
    const QRect box = window->PictureTooltip->geometry();
    QVERIFY2(window->Client()->rect().contains(box),
             qPrintable(QStringLiteral("%1,%2 %3x%4 in %5x%6")
                            .arg(box.x()).arg(box.y()).arg(box.width()).arg(box.height())
                            .arg(window->Client()->width()).arg(window->Client()->height())));
    // A box merely pushed up into the window would cover its own button, so staying inside the
    // window is not enough.
    QVERIFY(!box.intersects(button->geometry()));
    // QRect::bottom() is the last row inside the box. For a button 32 pixels high the box ends at
    // y - 9, which leaves the 8 rows from y - 8 to y - 1 free, the same gap as below the button.
    if (above)
        QCOMPARE(box.bottom(), button->y() - button->height() / 4 - 1);
    else
        QCOMPARE(box.top(), button->y() + button->height() * 5 / 4);
    // The label fills the box: nothing of the text is cut.
    QCOMPARE(window->lblTooltip->geometry(), QRect(QPoint(0, 0), box.size()));
    // The label must also be as wide as its text asks for, otherwise filling the box would still
    // cut the caption.
    QVERIFY(window->lblTooltip->width() >= window->lblTooltip->sizeHint().width());
}

void tst_editorbuttons::tooltipEmptyAndAway()
{
    platform::ScopedTestClock clock;
    frmImage form;
    EditorWindow* window = form.Window();
    QVERIFY(ShowWithButtons(form, 640));
    // No text (a marker colour, a text button): the timer runs, nothing
    // shows.
    for (int i : {30, 22, 25}) {
        QTest::mouseMove(window->picImage[size_t(i)], QPoint(3, 3));
        QCOMPARE(form.m_TooltipIndex, qint16(i));
        clock.Advance(1000);
        QVERIFY2(!form.TooltipShown(), qPrintable(QString::number(i)));
        // The erase timer runs although no box is shown, so the empty text skips only the showing
        // and not the timing.
        QVERIFY(form.tmrTooltipErase.isActive());
    }
    // A move over the background puts it away; the same button then
    // starts anew.
    QTest::mouseMove(window->picImage[6], QPoint(10, 10));
    clock.Advance(1000);
    QVERIFY(form.TooltipShown());
    // This point of the client area lies on no button. The move resets the index to 0, which
    // stands for no button.
    QTest::mouseMove(window->Client(), QPoint(100, 580));
    QVERIFY(!form.TooltipShown());
    QCOMPARE(form.m_TooltipIndex, qint16(0));
    QVERIFY(!form.tmrTooltip.isActive());
    // A press hides it; moving within the button shows nothing more.
    QTest::mouseMove(window->picImage[6], QPoint(10, 10));
    clock.Advance(1000);
    QVERIFY(form.TooltipShown());
    QTest::mousePress(window->picImage[6], Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseRelease(window->picImage[6], Qt::LeftButton, {}, QPoint(10, 10));
    QVERIFY(!form.TooltipShown());
    // The pointer is still on button 6, so this is no new entry and must not start the countdown
    // again.
    QTest::mouseMove(window->picImage[6], QPoint(12, 12));
    clock.Advance(1000);
    QVERIFY(!form.TooltipShown());
    // A disabled button takes no moves.
    Qmsglobal::Settings.IPAddress.clear();
    // Without an address buttons 1 to 48 become disabled, and the second call applies that to the
    // widgets.
    form.UpdateButtonState();
    form.UpdateButtonImage();
    QTest::mouseMove(window->picImage[7], QPoint(10, 10));
    // Button 7 must not become the tooltip's button, and button 6, which the pointer has left,
    // must not remain it.
    QCOMPARE(form.m_TooltipIndex, qint16(0));
}

void tst_editorbuttons::targetView_data()
{
    QTest::addColumn<int>("device");
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("text");
    // The port setting counts from 0, so port 0 is COM1 and port 3 is COM4. On a serial line the
    // address is ignored, whether it is filled or empty.
    QTest::newRow("serial, first port") << 0 << 0 << "127.0.0.2"
                                        << "COM1";
    QTest::newRow("serial, fourth port") << 0 << 3 << ""
                                         << "COM4";
    QTest::newRow("LAN") << 1 << 0 << "127.0.0.2"
                         << "127.0.0.2";
    QTest::newRow("LAN without an address") << 1 << 0 << ""
                                            << "No projector";
    // For USB the text stays empty even though an address is set.
    QTest::newRow("USB") << 2 << 0 << "127.0.0.2"
                         << "";
}

void tst_editorbuttons::targetView()
{
    QFETCH(int, device);
    QFETCH(int, port);
    QFETCH(QString, address);
    QFETCH(QString, text);
    Qmsglobal::Settings.ConnectDevice = qint16(device);
    Qmsglobal::Settings.ComPort = qint16(port);
    Qmsglobal::Settings.IPAddress = address;
    frmImage form;
    form.UpdateTargetView();
    QCOMPARE(form.m_TargetText, text);
    // The text is kept in m_TargetText, while the two picture boxes stay hidden after the update.
    QVERIFY(form.Window()->picLabelTarget->isHidden());
    QVERIFY(form.Window()->picRESOLUTION->isHidden());
}

void tst_editorbuttons::modelText()
{
    frmImage form;
    // An empty name and the placeholder "---" are both taken as no model and give the same text.
    for (const char* none : {"", "---"}) {
        Qmsglobal::Settings.ModelName = QLatin1String(none);
        QCOMPARE(form.GetModelText(), Qmsresource::LoadText(269) + QStringLiteral("---"));
    }
    Qmsglobal::Settings.ModelName = QStringLiteral("PJ-100");
    // Text 269 supplies the part before the name, "Model: " in English.
    QCOMPARE(form.GetModelText(), QStringLiteral("Model: PJ-100"));
}

// Provides main() with a QApplication and runs the class. The class is declared in this source
// file, so its moc output has to be included after it.
QTEST_MAIN(tst_editorbuttons)
#include "tst_editorbuttons.moc"
