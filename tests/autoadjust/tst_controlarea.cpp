// The test-pattern strip, offscreen: what it shows from the first selected
// projector, the requests it sends with their targets, and the correction
// tool's message (the in-process backend records the posts).

#include "FocusChain.h"
#include "StoreTestSupport.h"

#include "autoadjust/ControlAreaWidget.h"
#include "base/ConnectionState.h"
#include "model/ModelProfile.h"
#include "model/ProfileList.h"
#include "model/ProjectorData.h"
#include "platform/winmsg/InProcessBackend.h"
#include "store/LumoraData.h"
#include "widgets/AdjustmentSliderWidget.h"
#include "widgets/DesignStyle.h"
#include "widgets/QCheckBoxEx.h"
#include "widgets/QComboBoxEx.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace winmsg = platform::winmsg;

namespace {

// Key of the model profile in the store's table. Profile() looks it up, and the fixture gives the
// same profile object to all four projectors.
constexpr int kU950 = 0x190010FF;
// An arbitrary handle. The store takes it as the correction tool's window and kPost contains the
// same number, so a post to any other target fails the comparison.
constexpr winmsg::WindowHandle kToolWindow = 0x5001;

// Posts, by name, with their parameters and target.
class RecordingBackend : public winmsg::InProcessBackend
{
public:
    // The backend is a global setting, so the object registers itself for as long as it lives. Two
    // of them alive at once would clash: the first one destroyed sets the backend to null for
    // both.
    RecordingBackend() { winmsg::SetBackend(this); }
    ~RecordingBackend() override { winmsg::SetBackend(nullptr); }

    // Logs first and then forwards, so the entry is in place before anything the post sets off.
    // Sender and secret are left out of the text and are therefore not checked by these tests.
    bool Post(winmsg::WindowHandle target, quint32 message, quint32 wParam, quint32 lParam,
              winmsg::WindowHandle sender, quint64 secret) override
    {
        log << QStringLiteral("%1 %2 %3 to %4")
                   .arg(QString::fromLatin1(NameOf(message)))
                   .arg(wParam)
                   .arg(lParam)
                   .arg(target);
        return InProcessBackend::Post(target, message, wParam, lParam, sender, secret);
    }
    QStringList log;
};

// A store with projectors 1 to 4 of HL-U950, connected; 1 and 2 selected,
// all four laid out; the area on it, shown, its requests logged in the
// order they come, with the posts, and their lists freed as the main
// window frees them.
struct Fixture
{
    // The order of the members matters. They are destroyed from the last to the first, so the area
    // goes while the store, the style and the backend it was set up with still exist.
    std::unique_ptr<CLumoraData> store = MakeStore();
    CDesignStyle style;
    RecordingBackend backend;
    std::unique_ptr<ControlAreaWidget> area;
    // An alias for the backend's list, not a second one. Posts and requests land in the same
    // sequence, which lets a test check that a post came before its request.
    QStringList& log = backend.log;

    Fixture()
    {
        for (int id = 1; id <= 4; ++id) {
            CProjectorData* record = store->CreateProjector(id);
            record->m_ModelProfile = Profile();
            record->m_ConnectionState = ConnectionConnected;
            record->m_TestPatternActive.SetInt(0);
            record->m_TestPattern.SetInt(3);
            store->m_LayoutedProjectors << id;
        }
        // The first id is the projector whose state the strip shows; requests go to the whole
        // selection. Projectors 3 and 4 are only laid out, so they appear as targets when All is
        // checked.
        Select({1, 2});
        store->m_CorrectionToolWindow = kToolWindow;
        area = std::make_unique<ControlAreaWidget>();
        area->SetData(store.get());
        area->SetDesignStyle(&style);
        // The signal hands over a heap list that its receiver has to free. These lambdas are the
        // only receivers connected here, so each deletes its list after logging; a second receiver
        // that also did so would free it twice.
        QObject::connect(area.get(), &LumoraSubWidget::PJSetTestPatternModeRequest, area.get(),
                         [this](QList<int>* targets, int value, int*) {
                             log << QStringLiteral("mode %1 to %2").arg(value).arg(Ids(targets));
                             delete targets;
                         });
        QObject::connect(
            area.get(), &LumoraSubWidget::PJSetTestPatternTypeRequest, area.get(),
            [this](QList<int>* targets, int type, int percent, int*) {
                log << QStringLiteral("type %1 %2 to %3").arg(type).arg(percent).arg(Ids(targets));
                delete targets;
            });
        QObject::connect(area.get(), &LumoraSubWidget::PJSetTestPatternWhiteRequest, area.get(),
                         [this](QList<int>* targets, int percent, int*) {
                             log << QStringLiteral("white %1").arg(percent);
                             delete targets;
                         });
        area->resize(982, 72);
        area->show();
        // Fills the controls from the records set above. Tests that change a record afterwards
        // have to call UpdateView again before they look at a control.
        area->UpdateView();
    }

    CModelProfile* Profile() const { return store->m_ProfileList->m_Profiles->value(kU950); }
    CProjectorData* Record(int id) const { return store->GetProjector(id); }
    // Replaces the selection. listIndex is taken before the entry is appended, so it runs from 0
    // upwards, and an empty list leaves nothing selected.
    void Select(const QList<int>& ids)
    {
        store->m_ProjectorListSelection.clear();
        for (int id : ids) {
            PJ_LIST_SELECTION_INFO entry;
            entry.listIndex = store->m_ProjectorListSelection.size();
            entry.kind = 0;
            entry.id = id;
            entry.groupId = 1;
            store->m_ProjectorListSelection << entry;
        }
    }
    static QString Ids(const QList<int>* targets)
    {
        QStringList ids;
        for (int id : *targets)
            ids << QString::number(id);
        return ids.join(QLatin1Char(','));
    }
    // Gives null if no child has both this name and this type, and the callers use the result
    // unchecked, so renaming a control in the form stops these tests with a crash.
    template <class T> T* Child(const char* name) const
    {
        return area->findChild<T*>(QLatin1String(name));
    }
    QCheckBoxEx* Switch() const { return Child<QCheckBoxEx>("checkBoxTestPatternMode"); }
    QCheckBoxEx* All() const { return Child<QCheckBoxEx>("checkBoxTestPatternAll"); }
    QComboBoxEx* Types() const { return Child<QComboBoxEx>("comboBoxTestPatternType"); }
    AdjustmentSliderWidget* White() const
    {
        return Child<AdjustmentSliderWidget>("widgetTestPatternWhite");
    }
};

// Must match the text built in RecordingBackend::Post: message name, both parameters (0 here) and
// the target.
const QString kPost = QStringLiteral("WRP4_InputChange 0 0 to %1").arg(kToolWindow);

} // namespace

class TestControlArea : public QObject
{
    Q_OBJECT

private slots:
    void formAndTabOrder();
    void switchPostsAndSends();
    void typeChoice_data();
    void typeChoice();
    void confirmedLevelSendsPercentWithoutPost();
    void allSendsToTheLayout();
    void levelShown_data();
    void levelShown();
    void usable_data();
    void usable();
    void unchangedTableKeepsItems();
    void arrowKeysSwitch();
};

void TestControlArea::formAndTabOrder()
{
    Fixture f;
    QCOMPARE(f.area->size(), QSize(982, 72));
    QCOMPARE(f.Child<QLabel>("labelTestPatternTitle")->text(), QStringLiteral("Test Pattern"));
    QCOMPARE(f.All()->text(), QStringLiteral("All"));
    QCOMPARE(f.Child<QLabel>("labelTestPatternWhiteUnit")->text(), QStringLiteral("%"));
    QVERIFY(f.Child<QWidget>("centralWidget"));
    QVERIFY(f.Child<QWidget>("widgetBase"));
    const QStringList order = {"checkBoxTestPatternAll", "checkBoxTestPatternMode",
                               "comboBoxTestPatternType", "widgetTestPatternWhite"};
    // The walk starts at the All box and has to meet the four controls in just this order.
    QCOMPARE(FocusOrder(f.All(), order), order);
    QCOMPARE(f.White()->focusPolicy(), Qt::StrongFocus);
    // Every control inside the strip.
    for (QWidget* child : f.Child<QWidget>("widgetBase")
                              ->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        QVERIFY2(QRect(0, 0, 982, 72).contains(child->geometry()), qPrintable(child->objectName()));
    // The slider's range after the first show: 0 to 100.
    QCOMPARE(f.White()->findChild<QSlider*>()->minimum(), 0);
    QCOMPARE(f.White()->findChild<QSlider*>()->maximum(), 100);
}

void TestControlArea::switchPostsAndSends()
{
    Fixture f;
    QVERIFY(f.Switch()->isEnabled());
    // The view is not updated between the clicks, so the second one starts from the state the
    // first left and switches off again. Each click is expected to post before it sends.
    f.Switch()->click();
    f.Switch()->click();
    QCOMPARE(f.log, QStringList({kPost, QStringLiteral("mode 1 to 1,2"), kPost,
                                 QStringLiteral("mode 0 to 1,2")}));
}

void TestControlArea::typeChoice_data()
{
    QTest::addColumn<bool>("switchOn");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("switch off: posted first")
        << false << QStringList({kPost, QStringLiteral("type 2 100 to 1,2")});
    QTest::newRow("switch on: no post")
        << true << QStringList({QStringLiteral("type 2 100 to 1,2")});
}

void TestControlArea::typeChoice()
{
    QFETCH(bool, switchOn);
    Fixture f;
    // Only projector 1 is changed, since the strip takes the state of its switch from the first
    // selected one.
    f.Record(1)->m_TestPatternActive.SetInt(switchOn ? 1 : 0);
    // The slider at 30 changes nothing: a type goes out at 100 %.
    f.Record(1)->m_TestPatternLevel1.SetInt(77);
    f.Record(1)->m_TestPatternLevel2.SetInt(77);
    f.Record(1)->m_TestPatternLevel3.SetInt(77);
    f.area->UpdateView();
    // 77 of 255 is 30.2 percent, shown as 30. Checking it first makes sure that the 100 in the
    // expected request is not simply the slider's value.
    QCOMPARE(f.White()->Value(), 30);
    // Looked up by the type stored with the item, as a type number need not equal its position in
    // the list.
    const int index = f.Types()->findData(2);
    QVERIFY(index >= 0);
    // Changing the index from code does not emit activated, so the slot is called by name. The
    // second call, with -1, must add nothing: the expected list holds a single request.
    QVERIFY(QMetaObject::invokeMethod(f.area.get(), "on_comboBoxTestPatternType_activated",
                                      Q_ARG(int, index)));
    QVERIFY(QMetaObject::invokeMethod(f.area.get(), "on_comboBoxTestPatternType_activated",
                                      Q_ARG(int, -1)));
    QFETCH(QStringList, expected);
    QCOMPARE(f.log, expected);
}

void TestControlArea::confirmedLevelSendsPercentWithoutPost()
{
    Fixture f;
    // The current type (3 of the first projector) with the level; moving
    // and cancelling send nothing.
    emit f.White()->CurrentValueChanged(40);
    emit f.White()->ControlCanceled(40);
    // Goes out as type 3 at 50 percent. The switch is off here, yet no post is expected, unlike
    // when a type is chosen.
    emit f.White()->ControlConfirmed(50);
    // Without a current item the type is 1.
    f.Types()->setCurrentIndex(-1);
    emit f.White()->ControlConfirmed(1);
    QCOMPARE(f.log,
             QStringList({QStringLiteral("type 3 50 to 1,2"), QStringLiteral("type 1 1 to 1,2")}));
}

void TestControlArea::allSendsToTheLayout()
{
    Fixture f;
    // Checking the box sends nothing by itself; it only changes the targets of what follows, so
    // the log starts with the post of the switch.
    f.All()->click();
    f.Switch()->click();
    // Back off: the selection again.
    f.All()->click();
    emit f.White()->ControlConfirmed(100);
    QCOMPARE(f.log, QStringList({kPost, QStringLiteral("mode 1 to 1,2,3,4"),
                                 QStringLiteral("type 3 100 to 1,2")}));
    // The flag survives a view update.
    f.All()->click();
    f.area->UpdateView();
    QVERIFY(f.All()->isChecked());
}

void TestControlArea::levelShown_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("request2");
    QTest::addColumn<int>("shown");
    QTest::newRow("128 with request 2") << 128 << true << 50;
    QTest::newRow("128 without") << 128 << false << 100;
    QTest::newRow("0 with request 2") << 0 << true << 0;
    QTest::newRow("0 without") << 0 << false << 0;
    QTest::newRow("255 with request 2") << 255 << true << 100;
}

void TestControlArea::levelShown()
{
    QFETCH(int, level);
    QFETCH(bool, request2);
    Fixture f;
    const bool kept = f.Profile()->UseTestPatternRequest2;
    f.Profile()->UseTestPatternRequest2 = request2;
    // All three levels get the same number, so the expected percentage does not depend on which of
    // them the strip reads.
    for (CVariantParameter* value :
         {&f.Record(1)->m_TestPatternLevel1, &f.Record(1)->m_TestPatternLevel2,
          &f.Record(1)->m_TestPatternLevel3})
        value->SetInt(level);
    // The profile is shared, so its flag is put back right after the update. The check comes last
    // because a failing one leaves the function, which would skip the restoring line.
    f.area->UpdateView();
    f.Profile()->UseTestPatternRequest2 = kept;
    // Against 255 the level 128 is 50.2 percent and shows as 50, and 255 shows as 100. Without
    // request 2 the same 128 already shows as 100.
    QTEST(f.White()->Value(), "shown");
}

void TestControlArea::usable_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("usable");
    QTest::newRow("ready") << "" << true;
    QTest::newRow("one asleep") << "sleep" << false;
    QTest::newRow("one not connected") << "disconnected" << false;
    QTest::newRow("nothing selected") << "none" << false;
    QTest::newRow("layout empty") << "nolayout" << false;
    QTest::newRow("no profile") << "noprofile" << false;
}

void TestControlArea::usable()
{
    QFETCH(QString, change);
    Fixture f;
    // Turns the pattern on at projector 1, so a usable strip shows its switch checked. An unusable
    // one has to uncheck it, which is why isChecked can be compared with usable below.
    f.Record(1)->m_TestPatternActive.SetInt(1);
    // Each change breaks one condition and leaves the others intact. Those for a single projector
    // hit the second one, which proves that the whole selection is examined and not just the
    // first.
    if (change == QLatin1String("sleep"))
        f.Record(2)->m_PowerSaveStandby.SetBool(true);
    else if (change == QLatin1String("disconnected"))
        f.Record(2)->m_ConnectionState = 0;
    else if (change == QLatin1String("none"))
        f.Select({});
    else if (change == QLatin1String("nolayout"))
        f.store->m_LayoutedProjectors.clear();
    else if (change == QLatin1String("noprofile"))
        f.Record(2)->m_ModelProfile = nullptr;
    f.area->UpdateView();
    QFETCH(bool, usable);
    QCOMPARE(f.All()->isEnabled(), usable);
    QCOMPARE(f.Switch()->isEnabled(), usable);
    QCOMPARE(f.Types()->isEnabled(), usable);
    QCOMPARE(f.Switch()->isChecked(), usable);
    // The slider follows the switch.
    QCOMPARE(f.White()->findChild<QSlider*>()->isEnabled(), usable);
    // An unusable strip must not keep old values: the level falls to 0 and no type stays selected.
    if (!usable) {
        QCOMPARE(f.White()->Value(), 0);
        QCOMPARE(f.Types()->currentIndex(), -1);
    } else {
        QCOMPARE(f.Types()->currentData().toInt(), 3);
    }
}

void TestControlArea::unchangedTableKeepsItems()
{
    Fixture f;
    QCOMPARE(f.Types()->count(), 5);
    QCOMPARE(f.Types()->itemText(0), QStringLiteral("OFF"));
    // Refilling the list would remove and insert rows in the model, so two counts of zero prove
    // that the items were kept and only the selection moved.
    QSignalSpy resets(f.Types()->model(), &QAbstractItemModel::rowsRemoved);
    QSignalSpy inserts(f.Types()->model(), &QAbstractItemModel::rowsInserted);
    f.Record(1)->m_TestPattern.SetInt(4);
    f.area->UpdateView();
    QCOMPARE(resets.count(), 0);
    QCOMPARE(inserts.count(), 0);
    QCOMPARE(f.Types()->currentData().toInt(), 4);
    // An unknown type selects nothing, and still keeps the items.
    f.Record(1)->m_TestPattern.SetInt(99);
    f.area->UpdateView();
    QCOMPARE(f.Types()->currentIndex(), -1);
    QCOMPARE(inserts.count(), 0);
    // Not usable: the table is empty.
    f.Select({});
    f.area->UpdateView();
    QCOMPARE(f.Types()->count(), 0);
}

void TestControlArea::arrowKeysSwitch()
{
    Fixture f;
    // The keys are sent to the switch itself. Right turns it on and Left off, and the log has to
    // be the same as for two mouse clicks, so both ways of switching post and send alike.
    f.Switch()->setFocus();
    QTest::keyClick(f.Switch(), Qt::Key_Right);
    QVERIFY(f.Switch()->isChecked());
    QTest::keyClick(f.Switch(), Qt::Key_Left);
    QVERIFY(!f.Switch()->isChecked());
    QCOMPARE(f.log, QStringList({kPost, QStringLiteral("mode 1 to 1,2"), kPost,
                                 QStringLiteral("mode 0 to 1,2")}));
}

QTEST_MAIN(TestControlArea)
#include "tst_controlarea.moc"
