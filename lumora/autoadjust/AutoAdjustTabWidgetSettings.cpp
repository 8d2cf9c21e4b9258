#include "autoadjust/AutoAdjustTabWidget.h"

#include "autoadjust/DialogAutoAdjustSelect.h"
#include "base/ExceptionLog.h"
#include "model/ProjectorData.h"
#include "store/GroupLayout.h"
#include "store/ListSelectionInfo.h"
#include "store/LumoraData.h"
#include "store/ProjectorGroup.h"
#include "widgets/ProjectorTree.h"

// The Settings button: the settings dialog on the run's two targets, and
// the record written back after OK.

void AutoAdjustTabWidget::on_pushButtonAutoAdjustSettings_clicked()
{
    try {
        if (IsRunBusy())
            return;
        BuildTargetList();
        if (execErrorCheck() != 0)
            return;

        // The numbers on the reference buttons: the targets' places in the
        // layout of the first selected entry's group, from 1; 0 for one the
        // layout does not hold.
        int numbers[2] = {0, 0};
        if (m_pData && !m_pData->m_ProjectorListSelection.isEmpty()) {
            const PJ_LIST_SELECTION_INFO& first = m_pData->m_ProjectorListSelection.first();
            const int groupId =
                first.kind == ProjectorTree::KindProjector ? first.groupId : first.id;
            const CProjectorGroup* group = m_pData->GetGroup(groupId);
            const CGroupLayout* layout = group ? group->m_Layout : nullptr;
            for (int k = 0; k < 2 && k < targetList.size(); ++k)
                numbers[k] =
                    layout ? layout->IndexOfProjector(targetList.at(k)->m_SettingNumber) + 1 : 0;
        }

        DialogAutoAdjustSelect dialog(this);
        dialog.SetLanguage(m_pData ? m_pData->m_LanguageInfo.m_nLanguage : 0);
        dialog.m_pDesignStyle = m_pDesignStyle;
        dialog.SetProjectorNumbers(numbers[0], numbers[1]);
        dialog.SetReferenceProjector(referenceProjector);
        dialog.SetLightAdjustEnabled(lightAdjustEnabled);
        dialog.SetWhiteBalanceEnabled(whiteBalanceEnabled);
        dialog.SetBlackLevelEnabled(blackLevelEnabled);
        dialog.SetGammaToneEnabled(gammaToneEnabled);
        dialog.SetUniformityEnabled(uniformityEnabled);
        dialog.SetPresetEnabled(presetEnabled);
        dialog.SetGammaCorrectionEnabled(gammaCorrectionEnabled);
        dialog.SetImageLogEnabled(imageLogEnabled);
        dialog.SetRasterLevel(rasterLevel);
        dialog.SetTargetList(&targetList);
        dialog.SetPresetIndex(presetIndex);
        if (dialog.exec() != DialogAutoAdjustSelect::ResultOk || runActive)
            return;
        referenceProjector = dialog.GetReferenceProjector();
        // The step switches, and the step count the caption's total follows.
        SetAdjustSteps(dialog.IsLightAdjustEnabled(), dialog.IsWhiteBalanceEnabled(),
                       dialog.IsBlackLevelEnabled(), dialog.IsGammaToneEnabled(),
                       dialog.IsUniformityEnabled());
        presetEnabled = dialog.IsPresetEnabled();
        gammaCorrectionEnabled = dialog.IsGammaCorrectionEnabled();
        imageLogEnabled = dialog.IsImageLogEnabled();
        rasterLevel = dialog.GetRasterLevel();
        presetIndex = dialog.GetPresetIndex();
    } LUMORA_CATCH_AND_LOG
}
