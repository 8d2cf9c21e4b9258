/*
 * Tests of a record of style sheets, one text per numbered slot, filled from an XML file whose
 * element names are the slots' keys. They check the key names, how element text is read, which
 * files are refused, and that a refused file leaves the record as it was. Small XML files are
 * written to a temporary directory when needed; the others come from the test data and from the
 * program's own data directory.
 */
#include <QtTest>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "widgets/DesignStyle.h"

namespace {

// A style file whose key element lies inside wrappers so that the deepest
// element (the key itself) is at the given depth, the root counting as 1.
QByteArray Nested(int depth)
{
    // For a depth of 4 the root is level 1, two wrappers take levels 2 and 3, and the key is level
    // 4. A depth of 2 puts the key directly under the root.
    QByteArray text("<LumoraStyle>");
    for (int level = 2; level < depth; ++level)
        text += "<w>";
    text += "<MainWindowBackgroundStyle>color:red;</MainWindowBackgroundStyle>";
    for (int level = 2; level < depth; ++level)
        text += "</w>";
    return text + "</LumoraStyle>";
}

} // namespace

// Each test starts from a new record, so the order of the tests does not matter.
class TestDesignStyle : public QObject
{
    Q_OBJECT

private slots:
    void newRecordIsEmpty();
    void keyNamesKeepTheirSpelling();
    void loadsSmallFile();
    void refusedFilesTouchNothing_data();
    void refusedFilesTouchNothing();
    void rootWithoutKeysLoadsEmpty();
    void keyAtTheDepthLimitLoads();
    void shippedStyleFillsEverySlot();

private:
    // The macro has to be a string literal, because it is joined to the rest of the path while
    // compiling.
    static QString SmallFile()
    {
        return QStringLiteral(LUMORA_TEST_DATA_DIR "/widgets/design_style_small.xml");
    }
};

void TestDesignStyle::newRecordIsEmpty()
{
    const CDesignStyle style;
    for (int slot = 0; slot < CDesignStyle::SlotCount; ++slot)
        QVERIFY2(style.Sheet(slot).isEmpty(), qPrintable(CDesignStyle::KeyName(slot)));
    // One below the first slot and one past the last: a wrong number reads as an empty sheet, not
    // as memory outside the record.
    QVERIFY(style.Sheet(-1).isEmpty());
    QVERIFY(style.Sheet(CDesignStyle::SlotCount).isEmpty());
}

void TestDesignStyle::keyNamesKeepTheirSpelling()
{
    // The odd spellings are part of the file format: elements are matched by exact name, so a
    // corrected key would no longer find its element. The numbers are spread over the list, so
    // that a key added or removed shifts at least the later ones.
    QCOMPARE(CDesignStyle::KeyName(0), QStringLiteral("MainWindowBackgroundStyle"));
    QCOMPARE(CDesignStyle::KeyName(36), QStringLiteral("InputLableImageStyle"));
    QCOMPARE(CDesignStyle::KeyName(43), QStringLiteral("PictureButtonLeftHighLightSytle"));
    QCOMPARE(CDesignStyle::KeyName(92), QStringLiteral("UniformityPalleteStyle"));
    QCOMPARE(CDesignStyle::KeyName(118), QStringLiteral("LayoutLabelGroupMark"));
    QCOMPARE(CDesignStyle::KeyName(151), QStringLiteral("SubWindowButtonStyle"));
    QCOMPARE(CDesignStyle::KeyName(181), QStringLiteral("AutoAdjustPushButtonExecuteStyle"));
    QCOMPARE(int(CDesignStyle::SubWindowTextStyle), 156);
    QCOMPARE(int(CDesignStyle::CmnBorderNoneStyle), 178);
    // 181 still has a name and 182 has none, which pins the end of the list.
    QVERIFY(CDesignStyle::KeyName(182).isEmpty());
}

void TestDesignStyle::loadsSmallFile()
{
    CDesignStyle style;
    QVERIFY(style.Load(SmallFile()));

    QCOMPARE(style.Sheet(CDesignStyle::MainWindowBackgroundStyle),
             QStringLiteral("background-color:#101010;"));
    // The first of two elements wins.
    QCOMPARE(style[CDesignStyle::SubWindowButtonStyle], QStringLiteral("color:white;"));
    // Found two levels below the root, inside unrelated elements.
    QCOMPARE(style.Sheet(CDesignStyle::SubWindowTextStyle), QStringLiteral("color:#c0c0c0;"));
    // Spelled with "Style" where the key says "Sytle": not the key.
    QVERIFY(style.Sheet(CDesignStyle::PictureButtonLeftHighLightSytle).isEmpty());
    QCOMPARE(style.Sheet(CDesignStyle::PictureButtonRightHighLightSytle),
             QStringLiteral("color:yellow;"));
    // White space only reads as empty; other text is not trimmed.
    QVERIFY(style.Sheet(CDesignStyle::CmnLabelStyle).isEmpty());
    QCOMPARE(style.Sheet(CDesignStyle::VersionTextStyle), QStringLiteral("  color:#c0c0c0;  "));
    // CDATA is taken as it stands; nested elements' text is joined, with
    // entities resolved.
    QCOMPARE(style.Sheet(CDesignStyle::CmnBorderNoneStyle),
             QStringLiteral("QLabel > QWidget { border:none; }"));
    QCOMPARE(style.Sheet(CDesignStyle::TabWidgetStyle),
             QStringLiteral("QTabBar{color:white;} & more"));
    // A key the file lacks stays empty; the unknown element filled nothing.
    QVERIFY(style.Sheet(CDesignStyle::SubWindowButtonPressedStyle).isEmpty());
    int filled = 0;
    for (int slot = 0; slot < CDesignStyle::SlotCount; ++slot)
        filled += style.Sheet(slot).isEmpty() ? 0 : 1;
    // The seven are those compared with a text above. An element added to the small file under a
    // valid key changes this number.
    QCOMPARE(filled, 7);
}

void TestDesignStyle::refusedFilesTouchNothing_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("create");

    // This row and "empty file" have the same empty content; the flag decides whether the file
    // exists at all.
    QTest::newRow("missing file") << QByteArray() << false;
    QTest::newRow("root in other letter case")
        << QByteArray("<lumorastyle><MainWindowBackgroundStyle>color:red;</MainWindowBackgroundStyle></lumorastyle>")
        << true;
    QTest::newRow("foreign root")
        << QByteArray("<Style><MainWindowBackgroundStyle>color:red;</MainWindowBackgroundStyle></Style>")
        << true;
    // The key element is never closed, so the document breaks off only after its text has been
    // read.
    QTest::newRow("malformed")
        << QByteArray("<LumoraStyle><MainWindowBackgroundStyle>color:red;</LumoraStyle>") << true;
    QTest::newRow("empty file") << QByteArray() << true;
    // One more than keyAtTheDepthLimitLoads() uses, so the two tests together fix the limit at
    // exactly 64.
    QTest::newRow("one level too deep") << Nested(65) << true;
    // 210 kB, deep enough to exhaust the stack of a recursive parser.
    QTest::newRow("nested 30,000 deep") << Nested(30000) << true;
    // XML allows a single root element, even when each of the two would be fine alone.
    QTest::newRow("second root") << QByteArray("<LumoraStyle/><LumoraStyle/>") << true;
}

void TestDesignStyle::refusedFilesTouchNothing()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, create);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("DesignStyle.xml"));
    // The file object ends with this block, which closes the file and writes out its buffer before
    // Load() opens it.
    if (create) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    // Loaded first from the good file: a refused file leaves those values.
    CDesignStyle style;
    QVERIFY(style.Load(SmallFile()));
    QVERIFY(!style.Load(path));
    // Where the refused content has this key, its text is color:red;, so a file taken over in part
    // would show here.
    QCOMPARE(style.Sheet(CDesignStyle::MainWindowBackgroundStyle),
             QStringLiteral("background-color:#101010;"));

    // A new record has to stay empty as well, which shows that no value is left behind before the
    // refusal.
    CDesignStyle fresh;
    QVERIFY(!fresh.Load(path));
    QVERIFY(fresh.Sheet(CDesignStyle::MainWindowBackgroundStyle).isEmpty());
}

void TestDesignStyle::rootWithoutKeysLoadsEmpty()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("DesignStyle.xml"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<?xml version=\"1.0\"?>\n<LumoraStyle><Other>color:red;</Other></LumoraStyle>\n");
    // Without closing, the text could still be in the buffer when Load() reads the file.
    file.close();

    CDesignStyle style;
    // Success means a well-formed file with the right root, not that a sheet was found in it.
    QVERIFY(style.Load(path));
    for (int slot = 0; slot < CDesignStyle::SlotCount; ++slot)
        QVERIFY(style.Sheet(slot).isEmpty());
}

void TestDesignStyle::keyAtTheDepthLimitLoads()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("DesignStyle.xml"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The key sits at level 64, the deepest that is accepted.
    file.write(Nested(64));
    file.close();

    CDesignStyle style;
    QVERIFY(style.Load(path));
    QCOMPARE(style.Sheet(CDesignStyle::MainWindowBackgroundStyle), QStringLiteral("color:red;"));
}

void TestDesignStyle::shippedStyleFillsEverySlot()
{
    // The style file that ships with the program names every key correctly.
    const QString path =
        QDir(QStringLiteral(LUMORA_TEST_DATA_DIR)).filePath(QStringLiteral("../../data/DesignStyle.xml"));
    CDesignStyle style;
    QVERIFY(style.Load(path));
    // A misspelled or forgotten element leaves its slot empty, and the message gives the key to
    // look for. A new key therefore needs an element in the shipped file too.
    for (int slot = 0; slot < CDesignStyle::SlotCount; ++slot)
        QVERIFY2(!style.Sheet(slot).trimmed().isEmpty(), qPrintable(CDesignStyle::KeyName(slot)));
}

// No widget is created here, so an application object without a display is enough.
QTEST_GUILESS_MAIN(TestDesignStyle)
#include "tst_designstyle.moc"
