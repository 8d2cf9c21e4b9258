#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>

#include <deque>

#include "core/CommandFunctionsEvent.h"
#include "core/LumoraThread.h"
#include "model/VariantParameter.h"

class CDeviceAccess;
class CProjectorData;

// Lumora's command engine.
//
// It keeps one FIFO of pending operations per projector (the record's
// m_PendingList), runs at most one operation per projector at a time and
// drives each operation as a resumable step machine over request and reply
// frames. Projectors are independent: each has its own queue and its own
// connection in the device access, and a projector waiting for a reply
// never holds up another one. Every operation ends with one set of result
// signals (Completed / Error / NackReceived / Canceled with their
// acknowledgement and update notices), then CheckCommand for the
// projector's next operation.
//
// The worker thread of the base is never started: operations are started
// through the enqueue methods and run on the GUI thread, cut into
// event-loop turns by the queued CheckCommand.
//
// The class is spread over several files by area:
//   CommandFunctions.cpp      wiring, dispatcher, result procedures, cancel,
//                             shared helpers of the step machines
//   CommandRequests.cpp       the enqueue methods
//   CommandFrames.cpp         frame writer, checksum, reply check
//   CommandTable.cpp          request frames by command index
//   ReplyParser.cpp           reply contents into the projector record
//   CommandStartSteps.cpp     the common start steps and capability helpers
//   CommandOps<Family>.cpp    the operations' step machines, one file per
//                             family (declared below by family)
//   CommandSteps.h            what those step machines share
class CCommandFunctions : public CLumoraThread
{
    Q_OBJECT

public:
    CCommandFunctions();
    ~CCommandFunctions() override;

    // -1 when already set (nothing changes), else 0.
    int SetProjectorMap(QMap<int, CProjectorData*>* map);
    int SetDeviceAccess(CDeviceAccess* access);
    QMap<int, CProjectorData*>* GetProjectorMap() const { return m_ProjectorMap; }
    CDeviceAccess* GetDeviceAccess() const { return m_DeviceAccess; }
    // How long one turn of the event loop starts queued operations (4000
    // us); the operations queued after that start on the next turns, in
    // their order.
    void SetDispatchSlice(int usec) { m_nCheckSliceNs = qint64(qMax(0, usec)) * 1000; }
    int GetDispatchSlice() const { return static_cast<int>(m_nCheckSliceNs / 1000); }

    // ---- Operation requests. Each queues one operation for the projector
    // ---- of targetID and returns at once: 0 queued (LensControl: also
    // ---- merged into a waiting request), -2 no record for targetID, -30
    // ---- failure while queueing. The outcome arrives later as signals.
    int SetPower(unsigned char power, int eventID, int targetID, int from, int act, int cmd,
                 int ackKey, bool cache);
    int SetInputTerminal(unsigned char terminal, int eventID, int targetID, int from, int act,
                         int cmd, int ackKey, bool cache);
    int SetPictureMute(unsigned char on, int eventID, int targetID, int from, int act, int cmd,
                       int ackKey, bool cache);
    int SetSoundMute(unsigned char on, int eventID, int targetID, int from, int act, int cmd,
                     int ackKey, bool cache);
    int SetOSDMute(unsigned char on, int eventID, int targetID, int from, int act, int cmd,
                   int ackKey, bool cache);
    int SetFreeze(unsigned char freeze, int eventID, int targetID, int from, int act, int cmd,
                  int ackKey, bool cache);
    int SetGain(int gainClass, int gainSub, short value, int relative, int eventID, int targetID,
                int from, int act, int cmd, int ackKey, bool cache);
    // Drops every read-out still waiting for the projector first, so that
    // at most one (the newest) waits.
    int AllUpdate(int eventID, int targetID, int from, int act, int cmd, int ackKey, bool cache);
    int GetGain(const QList<int>& gainIds, int eventID, int targetID, int from, int act, int cmd,
                int ackKey, bool cache);
    int GetLampMode(int eventID, int targetID, int from, int act, int cmd, int ackKey, bool cache);
    int GetOrientation(int eventID, int targetID, int from, int act, int cmd, int ackKey,
                       bool cache);
    int GetInstallationPosition(int eventID, int targetID, int from, int act, int cmd, int ackKey,
                                bool cache);
    int SetLampMode(int mode, int eventID, int targetID, int from, int act, int cmd, int ackKey,
                    bool cache);
    int SetProjectorName(const QString& name, int eventID, int targetID, int from, int act,
                         int cmd, int ackKey, bool cache);
    // Merges with a waiting drive of the same item (see MergeLensControl).
    int LensControl(int item, int drive, int eventID, int targetID, int from, int act, int cmd,
                    int ackKey, bool cache);
    int LensPositionControl(int item, int mode, short position, int eventID, int targetID,
                            int from, int act, int cmd, int ackKey, bool cache);
    int LensHomePosition(int eventID, int targetID, int from, int act, int cmd, int ackKey,
                         bool cache);
    int Identification(int eventID, int targetID, int from, int act, int cmd, int ackKey,
                       bool cache);
    int GetShutterMode(int eventID, int targetID, int from, int act, int cmd, int ackKey,
                       bool cache);
    int SetLensMuteOff(int eventID, int targetID, int from, int act, int cmd, int ackKey,
                       bool cache);
    int SetLensMuteOn(int eventID, int targetID, int from, int act, int cmd, int ackKey,
                      bool cache);
    int SetLensCalibration(int eventID, int targetID, int from, int act, int cmd, int ackKey,
                           bool cache);
    int StoreLensPosition(int eventID, int targetID, int from, int act, int cmd, int ackKey,
                          bool cache);
    int MoveLensPosition(int eventID, int targetID, int from, int act, int cmd, int ackKey,
                         bool cache);
    int ResetLensPosition(int eventID, int targetID, int from, int act, int cmd, int ackKey,
                          bool cache);
    int StoreRefLensPosition(int value, int eventID, int targetID, int from, int act, int cmd,
                             int ackKey, bool cache);
    int MoveRefLensPosition(int value, int eventID, int targetID, int from, int act, int cmd,
                            int ackKey, bool cache);
    int ResetRefLensPosition(int value, int eventID, int targetID, int from, int act, int cmd,
                             int ackKey, bool cache);
    int SetLoadBySignal(int value, int eventID, int targetID, int from, int act, int cmd,
                        int ackKey, bool cache);
    int SetForcedMute(int value, int eventID, int targetID, int from, int act, int cmd,
                      int ackKey, bool cache);
    int SetMenuAngle(int angle, int eventID, int targetID, int from, int act, int cmd, int ackKey,
                     bool cache);
    int SetOrientation(int orientation, int eventID, int targetID, int from, int act, int cmd,
                       int ackKey, bool cache);
    int SetEdgeBlendingMode(int mode, int eventID, int targetID, int from, int act, int cmd,
                            int ackKey, bool cache);
    int SetEdgeBlendingMarker(int side, int value, int eventID, int targetID, int from, int act,
                              int cmd, int ackKey, bool cache);
    int SetEdgeBlendingControl(int side, int value, int eventID, int targetID, int from, int act,
                               int cmd, int ackKey, bool cache);
    int SetEdgeBlendingRange(int side, int secondValue, int level, int eventID, int targetID,
                             int from, int act, int cmd, int ackKey, bool cache);
    int SetEdgeBlendingPosition(int side, int secondValue, int level, int eventID, int targetID,
                                int from, int act, int cmd, int ackKey, bool cache);
    int SetEdgeBlendingBlackLevel(int itemCode, int secondValue, short level, int eventID,
                                  int targetID, int from, int act, int cmd, int ackKey,
                                  bool cache);
    int SetEdgeBlendingBlackLevelRefRGB(int area, int secondValue, short level, int eventID,
                                        int targetID, int from, int act, int cmd, int ackKey,
                                        bool cache);
    int SetEdgeBlendingBlendCurve(int curve, int eventID, int targetID, int from, int act,
                                  int cmd, int ackKey, bool cache);
    int GetEdgeBlendingRange(int side, int eventID, int targetID, int from, int act, int cmd,
                             int ackKey, bool cache);
    int GetEdgeBlendingBlackLevel(int itemCode, int eventID, int targetID, int from, int act,
                                  int cmd, int ackKey, bool cache);
    int SetUniformityMode(int mode, int eventID, int targetID, int from, int act, int cmd,
                          int ackKey, bool cache);
    int SetUniformityParameter(int plane, int colour, int x, int y, int width, int height,
                               const QList<CVariantParameter>& values, int eventID, int targetID,
                               int from, int act, int cmd, int ackKey, bool cache);
    int SetUniformityParameterRGB(int plane, int x, int y, int width, int height,
                                  const QList<CVariantParameter>& values, int eventID,
                                  int targetID, int from, int act, int cmd, int ackKey,
                                  bool cache);
    int SaveUniformity(int table, int eventID, int targetID, int from, int act, int cmd,
                       int ackKey, bool cache);
    int LoadUniformity(int table, int eventID, int targetID, int from, int act, int cmd,
                       int ackKey, bool cache);
    int GetUniformityParameter(int plane, int colour, int x, int y, int width, int height,
                               int eventID, int targetID, int from, int act, int cmd, int ackKey,
                               bool cache);
    int SetUniformityGrid(int gridMode, int gridColour, int eventID, int targetID, int from,
                          int act, int cmd, int ackKey, bool cache);
    int SetGammaToneMode(int mode, int eventID, int targetID, int from, int act, int cmd,
                         int ackKey, bool cache);
    int SetGammaToneValue(int value1, int value2, short value3, int eventID, int targetID,
                          int from, int act, int cmd, int ackKey, bool cache);
    int SetGammaToneValueRGB(int value1, int value2, int value3, int value4, int eventID,
                             int targetID, int from, int act, int cmd, int ackKey, bool cache);
    int SaveGammaTone(int table, int eventID, int targetID, int from, int act, int cmd,
                      int ackKey, bool cache);
    int LoadGammaTone(int table, int eventID, int targetID, int from, int act, int cmd,
                      int ackKey, bool cache);
    int GetGammaToneValue(int value1, short value2, int eventID, int targetID, int from, int act,
                          int cmd, int ackKey, bool cache);
    int GetInputTerminal(int eventID, int targetID, int from, int act, int cmd, int ackKey,
                         bool cache);
    int SetTestPattern(int value1, int value2, int value3, int value4, int eventID, int targetID,
                       int from, int act, int cmd, int ackKey, bool cache);
    int SetMuteAllSchedule(unsigned char value, int eventID, int targetID, int from, int act,
                           int cmd, int ackKey, bool cache);
    int SetMarkerMode(int mode, int eventID, int targetID, int from, int act, int cmd, int ackKey,
                      bool cache);

    // Drops the projector's queue and ends its running operation as
    // canceled (-10). -2 without a record, else 0.
    int Cancel(int eventID, int targetID, int from, int act, int cmd, int ackKey, bool cache);

    // Queue maintenance of AllUpdate and LensControl (under m_QueueMutex).
    void RemoveQueuedEvents(CProjectorData* record, const QList<int>& keys);
    bool MergeLensControl(CProjectorData* record, int item, int drive);

    // ---- Frames (CommandFrames.cpp).
    // Writes class, command, 00h, the 12-bit length, the data and the sum
    // into frame (cleared first) and returns its size; -30 (frame left
    // empty) for a length outside 0..4095 or one that differs from the
    // size of data.
    static int MakeFrame(QByteArray& frame, int classByte, int command, int length,
                         const QByteArray* data);
    // The same from length bytes at data (none when length is 0).
    static int MakeFrame(QByteArray& frame, int classByte, int command, const char* data,
                         int length);
    static unsigned char CheckSum(const QByteArray& bytes);
    static unsigned char CheckSum(const QByteArray& bytes, int count);
    static bool CheckChecksum(const QByteArray& frame);
    // The 12-bit data length field; -1 for fewer than 5 bytes.
    static int GetDataLength(const QByteArray& frame);
    // At least 5 bytes and a size of data length + 6.
    static bool IsFrameSizeValid(const QByteArray& frame);
    static bool IsNackCode(int code);
    // Class byte with 20h or A0h set and the same command byte.
    static bool IsReplyOf(const QByteArray& request, const QByteArray& reply);
    // IsReplyOf, and for commands whose acceptance echoes the request's
    // sub-code bytes, the echo matches: the test that tells the answers of
    // two requests of one command apart.
    static bool IsAnswerOf(const QByteArray& request, const QByteArray& reply);
    // 0 for a reply that is no refusal; the refusal code from error class
    // and code; -402 for a refusal without its two data bytes.
    static int GetNackCode(const QByteArray& reply);
    // The command index a reply answers (late replies only), or -1.
    static int GetCommandIndex(const QByteArray& reply);

    // ---- Request frames by command index 0..91 (CommandTable.cpp).
    // MakeFrame's result; 0 (frame untouched) for an index outside the
    // table; -30 (frame left empty) when params lacks a value the row needs
    // or the data would not fit one frame.
    static int BuildCommand(QByteArray* frame, int index, const QList<CVariantParameter>* params);
    static const int CommandIndexCount = 92;

    // ---- Reply contents (ReplyParser.cpp). Stores the data of
    // ---- record->m_LastReplyFrame as the reply to request index; false for
    // ---- an index without a row or a reply that fails the row's checks.
    bool ParseReply(CProjectorData* record, int index);

    // ---- Common start steps and capability helpers (CommandStartSteps.cpp).
    bool StartSteps(CProjectorData* record, bool* send);
    void StoreStatus(CProjectorData* record);
    bool FindModelProfile(CProjectorData* record);
    void StoreBasicInfo(CProjectorData* record);
    bool UpdatePowerSaveStandby(CProjectorData* record);
    void StoreIdentity(CProjectorData* record);
    bool CheckIdentity(CProjectorData* record);
    static bool CompareBytes(const QByteArray& a, const QByteArray& b, int n);
    bool IsValidMacAddress(CProjectorData* record, const QByteArray& mac);
    bool MapsTerminal18To16(CProjectorData* record);
    // Read-out guards: clear what the read fills, return whether it runs.
    bool PrepareProjectorNameRead(CProjectorData* record);
    bool PrepareMacAddress1Read(CProjectorData* record);
    bool PrepareMacAddress2Read(CProjectorData* record);
    bool PrepareMacAddress3Read(CProjectorData* record);
    bool PrepareFilterUsageRead(CProjectorData* record);
    bool PrepareSourceNameRead(CProjectorData* record);
    bool PrepareHorizontalFrequencyRead(CProjectorData* record);
    bool PrepareVerticalFrequencyRead(CProjectorData* record);
    bool PrepareSyncPolarityRead(CProjectorData* record);
    bool PrepareErrorStatusRead(CProjectorData* record);
    bool PrepareSerialNumberRead(CProjectorData* record);

    // ---- Helpers of the step machines (CommandFunctions.cpp).
    // True while an operation's own or start steps run (step not -1 or 0).
    bool IsSequenceBusy(CProjectorData* record);
    // The resume check after an engine event: false when the operation
    // goes on (reply accepted); otherwise the operation is ended with the
    // event's result and true returned.
    bool CheckSequenceResult(CProjectorData* record);
    // Ends the running operation: result signals by m_ResultKind (an
    // operation that ended before any engine event counts as completed),
    // then CheckCommand.
    void FinishSequence(CProjectorData* record, int code);
    // Clears m_ResultCode and hands the frame to the device access: its
    // result, or -30 for an empty frame (nothing is sent).
    int SendFrame(CProjectorData* record, const QByteArray& frame);
    void AddParameterUChar(CProjectorData* record, unsigned char value);
    void AddParameterInt(CProjectorData* record, int value);
    void AddParameterBool(CProjectorData* record, bool value);
    void AddParameterString(CProjectorData* record, const QString& value);
    void ClearParameters(CProjectorData* record);
    // Parameter p(index) of the running operation; 0 / false / empty text
    // when the list is shorter.
    unsigned char GetParameterUChar(CProjectorData* record, int index) const;
    int GetParameterInt(CProjectorData* record, int index) const;
    bool GetParameterBool(CProjectorData* record, int index) const;
    QString GetParameterString(CProjectorData* record, int index) const;
    void SetParameterBool(CProjectorData* record, int index, bool value);
    void SetParameterInt(CProjectorData* record, int index, int value);
    // Copies of p(first) .. p(first + count - 1) (count -1: to the end),
    // the list form BuildCommand takes.
    QList<CVariantParameter> ParameterValues(CProjectorData* record, int first = 0,
                                             int count = -1) const;
    // A value list an operation keeps for its whole run beside
    // m_Parameters (the uniformity sets' request values); emptied by
    // FinishSequence.
    QList<CVariantParameter>& RequestValues(CProjectorData* record);
    void ClearGainValues(CProjectorData* record, int gainId);
    void DeriveLampMode(CProjectorData* record);
    // Projector names in both directions: where the "Shift-JIS" codec
    // decodes the byte 5Ch as another character (the yen sign), that
    // character becomes a backslash again.
    static QString ApplyBackslashRule(const QString& text);
    CProjectorData* FindRecord(int targetID) const;

    // The entry of every step machine. For the operation's own event
    // (start): the start bookkeeping (running key, TransportStateUpdate,
    // running ids), *starting = true. For an engine event (resume): the
    // resume check. Returns the record to go on with, or null when the
    // handler returns at once (no record, busy, or the operation ended).
    CProjectorData* BeginStep(CEventBase* event, int ownKey, bool* starting);
    // Runs the common start steps and sends their request. True when the
    // record stands at its own steps (m_Step 5 and up); false when a start
    // request went out or the operation ended.
    bool RunStartSteps(CProjectorData* record);
    // m_Step := nextStep, then BuildCommand and SendFrame. When the frame
    // cannot be built or handed over, the operation ends with -30 and false
    // is returned.
    bool SendRequest(CProjectorData* record, int index, const QList<CVariantParameter>* params,
                     int nextStep);
    // Ends the operation as an error of its own (kind and outcome 2).
    void FinishWithError(CProjectorData* record, int code);

signals:
    void Progress(int max, int value, int eventID, int targetID, int from, int act, int cmd);
    void Completed(int eventID, int targetID, int from, int act, int cmd);
    void Error(int errorCode, int eventID, int targetID, int from, int act, int cmd);
    void NackReceived(int nackCode, int eventID, int targetID, int from, int act, int cmd);
    void Canceled(int eventID, int targetID, int from, int act, int cmd);
    void ConnectStart(int eventID, int targetID, int from, int act, int cmd);
    void Connected(int eventID, int targetID, int from, int act, int cmd);
    void DisconnectStart(int eventID, int targetID, int from, int act, int cmd);
    void Disconnected(int eventID, int targetID, int from, int act, int cmd);
    void SendStart(int eventID, int targetID, int from, int act, int cmd);
    void ReceiveStart(int eventID, int targetID, int from, int act, int cmd);
    void DisconnectedFromPeer(int eventID, int targetID, int from, int act, int cmd);
    void Send(QDateTime dtTime, QString strTarget, QByteArray aryData, int intLength, int eventID,
              int targetID, int from, int act, int cmd);
    void Received(QDateTime dtTime, QString strTarget, QByteArray aryData, int intLength,
                  int eventID, int targetID, int from, int act, int cmd);
    void UpdateTiming(int cmd, int from, int act, int target);
    void UpdateError(QString msg, QString strTarget, int code, int cmd, int from, int act,
                     int target);
    void TransportStateUpdate(int target);
    void CheckCommand(int nTargetID);
    void AckEndReceived(int id, int ackKey);
    void NackEndReceived(int id, int ackKey);
    void ErrorEndReceived(int id, int ackKey);

public slots:
    void f_OnCheckCommand(int nTargetID);
    void f_OnStateChanged(int nTargetID);
    virtual void f_OnConnectStart(int nTargetID);
    virtual void f_OnConnectCompleted(QDateTime time, QString target, QString msg, int nTargetID);
    virtual void f_OnDisconnectStart(int nTargetID);
    virtual void f_OnDisconnected(QDateTime time, QString target, QString msg, int nTargetID);
    virtual void f_OnSendStart(int nTargetID);
    virtual void f_OnSendCompleted(QDateTime dtDateTime, QString target, QByteArray data,
                                   int nTargetID);
    virtual void f_OnReceiveStart(int nTargetID);
    virtual void f_OnReceived(QDateTime dtDateTime, QString target, QByteArray data,
                              int nTargetID);
    virtual void f_OnError(QDateTime time, QString target, int code, int nTargetID);
    virtual void f_OnError(int code, int nTargetID);
    virtual void f_OnProgress(int value, int max);
    virtual void f_OnDisconnectedFromPeer(int nTargetID);
    virtual void f_OnSequenceCompleted(int nTargetID);
    virtual void f_OnNackReceived(int code, int nTargetID);
    virtual void f_OnCanceled(int nTargetID);

protected:
    void f_RegisterEventFunctions() override;

    // ---- Engine handlers (CommandFunctions.cpp).
    void EmptyProc(CEventBase* event);
    void SequenceCompletedProc(CEventBase* event);
    void OnErrorProc(CEventBase* event);
    void NackReceivedProc(CEventBase* event);
    void CanceledProc(CEventBase* event);
    void CancelProc(CEventBase* event);

    // ---- Simple operations (CommandOpsSimple.cpp).
    void SetPowerProc(CEventBase* event);
    void SetPictureMuteProc(CEventBase* event);
    void SetSoundMuteProc(CEventBase* event);
    void SetOSDMuteProc(CEventBase* event);
    void GetLampModeProc(CEventBase* event);
    void GetOrientationProc(CEventBase* event);
    void GetInstallationPositionProc(CEventBase* event);
    void LensHomePositionProc(CEventBase* event);
    void IdentificationProc(CEventBase* event);
    void GetShutterModeProc(CEventBase* event);
    void SetLensMuteOffProc(CEventBase* event);
    void SetLensMuteOnProc(CEventBase* event);
    void SetLensCalibrationProc(CEventBase* event);
    void GetInputTerminalProc(CEventBase* event);
    void SetMuteAllScheduleProc(CEventBase* event);

    // ---- Full status read-out (CommandOpsReadout.cpp).
    void AllUpdateProc(CEventBase* event);
    bool AllUpdateSteps(CProjectorData* record, bool* send);

    // ---- Picture operations (CommandOpsPicture.cpp).
    void SetInputTerminalProc(CEventBase* event);
    void SetFreezeProc(CEventBase* event);
    void SetGainProc(CEventBase* event);
    void GetGainProc(CEventBase* event);
    void SetLampModeProc(CEventBase* event);
    void SetProjectorNameProc(CEventBase* event);

    // ---- Lens operations (CommandOpsLens.cpp).
    void LensControlProc(CEventBase* event);
    void LensPositionControlProc(CEventBase* event);
    void StoreLensPositionProc(CEventBase* event);
    void MoveLensPositionProc(CEventBase* event);
    void ResetLensPositionProc(CEventBase* event);
    void StoreRefLensPositionProc(CEventBase* event);
    void MoveRefLensPositionProc(CEventBase* event);
    void ResetRefLensPositionProc(CEventBase* event);

    // ---- Installation, marker and test-pattern operations
    // ---- (CommandOpsInstallation.cpp).
    void SetLoadBySignalProc(CEventBase* event);
    void SetForcedMuteProc(CEventBase* event);
    void SetMenuAngleProc(CEventBase* event);
    void SetOrientationProc(CEventBase* event);
    void SetMarkerModeProc(CEventBase* event);
    void SetTestPatternProc(CEventBase* event);

    // ---- Edge-blending operations (CommandOpsEdgeBlending.cpp).
    void SetEdgeBlendingModeProc(CEventBase* event);
    void SetEdgeBlendingMarkerProc(CEventBase* event);
    void SetEdgeBlendingControlProc(CEventBase* event);
    void SetEdgeBlendingRangeProc(CEventBase* event);
    void SetEdgeBlendingPositionProc(CEventBase* event);
    void SetEdgeBlendingBlackLevelProc(CEventBase* event);
    void SetEdgeBlendingBlackLevelRefRGBProc(CEventBase* event);
    void SetEdgeBlendingBlendCurveProc(CEventBase* event);
    void GetEdgeBlendingRangeProc(CEventBase* event);
    void GetEdgeBlendingBlackLevelProc(CEventBase* event);

    // ---- Uniformity operations (CommandOpsUniformity.cpp).
    void SetUniformityModeProc(CEventBase* event);
    void SetUniformityParameterProc(CEventBase* event);
    void SetUniformityParameterRGBProc(CEventBase* event);
    void SaveUniformityProc(CEventBase* event);
    void LoadUniformityProc(CEventBase* event);
    void GetUniformityParameterProc(CEventBase* event);
    void SetUniformityGridProc(CEventBase* event);

    // ---- Gamma-tone operations (CommandOpsGamma.cpp).
    void SetGammaToneModeProc(CEventBase* event);
    void SetGammaToneValueProc(CEventBase* event);
    void SetGammaToneValueRGBProc(CEventBase* event);
    void SaveGammaToneProc(CEventBase* event);
    void LoadGammaToneProc(CEventBase* event);
    void GetGammaToneValueProc(CEventBase* event);

private:
    // What the engine keeps per projector beside the record: the reply
    // bookkeeping of the reply check and the operations taken off a queue
    // whose connection failed at its first start step.
    struct TargetWork
    {
        // Monotonic tick of the last send or receive.
        qint64 lastCommTick = 0;
        // A request is on the wire and its answer has not come.
        bool awaiting = false;
        // The request whose reply wait ran out; a reply that arrives for it
        // later is stored, once.
        QByteArray timedOutRequest;
        QList<CEventContainer*> abandoned;
        QList<CVariantParameter> requestValues;
        // A cancel is waiting for the device access to report the abort.
        bool cancelAwaited = false;
        // The running operation a deferred abort will end, kept here because
        // its record may be deleted before the abort is reported.
        bool deferredCancel = false;
        CCommandFunctionsEventCanceled deferredIds;
        QString deferredAddress;
        // Its parameter values, freed here when the record is gone by then.
        QList<CVariantParameter*> deferredParameters;
    };

    // The identifiers every enqueue method takes after the operation's
    // values; they travel back in the result signals.
    struct RequestIds
    {
        int eventID;
        int targetID;
        int from;
        int act;
        int cmd;
        int ackKey;
        bool cache;
    };

    TargetWork& f_Work(int targetID);
    int f_Queue(CCommandFunctionsEvent* event, int key, const RequestIds& ids);
    // The body of an enqueue method (CommandRequests.cpp): -2 without a
    // record, else a new Event whose values fill(Event&) sets, queued under
    // key; -30 when that throws.
    template <typename Event, typename Fill>
    int f_Enqueue(int key, const RequestIds& ids, Fill fill);
    template <typename Event>
    int f_Enqueue(int key, const RequestIds& ids);
    void f_SetNextEventIsPooled(CProjectorData* record);
    void f_RunResult(CProjectorData* record, CCommandFunctionsEvent& event);
    void f_DeliverResult(int nTargetID, int code, CCommandFunctionsEvent& event,
                         void (CCommandFunctions::*proc)(CEventBase*));
    CProjectorData* f_ResultRecord(const CCommandFunctionsEvent& event, const char* handler);
    void f_FillRunningIds(const CProjectorData* record, CCommandFunctionsEvent& event) const;
    void f_EmitResult(int kind, int code, int eventID, int targetID, int from, int act, int cmd,
                      int ackKey, const QString& address);
    void f_EndAbandoned(CProjectorData* record, int targetID, int code);
    void f_StoreLateReply(CProjectorData* record, TargetWork& work, const QByteArray& frame);
    void f_EndAfterException(CProjectorData* record);
    // Shared shapes of the simple operations (CommandOpsSimple.cpp).
    void f_RunSwitch(CEventBase* event, int key);
    void f_RunOneShot(CEventBase* event, int key);
    void f_RunCachedRead(CEventBase* event, int key);
    // The lens memory and reference lens memory operations
    // (CommandOpsLens.cpp).
    void f_RunLensMemory(CEventBase* event, int key);

    // The dispatcher's turns: a turn of the event loop runs queued checks
    // for at most one slice of time; the checks that come after it wait,
    // in their order, for the next turns (f_DeferCheck).
    bool f_DeferCheck(int nTargetID);
    void f_RunDeferredChecks();

    // A record just found, for the one look-up that follows at once (see
    // f_DeliverResult); FindRecord takes it and clears it.
    struct RecordHint
    {
        int targetID = -1;
        CProjectorData* record = nullptr;
    };
    class HintScope;
    mutable RecordHint m_RecordHint;

    QMap<int, CProjectorData*>* m_ProjectorMap = nullptr;
    CDeviceAccess* m_DeviceAccess = nullptr;
    QHash<int, TargetWork> m_Work;
    // Every value in a record's m_Parameters, so that none outlives the
    // engine when a record goes with its operation unfinished.
    QSet<CVariantParameter*> m_LiveParameters;
    std::deque<int> m_DeferredChecks;
    QElapsedTimer m_CheckSlice;
    qint64 m_nCheckSliceNs = 4000000;
    bool m_bCheckSliceOpen = false;
    bool m_bDeferredQueued = false;
    bool m_bRunningDeferred = false;
};
