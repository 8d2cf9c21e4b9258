#pragma once

#include <QByteArray>
#include <QDialog>
#include <QString>
#include <QTimer>

#include <vector>

// The tool's side of the projector search: the search-and-select dialog of
// the Ormafind3 module (libormafind3.so beside the program) driven through
// its six functions, the result list it delivers, and what a chosen
// projector changes in the settings.
namespace SearchDll {

constexpr int HeaderSize = 156;
constexpr int EntrySize = 128;
constexpr int EntryCount = 2000;
// The bytes of a result block the tool reads.
constexpr int ResultSize = HeaderSize + EntrySize * EntryCount;

// The module (tests point it elsewhere).
void SetLibraryPath(const QString& path);
QString LibraryPath();

// The LAN port typed in the settings dialog when the search was started.
extern QString TypedPort;

// The number of entries of a result block, limited to the 2000 entries the
// block holds.
qint32 EntryCountOf(const QByteArray& block);
// The entries of a result block (2000 x 128 bytes from byte 156).
QByteArray EntriesOf(const QByteArray& block);
QString EntryAddress(const QByteArray& entries, qint32 entry);
quint32 EntryFlag(const QByteArray& entries, qint32 entry);

// True when a is a smaller address than b (four numeric parts compared
// from the first); false for equal addresses or a text that is no address.
bool CompareAddresses(const QString& a, const QString& b);
// The sort index of the entries by address, ascending for direction -1,
// descending for 0 (2001 entries, 0..1999 at start).
std::vector<qint32> SortSearchList(qint32 direction, const QByteArray& entries, qint32 count);
// The address text of entry wanted when it is below count and selectable,
// else the one of entry 0.
QString FormatSearchList(const QByteArray& entries, qint32 count, qint32 debug, qint32 wanted);
// IPAddress (and LANPort, when a port was typed) from the list: empty when
// entry 0 is not selectable; a text that is no dotted address is not taken.
void TakeSelectedProjector(const QByteArray& entries, qint32 count);

} // namespace SearchDll

// The invisible host of the search dialog: creates and starts the module's
// dialog at load and handles its events one timer tick after the callback.
class frmPjSearchCallDlg : public QDialog
{
    Q_OBJECT
public:
    explicit frmPjSearchCallDlg(QWidget* parent = nullptr);
    ~frmPjSearchCallDlg() override;

    // True after a projector was chosen (the settings dialog ends with 1).
    bool Chosen() const { return m_Chosen; }
    // Handles one event (2000 to 2009 with flag 0; others are ignored).
    void ConnectSelectEvent(qint32 event, qint32 flag, const QByteArray& block);
    // The module's callback.
    static void ConnectSelectCallback(qint32 event, qint32 flag, const void* data, qint32, qint32);

    QTimer tmrCallBackProc;
    QTimer tmrErrorClose;

private:
    bool Load();
    bool Resolve();
    void Destroy();

    quintptr m_Handle = 0;
    bool m_Chosen = false;
    qint32 m_Event = 0;
    qint32 m_Flag = 0;
    QByteArray m_Block;
    struct Functions;
    Functions* m_Functions = nullptr;
};
