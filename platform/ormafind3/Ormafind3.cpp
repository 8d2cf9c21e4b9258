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

#include <cstring>
#include <map>
#include <memory>

#define ORMAFIND3_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

constexpr int kHeaderSize = 156;
constexpr int kEntrySize = 128;
constexpr int kEntryCount = 2000;
constexpr int kRequestSize = 128;
constexpr int kReplySize = 256;

int g_Port = 5320;
int g_WaitMs = 1000;

void PutU32(QByteArray& bytes, int at, quint32 value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = char((value >> (8 * i)) & 0xff);
}

quint32 GetU32(const QByteArray& bytes, int at)
{
    quint32 value = 0;
    for (int i = 0; i < 4; ++i)
        value |= quint32(quint8(bytes.at(at + i))) << (8 * i);
    return value;
}

QByteArray TextAt(const QByteArray& bytes, int at, int size)
{
    QByteArray text = bytes.mid(at, size);
    const int end = text.indexOf('\0');
    return end < 0 ? text : text.left(end);
}

// The search-and-select dialog.
class SelectDialog : public QDialog
{
public:
    SelectDialog(QWidget* host)
        : QDialog(host)
    {
        setObjectName(QStringLiteral("Ormafind3Dialog"));
        setWindowTitle(QStringLiteral("Projector Search"));
        setWindowFlag(Qt::WindowContextHelpButtonHint, false);
        auto* layout = new QVBoxLayout(this);
        list = new QTreeWidget(this);
        list->setObjectName(QStringLiteral("projectorList"));
        list->setHeaderLabels({QStringLiteral("IP Address"), QStringLiteral("Projector Name")});
        list->setRootIsDecorated(false);
        list->header()->setSectionResizeMode(QHeaderView::Stretch);
        list->setMinimumSize(420, 220);
        layout->addWidget(list);
        auto* buttons = new QHBoxLayout;
        search = new QPushButton(QStringLiteral("Search"), this);
        search->setObjectName(QStringLiteral("searchButton"));
        help = new QPushButton(QStringLiteral("Help"), this);
        help->setObjectName(QStringLiteral("helpButton"));
        ok = new QPushButton(QStringLiteral("OK"), this);
        ok->setObjectName(QStringLiteral("okButton"));
        ok->setDefault(true);
        cancel = new QPushButton(QStringLiteral("Cancel"), this);
        cancel->setObjectName(QStringLiteral("cancelButton"));
        buttons->addWidget(search);
        buttons->addWidget(help);
        buttons->addStretch();
        buttons->addWidget(ok);
        buttons->addWidget(cancel);
        layout->addLayout(buttons);
        connect(search, &QPushButton::clicked, this, [this]() { StartSearch(); });
        connect(ok, &QPushButton::clicked, this, [this]() { Choose(); });
        connect(cancel, &QPushButton::clicked, this, [this]() { Report(2001, nullptr); });
        connect(help, &QPushButton::clicked, this, [this]() {
            setEnabled(false);
            Report(2003, nullptr);
        });
        connect(list, &QTreeWidget::itemDoubleClicked, this, [this]() { Choose(); });
        connect(&socket, &QUdpSocket::readyRead, this, [this]() { ReadReplies(); });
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
        ++sequence;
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
                own << entry.ip();
                if (!entry.broadcast().isNull())
                    socket.writeDatagram(request, entry.broadcast(), quint16(g_Port));
            }
        }
        Report(2004, nullptr);
        waitTimer.start(g_WaitMs);
    }

    void ReadReplies()
    {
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
            if (!list->findItems(address, Qt::MatchExactly, 0).isEmpty())
                continue;
            auto* item = new QTreeWidgetItem(list);
            item->setText(0, address);
            item->setText(1, QString::fromLatin1(TextAt(bytes, 96, 32)));
            if (!list->currentItem())
                list->setCurrentItem(item);
        }
    }

    void Choose()
    {
        QTreeWidgetItem* chosen = list->currentItem();
        if (!chosen)
            return;
        // The chosen projector first (and the only selectable one), then
        // the others found.
        result = QByteArray(kHeaderSize + kEntryCount * kEntrySize, '\0');
        int n = 0;
        const auto add = [&](QTreeWidgetItem* item, bool selectable) {
            if (n >= kEntryCount)
                return;
            const int at = kHeaderSize + n * kEntrySize;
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
        PutU32(result, 152, quint32(n));
        Report(2000, result.constData());
    }

    void Report(int event, const void* data)
    {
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

ORMAFIND3_EXPORT intptr_t ConnectSelectCreate(int32_t, intptr_t hostWindow, int32_t, intptr_t)
{
    static intptr_t next = 0x100;
    auto* dialog = new SelectDialog(reinterpret_cast<QWidget*>(hostWindow));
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
    dialog->lastProjector = TextAt(QByteArray(static_cast<const char*>(record) + 4, 64), 0, 64);
    return 1;
}

ORMAFIND3_EXPORT int32_t ConnectSelectStart(intptr_t handle, ConnectSelectCallbackFunction callback)
{
    SelectDialog* dialog = Find(handle);
    if (!dialog || !callback)
        return 0;
    dialog->callback = callback;
    dialog->show();
    dialog->StartSearch();
    return 1;
}

ORMAFIND3_EXPORT int32_t ConnectSelectRestart(intptr_t handle, int32_t)
{
    SelectDialog* dialog = Find(handle);
    if (!dialog)
        return 0;
    dialog->setEnabled(true);
    return 1;
}

ORMAFIND3_EXPORT int32_t ConnectSelectDestroy(intptr_t handle)
{
    auto it = Dialogs().find(handle);
    if (it == Dialogs().end())
        return 0;
    if (it->second) {
        it->second->callback = nullptr;
        it->second->hide();
        it->second->deleteLater();
    }
    Dialogs().erase(it);
    return 1;
}

ORMAFIND3_EXPORT void Ormafind3SetSearch(int32_t port, int32_t waitMs)
{
    g_Port = port > 0 && port <= 65535 ? port : 5320;
    g_WaitMs = waitMs > 0 ? waitMs : 1000;
}
