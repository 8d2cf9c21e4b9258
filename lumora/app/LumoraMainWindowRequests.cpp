// Command dispatch: SendCommand, the two refresh helpers and the request
// slots, one per request signal of the page base. The slots' bodies follow
// with the request table; until then a request reaches its slot and goes
// no further.

#include "app/LumoraMainWindow.h"

#include "core/ExceptionLog.h"
#include "core/VariantParameter.h"
#include "requests/CreateDemoData.h"
#include "requests/DataFunctions.h"
#include "store/LumoraData.h"

namespace {

constexpr int kCommandRefreshAll = 1;
constexpr int kActGet = 1;
constexpr int kFromShell = 1;

} // namespace

int LumoraMainWindow::SendCommand(int command, QList<CVariantParameter>* params, int from, int act,
                                  QList<int>* targets, int ackKey, bool cache, bool log)
{
    try {
        if (targets)
            qDebug("LumoraMain::SendCommand command[%d] targetCnt[%d]", command,
                   int(targets->size()));
        else
            qDebug("LumoraMain::SendCommand command[%d]", command);
        if (!m_LumoraData || !m_DataThread)
            return 0;

        if (m_LumoraData->m_DemoMode && m_LumoraData->m_OfflineMode && m_DemoData) {
            qDebug("LumoraMain::SendCommand OfflineMode");
            m_DemoData->SetLumoraData(m_LumoraData);
            m_DemoData->SendCommand(command, params, from, act, targets, ackKey, cache, log);
            m_DataThread->SetLocalResult(command, QString(), 0);
        }
        return m_DataThread->Request(command, params, from, act, targets, ackKey, cache, log);
    } LUMORA_CATCH_AND_LOG
    return 0;
}

int LumoraMainWindow::f_RefreshProjectors(QList<int>* targets, int* ackKey)
{
    try {
        int key = 0;
        if (ackKey && m_LumoraData) {
            key = m_LumoraData->NewAckKey();
            *ackKey = key;
        }
        return SendCommand(kCommandRefreshAll, nullptr, kFromShell, kActGet, targets, key, false,
                           true);
    } LUMORA_CATCH_AND_LOG
    return 0;
}

void LumoraMainWindow::f_RefreshAllProjectors(QMap<int, CProjectorData*>* map, int* ackKey)
{
    try {
        if (!map || map->isEmpty())
            return;
        QList<int> ids;
        for (auto it = map->cbegin(); it != map->cend(); ++it)
            ids << it.key();
        f_RefreshProjectors(&ids, ackKey);
    } LUMORA_CATCH_AND_LOG
}

// ---- Request slots.

void LumoraMainWindow::OnPJSetPowerRequest(QList<int>*, int, int*)
{
}

void LumoraMainWindow::OnRefreshRequest(QList<int>*, int*)
{
}

void LumoraMainWindow::OnIdentificationRequest(QList<int>*, int*)
{
}

void LumoraMainWindow::OnPJSetInputRequest(QList<int>*, int, int*)
{
}

void LumoraMainWindow::OnPJSetPictureBlankRequest(QList<int>*, int, int*)
{
}

void LumoraMainWindow::OnPJSetOSDMuteRequest(QList<int>*, int, int*)
{
}

void LumoraMainWindow::OnPJSetLightModeRequest(QList<int>*, int, int*)
{
}

void LumoraMainWindow::OnPJSetFreezeRequest(QList<int>*, int, int*)
{
}

void LumoraMainWindow::OnPJSetGainRequest(QList<int>*, int, int, int, bool, int*)
{
}

void LumoraMainWindow::OnPJSetGainLightAdjustRequest(QList<int>*, int, bool, int*)
{
}

void LumoraMainWindow::OnPJSetGainGammaSettingsRequest(QList<int>*, int, bool, int*)
{
}

void LumoraMainWindow::OnPJSetGainPresetRequest(QList<int>*, int, int*)
{
}

void LumoraMainWindow::OnPJSetGainGammaCorrectionRequest(QList<int>*, int, int*)
{
}

void LumoraMainWindow::OnPJSetGainContrastRequest(QList<int>*, int, bool, int*)
{
}

void LumoraMainWindow::OnPJSetGainBrightnessRequest(QList<int>*, int, bool, int*)
{
}

void LumoraMainWindow::OnPJSetGainRefWhiteBalAdjustRequest(QList<int>*, int, int, bool, int*)
{
}

void LumoraMainWindow::OnPJSetLensControlStopRequest(QList<int>*, int, int*)
{
}

void LumoraMainWindow::OnPJSetLensShiftRequest(QList<int>*, int, int, int*)
{
}

void LumoraMainWindow::OnPJSetLensShiftHomeRequest(QList<int>*, int*)
{
}

void LumoraMainWindow::OnPJSetFocusRequest(QList<int>*, int, int*)
{
}

void LumoraMainWindow::OnPJSetPeripheryFocusRequest(QList<int>*, int, int*)
{
}

void LumoraMainWindow::OnPJSetZoomRequest(QList<int>*, int, int*)
{
}

void LumoraMainWindow::OnPJSetShutterRequest(QList<int>*, int, int*)
{
}

void LumoraMainWindow::OnPJExecLensCaribrationRequest(QList<int>*, int*)
{
}

void LumoraMainWindow::OnPJLensMemoryStoreRequest(QList<int>*, int*)
{
}

void LumoraMainWindow::OnPJLensMemoryMoveRequest(QList<int>*, int*)
{
}

void LumoraMainWindow::OnPJLensMemoryResetRequest(QList<int>*, int*)
{
}

void LumoraMainWindow::OnPJRefLensMemoryStoreRequest(QList<int>*, int, int*)
{
}

void LumoraMainWindow::OnPJRefLensMemoryMoveRequest(QList<int>*, int, int*)
{
}

void LumoraMainWindow::OnPJRefLensMemoryResetRequest(QList<int>*, int, int*)
{
}

void LumoraMainWindow::OnPJSetLoadBySignalRequest(QList<int>*, int, int*)
{
}

void LumoraMainWindow::OnPJSetForcedMuteRequest(QList<int>*, int, int*)
{
}

void LumoraMainWindow::OnPJSetMenuAngleRequest(QList<int>*, int, int*)
{
}

void LumoraMainWindow::OnPJSetOrientationRequest(QList<int>*, int, int*)
{
}

void LumoraMainWindow::OnPJSetEdgeBlendingModeRequest(QList<int>*, int, int*)
{
}

void LumoraMainWindow::OnPJSetEdgeBlendingMarkerRequest(QList<int>*, int, int*)
{
}

void LumoraMainWindow::OnPJSetEdgeBlendingControlRequest(QList<int>*, int, int, int*)
{
}

void LumoraMainWindow::OnPJSetEdgeBlendingRangeRequest(QList<int>*, int, int, int*)
{
}

void LumoraMainWindow::OnPJSetEdgeBlendingPositionRequest(QList<int>*, int, int, int*)
{
}

void LumoraMainWindow::OnPJSetEdgeBlendingBlackLevelRequest(QList<int>*, int, int, int, int*)
{
}

void LumoraMainWindow::OnPJSetEdgeBlendingBlackLevelRequest(QList<int>*, int, int, int*)
{
}

void LumoraMainWindow::OnPJSetEdgeBlendingBlendCurveRequest(QList<int>*, int, int*)
{
}

void LumoraMainWindow::OnPJSetTestPatternModeRequest(QList<int>*, int, int*)
{
}

void LumoraMainWindow::OnPJSetTestPatternTypeRequest(QList<int>*, int, int, int*)
{
}

void LumoraMainWindow::OnPJSetTestPatternWhiteRequest(QList<int>*, int, int*)
{
}

void LumoraMainWindow::OnPJSetUniformityModeRequest(QList<int>*, int, int*)
{
}

void LumoraMainWindow::OnPJSetUniformityParamRequest(QList<int>*, int, int, int, int, int, int,
                                                     QList<int>*, int*)
{
}

void LumoraMainWindow::OnPJSetUniformityParamRequest(QList<int>*, int, int, int, int, int,
                                                     QList<int>*, int*)
{
}

void LumoraMainWindow::OnPJSetUniformityParamRequest(QList<int>*, int, int, int, int, int,
                                                     QList<int>*, QList<int>*, QList<int>*, int*)
{
}

void LumoraMainWindow::OnPJSaveUniformityRequest(QList<int>*, int, int*)
{
}

void LumoraMainWindow::OnPJLoadUniformityRequest(QList<int>*, int, int*)
{
}

void LumoraMainWindow::OnPJSetUniformityGridRequest(QList<int>*, int, int, int*)
{
}

void LumoraMainWindow::OnPJSetGammaToneModeRequest(QList<int>*, int, int*)
{
}

void LumoraMainWindow::OnPJSetGammaToneValueRequest(QList<int>*, int, int, int, int*)
{
}

void LumoraMainWindow::OnPJSetGammaToneValueRequest(QList<int>*, int, int, int*)
{
}

void LumoraMainWindow::OnPJSetGammaToneValueRequest(QList<int>*, int, int, int, int, int*)
{
}

void LumoraMainWindow::OnPJSaveGammaToneRequest(QList<int>*, int, int*)
{
}

void LumoraMainWindow::OnPJLoadGammaToneRequest(QList<int>*, int, int*)
{
}

void LumoraMainWindow::OnPJSetProjectorNameRequest(QList<int>*, QString, int*)
{
}

void LumoraMainWindow::OnPJGetGainParameter(QList<int>*, int, int, int*)
{
}

void LumoraMainWindow::OnPJGetLampMode(QList<int>*, int*)
{
}

void LumoraMainWindow::OnPJGetOrientation(QList<int>*, int*)
{
}

void LumoraMainWindow::OnPJGetInstallationPosition(QList<int>*, int*)
{
}

void LumoraMainWindow::OnPJGetShutterMode(QList<int>*, int*)
{
}

void LumoraMainWindow::OnPJGetEdgeBlendingRange(QList<int>*, int, int*)
{
}

void LumoraMainWindow::OnPJGetEdgeBlendingBlackLevel(QList<int>*, int, int, int*)
{
}

void LumoraMainWindow::OnPJGetGammaToneValue(QList<int>*, int, int, int*)
{
}

void LumoraMainWindow::OnPJGetInputRequest(QList<int>*, int*)
{
}

void LumoraMainWindow::OnPJGetUniformityParamRequest(QList<int>*, int, int, int, int, int, int,
                                                     int*)
{
}

void LumoraMainWindow::OnPJSetMarkerModeRequest(QList<int>*, int, int*)
{
}
