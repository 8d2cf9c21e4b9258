#pragma once

#include <QHostAddress>
#include <QList>
#include <QObject>

#include "search/NicTable.h"
#include "search/PJSearchDlg.h"
#include "search/SearchSettings.h"

class CDesignStyle;
class QWidget;

// The facade through which the projector list editor runs the search
// dialog: Exec shows it (with a broadcast search already running) and, after
// a confirmed choice, GetSelectedList hands back the chosen projectors;
// GetLastAddressInput gives the address input of the directed search, kept
// for the next run.
class PJSearch : public QObject
{
    Q_OBJECT

public:
    PJSearch();
    ~PJSearch() override;

    void SetLanguage(int language);
    // Ports and intervals of the searches; tests shorten them.
    void SetSettings(const CSearchDialogSettings& settings);
    // Interfaces to offer instead of the system's; for tests.
    void SetNicSources(const QList<CNicSource>& nics);

    // 1 when the user confirmed a choice, 0 otherwise.
    int Exec(int appFlag, const QHostAddress& connectedAddress, int inputMode,
             const QHostAddress inputRange[2], QWidget* parent, int freeCount);
    SelectIpList GetSelectedList() const;
    int GetLastAddressInput(int* mode, QHostAddress range[2]) const;

    // Set by the caller before Exec; not owned.
    CDesignStyle* m_pStyle = nullptr;

signals:
    void ShowHelpSignal(QWidget* widget);
    void HTMLViewerParentChangeSignal(QWidget* widget);

public slots:
    void f_on_ShowHelp(QWidget* widget);
    void f_on_HTMLViewerParentChange(QWidget* widget);

private:
    int m_nInputMode = 0;
    QHostAddress m_InputRange[2];
    SelectIpList m_SelectIpList;
    int m_nLanguage = 0;

    CSearchDialogSettings m_Settings;
    bool m_bNicSources = false;
    QList<CNicSource> m_NicSources;
};
