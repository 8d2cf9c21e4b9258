/*
 * Tests the widget base class that carries the request signals: their order in the meta-object,
 * the delivery of their arguments, the relay from one page to another and the hookup of handlers
 * by name. The signature table supplies the data rows; for each row a set of matching argument
 * values is built, the signal is invoked through the meta-object, and signal spies show what
 * arrived. Each such signal is tried with its key pointer and, where it has one, without it. The
 * remaining tests cover the plain setters and the language font. The pointer types are registered
 * first, because the spies look them up by name.
 */
#include <QtTest>

#include <QLabel>
#include <QMetaMethod>
#include <QToolTip>

#include <memory>
#include <type_traits>
#include <vector>

#include "StoreTestSupport.h"
#include "pages/LumoraSubWidget.h"

// Makes the two pointer types known to QVariant, which the tests use to carry the raw addresses
// from an emit to the comparison.
Q_DECLARE_METATYPE(QList<int>*)
Q_DECLARE_METATYPE(int*)

namespace {

// The request signals in declaration order, as the meta-object names them.
const char* const kSignals[] = {
    "PJSetPowerRequest(QList<int>*,int,int*)",
    "RefreshRequest(QList<int>*,int*)",
    "IdentificationRequest(QList<int>*,int*)",
    "SaveRequest(QString)",
    "PJSetInputRequest(QList<int>*,int,int*)",
    "PJSetPictureBlankRequest(QList<int>*,int,int*)",
    "PJSetOSDMuteRequest(QList<int>*,int,int*)",
    "PJSetLightModeRequest(QList<int>*,int,int*)",
    "PJSetFreezeRequest(QList<int>*,int,int*)",
    "PJSetGainRequest(QList<int>*,int,int,int,bool,int*)",
    "PJSetGainLightAdjustRequest(QList<int>*,int,bool,int*)",
    "PJSetGainGammaSettingsRequest(QList<int>*,int,bool,int*)",
    "PJSetGainPresetRequest(QList<int>*,int,int*)",
    "PJSetGainGammaCorrectionRequest(QList<int>*,int,int*)",
    "PJSetGainContrastRequest(QList<int>*,int,bool,int*)",
    "PJSetGainBrightnessRequest(QList<int>*,int,bool,int*)",
    "PJSetGainRefWhiteBalAdjustRequest(QList<int>*,int,int,bool,int*)",
    "PJSetLensControlStopRequest(QList<int>*,int,int*)",
    "PJSetLensShiftRequest(QList<int>*,int,int,int*)",
    "PJSetLensShiftHomeRequest(QList<int>*,int*)",
    "PJSetFocusRequest(QList<int>*,int,int*)",
    "PJSetPeripheryFocusRequest(QList<int>*,int,int*)",
    "PJSetZoomRequest(QList<int>*,int,int*)",
    "PJSetShutterRequest(QList<int>*,int,int*)",
    "PJExecLensCaribrationRequest(QList<int>*,int*)",
    "PJLensMemoryStoreRequest(QList<int>*,int*)",
    "PJLensMemoryMoveRequest(QList<int>*,int*)",
    "PJLensMemoryResetRequest(QList<int>*,int*)",
    "PJRefLensMemoryStoreRequest(QList<int>*,int,int*)",
    "PJRefLensMemoryMoveRequest(QList<int>*,int,int*)",
    "PJRefLensMemoryResetRequest(QList<int>*,int,int*)",
    "PJSetLoadBySignalRequest(QList<int>*,int,int*)",
    "PJSetForcedMuteRequest(QList<int>*,int,int*)",
    "PJSetMenuAngleRequest(QList<int>*,int,int*)",
    "PJSetOrientationRequest(QList<int>*,int,int*)",
    "PJSetEdgeBlendingModeRequest(QList<int>*,int,int*)",
    "PJSetEdgeBlendingMarkerRequest(QList<int>*,int,int*)",
    "PJSetEdgeBlendingControlRequest(QList<int>*,int,int,int*)",
    "PJSetEdgeBlendingRangeRequest(QList<int>*,int,int,int*)",
    "PJSetEdgeBlendingPositionRequest(QList<int>*,int,int,int*)",
    "PJSetEdgeBlendingBlackLevelRequest(QList<int>*,int,int,int,int*)",
    "PJSetEdgeBlendingBlackLevelRequest(QList<int>*,int,int,int*)",
    "PJSetEdgeBlendingBlendCurveRequest(QList<int>*,int,int*)",
    "PJSetTestPatternModeRequest(QList<int>*,int,int*)",
    "PJSetTestPatternTypeRequest(QList<int>*,int,int,int*)",
    "PJSetTestPatternWhiteRequest(QList<int>*,int,int*)",
    "PJSetUniformityModeRequest(QList<int>*,int,int*)",
    "PJSetUniformityParamRequest(QList<int>*,int,int,int,int,int,int,QList<int>*,int*)",
    "PJSetUniformityParamRequest(QList<int>*,int,int,int,int,int,QList<int>*,int*)",
    "PJSetUniformityParamRequest(QList<int>*,int,int,int,int,int,QList<int>*,QList<int>*,QList<int>"
    "*,int*)",
    "PJSaveUniformityRequest(QList<int>*,int,int*)",
    "PJLoadUniformityRequest(QList<int>*,int,int*)",
    "PJSetUniformityGridRequest(QList<int>*,int,int,int*)",
    "PJSetGammaToneModeRequest(QList<int>*,int,int*)",
    "PJSetGammaToneValueRequest(QList<int>*,int,int,int,int*)",
    "PJSetGammaToneValueRequest(QList<int>*,int,int,int*)",
    "PJSetGammaToneValueRequest(QList<int>*,int,int,int,int,int*)",
    "PJSaveGammaToneRequest(QList<int>*,int,int*)",
    "PJLoadGammaToneRequest(QList<int>*,int,int*)",
    "PJSetProjectorNameRequest(QList<int>*,QString,int*)",
    "PJGetGainParameter(QList<int>*,int,int,int*)",
    "PJGetLampMode(QList<int>*,int*)",
    "PJGetOrientation(QList<int>*,int*)",
    "PJGetInstallationPosition(QList<int>*,int*)",
    "PJGetShutterMode(QList<int>*,int*)",
    "PJGetEdgeBlendingRange(QList<int>*,int,int*)",
    "PJGetEdgeBlendingBlackLevel(QList<int>*,int,int,int*)",
    "PJGetGammaToneValue(QList<int>*,int,int,int*)",
    "PJGetInputRequest(QList<int>*,int*)",
    "PJGetUniformityParamRequest(QList<int>*,int,int,int,int,int,int,int*)",
    "PJSetMarkerModeRequest(QList<int>*,int,int*)",
};

// The smallest concrete page, needed because the base class is abstract. It has no Q_OBJECT, so
// its meta-object is the one of the base class and a call of UpdateView by name arrives here
// through the virtual function.
class Page : public LumoraSubWidget
{
public:
    using LumoraSubWidget::LumoraSubWidget;
    void UpdateView() override { ++updates; }
    // Number of refreshes so far; the tests use it to tell whether a call triggered one.
    int updates = 0;
};

// A handler of PJSetZoomRequest as the main window writes it, once for each
// form of the signal.
class ZoomHandler : public QObject
{
    Q_OBJECT

public:
    // The three lists grow together, one entry for each call of the long handler. They keep the
    // pointers as received and not the contents, so a test can check that the very same list and
    // key arrive.
    QList<QList<int>*> lists;
    QList<int> values;
    QList<int*> keys;
    // Calls of the two-argument slot, which has no key to record.
    int shortCalls = 0;

public slots:
    void OnPJSetZoomRequest(QList<int>* targetList, int value, int* ackKey)
    {
        lists << targetList;
        values << value;
        keys << ackKey;
    }
    void OnShortZoom(QList<int>*, int) { ++shortCalls; }
};

// A receiver of two requests as the main window writes its handlers; the
// zoom handler draws a key the way the window does.
class Handlers : public QObject
{
    Q_OBJECT

public:
    QList<int> zooms;
    QStringList saves;

public slots:
    // The name is "On" plus the signal name and the arguments match the long form, which is what
    // the connection by name in relayAndHandlers relies on.
    void OnPJSetZoomRequest(QList<int>*, int value, int* ackKey)
    {
        zooms << value;
        // The short form of the signal arrives with a null key, so the write needs this test. With
        // a key, the value is what relayAndHandlers expects to find after the emit.
        if (ackKey)
            *ackKey = 4711;
    }
    void OnSaveRequest(QString filePath) { saves << filePath; }
    // Same name, other arguments: no handler of the signal.
    void OnPJSetFocusRequest(QList<int>*) {}
};

// Storage for the arguments of one emit: every parameter gets a distinct
// value by its type and position.
struct Arguments
{
    // The first parameter of a request with targets points to this list; further list parameters
    // take the entries of lists in turn.
    QList<int> targets{1, 2, 3};
    QList<int> lists[3];
    // A generic argument holds the address of the value to pass. For a pointer parameter that
    // value is itself a pointer, so it needs a variable of its own whose address can be taken.
    QList<int>* targetPointer = &targets;
    QList<int>* listPointers[3] = {&lists[0], &lists[1], &lists[2]};
    int ints[10] = {};
    bool flag = true;
    QString name = QStringLiteral("Hall A");
    int key = 0;
    int* keyPointer = &key;

    // These entries point into the members above, so the object must stay where it was built and
    // outlive the Invoke call; a copy would still refer to the first object.
    std::vector<QGenericArgument> generic;
    // The same values in parameter order, for comparison with what a spy recorded.
    QVariantList expected;

    // Builds the arguments of the method's parameters.
    explicit Arguments(const QMetaMethod& method)
    {
        // Values are numbered by type and not by parameter position. For
        // (QList<int>*,int,int,int*) the two ints become 101 and 102, so two swapped arguments
        // show up as a difference.
        int nInt = 0;
        int nList = 0;
        const QList<QByteArray> types = method.parameterTypes();
        for (int i = 0; i < types.size(); ++i) {
            const QByteArray& type = types[i];
            const char* name = types[i].constData();
            if (type == "QList<int>*") {
                // Only a list in first place is the target list. A list further back gets its own
                // address from listPointers, so the three lists of the longest
                // PJSetUniformityParamRequest can be told apart.
                if (i == 0) {
                    generic.emplace_back(name, &targetPointer);
                    expected << QVariant::fromValue(targetPointer);
                } else {
                    generic.emplace_back(name, &listPointers[nList]);
                    expected << QVariant::fromValue(listPointers[nList]);
                    ++nList;
                }
            } else if (type == "int") {
                ints[nInt] = 101 + nInt;
                generic.emplace_back(name, &ints[nInt]);
                expected << ints[nInt];
                ++nInt;
            } else if (type == "bool") {
                generic.emplace_back(name, &flag);
                expected << flag;
            } else if (type == "QString") {
                generic.emplace_back(name, &this->name);
                expected << this->name;
            } else if (type == "int*") {
                generic.emplace_back(name, &keyPointer);
                expected << QVariant::fromValue(keyPointer);
            } else {
                // Ends the whole test program. A signal with a new parameter type needs a branch
                // of its own above, and storage to go with it.
                qFatal("unexpected parameter type %s", name);
            }
        }
        // Invoke reads ten entries whatever the signal takes. The added entries are empty, and an
        // empty argument ends the list; the longest signature in the table has exactly ten
        // parameters, so nothing is cut off.
        generic.resize(10);
    }

    bool Invoke(QObject* object, const QMetaMethod& method)
    {
        // The direct connection runs the signal and its receivers before invoke returns, so the
        // spies can be read at once. False means that the meta-object refused the call.
        return method.invoke(object, Qt::DirectConnection, generic[0], generic[1], generic[2],
                             generic[3], generic[4], generic[5], generic[6], generic[7], generic[8],
                             generic[9]);
    }
};

// Looks a signal up by its text. The signature is normalized first, because the meta-object stores
// it without optional spaces; an unknown signal gives an invalid method, which the caller must
// check.
QMetaMethod FindMethod(const QByteArray& signature)
{
    const QMetaObject& meta = LumoraSubWidget::staticMetaObject;
    const int index = meta.indexOfSignal(QMetaObject::normalizedSignature(signature));
    return index < 0 ? QMetaMethod() : meta.method(index);
}

// What a font change can touch: family, size, weight, italic.
QString Describe(const QFont& font)
{
    // Comparing these texts leaves other font attributes out of the comparison, and a failed check
    // prints both fonts in readable form.
    return QStringLiteral("%1 %2pt w%3%4")
        .arg(font.family())
        .arg(font.pointSizeF())
        .arg(font.weight())
        .arg(font.italic() ? QStringLiteral(" italic") : QString());
}

// The short form of a request signal: the signature without ",int*".
QByteArray ShortForm(const QByteArray& signature)
{
    // Expects a normalized signature, since a space after the comma would defeat the match.
    // "RefreshRequest(QList<int>*,int*)" becomes "RefreshRequest(QList<int>*)", while
    // "SaveRequest(QString)" has no key and comes back unchanged.
    QByteArray shortForm = signature;
    if (shortForm.endsWith(",int*)"))
        shortForm.replace(shortForm.size() - 6, 6, ")");
    else if (shortForm.endsWith("(int*)"))
        shortForm.replace(shortForm.size() - 5, 5, ")");
    return shortForm;
}

} // namespace

// QTest runs the private slots in their order here; a slot ending in _data supplies the rows for
// the slot of the same name.
class TestLumoraSubWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The names must be spelled as in the signatures. A spy resolves each parameter type by
        // that name, and it can't store an argument whose type is unknown at run time.
        qRegisterMetaType<QList<int>*>("QList<int>*");
        qRegisterMetaType<int*>("int*");
    }

    void baseIsAbstractWithNullPointers()
    {
        // Checked by the compiler: if UpdateView got a body in the base class, this test would no
        // longer build.
        static_assert(std::is_abstract<LumoraSubWidget>::value, "UpdateView is pure");
        QWidget parent;
        Page page(&parent);
        // A page given a parent must be a plain child and not a window of its own, and it starts
        // without store and style.
        QCOMPARE(page.parentWidget(), &parent);
        QCOMPARE(page.windowType(), Qt::Widget);
        QVERIFY(!page.isWindow());
        QVERIFY(!page.Data());
        QVERIFY(!page.DesignStyle());
        QVERIFY(LumoraSubWidget::staticMetaObject.indexOfSlot("UpdateView()") >= 0);
        // Sender and receiver live in one thread, so the call by name runs directly and the
        // counter is already up in the next line.
        QMetaObject::invokeMethod(&page, "UpdateView");
        QCOMPARE(page.updates, 1);
    }

    // The signals in their order, each but SaveRequest twice (with and
    // without the key).
    void signalsInDeclarationOrder()
    {
        const QMetaObject& meta = LumoraSubWidget::staticMetaObject;
        QList<QByteArray> declared;
        int clones = 0;
        // Starting at methodOffset leaves out the methods inherited from QWidget and QObject.
        for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
            const QMetaMethod method = meta.method(i);
            if (method.methodType() != QMetaMethod::Signal)
                continue;
            // A signal with a default argument appears twice in the meta-object: the full form
            // and, right after it, a clone without that argument. The last entry of declared is
            // therefore the full form that belongs to this clone.
            if (method.attributes() & QMetaMethod::Cloned) {
                ++clones;
                QCOMPARE(method.methodSignature(), ShortForm(declared.last()));
                continue;
            }
            declared << method.methodSignature();
        }
        QList<QByteArray> expected;
        for (const char* signature : kSignals)
            expected << QMetaObject::normalizedSignature(signature);
        // The size is checked before the lists, so a missing or additional signal is reported as a
        // plain count.
        QCOMPARE(declared.size(), 71);
        QCOMPARE(declared, expected);
        // One less than the signals, because SaveRequest has no key to leave out.
        QCOMPARE(clones, 70);
    }

    void eachSignalReachesItsReceiver_data()
    {
        QTest::addColumn<QByteArray>("signature");
        // The number in the row name is the place in kSignals, counted from 1, as in "01
        // PJSetPowerRequest(...)".
        int row = 1;
        for (const char* signature : kSignals)
            QTest::addRow("%02d %s", row++, signature) << QByteArray(signature);
    }

    // Emitted in its long form with a key and in its short form, a signal
    // reaches receivers connected to either form with all its arguments; the
    // short form delivers a null key.
    void eachSignalReachesItsReceiver()
    {
        QFETCH(QByteArray, signature);
        Page page;
        const QMetaMethod longForm = FindMethod(signature);
        QVERIFY(longForm.isValid());
        // False for SaveRequest alone. Both forms are then the same method, and both spies watch
        // the same signal.
        const bool hasKey = signature.endsWith("int*)");
        const QMetaMethod shortForm = hasKey ? FindMethod(ShortForm(signature)) : longForm;
        QVERIFY(shortForm.isValid());

        // The leading "2" is the code that the SIGNAL macro puts before a signature. It is added
        // by hand because the signature is known only at run time.
        QSignalSpy longSpy(&page, ("2" + longForm.methodSignature()).constData());
        QSignalSpy shortSpy(&page, ("2" + shortForm.methodSignature()).constData());
        QVERIFY(longSpy.isValid());
        QVERIFY(shortSpy.isValid());

        Arguments full(longForm);
        QVERIFY(full.Invoke(&page, longForm));
        // One emit counts once at each spy, whichever form the spy was connected to.
        QCOMPARE(longSpy.count(), 1);
        QCOMPARE(shortSpy.count(), 1);
        // Taking the entry out empties the spy, so the count after the second emit starts from
        // zero again.
        const QVariantList got = longSpy.takeFirst();
        QCOMPARE(got.size(), full.expected.size());
        for (int i = 0; i < got.size(); ++i) {
            const QByteArray type = longForm.parameterTypes().at(i);
            // Pointers are taken out of their QVariant, so the comparison is between addresses.
            if (type == "QList<int>*")
                QCOMPARE(got[i].value<QList<int>*>(), full.expected[i].value<QList<int>*>());
            else if (type == "int*")
                QCOMPARE(got[i].value<int*>(), &full.key);
            else
                QCOMPARE(got[i], full.expected[i]);
        }
        shortSpy.clear();

        if (!hasKey)
            return;
        // Has storage of its own, so its target list has another address than the one in full and
        // a leftover from the first emit can't pass.
        Arguments part(shortForm);
        QVERIFY(part.Invoke(&page, shortForm));
        QCOMPARE(longSpy.count(), 1);
        QCOMPARE(shortSpy.count(), 1);
        const QVariantList shortGot = longSpy.takeFirst();
        // The long spy records one argument more than was passed: the key, filled in by the
        // default value of the signal.
        QCOMPARE(shortGot.size(), part.expected.size() + 1);
        QCOMPARE(shortGot.last().value<int*>(), static_cast<int*>(nullptr));
        QCOMPARE(shortGot.first().value<QList<int>*>(), &part.targets);
    }

    // Connecting either form of PJSetZoomRequest connects the one signal: an
    // emit of the short form reaches the handler of the long form with a
    // null key, and a handler connected by the short form sees both emits.
    void shortAndLongFormAreOneSignal()
    {
        Page page;
        ZoomHandler handler;
        QVERIFY(connect(&page, SIGNAL(PJSetZoomRequest(QList<int>*, int, int*)), &handler,
                        SLOT(OnPJSetZoomRequest(QList<int>*, int, int*))));
        QVERIFY(connect(&page, SIGNAL(PJSetZoomRequest(QList<int>*, int)), &handler,
                        SLOT(OnShortZoom(QList<int>*, int))));
        QList<int> targets{7};
        int key = -1;
        emit page.PJSetZoomRequest(&targets, 40);
        emit page.PJSetZoomRequest(&targets, 41, &key);
        QCOMPARE(handler.values, (QList<int>{40, 41}));
        QCOMPARE(handler.keys, (QList<int*>{nullptr, &key}));
        QCOMPARE(handler.lists, (QList<QList<int>*>{&targets, &targets}));
        QCOMPARE(handler.shortCalls, 2);

        // The function-pointer form connects the same signal once more.
        int calls = 0;
        // QOverload spells out the full parameter list. The check inside the lambda leaves only
        // the lambda when it fails, so the count below is needed to prove that it ran at all.
        connect(&page, QOverload<QList<int>*, int, int*>::of(&LumoraSubWidget::PJSetZoomRequest),
                [&](QList<int>*, int, int* ackKey) {
                    ++calls;
                    QCOMPARE(ackKey, static_cast<int*>(nullptr));
                });
        emit page.PJSetZoomRequest(&targets, 42);
        QCOMPARE(calls, 1);
        QCOMPARE(handler.values.last(), 42);
    }

    // An area relays its page's requests under the same names; a key that
    // the window's handler writes is there when the page's emit returns.
    void relayAndHandlers()
    {
        Page area;
        Page page;
        Handlers window;
        // The count is of signals in their full form: 71 relayed, not 141 with the clones. A null
        // page relays nothing.
        QCOMPARE(area.RelayRequestSignals(&page), 71);
        QCOMPARE(area.RelayRequestSignals(nullptr), 0);
        // Of the three slots in Handlers only two match a signal in name and arguments.
        QCOMPARE(area.ConnectRequestHandlers(&window), 2);

        // Watches the area and not the page, so a count here proves that the relay passed on this
        // overload.
        QSignalSpy blackLevel(
            &area, SIGNAL(PJSetEdgeBlendingBlackLevelRequest(QList<int>*, int, int, int*)));
        QList<int> targets{3};
        int key = 0;
        emit page.PJSetZoomRequest(&targets, 12, &key);
        // The key went from page to area to window and was written before the emit returned, which
        // holds only while each connection on the way is direct.
        QCOMPARE(key, 4711);
        emit page.PJSetZoomRequest(&targets, 13);
        QCOMPARE(window.zooms, (QList<int>{12, 13}));
        emit page.SaveRequest(QStringLiteral("/tmp/a.dat"));
        QCOMPARE(window.saves, QStringList{QStringLiteral("/tmp/a.dat")});
        // Overloads are relayed one by one.
        emit page.PJSetEdgeBlendingBlackLevelRequest(&targets, 2, 9);
        QCOMPARE(blackLevel.count(), 1);
        // Argument 0 is the target list, so index 2 is the second of the two numbers.
        QCOMPARE(blackLevel.at(0).at(2).toInt(), 9);
    }

    void settersStoreOnly()
    {
        auto store = MakeStore();
        Page page;
        QLabel child(&page);
        const QFont before = child.font();
        page.SetData(store.get());
        // There is no style object behind this address; it only has to be recognizable. The test
        // therefore holds only while the setter keeps the pointer without reading through it.
        page.SetDesignStyle(reinterpret_cast<CDesignStyle*>(&page));
        QCOMPARE(page.Data(), store.get());
        QCOMPARE(page.DesignStyle(), reinterpret_cast<CDesignStyle*>(&page));
        QCOMPARE(Describe(child.font()), Describe(before));
        // Storing the data must not refresh the page; that stays a step of its own.
        QCOMPARE(page.updates, 0);
    }

    void languageFontWithoutStoreChangesNothing()
    {
        Page page;
        QLabel child(&page);
        QFont font(QStringLiteral("Courier"), 13);
        child.setFont(font);
        // The tool-tip font belongs to the whole application, so a change by the page would show
        // here.
        const QFont tip = QToolTip::font();
        page.ApplyLanguageFont();
        QCOMPARE(Describe(child.font()), Describe(font));
        QCOMPARE(Describe(QToolTip::font()), Describe(tip));
    }

    void languageFontKeepsSizeWeightAndStyle_data()
    {
        // The language is the number stored in the data and not an index into these rows. English
        // and French share a family.
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("family");
        QTest::newRow("English") << 0 << "Segoe UI";
        QTest::newRow("Japanese") << 1 << "Meiryo";
        QTest::newRow("French") << 3 << "Segoe UI";
        QTest::newRow("Chinese") << 7 << "Microsoft Yahei";
    }

    // Only the family changes, on every descendant and on the tool-tip font;
    // the widget's own font stays.
    void languageFontKeepsSizeWeightAndStyle()
    {
        QFETCH(int, language);
        QFETCH(QString, family);
        auto store = MakeStore();
        store->m_LanguageInfo.m_nLanguage = language;

        Page page;
        const QFont own(QStringLiteral("Courier"), 15);
        // Set before the children exist, so the last font check can tell that the page itself was
        // left out of the change.
        page.setFont(own);
        // Has no font of its own and holds a label, so the test covers both an inherited font and
        // a descendant two levels down.
        QWidget box(&page);
        QLabel boldItalic(&box);
        QFont bi(QStringLiteral("Courier"), 9, QFont::Bold, true);
        boldItalic.setFont(bi);
        QLabel plain(&page);
        QFont p(QStringLiteral("Courier"));
        // A half point would be lost if the size were carried over as a whole number.
        p.setPointSizeF(10.5);
        plain.setFont(p);

        const QFont savedTip = QToolTip::font();
        QFont tip(QStringLiteral("Courier"));
        tip.setPointSizeF(8.5);
        tip.setWeight(QFont::DemiBold);
        QToolTip::setFont(tip);

        page.SetData(store.get());
        page.ApplyLanguageFont();

        QCOMPARE(boldItalic.font().family(), family);
        QCOMPARE(boldItalic.font().pointSize(), 9);
        QCOMPARE(boldItalic.font().weight(), int(QFont::Bold));
        QVERIFY(boldItalic.font().italic());
        QCOMPARE(plain.font().family(), family);
        QCOMPARE(plain.font().pointSizeF(), 10.5);
        QVERIFY(!plain.font().italic());
        QCOMPARE(box.font().family(), family);
        QCOMPARE(Describe(page.font()), Describe(own));

        const QFont newTip = QToolTip::font();
        QCOMPARE(newTip.family(), family);
        QCOMPARE(newTip.pointSizeF(), 8.5);
        QCOMPARE(newTip.weight(), int(QFont::DemiBold));
        // Puts the application-wide font back for whatever runs after this row.
        QToolTip::setFont(savedTip);
    }
};

// Supplies main with an application object, which widgets need. The moc output is included below
// because the classes with Q_OBJECT are defined in this source file.
QTEST_MAIN(TestLumoraSubWidget)
#include "tst_lumorasubwidget.moc"
