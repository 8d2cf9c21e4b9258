/*
 * Exercises adjustment data files at two levels: ReadAdjustmentDataFile is called directly and its
 * request list inspected, and the list pane's button slots are invoked in an offline window. In
 * the second case a scripted prompt answers the file dialog and keeps the messages, while a
 * recorder collects what the window hands on in m_Sent. Tests mostly work on one selected record
 * of model A1B2C3, which the file has to match. The usual order is to select the record, write the
 * file, script the answer, clear m_Sent and then invoke the slot.
 */
#include <QtTest>

#include <memory>

#include "../store/LayoutTestSupport.h"
#include "OfflineWindow.h"
#include "ScriptedPrompt.h"
#include "StoreTestSupport.h"

#include "app/AdjustmentDataFile.h"
#include "app/LumoraMainWindow.h"
#include "app/MainAreaWidget.h"
#include "app/ProjectorSelectAreaWidget.h"
#include "model/IniFile.h"
#include "model/ProjectorData.h"
#include "store/LumoraData.h"

// The adjustment data file from the list pane: Save proposes a file and
// hands it to the window, Load checks the whole file and sends its
// settings through the window's request slots in their order, or sends
// nothing and says why.
class TestAdjustmentLoad : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void loadSendsInOrder();
    void loadRefusesWholeFile_data();
    void loadRefusesWholeFile();
    void loadUniformityRows();
    void savedFileLoadsWithWhatWasKnown();
    void sidesLoadUnderTheirWireNumbers();
    void proposedName_data();
    void proposedName();
    void saveProposesAndReportsFailure();
    void proposedFolder_data();
    void proposedFolder();

private:
    // A record 127.0.0.1 of model A1 B2 C3 with a 3 x 2 uniformity grid,
    // selected in the store.
    void SelectModelRecord();
    // Uses the same file name each time, so a second call within a test overwrites the first file.
    QString WriteDataFile(const QString& body);
    QString Commands() const;

    // Declared before m_Window, so that it is also destroyed after it.
    std::unique_ptr<CTestHome> m_Home;
    std::unique_ptr<LumoraMainWindow> m_Window;
    // Taken from m_Window in init and not owned here; do not use it once the window is reset.
    CLumoraData* m_Data = nullptr;
    // Filled by the recorder from init on. Tests clear it just before the click, so requests
    // caused by their preparation do not count.
    QList<CSentRequest> m_Sent;
};

namespace {

// The keys of a file with every mode 0; LightMode and Model vary.
QString BaseBody(const QString& model, const QString& lightMode)
{
    // Ends before the three mode keys, so a body is complete only with Modes appended. White
    // balance uses the six different values 1 to 6, which makes a swapped channel show up in the
    // commands.
    return QStringLiteral("[Lumora Data File]\r\nModel=%1\r\nLightMode=%2\r\nPreset=2\r\n"
                          "GammaCorrection=0\r\nGammaSettings=0\r\nContrast=10\r\nBrightness=-5\r\n"
                          "WhiteBalanceContrastR=1\r\nWhiteBalanceContrastG=2\r\n"
                          "WhiteBalanceContrastB=3\r\nWhiteBalanceBrightnessR=4\r\n"
                          "WhiteBalanceBrightnessG=5\r\nWhiteBalanceBrightnessB=6\r\n")
        .arg(model, lightMode);
}

// A mode of 1 asks for more keys: Modes(0, 1, 0) alone is refused for its missing edge-blending
// keys, and Modes(1, 0, 0) goes with uniformity rows.
QString Modes(int uniformity, int edge, int gamma)
{
    return QStringLiteral("UniformityMode=%1\r\nEdgeBlendingMode=%2\r\nGammaToneMode=%3\r\n")
        .arg(uniformity)
        .arg(edge)
        .arg(gamma);
}

} // namespace

void TestAdjustmentLoad::init()
{
    // The home is made before the window and cleanup drops them in the opposite order, so it
    // exists for the window's whole life.
    m_Home = std::make_unique<CTestHome>();
    QVERIFY(m_Home->IsValid());
    m_Window = MakeOfflineWindow();
    QVERIFY(m_Window->IsProfileLoaded());
    m_Data = m_Window->Data();
    m_Sent.clear();
    // The lambda keeps this pointer, which is fine because the test object outlives the window
    // that holds the recorder.
    m_Window->SetRequestRecorder([this](const CSentRequest& sent) { m_Sent << sent; });
}

void TestAdjustmentLoad::cleanup()
{
    m_Window.reset();
    m_Home.reset();
}

void TestAdjustmentLoad::SelectModelRecord()
{
    CProjectorData* record =
        m_Data->AddProjector(QStringLiteral("Left"), 0, 1, QStringLiteral("127.0.0.1"),
                             QStringLiteral("7142"), true, QString());
    QVERIFY(record);
    // The three codes written as hex in a row give the A1B2C3 that a file's Model key is compared
    // with.
    record->m_ModelCode1.SetInt(0xA1);
    record->m_ModelCode2.SetInt(0xB2);
    record->m_ModelCode3.SetInt(0xC3);
    // The direct calls of ReadAdjustmentDataFile pass these same numbers as 3, 2, columns first.
    record->m_UniformityColumns.SetInt(3);
    record->m_UniformityRows.SetInt(2);
    PJ_LIST_SELECTION_INFO entry;
    entry.kind = 0;
    entry.id = record->m_SettingNumber;
    entry.name = QStringLiteral("Left");
    // Replaces the whole selection, so this record is the single target; loadSendsInOrder expects
    // its id to be 1.
    m_Data->m_ProjectorListSelection = {entry};
    m_Data->m_LayoutedProjectors = {entry.id};
}

QString TestAdjustmentLoad::WriteDataFile(const QString& body)
{
    const QString path = m_Home->FilePath(QStringLiteral("settings.dat"));
    WriteText(path, body.toUtf8());
    return path;
}

// One line per request the window handed on: the command and its values.
QString TestAdjustmentLoad::Commands() const
{
    // A request with command 10 and values 0, 1, 255, 10 becomes "10 [0,1,255,10]", and one
    // without values "1 []". Nothing sent gives an empty string, which the refusal test relies on.
    // Targets are left out and have to be checked separately.
    QStringList lines;
    for (const CSentRequest& sent : m_Sent) {
        QStringList values;
        for (int v : sent.params)
            values << QString::number(v);
        lines << QStringLiteral("%1 [%2]").arg(sent.command).arg(values.join(QLatin1Char(',')));
    }
    return lines.join(QLatin1String("; "));
}

// The file's settings reach the projector in the table's order, each as
// the request slot turns it into a command; a lower-case model matches.
void TestAdjustmentLoad::loadSendsInOrder()
{
    SelectModelRecord();
    const QString path =
        WriteDataFile(BaseBody(QStringLiteral("a1b2c3"), QStringLiteral("1")) + Modes(0, 0, 0));
    CScriptedPrompt prompt;
    prompt.AnswerFile(path);
    m_Sent.clear();
    QVERIFY(
        QMetaObject::invokeMethod(m_Window->ProjectorSelectArea(), "on_pushButtonLoad_clicked"));
    QVERIFY(prompt.messages.isEmpty());
    QCOMPARE(prompt.files.size(), 1);
    QCOMPARE(prompt.files.first().request.caption, QStringLiteral("Load"));
    QCOMPARE(prompt.files.first().request.filter, QStringLiteral("Data files(*.dat)"));
    // Every target is the selected projector.
    for (const CSentRequest& sent : m_Sent)
        QCOMPARE(sent.targets, QList<int>{1});
    // The last number of a 10 command is the file's value: 2 from Preset, 10 from Contrast, -5
    // from Brightness. White balance contrast R, G, B goes out under 3, 4, 5 and its brightness
    // under 0, 1, 2. The closing three zeros are the modes. The string fixes the order as well as
    // the values.
    QCOMPARE(Commands(), QStringLiteral("56 [1]; 1 []; 10 [0,144,255,2]; 10 [0,22,255,0]; "
                                        "10 [0,169,255,0]; 10 [0,1,255,10]; 10 [0,0,255,-5]; "
                                        "10 [0,58,3,1]; 10 [0,58,4,2]; 10 [0,58,5,3]; "
                                        "10 [0,58,0,4]; 10 [0,58,1,5]; 10 [0,58,2,6]; "
                                        "120 [0]; 112 [0]; 126 [0]"));

    // The next Load starts at the file just loaded.
    prompt.AnswerFile(QString());
    QVERIFY(
        QMetaObject::invokeMethod(m_Window->ProjectorSelectArea(), "on_pushButtonLoad_clicked"));
    // The empty answer cancels this second dialog, but the path it was offered is still recorded
    // and can be compared.
    QCOMPARE(prompt.files.last().request.path, path);
}

// A bad file sends nothing at all, whatever part of it is bad.
void TestAdjustmentLoad::loadRefusesWholeFile_data()
{
    // An empty body stands for a file that is not there, and select tells whether a record is
    // selected before the load.
    QTest::addColumn<QString>("body");
    QTest::addColumn<bool>("select");
    QTest::addColumn<QString>("message");

    const QString invalid =
        QStringLiteral("An invalid value is written in the parameter inside the file.");
    const QString model =
        QStringLiteral("The selected file is not data for the connected projector.");
    QTest::newRow("missing file") << QString() << true
                                  << QStringLiteral("Failed loading the file.");
    // The model is the right one but sits in a foreign section, and the answer is the invalid
    // message, not the one about another projector.
    QTest::newRow("other section")
        << QStringLiteral("[Other]\r\nModel=A1B2C3\r\n") << true << invalid;
    // Only the last model code differs, C4 against C3; everything else would load.
    QTest::newRow("wrong model") << BaseBody(QStringLiteral("A1B2C4"), QStringLiteral("1")) +
                                        Modes(0, 0, 0)
                                 << true << model;
    // An empty Model key counts as another projector's file, not as an invalid value.
    QTest::newRow("no model") << BaseBody(QString(), QStringLiteral("1")) + Modes(0, 0, 0) << true
                              << model;
    // 0 is a proper number, yet this record does not accept it, while the same body with 1 loads
    // in loadSendsInOrder.
    QTest::newRow("light mode 0 without light adjust")
        << BaseBody(QStringLiteral("A1B2C3"), QStringLiteral("0")) + Modes(0, 0, 0) << true
        << invalid;
    QTest::newRow("text for a number")
        << BaseBody(QStringLiteral("A1B2C3"), QStringLiteral("x")) + Modes(0, 0, 0) << true
        << invalid;
    // GammaToneMode is left out. The keys before it are good, so this row shows that nothing is
    // sent until the file has been read to its end.
    QTest::newRow("last key missing")
        << BaseBody(QStringLiteral("A1B2C3"), QStringLiteral("1")) +
               QStringLiteral("UniformityMode=0\r\nEdgeBlendingMode=0\r\n")
        << true << invalid;
    // The keys are absent altogether here. Keys that are present with an empty value are accepted,
    // as savedFileLoadsWithWhatWasKnown shows.
    QTest::newRow("edge-blending keys missing")
        << BaseBody(QStringLiteral("A1B2C3"), QStringLiteral("1")) + Modes(0, 1, 0) << true
        << invalid;
    // Mode 1 brings the rows into play. This one holds 300 and -1, outside the 0 to 255 used by
    // the rows that load in loadUniformityRows.
    QTest::newRow("uniformity value 300")
        << BaseBody(QStringLiteral("A1B2C3"), QStringLiteral("1")) + Modes(1, 0, 0) +
               QStringLiteral("UniformityR(1)=300,-1,12\r\n")
        << true << invalid;
    // The file is a good one, but without a selected projector there is no model or grid to hold
    // it against, and the load ends with the invalid message.
    QTest::newRow("nothing selected")
        << BaseBody(QStringLiteral("A1B2C3"), QStringLiteral("1")) + Modes(0, 0, 0) << false
        << invalid;
}

void TestAdjustmentLoad::loadRefusesWholeFile()
{
    QFETCH(QString, body);
    QFETCH(bool, select);
    QFETCH(QString, message);
    if (select)
        SelectModelRecord();
    // none.dat is never written, and the home is new for each row, so the path is sure to be
    // missing.
    const QString path =
        body.isEmpty() ? m_Home->FilePath(QStringLiteral("none.dat")) : WriteDataFile(body);
    CScriptedPrompt prompt;
    prompt.AnswerFile(path);
    m_Sent.clear();
    QVERIFY(
        QMetaObject::invokeMethod(m_Window->ProjectorSelectArea(), "on_pushButtonLoad_clicked"));
    QCOMPARE(prompt.messages.size(), 1);
    QCOMPARE(prompt.messages.first().message, message);
    QCOMPARE(prompt.messages.first().title, QStringLiteral("Lumora"));
    // A message alone would not be enough: settings sent before the bad key was met would show up
    // here.
    QCOMPARE(Commands(), QString());
}

// Save writes an edge-blending value never read from the projector as an
// empty value; Load takes that file and sends only the values that were
// known, with no message.
void TestAdjustmentLoad::savedFileLoadsWithWhatWasKnown()
{
    SelectModelRecord();
    CProjectorData* record = m_Data->GetProjector(m_Data->m_ProjectorListSelection.first().id);
    QVERIFY(record);
    // With the mode at 1 the edge-blending keys matter to the file. Just the three values set
    // below are known; the rest stay unread.
    record->m_EdgeBlendingMode.SetInt(1);
    record->m_EdgeBlendingSides[0].m_Control.SetInt(1);
    record->m_EdgeBlendingSides[0].m_Range.m_Current.SetInt(200);
    record->m_BlackLevelAreas[8].m_B.m_Current.SetInt(-7);
    const QString path = m_Home->FilePath(QStringLiteral("saved.dat"));
    // SaveDataFile returns 0 for success.
    QCOMPARE(m_Data->SaveDataFile(path), 0);
    QCOMPARE(CIniFile(path).GetValue(QStringLiteral("Lumora Data File"),
                                     QStringLiteral("EdgeBlendingTopPosition"),
                                     QStringLiteral("<none>")),
             QString::fromLatin1(""));

    QList<CAdjustmentRequest> requests;
    QCOMPARE(ReadAdjustmentDataFile(path, QStringLiteral("A1B2C3"), 3, 2, &requests),
             AdjustmentLoadOk);
    QStringList edge;
    for (const CAdjustmentRequest& request : requests) {
        QStringList args;
        for (int v : request.args)
            args << QString::number(v);
        // Picks the edge-blending kinds by their range in the enum, so the check depends on the
        // order of the enumerators: a kind added between these two would be picked up too.
        if (request.kind >= CAdjustmentRequest::EdgeBlendingControl &&
            request.kind <= CAdjustmentRequest::EdgeBlendingBlackLevel)
            edge << QStringLiteral("%1 [%2]")
                        .arg(int(request.kind))
                        .arg(args.join(QLatin1Char(',')));
    }
    // Control and range carry side and value. Black level carries area, colour and value: area 8
    // with the -7 set in m_B comes out as 8, 3, -7. Unknown values must not appear as requests
    // with a made-up 0.
    QCOMPARE(
        edge,
        QStringList(
            {QStringLiteral("%1 [0,1]").arg(int(CAdjustmentRequest::EdgeBlendingControl)),
             QStringLiteral("%1 [0,200]").arg(int(CAdjustmentRequest::EdgeBlendingRange)),
             QStringLiteral("%1 [8,3,-7]").arg(int(CAdjustmentRequest::EdgeBlendingBlackLevel))}));

    // Through the pane: no message, and the file's other settings go out.
    CScriptedPrompt prompt;
    prompt.AnswerFile(path);
    m_Sent.clear();
    QVERIFY(
        QMetaObject::invokeMethod(m_Window->ProjectorSelectArea(), "on_pushButtonLoad_clicked"));
    QVERIFY(prompt.messages.isEmpty());
    // The single requests are not compared here; the point is that empty values in the file do not
    // stop the pane from sending the others.
    QVERIFY(!m_Sent.isEmpty());
}

// A file saved with Left on (range 4) loads as Left again: wire side 3,
// not Right's 2.
void TestAdjustmentLoad::sidesLoadUnderTheirWireNumbers()
{
    SelectModelRecord();
    CProjectorData* record = m_Data->GetProjector(m_Data->m_ProjectorListSelection.first().id);
    QVERIFY(record);
    record->m_EdgeBlendingMode.SetInt(1);
    // The index is the side's number in the store and in the requests alike. Left is index 3, and
    // the ranges all differ, so two exchanged sides cannot pass unnoticed.
    const int control[] = {0, 0, 0, 1};
    const int range[] = {10, 20, 30, 4};
    for (int side = 0; side < 4; ++side) {
        record->m_EdgeBlendingSides[side].m_Control.SetInt(control[side]);
        record->m_EdgeBlendingSides[side].m_Range.m_Current.SetInt(range[side]);
        // The position is the side's own number, so a wrong side can be read straight from a
        // failure.
        record->m_EdgeBlendingSides[side].m_Position.m_Current.SetInt(side);
    }
    const QString path = m_Home->FilePath(QStringLiteral("left.dat"));
    QCOMPARE(m_Data->SaveDataFile(path), 0);
    QList<CAdjustmentRequest> requests;
    QCOMPARE(ReadAdjustmentDataFile(path, QStringLiteral("A1B2C3"), 3, 2, &requests),
             AdjustmentLoadOk);
    // Lists are collected per side, so a side requested twice shows two values instead of the
    // second hiding the first.
    QMap<int, QList<int>> controls, ranges, positions;
    for (const CAdjustmentRequest& request : requests) {
        if (request.kind == CAdjustmentRequest::EdgeBlendingControl)
            controls[request.args[0]] << request.args[1];
        else if (request.kind == CAdjustmentRequest::EdgeBlendingRange)
            ranges[request.args[0]] << request.args[1];
        else if (request.kind == CAdjustmentRequest::EdgeBlendingPosition)
            positions[request.args[0]] << request.args[1];
    }
    for (int side = 0; side < 4; ++side) {
        // A side without a request yields an empty list and fails as well, so this demands exactly
        // one request per side.
        QCOMPARE(controls.value(side), QList<int>{control[side]});
        QCOMPARE(ranges.value(side), QList<int>{range[side]});
        QCOMPARE(positions.value(side), QList<int>{side});
    }
}

// Three rows of three values per colour become one request per colour
// over the whole grid; a short row refuses the file.
void TestAdjustmentLoad::loadUniformityRows()
{
    QString rows;
    // Row numbers in the keys start at 1 and run to the grid's 2 rows, with one value per column.
    // Using the row number as first value makes the rows distinguishable: row 2 reads 2,0,255.
    for (int row = 1; row <= 2; ++row) {
        for (const char* colour : {"R", "G", "B"})
            rows += QStringLiteral("Uniformity%1(%2)=%3,0,255\r\n")
                        .arg(QLatin1String(colour))
                        .arg(row)
                        .arg(row);
    }
    const QString body = BaseBody(QStringLiteral("A1B2C3"), QStringLiteral("1")) + Modes(1, 0, 0);
    QList<CAdjustmentRequest> requests;
    const QString path = m_Home->FilePath(QStringLiteral("u.dat"));
    WriteText(path, (body + rows).toUtf8());
    QCOMPARE(ReadAdjustmentDataFile(path, QStringLiteral("A1B2C3"), 3, 2, &requests),
             AdjustmentLoadOk);
    // Serves as count and as expected colour number at once: the requests must come as 0 for R, 1
    // for G and 2 for B.
    int colours = 0;
    for (const CAdjustmentRequest& r : requests) {
        if (r.kind != CAdjustmentRequest::UniformityParam)
            continue;
        // The last two arguments are the grid's 3 columns and 2 rows. The extra parentheses keep
        // the macro from splitting the list at its commas.
        QCOMPARE(r.args, (QList<int>{0, colours, 0, 0, 3, 2}));
        // Values run row by row: 1, 0, 255 from the first and 2, 0, 255 from the second.
        QCOMPARE(r.values, (QList<int>{1, 0, 255, 2, 0, 255}));
        ++colours;
    }
    QCOMPARE(colours, 3);

    // Just green's second row loses its last value; replace changes rows itself, so the good text
    // is gone from here on.
    WriteText(
        path,
        (body + rows.replace(QStringLiteral("G(2)=2,0,255"), QStringLiteral("G(2)=2,0"))).toUtf8());
    QCOMPARE(ReadAdjustmentDataFile(path, QStringLiteral("A1B2C3"), 3, 2, &requests),
             AdjustmentLoadInvalid);
    // The list still held the first call's requests, so a refused file has to clear it; a caller
    // cannot end up sending old or partial settings.
    QVERIFY(requests.isEmpty());
}

void TestAdjustmentLoad::proposedName_data()
{
    // Separators are dropped, not replaced, and leading dots go too, so the proposed file stays in
    // the given folder: "../x" becomes "x.dat". When nothing is left, as with "..", the default
    // name is used.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("file");
    QTest::newRow("name") << QStringLiteral("Left") << QStringLiteral("/docs/Left.dat");
    QTest::newRow("none") << QString() << QStringLiteral("/docs/LumoraData.dat");
    QTest::newRow("separators") << QStringLiteral("a/b\\c") << QStringLiteral("/docs/abc.dat");
    QTest::newRow("dots only") << QStringLiteral("..") << QStringLiteral("/docs/LumoraData.dat");
    QTest::newRow("leading dots") << QStringLiteral("../x") << QStringLiteral("/docs/x.dat");
}

void TestAdjustmentLoad::proposedName()
{
    QFETCH(QString, name);
    QFETCH(QString, file);
    QCOMPARE(ProposedAdjustmentFileName(QStringLiteral("/docs"), name), file);
}

// Save proposes the projector's name in the documents folder and hands the
// chosen path to the window; a file the store cannot write is reported.
void TestAdjustmentLoad::saveProposesAndReportsFailure()
{
    SelectModelRecord();
    // Without this the proposal would start in the home folder, as proposedFolder checks.
    QVERIFY(QDir().mkpath(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)));
    CScriptedPrompt prompt;
    const QString path = m_Home->FilePath(QStringLiteral("file/x.dat"));
    // An ordinary file takes the place of the folder in the chosen path, so x.dat cannot be
    // created below it, whatever the user's rights.
    WriteText(m_Home->FilePath(QStringLiteral("file")), "x");
    prompt.AnswerFile(path);
    QSignalSpy saves(m_Window->ProjectorSelectArea(), SIGNAL(SaveRequest(QString)));
    QVERIFY(
        QMetaObject::invokeMethod(m_Window->ProjectorSelectArea(), "on_pushButtonSave_clicked"));
    QCOMPARE(prompt.files.size(), 1);
    QCOMPARE(prompt.files.first().request.path,
             QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) +
                 QStringLiteral("/Left.dat"));
    QCOMPARE(prompt.files.first().request.caption, QStringLiteral("Save"));
    // The pane emits the request with the chosen path before the outcome is known; the failure
    // comes back as a message.
    QCOMPARE(saves.size(), 1);
    QCOMPARE(saves.first().first().toString(), path);
    QCOMPARE(prompt.messages.size(), 1);
    QCOMPARE(prompt.messages.first().message, QStringLiteral("Failed to save the file."));

    // Cancelled: nothing.
    prompt.AnswerFile(QString());
    QVERIFY(
        QMetaObject::invokeMethod(m_Window->ProjectorSelectArea(), "on_pushButtonSave_clicked"));
    // The count is still that of the first click: a cancelled dialog emits no request.
    QCOMPARE(saves.size(), 1);
}

// Save and Load start in the documents folder, or in the home folder when
// the documents folder does not exist (never in the working folder).
void TestAdjustmentLoad::proposedFolder_data()
{
    // The button column holds the name of the slot to invoke. The file column is what follows the
    // folder: Save proposes a name, while Load starts at the bare folder.
    QTest::addColumn<bool>("documents");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("file");
    QTest::newRow("save, documents") << true << "on_pushButtonSave_clicked"
                                     << "/Left.dat";
    QTest::newRow("save, no documents") << false << "on_pushButtonSave_clicked"
                                        << "/Left.dat";
    QTest::newRow("load, documents") << true << "on_pushButtonLoad_clicked"
                                     << "";
    QTest::newRow("load, no documents") << false << "on_pushButtonLoad_clicked"
                                        << "";
}

void TestAdjustmentLoad::proposedFolder()
{
    QFETCH(bool, documents);
    QFETCH(QString, button);
    QFETCH(QString, file);
    const QString documentsFolder =
        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // If both folders were the same, the rows with and without documents could not be told apart.
    QVERIFY(documentsFolder != QDir::homePath());
    if (documents)
        QVERIFY(QDir().mkpath(documentsFolder));
    else
        QVERIFY(!QFileInfo::exists(documentsFolder));
    // Save takes its proposed name Left from this record.
    SelectModelRecord();
    CScriptedPrompt prompt;
    // Cancelling is enough here, since the path under test is the one the dialog was opened with.
    prompt.AnswerFile(QString());
    // The slot name comes from the table, so a misspelt one makes invokeMethod return false and
    // fails the row at this point.
    QVERIFY(QMetaObject::invokeMethod(m_Window->ProjectorSelectArea(), qPrintable(button)));
    QCOMPARE(prompt.files.size(), 1);
    QCOMPARE(prompt.files.first().request.path,
             (documents ? documentsFolder : QDir::homePath()) + file);
}

QTEST_MAIN(TestAdjustmentLoad)
#include "tst_adjustmentload.moc"
