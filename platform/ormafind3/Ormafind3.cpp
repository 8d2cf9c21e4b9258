/*
 * Puts a Qt dialog that searches the LAN for projectors behind a few C functions, which know it by
 * a numeric handle. The caller creates the dialog, starts it with a callback and destroys it; what
 * happens in between runs on Qt's event loop and is told through that callback. StartSearch
 * broadcasts a request, ReadReplies fills the list from the answers, and Choose turns the list
 * into the result block. Choosing a projector does not close the dialog, so the caller has to end
 * it with ConnectSelectDestroy.
 */
#include "platform/ormafind3/ormafind3.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QNetworkInterface>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QUdpSocket>
#include <QVBoxLayout>
#include <QWindow>

#include <cstring>
#include <map>
#include <memory>

#define ORMAFIND3_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// Entry n of the result block starts at 156 + n * 128, so entry 1 is at 284 and the whole block
// takes 256156 bytes.
constexpr int kHeaderSize = 156;
constexpr int kEntrySize = 128;
constexpr int kEntryCount = 2000;
constexpr int kRequestSize = 128;
constexpr int kReplySize = 256;

// Shared by the dialogs of the process and read when a search starts, so a change leaves a running
// search as it is.
int g_Port = 5320;
int g_WaitMs = 1000;

// Writes the lowest byte first whatever the host's byte order: 2000 (0x7D0) becomes D0 07 00 00.
void PutU32(QByteArray& bytes, int at, quint32 value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = char((value >> (8 * i)) & 0xff);
}

quint32 GetU32(const QByteArray& bytes, int at)
{
    // The quint8 step below keeps a byte such as 0xFF from being sign-extended over the higher
    // bytes.
    quint32 value = 0;
    for (int i = 0; i < 4; ++i)
        value |= quint32(quint8(bytes.at(at + i))) << (8 * i);
    return value;
}

// Cuts the field at its first zero; a field filled to its last byte has none and comes back whole.
QByteArray TextAt(const QByteArray& bytes, int at, int size)
{
    QByteArray text = bytes.mid(at, size);
    const int end = text.indexOf('\0');
    return end < 0 ? text : text.left(end);
}

// The dialog's texts in the caller's language.
struct Texts
{
    const char* title;
    const char* address;
    const char* name;
    const char* search;
    const char* help;
    const char* ok;
    const char* cancel;
};

// Text decodes these as UTF-8, so the compiler has to store the escapes below as UTF-8.
const Texts& TextsOf(int32_t language)
{
    static const Texts english = {"Projector Search", "IP Address", "Projector Name", "Search",
                                  "Help", "OK", "Cancel"};
    static const Texts japanese = {"\u30d7\u30ed\u30b8\u30a7\u30af\u30bf\u30fc\u691c\u7d22",
                                   "IP\u30a2\u30c9\u30ec\u30b9",
                                   "\u30d7\u30ed\u30b8\u30a7\u30af\u30bf\u30fc\u540d",
                                   "\u691c\u7d22",
                                   "\u30d8\u30eb\u30d7",
                                   "OK",
                                   "\u30ad\u30e3\u30f3\u30bb\u30eb"};
    static const Texts chinese = {"\u641c\u7d22\u6295\u5f71\u673a", "IP\u5730\u5740",
                                  "\u6295\u5f71\u673a\u540d\u79f0", "\u641c\u7d22",
                                  "\u5e2e\u52a9", "\u786e\u5b9a", "\u53d6\u6d88"};
    // 0 Japanese, 7 Chinese, anything else the default, English.
    switch (language) {
    case 0: return japanese;
    case 7: return chinese;
    default: return english;
    }
}

QString Text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// The window the host stands in for: the host is the caller's invisible
// owner of the dialog, so the dialog belongs in front of the host's own
// window (the caller's dialog), or of the host itself without one.
QWidget* CallerWindow(QWidget* host)
{
    if (!host)
        return nullptr;
    QWidget* window = host->window();
    if (QWidget* owner = window->parentWidget())
        return owner->window();
    return window;
}

// The search-and-select dialog.
class SelectDialog : public QDialog
{
public:
    SelectDialog(QWidget* host, int32_t language)
        : QDialog(host)
    {
        const Texts& texts = TextsOf(language);
        setObjectName(QStringLiteral("Ormafind3Dialog"));
        setWindowTitle(Text(texts.title));
        setWindowFlag(Qt::WindowContextHelpButtonHint, false);
        // Modal over the caller: in front of it and the only window that
        // takes input while it shows.
        setWindowModality(Qt::ApplicationModal);
        auto* layout = new QVBoxLayout(this);
        list = new QTreeWidget(this);
        list->setObjectName(QStringLiteral("projectorList"));
        list->setHeaderLabels({Text(texts.address), Text(texts.name)});
        list->setRootIsDecorated(false);
        list->header()->setSectionResizeMode(QHeaderView::Stretch);
        list->setMinimumSize(420, 220);
        layout->addWidget(list);
        auto* buttons = new QHBoxLayout;
        search = new QPushButton(Text(texts.search), this);
        search->setObjectName(QStringLiteral("searchButton"));
        help = new QPushButton(Text(texts.help), this);
        help->setObjectName(QStringLiteral("helpButton"));
        ok = new QPushButton(Text(texts.ok), this);
        ok->setObjectName(QStringLiteral("okButton"));
        ok->setDefault(true);
        cancel = new QPushButton(Text(texts.cancel), this);
        cancel->setObjectName(QStringLiteral("cancelButton"));
        buttons->addWidget(search);
        buttons->addWidget(help);
        buttons->addStretch();
        buttons->addWidget(ok);
        buttons->addWidget(cancel);
        layout->addLayout(buttons);
        connect(search, &QPushButton::clicked, this, [this]() { StartSearch(); });
        connect(ok, &QPushButton::clicked, this, [this]() { Choose(); });
        connect(cancel, &QPushButton::clicked, this, [this]() { reject(); });
        connect(help, &QPushButton::clicked, this, [this]() {
            // Disabled before the report, so that a callback calling ConnectSelectRestart at once
            // leaves the dialog enabled; in the other order it would be locked after its restart.
            setEnabled(false);
            Report(2003, nullptr);
        });
        connect(list, &QTreeWidget::itemDoubleClicked, this, [this]() { Choose(); });
        connect(&socket, &QUdpSocket::readyRead, this, [this]() { ReadReplies(); });
        // Each search starts the timer anew. Its end frees the Search button and reports 2005, but
        // the socket goes on listening, so a late answer to the latest search is still listed.
        waitTimer.setSingleShot(true);
        connect(&waitTimer, &QTimer::timeout, this, [this]() {
            search->setEnabled(true);
            Report(2005, nullptr);
        });
    }

    void StartSearch()
    {
        list->clear();
        search->setEnabled(false);
        // The new number makes ReadReplies drop late answers to an earlier search. Just the low 16
        // bits travel, low byte first: 0x0102 goes out as 02 01.
        ++sequence;
        // Port 0 lets the system pick a free port, which later searches keep; a failed bind is
        // tried again at the next search.
        if (socket.state() != QAbstractSocket::BoundState)
            socket.bind(QHostAddress(QHostAddress::AnyIPv4), 0);
        QByteArray request(kRequestSize, '\0');
        std::memcpy(request.data(), "ZRQK", 4);
        request[8] = char(sequence & 0xff);
        request[9] = char((sequence >> 8) & 0xff);
        PutU32(request, 16, 2);
        own.clear();
        for (const QNetworkInterface& nic : QNetworkInterface::allInterfaces()) {
            if (!(nic.flags() & QNetworkInterface::IsUp))
                continue;
            for (const QNetworkAddressEntry& entry : nic.addressEntries()) {
                if (entry.ip().protocol() != QAbstractSocket::IPv4Protocol)
                    continue;
                // Noted before the broadcast check, so that an address without a broadcast still
                // counts as our own in ReadReplies.
                own << entry.ip();
                if (!entry.broadcast().isNull())
                    socket.writeDatagram(request, entry.broadcast(), quint16(g_Port));
            }
        }
        // On the first search this runs the callback inside ConnectSelectStart, so the caller
        // hears 2004 before that call returns.
        Report(2004, nullptr);
        waitTimer.start(g_WaitMs);
    }

    void ReadReplies()
    {
        // Drains the socket, because QUdpSocket does not signal readyRead again while an earlier
        // datagram is left unread. Refused datagrams are read as well and so do not hold up those
        // behind them.
        while (socket.hasPendingDatagrams()) {
            QByteArray bytes(int(socket.pendingDatagramSize()), '\0');
            QHostAddress from;
            socket.readDatagram(bytes.data(), bytes.size(), &from);
            bool ipv4 = false;
            const QHostAddress sender(from.toIPv4Address(&ipv4));
            // A reply of our search: the magic, our sequence number, the
            // search command; our own broadcast coming back is no projector.
            if (!ipv4 || bytes.size() < kReplySize || !bytes.startsWith("ZRQK") ||
                quint32(quint8(bytes.at(8)) | (quint8(bytes.at(9)) << 8)) != (sequence & 0xffff) ||
                GetU32(bytes, 16) != 2 || own.contains(sender))
                continue;
            const QString address = sender.toString();
            // The address in column 0 is the key: a projector that answers twice keeps its first
            // entry and name.
            if (!list->findItems(address, Qt::MatchExactly, 0).isEmpty())
                continue;
            // The first projector listed becomes the current item, so OK has a choice without a
            // click.
            auto* item = new QTreeWidgetItem(list);
            item->setText(0, address);
            item->setText(1, QString::fromLatin1(TextAt(bytes, 96, 32)));
            if (!list->currentItem())
                list->setCurrentItem(item);
        }
    }

    // Every way the dialog is closed without a choice comes here: Cancel,
    // Escape and the window manager's close (QDialog turns both into
    // reject). The caller ends its modal host only on an end it is told
    // of, so each is reported before the dialog goes.
    void reject() override { End(2001); }

    // Reports the end, then goes (unless the report's handling already
    // took the dialog away).
    void End(int event)
    {
        // The callback may delete the dialog, for instance together with its parent, and the
        // QPointer is null then. QDialog::reject is named in full because plain reject would come
        // back here.
        QPointer<SelectDialog> self(this);
        Report(event, nullptr);
        if (self)
            QDialog::reject();
    }

    void Choose()
    {
        QTreeWidgetItem* chosen = list->currentItem();
        // OK with nothing to choose ends the dialog as well, without a
        // projector.
        if (!chosen) {
            End(2002);
            return;
        }
        // The chosen projector first (and the only selectable one), then
        // the others found.
        result = QByteArray(kHeaderSize + kEntryCount * kEntrySize, '\0');
        int n = 0;
        // Fills the next free entry and does nothing once 2000 are used. As the chosen projector
        // goes first, it is never the one left out.
        const auto add = [&](QTreeWidgetItem* item, bool selectable) {
            if (n >= kEntryCount)
                return;
            const int at = kHeaderSize + n * kEntrySize;
            // Cut to one byte less than the fields of 32 and 64 bytes, so that the zero fill of
            // the block leaves an end mark after each text.
            const QByteArray name = item->text(1).toLatin1().left(31);
            const QByteArray address = item->text(0).toLatin1().left(63);
            std::memcpy(result.data() + at, name.constData(), size_t(name.size()));
            std::memcpy(result.data() + at + 32, address.constData(), size_t(address.size()));
            PutU32(result, at + 104, selectable ? 1 : 0);
            ++n;
        };
        add(chosen, true);
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            if (list->topLevelItem(i) != chosen)
                add(list->topLevelItem(i), false);
        // Written last, when the count is known: the chosen projector and two others give 3.
        PutU32(result, 152, quint32(n));
        // The pointer leads into the dialog's own member, so it is good until the next choice
        // replaces the block or the dialog is deleted.
        Report(2000, result.constData());
    }

    void Report(int event, const void* data)
    {
        // The callback is null before ConnectSelectStart and after ConnectSelectDestroy; events
        // are dropped then.
        if (callback)
            callback(event, 0, data, 0, 0);
    }

    QTreeWidget* list = nullptr;
    QPushButton* search = nullptr;
    QPushButton* help = nullptr;
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
    QUdpSocket socket;
    QTimer waitTimer;
    QList<QHostAddress> own;
    quint32 sequence = 0;
    QByteArray result;
    QByteArray lastProjector;
    ConnectSelectCallbackFunction callback = nullptr;
};

// Holds weak pointers, since a Qt parent may delete a dialog whose handle is still in use. Such an
// entry turns null, and Find treats it like an unknown handle.
std::map<intptr_t, QPointer<SelectDialog>>& Dialogs()
{
    static std::map<intptr_t, QPointer<SelectDialog>> dialogs;
    return dialogs;
}

SelectDialog* Find(intptr_t handle)
{
    auto it = Dialogs().find(handle);
    return it == Dialogs().end() ? nullptr : it->second.data();
}

} // namespace

ORMAFIND3_EXPORT intptr_t ConnectSelectCreate(int32_t, intptr_t hostWindow, int32_t language,
                                              intptr_t)
{
    // Handles count up and are not given out again, so 0 stays free for failure and an old handle
    // does not reach a newer dialog.
    static intptr_t next = 0x100;
    auto* dialog = new SelectDialog(reinterpret_cast<QWidget*>(hostWindow), language);
    const intptr_t handle = next++;
    Dialogs()[handle] = dialog;
    return handle;
}

ORMAFIND3_EXPORT int32_t ConnectSelectSetApplication(intptr_t handle, int32_t)
{
    return Find(handle) ? 1 : 0;
}

ORMAFIND3_EXPORT int32_t ConnectSelectSetLastPJ(intptr_t handle, const void* record)
{
    SelectDialog* dialog = Find(handle);
    if (!dialog || !record)
        return 0;
    // Copies 64 bytes from behind the first four, so the record needs 68 readable bytes even when
    // the address is short.
    dialog->lastProjector = TextAt(QByteArray(static_cast<const char*>(record) + 4, 64), 0, 64);
    return 1;
}

ORMAFIND3_EXPORT int32_t ConnectSelectStart(intptr_t handle, ConnectSelectCallbackFunction callback)
{
    SelectDialog* dialog = Find(handle);
    if (!dialog || !callback)
        return 0;
    dialog->callback = callback;
    // Shown once the caller's own modal host is up (it is shown after this
    // call returns), so that the dialog comes above it and is not blocked
    // by it; the window manager keeps it in front of the caller's window.
    QPointer<SelectDialog> shown(dialog);
    QTimer::singleShot(0, dialog, [shown]() {
        if (!shown)
            return;
        // winId makes Qt create the native window now; before that windowHandle is null and could
        // not take a transient parent ahead of the show.
        shown->winId();
        QWidget* caller = CallerWindow(shown->parentWidget());
        if (caller && caller->windowHandle() && caller->windowHandle() != shown->windowHandle())
            shown->windowHandle()->setTransientParent(caller->windowHandle());
        shown->show();
        shown->raise();
        shown->activateWindow();
    });
    dialog->StartSearch();
    return 1;
}

ORMAFIND3_EXPORT int32_t ConnectSelectRestart(intptr_t handle, int32_t)
{
    SelectDialog* dialog = Find(handle);
    if (!dialog)
        return 0;
    // Undoes the disabling done for help; the list stays and no new search starts.
    dialog->setEnabled(true);
    return 1;
}

ORMAFIND3_EXPORT int32_t ConnectSelectDestroy(intptr_t handle)
{
    auto it = Dialogs().find(handle);
    if (it == Dialogs().end())
        return 0;
    if (it->second) {
        // Cut off first, because deleteLater leaves the object alive until the event loop deletes
        // it, and its timer could still report. The late deletion also lets the callback make this
        // call while a method of the dialog is running.
        it->second->callback = nullptr;
        it->second->hide();
        it->second->deleteLater();
    }
    // Erased even if the dialog was already gone, so the first call for a handle returns 1 and a
    // second one 0.
    Dialogs().erase(it);
    return 1;
}

ORMAFIND3_EXPORT void Ormafind3SetSearch(int32_t port, int32_t waitMs)
{
    // Values out of range fall back to the defaults: port 70000 gives 5320, a wait of 0 gives
    // 1000.
    g_Port = port > 0 && port <= 65535 ? port : 5320;
    g_WaitMs = waitMs > 0 ? waitMs : 1000;
}
