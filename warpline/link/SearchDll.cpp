/*
 * Runs the projector search of an external module and turns its answer into connection settings.
 * Making a frmPjSearchCallDlg loads the module, registers a callback and starts the search. A
 * callback's data is stored in the dialog, and ConnectSelectEvent handles it on a timer tick. A
 * result block goes through EntriesOf and TakeSelectedProjector into Qmsglobal::Settings; the
 * other handled events close the dialog or restart the search. g_Host names the one dialog that
 * receives events, which is the latest one made.
 */
#include "warpline/link/SearchDll.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QPointer>
#include <QStringList>
#include <QUrl>

#include <algorithm>
#include <cstring>

#include "platform/ModuleLoader.h"
#include "warpline/link/EnumMonitors.h"
#include "warpline/link/Qmscom.h"
#include "warpline/link/QmsmsgShell.h"
#include "warpline/link/ShellState.h"
#include "warpline/model/Qmsglobal.h"
#include "warpline/model/Qmsmsg.h"
#include "warpline/model/Qmssub.h"

namespace SearchDll {

QString TypedPort;

namespace {

QString g_LibraryPath;

quint32 U32(const QByteArray& bytes, int at)
{
    // A read outside the bytes gives 0, so a short block looks like a zero count or a zero flag.
    // The low byte comes first: 02 01 00 00 is 258.
    if (at < 0 || at + 4 > bytes.size())
        return 0;
    quint32 value = 0;
    for (int i = 0; i < 4; ++i)
        value |= quint32(quint8(bytes.at(at + i))) << (8 * i);
    return value;
}

// Four numeric parts, or false.
bool AddressParts(const QString& text, qint64 (&parts)[4])
{
    if (text.isEmpty())
        return false;
    const QStringList split = text.split(QLatin1Char('.'));
    // Cut at the first three "."; a further "." lies in the fourth part.
    if (split.size() != 4)
        return false;
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        parts[i] = split.at(i).toLongLong(&ok);
        // An empty part fails here: 1..2.3 splits into four parts, but the second is no number.
        if (!ok)
            return false;
    }
    return true;
}

} // namespace

void SetLibraryPath(const QString& path)
{
    g_LibraryPath = path;
}

QString LibraryPath()
{
    return g_LibraryPath.isEmpty() ? platform::ModulePath(QStringLiteral("libormafind3.so"))
                                   : g_LibraryPath;
}

qint32 EntryCountOf(const QByteArray& block)
{
    // The count comes from the module: never more entries than the block.
    const qint64 n = qint32(U32(block, 152));
    // A count with its top bit set turns negative through the qint32 cast above and ends as 0.
    return qint32(std::clamp<qint64>(n, 0, EntryCount));
}

// Cuts off the header, so that entry n starts at n * EntrySize, the base EntryAddress and
// EntryFlag reckon from.
QByteArray EntriesOf(const QByteArray& block)
{
    QByteArray entries = block.mid(HeaderSize, EntrySize * EntryCount);
    entries.resize(EntrySize * (EntryCount + 1));
    return entries;
}

QString EntryAddress(const QByteArray& entries, qint32 entry)
{
    const int at = entry * EntrySize + 32;
    if (entry < 0 || at + 64 > entries.size())
        return QString();
    QByteArray text = entries.mid(at, 64);
    // A text that fills all 64 bytes has no zero byte and is taken whole.
    const int end = text.indexOf('\0');
    return QString::fromLatin1(end < 0 ? text : text.left(end));
}

quint32 EntryFlag(const QByteArray& entries, qint32 entry)
{
    // An entry past the end needs no test of its own, since U32 gives 0 for it too.
    return entry < 0 ? 0 : U32(entries, entry * EntrySize + 104);
}

// Tells whether a comes before b, part by part as numbers, so 9 stands before 10, which a text
// comparison would turn round. If either text is not four numbers the answer is false in both
// directions, and SortSearchList leaves such a pair as it is.
bool CompareAddresses(const QString& a, const QString& b)
{
    qint64 pa[4], pb[4];
    if (!AddressParts(a, pa) || !AddressParts(b, pb))
        return false;
    for (int i = 0; i < 4; ++i) {
        if (pa[i] != pb[i])
            return pa[i] < pb[i];
    }
    return false;
}

// Returns entry numbers in sorted order; the entries themselves do not move. Direction -1 sorts
// upwards, any other value downwards. With count 3 and addresses that differ only in their last
// parts 30, 5 and 12, direction -1 gives 1, 2, 0 at the front.
std::vector<qint32> SortSearchList(qint32 direction, const QByteArray& entries, qint32 count)
{
    std::vector<qint32> index(size_t(EntryCount + 1), 0);
    for (qint32 i = 0; i < EntryCount; ++i)
        index[size_t(i)] = i;
    count = std::clamp(count, 0, EntryCount);
    bool swapped = true;
    while (swapped) {
        swapped = false;
        for (qint32 i = 0; i + 1 < count; ++i) {
            const QString first = EntryAddress(entries, index[size_t(i)]);
            const QString second = EntryAddress(entries, index[size_t(i) + 1]);
            // Both forms ask for strictly before, so equal addresses do not swap; otherwise they
            // would change places on each pass and the loop would not end.
            const bool swap =
                direction == -1 ? CompareAddresses(second, first) : CompareAddresses(first, second);
            if (swap) {
                std::swap(index[size_t(i)], index[size_t(i) + 1]);
                swapped = true;
            }
        }
    }
    return index;
}

QString FormatSearchList(const QByteArray& entries, qint32 count, qint32 debug, qint32 wanted)
{
    Q_UNUSED(debug);
    // The wanted entry is used only if it lies within count and its flag is set; otherwise entry 0
    // is taken.
    if (wanted >= 0 && wanted < count && EntryFlag(entries, wanted) != 0)
        return EntryAddress(entries, wanted);
    return EntryAddress(entries, 0);
}

void TakeSelectedProjector(const QByteArray& entries, qint32 count)
{
    count = std::clamp(count, 0, EntryCount);
    const std::vector<qint32> index = SortSearchList(-1, entries, count);
    // The entry that sorted to the front, normally the lowest address. With count 0 this is 0,
    // because the index starts out as 0, 1, 2 and so on.
    const qint32 first = index.front();
    ToolSettings& s = Qmsglobal::Settings;
    if (EntryFlag(entries, 0) == 0) {
        s.IPAddress.clear();
    } else {
        // The text becomes the address and a file name: only a dotted
        // address is taken.
        const QString address = FormatSearchList(entries, count, 0, first);
        // A text in another form leaves the stored address as it was.
        if (Qmssub::IsIPAddressFormat(address))
            s.IPAddress = address;
    }
    if (!TypedPort.isEmpty())
        s.LANPort = TypedPort;
}

} // namespace SearchDll

// ---- frmPjSearchCallDlg ------------------------------------------------

namespace {

using CreateFunction = intptr_t (*)(int32_t, intptr_t, int32_t, intptr_t);
using SetApplicationFunction = int32_t (*)(intptr_t, int32_t);
using SetLastFunction = int32_t (*)(intptr_t, const void*);
using Callback = void (*)(int32_t, int32_t, const void*, int32_t, int32_t);
using StartFunction = int32_t (*)(intptr_t, Callback);
using RestartFunction = int32_t (*)(intptr_t, int32_t);
using DestroyFunction = int32_t (*)(intptr_t);

// A QPointer turns null when the dialog is deleted, so a callback arriving later finds no host and
// is dropped.
QPointer<frmPjSearchCallDlg> g_Host;

void CallbackEntry(int32_t event, int32_t flag, const void* data, int32_t a, int32_t b)
{
    frmPjSearchCallDlg::ConnectSelectCallback(event, flag, data, a, b);
}

} // namespace

// The pointers lead into library and are valid only while it stays loaded, so they share its
// lifetime here.
struct frmPjSearchCallDlg::Functions
{
    platform::ModuleLoader library;
    CreateFunction create = nullptr;
    SetApplicationFunction setApplication = nullptr;
    SetLastFunction setLast = nullptr;
    StartFunction start = nullptr;
    RestartFunction restart = nullptr;
    DestroyFunction destroy = nullptr;
};

frmPjSearchCallDlg::frmPjSearchCallDlg(QWidget* parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::Tool)
{
    setObjectName(QStringLiteral("frmPjSearchCallDlg"));
    // Invisible while the module's dialog shows: never mapped, so it
    // paints nothing over the settings dialog (a translucent window shows
    // black without a compositing manager), yet modal.
    setAttribute(Qt::WA_DontShowOnScreen);
    resize(57, 11);
    // The tick puts the handling outside the callback: ConnectSelectEvent may destroy the handle,
    // which would otherwise happen in the middle of the module's own call.
    tmrCallBackProc.setInterval(1);
    tmrCallBackProc.setSingleShot(true);
    connect(&tmrCallBackProc, &QTimer::timeout, this,
            [this]() { ConnectSelectEvent(m_Event, m_Flag, m_Block); });
    tmrErrorClose.setSingleShot(true);
    connect(&tmrErrorClose, &QTimer::timeout, this, [this]() { reject(); });
    // Has to come before Load, which starts the search: an event without a host is lost.
    g_Host = this;
    if (!Load()) {
        Qmsmsg::ShowTextBox(237, Qmsmsg::Icon::Warning);
        // A reject in the constructor would have no effect on the exec that follows, so the timer
        // closes the dialog from inside that loop.
        tmrErrorClose.start(1);
    }
}

frmPjSearchCallDlg::~frmPjSearchCallDlg()
{
    // The handle is given back first, since Destroy needs the function pointers that the next line
    // deletes.
    Destroy();
    delete m_Functions;
}

bool frmPjSearchCallDlg::Resolve()
{
    m_Functions = new Functions;
    m_Functions->library.SetPath(SearchDll::LibraryPath());
    if (!m_Functions->library.Load())
        return false;
    platform::ModuleLoader& l = m_Functions->library;
    m_Functions->create = l.Resolve<CreateFunction>("ConnectSelectCreate");
    m_Functions->setApplication = l.Resolve<SetApplicationFunction>("ConnectSelectSetApplication");
    m_Functions->setLast = l.Resolve<SetLastFunction>("ConnectSelectSetLastPJ");
    m_Functions->start = l.Resolve<StartFunction>("ConnectSelectStart");
    m_Functions->restart = l.Resolve<RestartFunction>("ConnectSelectRestart");
    m_Functions->destroy = l.Resolve<DestroyFunction>("ConnectSelectDestroy");
    // One missing entry point fails the load, so the code after Load calls these pointers without
    // testing each.
    return m_Functions->create && m_Functions->setApplication && m_Functions->setLast &&
           m_Functions->start && m_Functions->restart && m_Functions->destroy;
}

bool frmPjSearchCallDlg::Load()
{
    if (!Resolve())
        return false;
    // The module reads the interfaces itself: no adapter list is passed.
    m_Handle =
        quintptr(m_Functions->create(0x1400814, intptr_t(this), Qmsglobal::SearchLanguage, 0));
    if (!m_Handle)
        return false;
    m_Functions->setApplication(intptr_t(m_Handle), 512);
    QByteArray record(128005, '\0');
    const quint32 flag = Qmsglobal::Settings.DemoMode == 0 ? 1 : 0;
    std::memcpy(record.data(), &flag, 4);
    // 63 characters from byte 4 on reach byte 66 at most, so byte 67 of the zeroed record stays
    // zero and ends the text.
    const QByteArray address = Qmsglobal::Settings.IPAddress.toLatin1().left(63);
    std::memcpy(record.data() + 4, address.constData(), size_t(address.size()));
    m_Functions->setLast(intptr_t(m_Handle), record.constData());
    // On this failure m_Handle stays set, and the destructor gives it back through Destroy.
    if (m_Functions->start(intptr_t(m_Handle), &CallbackEntry) == 0)
        return false;
    EnumMonitors::CenterOnWindowMonitor(this, parentWidget() ? parentWidget()->window() : nullptr);
    return true;
}

void frmPjSearchCallDlg::Destroy()
{
    if (m_Handle && m_Functions && m_Functions->destroy)
        m_Functions->destroy(intptr_t(m_Handle));
    // Makes a second call do nothing: after a choice or a cancel the destructor comes here again.
    m_Handle = 0;
}

void frmPjSearchCallDlg::ConnectSelectCallback(qint32 event, qint32 flag, const void* data, qint32,
                                               qint32)
{
    frmPjSearchCallDlg* host = g_Host.data();
    if (!host)
        return;
    // The result block is the module's until the callback returns: a copy
    // is kept for the handling one tick later.
    host->m_Event = event;
    host->m_Flag = flag;
    // Events other than 2000 empty m_Block, so an earlier result does not stay behind. For 2000
    // the module has to supply at least ResultSize bytes.
    host->m_Block = event == 2000 && data
                        ? QByteArray(static_cast<const char*>(data), SearchDll::ResultSize)
                        : QByteArray();
    for (int i = 0; i < 11 && host && host->tmrCallBackProc.isActive(); ++i)
        QCoreApplication::processEvents();
    if (host && !host->tmrCallBackProc.isActive())
        host->tmrCallBackProc.start();
}

void frmPjSearchCallDlg::ConnectSelectEvent(qint32 event, qint32 flag, const QByteArray& block)
{
    // A nonzero flag or a number outside 2000 to 2009 is ignored, and the search goes on.
    if (flag != 0 || event < 2000 || event > 2009)
        return;
    if (event == 2000) {
        const QByteArray entries = SearchDll::EntriesOf(block);
        SearchDll::TakeSelectedProjector(entries, SearchDll::EntryCountOf(block));
        Qmsglobal::Settings.ConnectDevice = 1;
        // Qmsset does not call StoreValues after a search, so the time-out for the LAN is set here
        // along with the device.
        Qmscom::AnswerTimeOut = Qmsglobal::Settings.LANTimeOut;
        Destroy();
        m_Chosen = true;
        accept();
    } else if (event == 2001 || event == 2002) {
        Destroy();
        // m_Chosen stays false, so the settings dialog remains open with what was typed.
        reject();
    } else if (event == 2003) {
        if (m_Handle)
            m_Functions->restart(intptr_t(m_Handle), 0);
        QDesktopServices::openUrl(QUrl::fromLocalFile(Qmsglobal::HelpFile));
    } else if (m_Handle) {
        // Events 2004 to 2009 end up here; after Destroy the handle is 0, and a late one does
        // nothing.
        m_Functions->restart(intptr_t(m_Handle), 1);
    }
}
