#pragma once

#include <QDialog>
#include <QHostAddress>
#include <QIntValidator>
#include <QList>
#include <QString>

#include "platform/Clock.h"
#include "search/NicTable.h"
#include "search/SearchSettings.h"

class CDesignStyle;
class CLineEditForIPAddress;
class PJSearchUdp;
class QCheckBoxEx;
class QCloseEvent;
class QFocusEvent;
class QKeyEvent;
class QLineEditEx;
class QResizeEvent;
class QShowEvent;
class QTableWidgetItem;

namespace Ui {
class PJSearchDlg;
}

// One projector chosen in the search dialog.
struct SelectIpInfo
{
    QHostAddress address;
    // The port text; the default projector port for every entry the dialog
    // produces.
    QString port;
};
using SelectIpList = QList<SelectIpInfo>;

// The search dialog ("Add Projector"): an Auto page with the projectors a
// UDP search finds on one interface, and a Manual page of six rows in which
// addresses are typed. The user checks up to the free count of projectors;
// OK asks for confirmation and hands back the checked ones, Cancel asks
// before it discards them. Created and run by PJSearch::Exec.
class PJSearchDlg : public QDialog
{
    Q_OBJECT

public:
    // settings: ports and intervals of the search; nics: the interfaces to
    // offer (null: the system's).
    PJSearchDlg(int appFlag, const QHostAddress& connectedAddress, int inputMode,
                const QHostAddress inputRange[2], QWidget* parent, int freeCount,
                const CSearchDialogSettings& settings = CSearchDialogSettings(),
                const QList<CNicSource>* nics = nullptr);
    ~PJSearchDlg() override;

    void SetLanguage(int language);
    SelectIpList GetSelectIpList() const { return m_SelectIpList; }
    void GetAddressInput(int* mode, QHostAddress range[2]) const;
    // The search in use (null before the first search); for tests.
    PJSearchUdp* SearchUdp() const { return m_pSearchUdp; }
    // The help request; the form has no help button.
    void on_pushButtonHelp_clicked();

    // Set by the caller before exec(); not owned.
    CDesignStyle* m_pStyle = nullptr;

signals:
    void ShowHelpSignal(QWidget* widget);
    void HTMLViewerParentChangeSignal(QWidget* widget);

public slots:
    void on_pushButtonUpdate_clicked();

protected slots:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void SearchTimerTimuout();
    void comboBoxNicCurrentIndexChanged();
    void OnLineEditManualPort1FocusOut(QFocusEvent* event);
    void OnLineEditManualPort2FocusOut(QFocusEvent* event);
    void OnLineEditManualPort3FocusOut(QFocusEvent* event);
    void OnLineEditManualPort4FocusOut(QFocusEvent* event);
    void OnLineEditManualPort5FocusOut(QFocusEvent* event);
    void OnLineEditManualPort6FocusOut(QFocusEvent* event);
    void on_pushButtonAuto_clicked();
    void on_pushButtonManual_clicked();
    void on_pushButtonInputAddress_clicked();
    void on_pushButtonConnect_clicked();
    void on_pushButtonClose_clicked();
    void on_pushButtonConnectManual_clicked();
    void on_pushButtonCloseManual_clicked();
    void on_tableWidgetPJList_itemChanged(QTableWidgetItem* item);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static constexpr int kRows = 6;

    void f_UpdateControls();
    void f_StartSearch(const QList<QHostAddress>& addressList, int command);
    void f_AppendRows();
    // Gives the number of Auto entries, which come first.
    int f_BuildSelectList();
    void f_PortEdited(int row, const QString& text);
    void f_PortFocusOut(int row);
    void f_LayoutPages();
    void f_FocusLastOctet(CLineEditForIPAddress* field);
    QHostAddress f_CurrentNetmask() const;

    int m_nAppFlag = 0;
    QHostAddress m_ConnectedAddress;
    SelectIpList m_SelectIpList;
    int m_nInputMode = 0;
    QHostAddress m_InputRange[2];
    QList<QHostAddress> m_TargetList;
    CNicTable* m_pNicTable = nullptr;
    PJSearchUdp* m_pSearchUdp = nullptr;
    int m_nFreeCount = 0;
    QIntValidator m_PortValidator;
    QString m_PortList[kRows];
    bool m_bConnect = false;
    Ui::PJSearchDlg* ui = nullptr;
    platform::ClockTimer m_SearchTimer;
    int m_nLanguage = 0;

    CSearchDialogSettings m_Settings;
    // Polls of the running search; set to 0 at every start, so that an
    // earlier search's time does not cut a later one short.
    int m_nSearchTicks = 0;
    QCheckBoxEx* m_pChecks[kRows] = {};
    CLineEditForIPAddress* m_pAddresses[kRows] = {};
    QLineEditEx* m_pPorts[kRows] = {};
};
