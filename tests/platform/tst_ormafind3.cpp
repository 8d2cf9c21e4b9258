// The search dialog module as the correction tool loads it (by full path):
// its texts in the language the caller hands it, and its place: modal, in
// front of the caller's window (owner named to the window manager), shown
// once the caller's invisible host is up. In a network namespace of its
// own, as the dialog broadcasts its search when it starts.
#include <QApplication>
#include <QDialog>
#include <QLibrary>
#include <QPushButton>
#include <QTreeWidget>
#include <QWindow>
#include <QX11Info>
#include <QtTest>

#include <xcb/xcb.h>

#include <cstdlib>

#include "NetNamespace.h"
#include "platform/ormafind3/ormafind3.h"

namespace {

struct Module
{
    QLibrary library{QStringLiteral(LUMORA_BIN_DIR "/Tools/libormafind3.so")};
    decltype(&ConnectSelectCreate) create = nullptr;
    decltype(&ConnectSelectStart) start = nullptr;
    decltype(&ConnectSelectDestroy) destroy = nullptr;
    decltype(&Ormafind3SetSearch) setSearch = nullptr;

    bool Load()
    {
        if (!library.load())
            return false;
        create = reinterpret_cast<decltype(create)>(library.resolve("ConnectSelectCreate"));
        start = reinterpret_cast<decltype(start)>(library.resolve("ConnectSelectStart"));
        destroy = reinterpret_cast<decltype(destroy)>(library.resolve("ConnectSelectDestroy"));
        setSearch = reinterpret_cast<decltype(setSearch)>(library.resolve("Ormafind3SetSearch"));
        return create && start && destroy && setSearch;
    }
};

void Ignore(int32_t, int32_t, const void*, int32_t, int32_t)
{
}

quint32 TransientFor(QWidget* window)
{
    if (!QX11Info::isPlatformX11())
        return 0;
    xcb_connection_t* c = QX11Info::connection();
    xcb_get_property_reply_t* reply =
        xcb_get_property_reply(c,
                               xcb_get_property(c, 0, xcb_window_t(window->winId()),
                                                XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 0, 1),
                               nullptr);
    quint32 owner = 0;
    if (reply && reply->format == 32 && xcb_get_property_value_length(reply) == 4)
        owner = *static_cast<const quint32*>(xcb_get_property_value(reply));
    std::free(reply);
    return owner;
}

// Whether each watched widget is blocked by a modal window now.
class BlockWatch : public QObject
{
public:
    QHash<QObject*, bool> states;
    bool value(QObject* widget) const { return states.value(widget, false); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::WindowBlocked)
            states[watched] = true;
        else if (event->type() == QEvent::WindowUnblocked)
            states[watched] = false;
        return false;
    }
};

} // namespace

class tst_ormafind3 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void texts_data();
    void texts();
    void inFrontOfCaller();

private:
    Module m_Module;
};

void tst_ormafind3::initTestCase()
{
    QVERIFY2(lumoratest::InFreshNetNamespace(), "broadcasts only inside a fresh namespace");
    QVERIFY2(m_Module.Load(), qPrintable(m_Module.library.errorString()));
    m_Module.setSearch(5320, 100);
}

void tst_ormafind3::texts_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QStringList>("texts");
    const QStringList english = {
        "Projector Search", "IP Address", "Projector Name", "Search", "Help", "OK", "Cancel"};
    QTest::newRow("default") << 1 << english;
    QTest::newRow("unknown code") << 0x10000000 << english;
    QTest::newRow("Japanese") << 0
                              << QStringList({QStringLiteral("プロジェクター検索"),
                                              QStringLiteral("IPアドレス"),
                                              QStringLiteral("プロジェクター名"),
                                              QStringLiteral("検索"), QStringLiteral("ヘルプ"),
                                              QStringLiteral("OK"), QStringLiteral("キャンセル")});
    QTest::newRow("Chinese") << 7
                             << QStringList({QStringLiteral("搜索投影机"), QStringLiteral("IP地址"),
                                             QStringLiteral("投影机名称"), QStringLiteral("搜索"),
                                             QStringLiteral("帮助"), QStringLiteral("确定"),
                                             QStringLiteral("取消")});
}

void tst_ormafind3::texts()
{
    QFETCH(int, language);
    QFETCH(QStringList, texts);
    QDialog host;
    const intptr_t handle = m_Module.create(0x1400814, intptr_t(&host), language, 0);
    QVERIFY(handle != 0);
    auto* dialog = host.findChild<QDialog*>(QStringLiteral("Ormafind3Dialog"));
    QVERIFY(dialog);
    auto* list = dialog->findChild<QTreeWidget*>(QStringLiteral("projectorList"));
    QVERIFY(list);
    const auto button = [dialog](const char* name) {
        auto* found = dialog->findChild<QPushButton*>(QLatin1String(name));
        return found ? found->text() : QStringLiteral("(none)");
    };
    const QStringList shown = {dialog->windowTitle(),       list->headerItem()->text(0),
                               list->headerItem()->text(1), button("searchButton"),
                               button("helpButton"),        button("okButton"),
                               button("cancelButton")};
    QCOMPARE(shown, texts);
    m_Module.destroy(handle);
}

void tst_ormafind3::inFrontOfCaller()
{
    // The caller's dialog (the communication settings), and the invisible
    // host it opens, which owns the search dialog.
    QDialog caller;
    caller.setWindowTitle(QStringLiteral("caller"));
    caller.resize(300, 200);
    caller.show();
    QVERIFY(QTest::qWaitForWindowExposed(&caller));
    BlockWatch blocked;
    caller.installEventFilter(&blocked);
    QDialog host(&caller, Qt::FramelessWindowHint | Qt::Tool);
    host.setAttribute(Qt::WA_DontShowOnScreen);
    const intptr_t handle = m_Module.create(0x1400814, intptr_t(&host), 1, 0);
    QVERIFY(handle != 0);
    QVERIFY(m_Module.start(handle, &Ignore) != 0);
    auto* dialog = host.findChild<QDialog*>(QStringLiteral("Ormafind3Dialog"));
    QVERIFY(dialog);
    dialog->installEventFilter(&blocked);
    // Shown only once the host is up, modal, so that the host does not
    // block it; owned by the caller's window.
    QVERIFY(!dialog->isVisible());
    host.open();
    QTRY_VERIFY(dialog->isVisible());
    QVERIFY(dialog->isModal());
    QCOMPARE(dialog->windowModality(), Qt::ApplicationModal);
    QCOMPARE(dialog->windowHandle()->transientParent(), caller.windowHandle());
    QCOMPARE(QApplication::activeModalWidget(), static_cast<QWidget*>(dialog));
    if (QX11Info::isPlatformX11())
        QCOMPARE(TransientFor(dialog), quint32(caller.winId()));
    // It takes input: neither the modal host nor the caller blocks it,
    // while the caller is blocked.
    QCOMPARE(blocked.value(dialog), false);
    QCOMPARE(blocked.value(&caller), true);
    m_Module.destroy(handle);
    host.reject();
}

LUMORA_NETNS_TEST_MAIN(tst_ormafind3)
#include "tst_ormafind3.moc"
