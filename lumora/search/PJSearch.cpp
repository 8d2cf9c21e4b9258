/*
 * Wraps one run of the search dialog: Exec builds it on the stack, starts a broadcast search,
 * waits for the user and copies the results out before the dialog is destroyed. The dialog's help
 * and viewer signals are passed on to the caller. The last address input is kept in members.
 */
#include "search/PJSearch.h"

#include "base/ExceptionLog.h"

PJSearch::PJSearch()
    : QObject(nullptr)
{
}

PJSearch::~PJSearch() = default;

void PJSearch::SetLanguage(int language)
{
    m_nLanguage = language;
}

void PJSearch::SetSettings(const CSearchDialogSettings& settings)
{
    m_Settings = settings;
}

void PJSearch::SetNicSources(const QList<CNicSource>& nics)
{
    // A separate flag is needed because an empty list is a valid choice: it means no interfaces,
    // not the system's.
    m_bNicSources = true;
    m_NicSources = nics;
}

int PJSearch::Exec(int appFlag, const QHostAddress& connectedAddress, int inputMode,
                   const QHostAddress inputRange[2], QWidget* parent, int freeCount)
{
    int result = 0;
    try {
        m_nInputMode = inputMode;
        m_InputRange[0] = inputRange[0];
        m_InputRange[1] = inputRange[1];

        PJSearchDlg dialog(appFlag, connectedAddress, m_nInputMode, m_InputRange, parent, freeCount,
                           m_Settings, m_bNicSources ? &m_NicSources : nullptr);
        dialog.SetLanguage(m_nLanguage);
        dialog.m_pStyle = m_pStyle;
        connect(&dialog, &PJSearchDlg::ShowHelpSignal, this, &PJSearch::f_on_ShowHelp);
        connect(&dialog, &PJSearchDlg::HTMLViewerParentChangeSignal, this,
                &PJSearch::f_on_HTMLViewerParentChange);

        // The listener gets the dialog as parent while it runs and null after exec, before the
        // dialog on the stack is destroyed.
        emit HTMLViewerParentChangeSignal(&dialog);
        dialog.on_pushButtonUpdate_clicked();
        result = dialog.exec() == QDialog::Accepted ? 1 : 0;
        emit HTMLViewerParentChangeSignal(nullptr);

        // The list is replaced only on confirmation, so after a cancelled run GetSelectedList
        // still gives the earlier choice. The address input below is taken over either way.
        if (result == 1) {
            m_SelectIpList = dialog.GetSelectIpList();
            for (const SelectIpInfo& info : qAsConst(m_SelectIpList))
                qDebug("SelectIpList = %s:%s", qPrintable(info.address.toString()),
                       qPrintable(info.port));
        }
        dialog.GetAddressInput(&m_nInputMode, m_InputRange);
    } LUMORA_CATCH_AND_LOG
    return result;
}

SelectIpList PJSearch::GetSelectedList() const
{
    return m_SelectIpList;
}

int PJSearch::GetLastAddressInput(int* mode, QHostAddress range[2]) const
{
    if (mode)
        *mode = m_nInputMode;
    range[0] = m_InputRange[0];
    range[1] = m_InputRange[1];
    return 0;
}

void PJSearch::f_on_ShowHelp(QWidget* widget)
{
    emit ShowHelpSignal(widget);
}

void PJSearch::f_on_HTMLViewerParentChange(QWidget* widget)
{
    emit HTMLViewerParentChangeSignal(widget);
}
