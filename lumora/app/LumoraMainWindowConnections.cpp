// The connection tables of the main window: every request signal of the
// areas to the window's slot of the same name with "On" before it, and the
// signals of the command engine and the device access to the window, the
// request layer and the communication log.

#include "app/LumoraMainWindow.h"

#include "ui_LumoraMainWindow.h"

#include "app/ButtonAreaWidget.h"
#include "app/MainAreaWidget.h"
#include "app/ProjectorSelectAreaWidget.h"
#include "autoadjust/ControlAreaWidget.h"
#include "core/CommandFunctions.h"
#include "core/DeviceAccess.h"
#include "core/TransportLog.h"
#include "requests/DataFunctions.h"
#include "store/LumoraData.h"

#include <QByteArray>
#include <QMetaMethod>

namespace {

// One row: the signal's signature and, where the slot is not "On" + the
// signal's name, the slot's.
struct CAreaSignal
{
    // The look-up in ConnectRows compares text, so a row has to be written in the normalized form
    // of the meta-object: no spaces, no parameter names, and a const reference given as its plain
    // type, so "const QString&" reads "QString". A typing error here compiles and shows itself
    // only as a warning at run time.
    const char* signal;
    // Null stands for the derived name. The default lets a row give the signal alone; a slot given
    // here has to carry its full argument list as well, since it is looked up just as it is
    // written.
    const char* slot = nullptr;
};

// The window-message filter.
const CAreaSignal kMessageFilterSignals[] = {
    {"Wrp4CommunicationStateReceived(QHostAddress,int)"},
};

// The projector list pane.
const CAreaSignal kSelectAreaSignals[] = {
    {"PJSetPowerRequest(QList<int>*,int,int*)"},
    {"RefreshRequest(QList<int>*,int*)"},
    {"IdentificationRequest(QList<int>*,int*)"},
    {"SaveRequest(QString)"},
    {"ProjectorListSelectionChanged(QList<PJ_LIST_SELECTION_INFO>,QList<int>)"},
    {"OpenProjectorListEditRequest()"},
    {"PJSetLightModeRequest(QList<int>*,int,int*)"},
    {"PJSetGainLightAdjustRequest(QList<int>*,int,bool,int*)"},
    {"PJSetGainPresetRequest(QList<int>*,int,int*)"},
    {"PJSetGainGammaCorrectionRequest(QList<int>*,int,int*)"},
    {"PJSetGainGammaSettingsRequest(QList<int>*,int,bool,int*)"},
    {"PJSetGainContrastRequest(QList<int>*,int,bool,int*)"},
    {"PJSetGainBrightnessRequest(QList<int>*,int,bool,int*)"},
    {"PJSetGainRefWhiteBalAdjustRequest(QList<int>*,int,int,bool,int*)"},
    {"PJSetEdgeBlendingModeRequest(QList<int>*,int,int*)"},
    {"PJSetEdgeBlendingMarkerRequest(QList<int>*,int,int*)"},
    {"PJSetEdgeBlendingControlRequest(QList<int>*,int,int,int*)"},
    {"PJSetEdgeBlendingRangeRequest(QList<int>*,int,int,int*)"},
    {"PJSetEdgeBlendingPositionRequest(QList<int>*,int,int,int*)"},
    {"PJSetEdgeBlendingBlackLevelRequest(QList<int>*,int,int,int,int*)"},
    {"PJSetEdgeBlendingBlendCurveRequest(QList<int>*,int,int*)"},
    {"PJSetUniformityModeRequest(QList<int>*,int,int*)"},
    {"PJSetUniformityParamRequest(QList<int>*,int,int,int,int,int,int,QList<int>*,int*)"},
    {"PJSetGammaToneModeRequest(QList<int>*,int,int*)"},
    {"PJSetGammaToneValueRequest(QList<int>*,int,int,int,int*)"},
    {"PJSetGammaToneValueRequest(QList<int>*,int,int,int*)"},
    {"PJSetGammaToneValueRequest(QList<int>*,int,int,int,int,int*)"},
    // The marker-off requests of the pane's power-off.
    {"PJSetMarkerModeRequest(QList<int>*,int,int*)"},
};

// The page buttons.
const CAreaSignal kButtonAreaSignals[] = {
    {"OnTabChangeButtonClicked(int)", "OnTabChangeButtonClicked(int)"},
};

// The main area, which forwards its pages' requests as its own.
const CAreaSignal kMainAreaSignals[] = {
    {"OnTabChanged(int)", "OnMainTabChanged(int)"},
    {"PJSetInputRequest(QList<int>*,int,int*)"},
    {"PJSetPictureBlankRequest(QList<int>*,int,int*)"},
    {"PJSetOSDMuteRequest(QList<int>*,int,int*)"},
    {"PJSetLightModeRequest(QList<int>*,int,int*)"},
    {"PJSetFreezeRequest(QList<int>*,int,int*)"},
    {"PJSetGainRequest(QList<int>*,int,int,int,bool,int*)"},
    {"PJSetGainLightAdjustRequest(QList<int>*,int,bool,int*)"},
    {"PJSetGainGammaSettingsRequest(QList<int>*,int,bool,int*)"},
    {"PJSetGainPresetRequest(QList<int>*,int,int*)"},
    {"PJSetGainGammaCorrectionRequest(QList<int>*,int,int*)"},
    {"PJSetGainContrastRequest(QList<int>*,int,bool,int*)"},
    {"PJSetGainBrightnessRequest(QList<int>*,int,bool,int*)"},
    {"PJSetGainRefWhiteBalAdjustRequest(QList<int>*,int,int,bool,int*)"},
    {"PJSetLensControlStopRequest(QList<int>*,int,int*)"},
    {"PJSetLensShiftRequest(QList<int>*,int,int,int*)"},
    {"PJSetLensShiftHomeRequest(QList<int>*,int*)"},
    {"PJSetFocusRequest(QList<int>*,int,int*)"},
    {"PJSetPeripheryFocusRequest(QList<int>*,int,int*)"},
    {"PJSetZoomRequest(QList<int>*,int,int*)"},
    {"PJSetShutterRequest(QList<int>*,int,int*)"},
    {"PJExecLensCaribrationRequest(QList<int>*,int*)"},
    {"PJLensMemoryStoreRequest(QList<int>*,int*)"},
    {"PJLensMemoryMoveRequest(QList<int>*,int*)"},
    {"PJLensMemoryResetRequest(QList<int>*,int*)"},
    {"PJRefLensMemoryStoreRequest(QList<int>*,int,int*)"},
    {"PJRefLensMemoryMoveRequest(QList<int>*,int,int*)"},
    {"PJRefLensMemoryResetRequest(QList<int>*,int,int*)"},
    {"PJSetLoadBySignalRequest(QList<int>*,int,int*)"},
    {"PJSetForcedMuteRequest(QList<int>*,int,int*)"},
    {"PJSetMenuAngleRequest(QList<int>*,int,int*)"},
    {"PJSetOrientationRequest(QList<int>*,int,int*)"},
    {"PJSetEdgeBlendingModeRequest(QList<int>*,int,int*)"},
    {"PJSetEdgeBlendingMarkerRequest(QList<int>*,int,int*)"},
    {"PJSetEdgeBlendingControlRequest(QList<int>*,int,int,int*)"},
    {"PJSetEdgeBlendingRangeRequest(QList<int>*,int,int,int*)"},
    {"PJSetEdgeBlendingPositionRequest(QList<int>*,int,int,int*)"},
    {"PJSetEdgeBlendingBlackLevelRequest(QList<int>*,int,int,int,int*)"},
    {"PJSetEdgeBlendingBlackLevelRequest(QList<int>*,int,int,int*)"},
    {"PJSetEdgeBlendingBlendCurveRequest(QList<int>*,int,int*)"},
    {"PJSetTestPatternModeRequest(QList<int>*,int,int*)"},
    {"PJSetTestPatternTypeRequest(QList<int>*,int,int,int*)"},
    {"PJSetTestPatternWhiteRequest(QList<int>*,int,int*)"},
    {"PJSetUniformityModeRequest(QList<int>*,int,int*)"},
    {"PJSetUniformityParamRequest(QList<int>*,int,int,int,int,int,int,QList<int>*,int*)"},
    {"PJSetUniformityParamRequest(QList<int>*,int,int,int,int,int,QList<int>*,int*)"},
    {"PJSetUniformityParamRequest(QList<int>*,int,int,int,int,int,QList<int>*,QList<int>*,"
     "QList<int>*,int*)"},
    {"PJSaveUniformityRequest(QList<int>*,int,int*)"},
    {"PJLoadUniformityRequest(QList<int>*,int,int*)"},
    {"PJSetUniformityGridRequest(QList<int>*,int,int,int*)"},
    {"PJSetGammaToneModeRequest(QList<int>*,int,int*)"},
    {"PJSetGammaToneValueRequest(QList<int>*,int,int,int,int*)"},
    {"PJSetGammaToneValueRequest(QList<int>*,int,int,int*)"},
    {"PJSetGammaToneValueRequest(QList<int>*,int,int,int,int,int*)"},
    {"PJSaveGammaToneRequest(QList<int>*,int,int*)"},
    {"PJLoadGammaToneRequest(QList<int>*,int,int*)"},
    {"PJGetGainParameter(QList<int>*,int,int,int*)"},
    {"PJGetLampMode(QList<int>*,int*)"},
    {"PJGetOrientation(QList<int>*,int*)"},
    {"PJGetInstallationPosition(QList<int>*,int*)"},
    {"PJGetShutterMode(QList<int>*,int*)"},
    {"PJGetEdgeBlendingRange(QList<int>*,int,int*)"},
    {"PJGetEdgeBlendingBlackLevel(QList<int>*,int,int,int*)"},
    {"PJGetGammaToneValue(QList<int>*,int,int,int*)"},
    {"PJGetInputRequest(QList<int>*,int*)"},
    {"PJGetUniformityParamRequest(QList<int>*,int,int,int,int,int,int,int*)"},
    {"PJSetMarkerModeRequest(QList<int>*,int,int*)"},
};

// The test-pattern control area.
const CAreaSignal kControlAreaSignals[] = {
    {"PJSetTestPatternModeRequest(QList<int>*,int,int*)"},
    {"PJSetTestPatternTypeRequest(QList<int>*,int,int,int*)"},
    {"PJSetTestPatternWhiteRequest(QList<int>*,int,int*)"},
};

// Connects every row with the default connection type through the
// meta-objects; a row whose signal or slot is missing is logged and left
// out. Gives the number connected.
template <size_t N>
int ConnectRows(QObject* sender, const CAreaSignal (&rows)[N], QObject* receiver)
{
    // Rows are connected one by one, so a row that fails does not stop those after it. The
    // connections are not made unique: a second run over the same sender and receiver would add a
    // second set, and each emit would then call its slot twice.
    int connected = 0;
    // The dynamic meta-object of the object is used, not that of QObject, so the look-ups below
    // cover the signals and slots of the real class and of its base classes.
    const QMetaObject* senderMeta = sender->metaObject();
    const QMetaObject* receiverMeta = receiver->metaObject();
    for (const CAreaSignal& row : rows) {
        // "SaveRequest(QString)" becomes "OnSaveRequest(QString)". The argument list goes along
        // with the name, so each overload finds its own slot: PJSetGammaToneValueRequest with
        // three int after the list and PJSetGammaToneValueRequest with two lead to different
        // functions. "OnTabChangeButtonClicked(int)" needs its explicit slot, as the rule would
        // turn it into "OnOnTabChangeButtonClicked(int)".
        const QByteArray slot = row.slot ? QByteArray(row.slot) : "On" + QByteArray(row.signal);
        // Gives -1 for an unknown signature. The slot look-up below does the same, and it finds
        // only functions declared as slots; an ordinary member function of the right name is not
        // enough.
        const int signalIndex = senderMeta->indexOfSignal(row.signal);
        const int slotIndex = receiverMeta->indexOfSlot(slot.constData());
        // The indices are tested first, so connect runs only with two methods that exist. The
        // default type is Qt::AutoConnection: when the signal is emitted in the receiver's own
        // thread, the slot runs inside the emit, so the QList<int>* and int* arguments still point
        // to live data of the caller, and what the slot writes through them is there when the emit
        // returns.
        if (signalIndex < 0 || slotIndex < 0 ||
            !QObject::connect(sender, senderMeta->method(signalIndex), receiver,
                              receiverMeta->method(slotIndex))) {
            // The slot text is logged in its derived form, so the message shows the exact
            // signature that the window would have to declare.
            qWarning("LumoraMainWindow: cannot connect %s of %s to %s", row.signal,
                     senderMeta->className(), slot.constData());
            continue;
        }
        // Reached only by rows that were really connected. A result below the number of rows in
        // the table therefore means that as many warnings were logged as rows are lacking.
        ++connected;
    }
    return connected;
}

} // namespace

// Joins the five senders to the window and gives the sum of their connected rows; the button table
// can add 1, for example, and the control area table 3. The widgets are used without a null check,
// so the form has to be set up before the call. Signals of the same signature in several tables,
// such as PJSetLightModeRequest of the list pane and of the main area, end in the same slot, which
// therefore serves both senders.
int LumoraMainWindow::ConnectAreaSignals()
{
    int connected = 0;
    connected += ConnectRows(&m_NativeMessageWorker, kMessageFilterSignals, this);
    connected += ConnectRows(m_Ui->widgetProjectorSelectArea, kSelectAreaSignals, this);
    connected += ConnectRows(m_Ui->widgetButtonArea, kButtonAreaSignals, this);
    connected += ConnectRows(m_Ui->widgetMainArea, kMainAreaSignals, this);
    connected += ConnectRows(m_Ui->widgetControlArea, kControlAreaSignals, this);
    return connected;
}

// Makes the connections that do not come from the tables and gives how many succeeded.
// m_LumoraData and m_DataThread have to be set before the call, as both are used without a check.
// Engine, access and log may each be null, and their connections are then left out: 13 with all
// three present, 7 with the engine alone, 1 with the access alone.
int LumoraMainWindow::f_ConnectConstructorSignals()
{
    int connected = 0;
    // A QMetaObject::Connection converts to false when connect failed, so failures lower the
    // result without a branch at each call.
    auto count = [&connected](const QMetaObject::Connection& connection) {
        if (connection)
            ++connected;
    };
    CCommandFunctions* engine = m_LumoraData->m_CommandFunctions;
    CDeviceAccess* access = m_LumoraData->m_DeviceAccess;
    CTransportLog* log = m_DataThread->GetTransportLog();

    if (engine) {
        // These three keep the default connection type, so Qt decides at each emit: a direct call
        // in the window's own thread, a queued one from another thread. The window's slots thus
        // run in the window's thread in both cases.
        count(connect(engine, &CCommandFunctions::UpdateTiming, this,
                      &LumoraMainWindow::OnReceiveUpdateTiming));
        count(connect(engine, &CCommandFunctions::UpdateError, this,
                      &LumoraMainWindow::OnReceiveUpdateError));
        count(connect(engine, &CCommandFunctions::TransportStateUpdate, this,
                      &LumoraMainWindow::OnTransportStateUpdate));
    }
    // Both ends are needed here. Sent and received data go to separate log functions, while
    // connecting, disconnecting and the connect check below share AddFreeLog.
    if (access && log) {
        count(connect(access, &CDeviceAccess::ConnectCompleted, log, &CTransportLog::AddFreeLog));
        count(connect(access, &CDeviceAccess::SendCompleted, log, &CTransportLog::AddTxLog));
        count(connect(access, &CDeviceAccess::Received, log, &CTransportLog::AddRxLog));
        count(
            connect(access, &CDeviceAccess::DisconnectCompleted, log, &CTransportLog::AddFreeLog));
    }
    // Apart from the log connections, so that device errors reach the window even when there is no
    // log.
    if (access)
        count(connect(access, &CDeviceAccess::Error, this, &LumoraMainWindow::OnDeviceError));
    if (access && log)
        count(connect(access, &CDeviceAccess::ConnectCheck, log, &CTransportLog::AddFreeLog));
    if (engine) {
        // All four results of a command are queued: the request layer handles them later, from the
        // event loop of the thread that m_DataThread belongs to, and not in the middle of the
        // engine's emit. Qt copies the arguments for this, so their types have to be known to its
        // meta-type system. Queued calls from one thread to the same receiver keep their order, so
        // a mix of direct and queued types here could let one result overtake another.
        count(connect(engine, &CCommandFunctions::Completed, m_DataThread,
                      &CDataFunctions::f_OnCompleted, Qt::QueuedConnection));
        count(connect(engine, &CCommandFunctions::Error, m_DataThread, &CDataFunctions::f_OnError,
                      Qt::QueuedConnection));
        count(connect(engine, &CCommandFunctions::NackReceived, m_DataThread,
                      &CDataFunctions::f_OnNackReceived, Qt::QueuedConnection));
        count(connect(engine, &CCommandFunctions::Canceled, m_DataThread,
                      &CDataFunctions::f_OnCanceled, Qt::QueuedConnection));
    }
    return connected;
}
