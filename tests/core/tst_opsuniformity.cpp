/*
 * Runs the engine's uniformity operations against a simulated projector and checks the frames
 * sent, the result lines signalled and the values left in the record. Each test adds a record,
 * gives it a grid with SetGrid, queues an operation through Start and waits for three result lines
 * before it looks at anything else. The record and the simulator's state are two separate stores:
 * sets write the record and the wire, reads copy the simulator's bytes back. Field and Dump turn
 * record values into text, the first for named cells, the second to prove that nothing changed.
 * Mask and MaskFrame build the line masks that the grid pattern is expected to send.
 */
#include "EngineTestRig.h"

#include <QSize>

#include "core/ProtocolConstants.h"

// The uniformity operations end to end against a simulated projector:
// their frames (the grid pattern's line masks included), the cells they
// write, the refusal of cells and counts that do not fit the grid, and
// set-then-read round trips.

using namespace enginetest;
using namespace enginetest::opsprofile;

namespace {

namespace K = CommandEventKey;

// Starts the operation of key (eventID eid) with its arguments in the
// enqueue method's order and, for the sets, the cell values.
int Start(CCommandFunctions& e, int key, const QList<int>& a, const QList<int>& values = {},
          int eid = 11)
{
    // The acknowledge id is derived from the event id, so the default 11 gives 111 and a second
    // operation started with 12 gives 112. Arguments are fetched with value(), which yields 0 for
    // an index the list does not have.
    const int ack = eid + 100;
    switch (key) {
    case K::SetUniformityMode: return e.SetUniformityMode(a.value(0), eid, 1, 2, 3, 4, ack, false);
    // Argument order for one colour: plane, colour, column, row, width, height.
    case K::SetUniformityParameter:
        return e.SetUniformityParameter(a.value(0), a.value(1), a.value(2), a.value(3), a.value(4),
                                        a.value(5), IntParams(values), eid, 1, 2, 3, 4, ack, false);
    // The three-colour set has no colour argument, so column, row, width and height sit one place
    // earlier than in the one-colour set. The values hold all of red, then all of green, then all
    // of blue.
    case K::SetUniformityParameterRGB:
        return e.SetUniformityParameterRGB(a.value(0), a.value(1), a.value(2), a.value(3),
                                           a.value(4), IntParams(values), eid, 1, 2, 3, 4, ack,
                                           false);
    case K::SaveUniformity: return e.SaveUniformity(a.value(0), eid, 1, 2, 3, 4, ack, false);
    case K::LoadUniformity: return e.LoadUniformity(a.value(0), eid, 1, 2, 3, 4, ack, false);
    case K::GetUniformityParameter:
        return e.GetUniformityParameter(a.value(0), a.value(1), a.value(2), a.value(3), a.value(4),
                                        a.value(5), eid, 1, 2, 3, 4, ack, false);
    case K::SetUniformityGrid:
        return e.SetUniformityGrid(a.value(0), a.value(1), eid, 1, 2, 3, 4, ack, false);
    // An unlisted key queues nothing; the callers compare the result with 0, so they fail here at
    // once instead of waiting for lines that never come.
    default: return -99;
    }
}

// The grid size as a block-information read leaves it, and the panel.
void SetGrid(CProjectorData* r, int columns, int rows, int cells = -1,
             const QSize& panel = QSize(1920, 1200))
{
    // The size is narrowed to one byte, so columns and rows must stay within 0 to 255 for the
    // record to hold what the test asked for.
    r->m_UniformityColumns.SetUChar(static_cast<unsigned char>(columns));
    r->m_UniformityRows.SetUChar(static_cast<unsigned char>(rows));
    // A negative cells sizes the lists to the grid, 16 x 10 giving 160 entries. 0 or a smaller
    // number leaves lists that disagree with the grid size, which the refusal rows need.
    const int count = cells < 0 ? columns * rows : cells;
    // New lists drop earlier cells; each fresh entry reads as 0, the value the tests expect of
    // cells nobody wrote.
    r->m_UniformityR = QVector<CVariantParameter>(count);
    r->m_UniformityG = QVector<CVariantParameter>(count);
    r->m_UniformityB = QVector<CVariantParameter>(count);
    r->m_PanelResolutionH.SetInt(panel.width());
    r->m_PanelResolutionV.SetInt(panel.height());
}

// Record values by name, separated by blanks: "R20" (cell 20 of red),
// "mode", "marker".
QString Field(const CProjectorData* r, const QString& names)
{
    QStringList values;
    for (const QString& name : names.split(QLatin1Char(' '))) {
        if (name == QLatin1String("mode")) {
            values.append(QString::number(r->m_UniformityMode.GetInt()));
            continue;
        }
        if (name == QLatin1String("marker")) {
            values.append(QString::number(r->m_MarkerMode.GetInt()));
            continue;
        }
        // A name that starts with neither R nor G is taken as blue, so a misspelt name reads a
        // blue cell instead of failing.
        const QVector<CVariantParameter>& list = name.startsWith(QLatin1Char('R'))
                                                     ? r->m_UniformityR
                                                     : name.startsWith(QLatin1Char('G'))
                                                           ? r->m_UniformityG
                                                           : r->m_UniformityB;
        // value() gives a default entry for an index past the list, so a cell that does not exist
        // shows as 0, just like an unwritten one.
        values.append(QString::number(list.value(name.mid(1).toInt()).GetInt()));
    }
    return values.join(QLatin1Char(' '));
}

// Every uniformity value of the record.
QString Dump(const CProjectorData* r)
{
    // The panel resolution is not part of the text, so a comparison of two dumps says nothing
    // about it.
    QStringList parts{QString::number(r->m_UniformityMode.GetInt()),
                      QString::number(r->m_MarkerMode.GetInt()),
                      QString::number(r->m_UniformityColumns.GetInt()),
                      QString::number(r->m_UniformityRows.GetInt())};
    for (const QVector<CVariantParameter>* list :
         {&r->m_UniformityR, &r->m_UniformityG, &r->m_UniformityB}) {
        QStringList cells;
        for (const CVariantParameter& cell : *list)
            cells.append(QString::number(cell.GetInt()));
        parts.append(cells.join(QLatin1Char(',')));
    }
    return parts.join(QLatin1Char('|'));
}

// A line mask of size bytes: 80h at the listed bytes, 01h in the last.
QByteArray Mask(int size, const QList<int>& lines)
{
    QByteArray mask(size, '\0');
    // Each listed byte must lie below size. The last byte is written afterwards, so if it is
    // listed too, 01h replaces its 80h.
    for (int line : lines)
        mask[line] = char(0x80);
    // A panel side under 8 pixels has no mask byte, and there is no last byte to mark.
    if (size > 0)
        mask[size - 1] = char(0x01);
    return mask;
}

// The expected frame of one line mask: 05h, the direction (0 horizontal, 1 vertical), the panel's
// pixel count with the low byte first, then the mask. 1920 is 0780h and goes out as 80 07; 1200 is
// 04B0h and goes out as B0 04.
QByteArray MaskFrame(int direction, int pixels, const QByteArray& mask)
{
    QByteArray data;
    data.append(char(0x05));
    data.append(char(direction));
    data.append(char(pixels & 0xFF));
    data.append(char((pixels >> 8) & 0xFF));
    return pjsim::BuildFrame(0x03, 0xD2, data + mask);
}

} // namespace

// Qt Test runs init and cleanup around every data row, so each row gets its own simulator and
// engine and no cell or marker mode carries over to the next.
class TestOpsUniformity : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QuietEngineLog(); }
    void init();
    void cleanup() { m_Rig.reset(); }

    void sendsAndStores_data();
    void sendsAndStores();
    void gridPattern_data();
    void gridPattern();
    void threeColoursStopAtRefusal();
    void refusesWhatDoesNotFit_data();
    void refusesWhatDoesNotFit();
    void setThenRead_data();
    void setThenRead();
    void withoutFlagOrInStandby();

private:
    // Owned by the running row: built in init, destroyed in cleanup. Record pointers taken from it
    // must not be kept beyond the test function.
    std::unique_ptr<Rig> m_Rig;
};

void TestOpsUniformity::init()
{
    // If the rig is not ready, the failed check in init makes Qt Test skip the test function, so
    // the tests can use the rig without testing it again.
    m_Rig = std::make_unique<Rig>(opsprofile::Path());
    QVERIFY(m_Rig->IsReady());
}

void TestOpsUniformity::sendsAndStores_data()
{
    // One row is an operation with its arguments, the frames expected after the start frames, and
    // the record cells to look at afterwards.
    QTest::addColumn<int>("key");
    QTest::addColumn<QList<int>>("args");
    QTest::addColumn<QList<int>>("values");
    QTest::addColumn<QList<QByteArray>>("frames");
    // 0: completed; otherwise the refusal code.
    QTest::addColumn<int>("refusal");
    // Names for Field and the matching text, both separated by blanks and in the same order.
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("expected");

    using F = QList<QByteArray>;
    // Cell (3, 2) of 16 columns is entry 35; the set stores the value as
    // it came, the wire carries its low byte.
    QTest::newRow("one green cell")
        << int(K::SetUniformityParameter) << QList<int>{0, 1, 3, 2, 1, 1} << QList<int>{-5}
        << F{Hex("03d500000802000103020101fbe5")} << 0 << "G35 G34 G36 R35" << "-5 0 0 0";
    // With 16 columns, column 4 of row 1 is entry 1 * 16 + 4 = 20, so the two cells are 20 and 21.
    // The six values split into 1 2 for red, 3 4 for green and 5 6 for blue, with one frame for
    // each colour.
    QTest::newRow("three colours of a 2 x 1 rectangle")
        << int(K::SetUniformityParameterRGB) << QList<int>{0, 4, 1, 2, 1}
        << QList<int>{1, 2, 3, 4, 5, 6}
        << F{Hex("03d5000009020000040102010102ee"), Hex("03d5000009020001040102010304f3"),
             Hex("03d5000009020002040102010506f8")}
        << 0 << "R20 R21 G20 G21 B20 B21" << "1 2 3 4 5 6";
    // A colour the grid does not have goes out (and is refused there);
    // no list changes.
    QTest::newRow("colour 5") << int(K::SetUniformityParameter) << QList<int>{0, 5, 0, 0, 1, 1}
                              << QList<int>{1} << F{Hex("03d50000080200050000010101ea")} << -111
                              << "R0 G0 B0" << "0 0 0";
    // Of the mode, save and load rows only this one changes the record's mode; save and load
    // complete and leave it at 0.
    QTest::newRow("mode") << int(K::SetUniformityMode) << QList<int>{1} << QList<int>{}
                          << F{Hex("03d50000020701e2")} << 0 << "mode" << "1";
    QTest::newRow("save") << int(K::SaveUniformity) << QList<int>{2} << QList<int>{}
                          << F{Hex("03d50000020302df")} << 0 << "mode" << "0";
    QTest::newRow("load") << int(K::LoadUniformity) << QList<int>{1} << QList<int>{}
                          << F{Hex("03d50000020501e0")} << 0 << "mode" << "0";
    // The reply's bytes are stored unsigned: -4 reads back as 252.
    QTest::newRow("read of blue") << int(K::GetUniformityParameter)
                                  << QList<int>{0, 2, 0, 0, 2, 1} << QList<int>{}
                                  << F{Hex("03d500000701000200000201e5")} << 0 << "B0 B1"
                                  << "252 7";
    // The simulator holds 9 for plane 1, blue, cell 0, yet the record is expected to stay at 0:
    // the read of this plane goes out and completes, but its values do not reach the blue list.
    QTest::newRow("read of plane 1")
        << int(K::GetUniformityParameter) << QList<int>{1, 2, 0, 0, 2, 1} << QList<int>{}
        << F{Hex("03d500000701010200000201e6")} << 0 << "B0 B1" << "0 0";
}

void TestOpsUniformity::sendsAndStores()
{
    QFETCH(int, key);
    QFETCH(QList<int>, args);
    QFETCH(QList<int>, values);
    QFETCH(QList<QByteArray>, frames);
    QFETCH(int, refusal);
    QFETCH(QString, field);
    QFETCH(QString, expected);

    CProjectorData* record = m_Rig->AddRecord(kFullModel);
    SetGrid(record, 16, 10);
    auto& u = m_Rig->State().uniformity;
    // The key is plane, colour, cell index. These values exist only in the simulator, so they can
    // appear in the record only through a read; the plane 1 entry differs from plane 0 to tell the
    // two apart.
    u.values[pjsim::ProjectorState::UniformityKey(0, 2, 0)] = -4;
    u.values[pjsim::ProjectorState::UniformityKey(0, 2, 1)] = 7;
    u.values[pjsim::ProjectorState::UniformityKey(1, 2, 0)] = 9;
    // 0 means only that the operation was queued. Its outcome, refusals included, arrives later in
    // the result lines.
    QCOMPARE(Start(m_Rig->Engine(), key, args, values), 0);
    QVERIFY(m_Rig->WaitForLines(3));
    // A refusal by the projector is reported through NackLines with a code made of class and
    // number: class 1, number 1 gives -111.
    QCOMPARE(m_Rig->Signals().Lines(), refusal ? NackLines(refusal, 11) : CompletedLines(11));
    QCOMPARE(m_Rig->Frames(), StartFrames() + frames);
    QCOMPARE(Field(record, field), expected);
}

void TestOpsUniformity::gridPattern_data()
{
    QTest::addColumn<QList<int>>("args");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QSize>("panel");
    QTest::addColumn<QList<QByteArray>>("frames");

    // Both frames are common to the rows that draw a pattern. The colour argument FFFF02h goes out
    // high byte first, as FF FF 02 after the sub-command byte 01h.
    const QByteArray on = Hex("03d20000020001d8");
    const QByteArray colour = Hex("03d200000401ffff02da");
    // Mode 0 switches the pattern off with the marker mode alone; it needs
    // no grid.
    QTest::newRow("off") << QList<int>{0, 0xFFFF02} << 0 << 0 << QSize(1920, 1200)
                         << QList<QByteArray>{Hex("03d20000020000d7")};
    // 1920 / 16 and 1200 / 10 both give a pitch of 120 pixels, which is 15 mask bytes, so the
    // marks after the first follow each other at 15 bytes from byte 16 on. The masks are 1920 / 8
    // = 240 and 1200 / 8 = 150 bytes long.
    QTest::newRow("1920 x 1200 in 16 x 10 cells")
        << QList<int>{1, 0xFFFF02} << 16 << 10 << QSize(1920, 1200)
        << QList<QByteArray>{on, colour,
                             MaskFrame(0, 1920,
                                       Mask(240, {0, 16, 31, 46, 61, 76, 91, 106, 121, 136, 151,
                                                  166, 181, 196, 211, 226})),
                             MaskFrame(1, 1200,
                                       Mask(150, {0, 16, 31, 46, 61, 76, 91, 106, 121, 136}))};
    // A pitch of 33 pixels (100 / 3): lines fall inside their bytes.
    QByteArray uneven = Mask(12, {0});
    // The line at pixel 33 is 4 * 8 + 1 and is expected as 01h in byte 5; the one at pixel 66 is 8
    // * 8 + 2 and is expected as 02h in byte 9.
    uneven[5] = char(0x01);
    uneven[9] = char(0x02);
    // 8 to 15 pixels: one byte, 01h; below 8: no mask byte.
    QTest::newRow("uneven pitch, small panels")
        << QList<int>{1, 0xFFFF02} << 3 << 1 << QSize(100, 12)
        << QList<QByteArray>{on, colour, MaskFrame(0, 100, uneven),
                             MaskFrame(1, 12, Hex("01"))};
    // A width of 0 also gives a pitch of 0, but with no mask byte to fill the pattern is still
    // sent, with empty masks. Compare the refused pattern that is finer than a 16 pixel panel.
    QTest::newRow("panel not read") << QList<int>{1, 0xFFFF02} << 16 << 10 << QSize(0, 5)
                                    << QList<QByteArray>{on, colour, MaskFrame(0, 0, {}),
                                                         MaskFrame(1, 5, {})};
}

// The grid pattern: the marker mode, then for a mode above 0 the colour
// and the horizontal and vertical line masks, each after the previous
// reply.
void TestOpsUniformity::gridPattern()
{
    QFETCH(QList<int>, args);
    QFETCH(int, columns);
    QFETCH(int, rows);
    QFETCH(QSize, panel);
    QFETCH(QList<QByteArray>, frames);

    CProjectorData* record = m_Rig->AddRecord(kFullModel);
    SetGrid(record, columns, rows, -1, panel);
    QCOMPARE(Start(m_Rig->Engine(), K::SetUniformityGrid, args), 0);
    QVERIFY(m_Rig->WaitForLines(3));
    QCOMPARE(m_Rig->Signals().Lines(), CompletedLines(11));
    QCOMPARE(m_Rig->OwnFrames(), frames);
    // The mode must arrive on both sides: in the record, and in the simulator through the frame.
    // For the row that switches the pattern off both are 0.
    QCOMPARE(record->m_MarkerMode.GetInt(), args.at(0));
    QCOMPARE(m_Rig->State().installation.markerMode, quint8(args.at(0)));
}

// A refusal of the green frame leaves blue unsent; red and green were
// written before their frames went out.
void TestOpsUniformity::threeColoursStopAtRefusal()
{
    CProjectorData* record = m_Rig->AddRecord(kFullModel);
    SetGrid(record, 16, 10);
    // Three requests get their normal reply, the two start frames and red, so the refusal meets
    // the green frame.
    m_Rig->ScriptAfter(3, pjsim::ReplyScript::Refused(0x01, 0x03));
    QCOMPARE(Start(m_Rig->Engine(), K::SetUniformityParameterRGB, {0, 4, 1, 2, 1},
                   {1, 2, 3, 4, 5, 6}),
             0);
    QVERIFY(m_Rig->WaitForLines(3));
    // Class 1 with number 3 is reported as -113.
    QCOMPARE(m_Rig->Signals().Lines(), NackLines(-113, 11));
    QCOMPARE(m_Rig->OwnFrames().size(), 2);
    // The record is not rolled back: green keeps 3 4 although the projector refused them, and only
    // blue stays untouched.
    QCOMPARE(Field(record, QStringLiteral("R20 R21 G20 G21 B20 B21")),
             QStringLiteral("1 2 3 4 0 0"));
    // The counters must return to zero even though the operation stopped before its last frame.
    QCOMPARE(record->m_WorkCounters, (QList<int>{0, 0}));
}

void TestOpsUniformity::refusesWhatDoesNotFit_data()
{
    // Each row breaks one rule where it can and keeps the rest valid, so that a passing row points
    // at the check it is named for.
    QTest::addColumn<int>("key");
    QTest::addColumn<QList<int>>("args");
    QTest::addColumn<int>("valueCount");
    QTest::addColumn<QSize>("grid");
    // -1: one list entry per cell.
    QTest::addColumn<int>("cells");
    QTest::addColumn<QSize>("panel");

    const int one = K::SetUniformityParameter;
    const int three = K::SetUniformityParameterRGB;
    const QSize grid(16, 10);
    const QSize panel(1920, 1200);
    // Column 15 plus width 2 reaches 17, past the 16 columns. The two values match the two cells,
    // so the count cannot be the reason for the refusal.
    QTest::newRow("past the last column")
        << one << QList<int>{0, 1, 15, 0, 2, 1} << 2 << grid << -1 << panel;
    QTest::newRow("past the last row")
        << one << QList<int>{0, 1, 0, 9, 1, 2} << 2 << grid << -1 << panel;
    QTest::newRow("left of the grid")
        << one << QList<int>{0, 1, -1, 0, 1, 1} << 1 << grid << -1 << panel;
    // 256 would go out as column 0.
    QTest::newRow("column 256") << one << QList<int>{0, 1, 256, 0, 1, 1} << 1 << grid << -1
                                << panel;
    // Zero values do match zero cells here, so the empty rectangle itself has to be refused.
    QTest::newRow("no cells") << one << QList<int>{0, 1, 0, 0, 0, 1} << 0 << grid << -1 << panel;
    QTest::newRow("more values than cells")
        << one << QList<int>{0, 1, 0, 0, 1, 1} << 2 << grid << -1 << panel;
    // 2 x 2 needs four values and gets three.
    QTest::newRow("fewer values than cells")
        << one << QList<int>{0, 1, 0, 0, 2, 2} << 3 << grid << -1 << panel;
    QTest::newRow("grid not read yet")
        << one << QList<int>{0, 1, 0, 0, 1, 1} << 1 << QSize(0, 0) << -1 << panel;
    // The grid says cell (0, 0) exists, but the lists have no entry for it; a write without a
    // check on the lists would go past their end.
    QTest::newRow("lists not sized")
        << one << QList<int>{0, 1, 0, 0, 1, 1} << 1 << grid << 0 << panel;
    // Column 15 of row 9 is entry 9 * 16 + 15 = 159, inside the grid but past the 100 entries of
    // the lists.
    QTest::newRow("lists shorter than the grid")
        << one << QList<int>{0, 1, 15, 9, 1, 1} << 1 << grid << 100 << panel;
    // 255 x 17 cells: more values than one frame carries.
    QTest::newRow("larger than one frame")
        << one << QList<int>{0, 1, 0, 0, 255, 17} << 255 * 17 << QSize(255, 17) << -1 << panel;
    // Two cells in three colours need exactly six values.
    QTest::newRow("three colours, one value short")
        << three << QList<int>{0, 0, 0, 2, 1} << 5 << grid << -1 << panel;
    // 7 / 3 rounds down to 2, the number of cells, so a check that only divides the count by three
    // would let this row through.
    QTest::newRow("three colours, one value over")
        << three << QList<int>{0, 0, 0, 2, 1} << 7 << grid << -1 << panel;
    QTest::newRow("three colours, a third too few")
        << three << QList<int>{0, 0, 0, 2, 1} << 3 << grid << -1 << panel;
    QTest::newRow("three colours past the grid")
        << three << QList<int>{0, 15, 9, 2, 1} << 6 << grid << -1 << panel;
    // The pitch is the panel size divided by the cell count, so a count of 0 has to be caught
    // before that division.
    QTest::newRow("grid pattern without columns")
        << int(K::SetUniformityGrid) << QList<int>{1, 0xFFFFFF} << 0 << QSize(0, 10) << -1
        << panel;
    QTest::newRow("grid pattern without rows")
        << int(K::SetUniformityGrid) << QList<int>{1, 0xFFFFFF} << 0 << QSize(16, 0) << -1
        << panel;
    // 40 cells across 16 pixels: the pitch rounds to 0 pixels.
    QTest::newRow("grid pattern finer than the panel")
        << int(K::SetUniformityGrid) << QList<int>{1, 0xFFFFFF} << 0 << QSize(40, 10) << -1
        << QSize(16, 1200);
}

// Cells outside the grid or the record's lists, a value count that is not
// one value per cell, a set larger than a frame and a grid pattern that
// has no grid to draw are refused when the operation starts: nothing goes
// to the projector and the record is unchanged.
void TestOpsUniformity::refusesWhatDoesNotFit()
{
    QFETCH(int, key);
    QFETCH(QList<int>, args);
    QFETCH(int, valueCount);
    QFETCH(QSize, grid);
    QFETCH(int, cells);
    QFETCH(QSize, panel);

    CProjectorData* record = m_Rig->AddRecord(kFullModel);
    SetGrid(record, grid.width(), grid.height(), cells, panel);
    // A marker mode that no row asks for, so a grid pattern that stored its mode before being
    // refused would show up in the dump.
    record->m_MarkerMode.SetInt(7);
    QList<int> values;
    // The values run from 1 to 50 and are never 0, so one written into the zeroed lists would
    // change the dump.
    for (int i = 0; i < valueCount; ++i)
        values.append(i % 50 + 1);
    const QString before = Dump(record);
    QCOMPARE(Start(m_Rig->Engine(), key, args, values), 0);
    QVERIFY(m_Rig->WaitForLines(3));
    // Refusals by the engine itself are reported through ErrorLines, unlike those that come from
    // the projector. Since no frame at all may be sent, the check has to come before the start
    // frames too.
    QCOMPARE(m_Rig->Signals().Lines(), ErrorLines(ProtocolConstants::ResultInvalidRequest, 11));
    QVERIFY(m_Rig->Frames().isEmpty());
    QCOMPARE(Dump(record), before);
    // Step -1 and an empty parameter list are the record's state between operations; a refusal
    // must leave it ready for the next one.
    QCOMPARE(record->m_Step, -1);
    QVERIFY(record->m_Parameters.isEmpty());
}

void TestOpsUniformity::setThenRead_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QList<int>>("args");
    QTest::addColumn<QList<int>>("values");

    // The values include -128 and 127, the two ends of the signed byte range.
    QTest::newRow("green 3 x 2") << int(K::SetUniformityParameter) << QList<int>{0, 1, 2, 3, 3, 2}
                                 << QList<int>{-5, 1, 2, 3, -128, 127};
    // Columns 14 to 15 and rows 8 to 9 are the far corner of the 16 x 10 grid, so this row also
    // shows that the last column and row are accepted.
    QTest::newRow("three colours 2 x 2")
        << int(K::SetUniformityParameterRGB) << QList<int>{0, 14, 8, 2, 2}
        << QList<int>{1, -2, 3, -4, 10, 20, 30, 40, -100, -101, -102, 103};
}

// The projector keeps what a set sends: reading the rectangle back gives
// the same values (as unsigned bytes, the same signed 8-bit reading).
void TestOpsUniformity::setThenRead()
{
    QFETCH(int, key);
    QFETCH(QList<int>, args);
    QFETCH(QList<int>, values);

    CProjectorData* record = m_Rig->AddRecord(kFullModel);
    SetGrid(record, 16, 10);
    QCOMPARE(Start(m_Rig->Engine(), key, args, values, 11), 0);
    QVERIFY(m_Rig->WaitForLines(3));
    QCOMPARE(m_Rig->Signals().Lines(), CompletedLines(11));

    const bool oneColour = key == K::SetUniformityParameter;
    const QList<int> colours = oneColour ? QList<int>{args.at(1)} : QList<int>{0, 1, 2};
    // The one-colour arguments carry the colour at index 1, which moves the rectangle one place to
    // the right.
    const int x = args.at(oneColour ? 2 : 1);
    const int y = args.at(oneColour ? 3 : 2);
    const int width = args.at(oneColour ? 4 : 3);
    const int height = args.at(oneColour ? 5 : 4);
    QList<int> written;
    QList<int> read;
    for (int colour : colours) {
        // A reference into the record, not a copy: the loop clears the cells through it and then
        // sees what the read stores there.
        QVector<CVariantParameter>& list = colour == 0   ? record->m_UniformityR
                                           : colour == 1 ? record->m_UniformityG
                                                         : record->m_UniformityB;
        // The set leaves signed values in the list and the read leaves unsigned ones; the cast
        // makes them comparable. -5 stays -5 after the set, and 251 after the read also becomes
        // -5. The factor 16 is the column count given to SetGrid above.
        auto cells = [&] {
            QList<int> signedCells;
            for (int row = y; row < y + height; ++row) {
                for (int column = x; column < x + width; ++column)
                    signedCells.append(
                        static_cast<signed char>(list.at(row * 16 + column).GetInt()));
            }
            return signedCells;
        };
        // Taken before the cells are cleared. Appending colour after colour, row by row, gives the
        // order in which the set received its values.
        written += cells();
        // Clearing the cells makes sure that what is compared later came from the projector and is
        // not left over from the set.
        for (int row = y; row < y + height; ++row) {
            for (int column = x; column < x + width; ++column)
                list[row * 16 + column] = CVariantParameter();
        }
        // WaitForLines counts all lines since the last clear, so without this it would return on
        // the lines of the previous operation.
        m_Rig->Signals().Clear();
        QCOMPARE(Start(m_Rig->Engine(), K::GetUniformityParameter,
                       {0, colour, x, y, width, height}, {}, 12),
                 0);
        QVERIFY(m_Rig->WaitForLines(3));
        QCOMPARE(m_Rig->Signals().Lines(), CompletedLines(12));
        read += cells();
        QVERIFY(list.at(y * 16 + x).IsUpdated());
    }
    QCOMPARE(written, values);
    QCOMPARE(read, values);
}

// Without the model's flags nothing of the operation is sent; in
// power-save standby the operation fails with -42 before its own frame.
void TestOpsUniformity::withoutFlagOrInStandby()
{
    CProjectorData* record = m_Rig->AddRecord(kNoneModel);
    SetGrid(record, 16, 10);
    const QString before = Dump(record);
    // The rectangle and its single value fit the grid, so the missing model flag alone keeps the
    // frame back. The operation still ends as completed.
    QCOMPARE(Start(m_Rig->Engine(), K::SetUniformityParameter, {0, 1, 0, 0, 1, 1}, {4}), 0);
    QVERIFY(m_Rig->WaitForLines(3));
    QCOMPARE(m_Rig->Signals().Lines(), CompletedLines(11));
    QCOMPARE(m_Rig->Frames(), StartFrames());
    QCOMPARE(Dump(record), before);

    m_Rig->ClearRecorded();
    // The model changes in the simulator, not in the record. The second half therefore relies on
    // the start frames going out again, which the frame check at the end confirms.
    m_Rig->State().identity.modelCodes = kFullModel;
    m_Rig->State().power.status = 0x0F;
    record->m_ConnectionState = 0;
    QCOMPARE(Start(m_Rig->Engine(), K::SetUniformityGrid, {1, 0xFF}, {}, 12), 0);
    QVERIFY(m_Rig->WaitForLines(3));
    QCOMPARE(m_Rig->Signals().Lines(),
             ErrorLines(ProtocolConstants::ResultPowerSaveStandby, 12));
    // The start frames are sent, as their replies reveal the standby; none of the pattern's frames
    // follow, and the dump shows the marker mode unchanged.
    QCOMPARE(m_Rig->Frames(), StartFrames());
    QCOMPARE(Dump(record), before);
}

// Runs under a QCoreApplication, which supplies the event loop without a display. The moc include
// after it is needed because the Q_OBJECT class is declared in a source file.
QTEST_GUILESS_MAIN(TestOpsUniformity)
#include "tst_opsuniformity.moc"
