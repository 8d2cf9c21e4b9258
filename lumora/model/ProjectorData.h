#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QException>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QString>
#include <QVector>

#include "model/BlackLevelArea.h"
#include "model/EdgeBlendingSide.h"
#include "model/GainInfo.h"
#include "model/ParamGroup5.h"
#include "model/UndoHistory.h"
#include "model/VariantParameter.h"

class CEventContainer;
class CModelProfile;
class CProfileList;

// An error of projector work with a code, a sub-code, a text, the time it
// was made and an optional nested cause, which it owns and copies with
// itself.
class CPjException : public QException
{
public:
    CPjException();
    explicit CPjException(const QString& message);
    CPjException(const QString& message, const QException& inner);
    CPjException(const QString& message, const CPjException& inner);
    explicit CPjException(int code);
    CPjException(int code, const QString& message);
    CPjException(int code, const QString& message, const QException& inner);
    CPjException(int code, const QString& message, const CPjException& inner);
    CPjException(int code, int subCode);
    CPjException(int code, int subCode, const QString& message);
    CPjException(int code, int subCode, const QString& message, const QException& inner);
    CPjException(int code, int subCode, const QString& message, const CPjException& inner);
    CPjException(const CPjException& other);
    CPjException& operator=(const CPjException& other);
    ~CPjException() override;

    // Raised and cloned as itself, so that a nested or re-raised error keeps
    // its code and text.
    void raise() const override;
    CPjException* clone() const override;

    int m_ErrorCode = 0;
    int m_ErrorSubCode = 0;
    QString m_Message;
    QDateTime m_Time;
    CPjException* m_InnerException = nullptr;
    QException* m_InnerQException = nullptr;

private:
    void CopyInner(const CPjException& other);
};

// One line of a projector's remark list: the error bit it reports (0 for
// the filter and the no-error remark), its category (4 for the filter
// remark) and its text.
struct CRemarkItem
{
    int code = 0;
    int category = 0;
    QString text;
};

// Everything Lumora knows of one projector setting: its connection settings
// and identity, every value the projector reported and the raw fields of its
// replies, its gains, edge-blending, black-level, uniformity and gamma-tone
// tables, the undo histories of the adjustment pages, and the command
// engine's per-projector state with its queue of pending operations.
//
// Members are public: the command engine, the reply parser, the pages and
// the files read and write them directly. Status values are
// CVariantParameter, so a reader takes a value as a number of any width, a
// bool, a text or bytes.
//
// The per-cell tables (uniformity, gamma tone) are QVector rather than
// QList: QList keeps an element as large as a CVariantParameter behind a
// pointer of its own, and a store holds 2000 records of thousands of cells.
//
// All members are used on the GUI thread; m_QueueMutex guards m_PendingList
// only.
class CProjectorData
{
public:
    // LAN address kinds (m_LanType) that the address check knows: a single
    // address, a network "a.b.c.d/n" and a range "a.b.c.d-e".
    static constexpr int LanTypeAddress = 1;
    static constexpr int LanTypeNetwork = 3;
    static constexpr int LanTypeRange = 4;

    static constexpr int EdgeBlendingSideCount = 4;
    static constexpr int BlackLevelAreaCount = 9;

    CProjectorData(CProfileList* profiles, int settingNumber);
    // The defaults of a new record for other's profile set and setting
    // number, then the assignment below.
    CProjectorData(const CProjectorData& other);
    virtual ~CProjectorData();

    // The snapshot copy: connection settings, identity, reported status,
    // remark, MAC, lamp, filter, signal and raw values, and the groups.
    // Both gain maps are rebuilt with fresh entries (class and sub-code
    // only). The engine state, the undo histories, the gain values, the
    // adjustment tables (lens options to test pattern), m_LampModeMark,
    // m_MarkerMode, m_UniformityGridColor and m_PowerOnTime keep the
    // target's own values.
    CProjectorData& operator=(const CProjectorData& other);

    // A new record for the same profile set and setting number with this
    // record's connection settings and names. The caller owns it.
    CProjectorData* Clone() const;

    // Takes over other's settings and values (the assignment above) but
    // keeps this record's setting number, key name and m_SpareNumber, and
    // starts it unconnected with no status: -1 for a null record, else 0.
    int AssignSettings(const CProjectorData* other);

    // Both records would reach the same projector the same way: enabled
    // flag, connection kind, address and device type, and for LAN the port.
    bool IsSameConnection(const CProjectorData* other) const;
    bool IsSameNames(const CProjectorData* other) const;
    // The group paths in group-id order, joined with "\r\n".
    QString GetGroupListText() const;

    // Fills both gain maps with fresh entries (class and sub-code only) for
    // every id of CGainInfo::GainIds, deleting the entries they replace.
    void BuildGainMaps();

    // The black-level item code of (area 0..8, channel 0..3) and back;
    // false for a pair or code outside the table.
    static bool GetBlackLevelItemCode(int area, int channel, int* itemCode);
    static bool GetBlackLevelArea(int itemCode, int* area, int* channel);

    // True for a usable IPv4 address text of that LAN kind: four decimal
    // octets (first 1..223, second and third 0..255, last 1..254), for a
    // network (kind 3) optionally followed by "/" and a prefix length 0..32
    // (the last octet may then be 0), for a range (kind 4) optionally by
    // "-" and the last octet of the range end, 0..255. Octets are 1 to 3
    // digits without a leading zero: socket address parsing reads "010" as
    // octal.
    static bool IsValidIPv4Address(const QString& text, int lanType);
    // The character pass of the check: only digits, dots and the kind's own
    // separator ("/" for 3, "-" for 4), and at least one digit.
    static bool CheckAddressCharacters(const QString& text, int lanType);

    // Orders records by ascending setting number (target id).
    static bool IdLessThan(const CProjectorData* a, const CProjectorData* b);

    // Gain lookups: the m_GainInfos entry of the id, or null; the picture
    // preset gain of the model (5300h with ReqPictureManagement, else
    // 9000h).
    CGainInfo* GetGainInfo(int gainId) const;
    CGainInfo* GetPicturePresetGainInfo() const;
    // The marker of all sides. On a model without EdgeBlendingMarkerUseAll
    // it is first derived from the per-side markers (1 when any side reads
    // 1) and stored.
    int GetEdgeBlendingMarker();
    // "xx-xx-xx-xx-xx-xx" in lower-case hex when the address was read,
    // else "-".
    QString GetMacAddress1Text() const;
    QString GetMacAddress2Text() const;
    QString GetMacAddress3Text() const;

    // Display texts of the status values; "-" where nothing valid can be
    // shown (as a rule: not connected and identified, state 3).
    QString GetIPAddressText() const;
    QString GetInputTerminalText() const;
    QString GetLampModeText() const;
    QString GetPowerStatusText() const;
    QString GetPictureMuteText() const;
    QString GetSoundMuteText() const;
    QString GetOnScreenMuteText() const;
    QString GetDeviceTypeText() const;
    QString GetPortText() const;
    QString GetMacAddressText(int number) const;
    QString GetSettingNameText() const;
    QString GetModelNameText() const;
    QString GetSerialNumberText() const;
    QString GetLastProjectorNameText() const;
    QString GetProjectorNameText() const;
    QString GetLastCommTimeText() const;
    QString GetSourceNameText() const;
    QString GetHorizontalFrequencyText() const;
    QString GetVerticalFrequencyText() const;
    QString GetSyncPolarityText() const;
    QString GetLensCoverText() const;
    QString GetLamp1HoursText(bool withUnit) const;
    QString GetLamp2HoursText(bool withUnit) const;
    QString GetLamp1Hours() const;
    QString GetLamp2Hours() const;
    QString GetFilterUsageHoursText(bool withUnit) const;
    QString GetFilterRemainingText(bool withUnit) const;
    // m_SpareText1 and m_SpareText3 .. m_SpareText17 by number; "-" for any
    // other number.
    QString GetSpareTextText(int number) const;
    QString GetPlaceholderText() const;
    QString GetPlaceholderAddressText() const;
    QString GetPlaceholderSubnetMaskText() const;
    QString GetPlaceholderGatewayText() const;

    bool IsLamp1Error() const;
    bool IsLamp2Error() const;
    bool IsLampError(int lamp) const;
    bool IsFilterEnd() const;
    int GetInputTerminalSecondCode() const;

    // Remarks of the error status and the filter. The list getters with
    // onlyNew remember what they reported (m_ReportedErrorStatus1..5 and bit
    // value 4 of m_RemarkFlags), so they are not const.
    QList<CRemarkItem> GetErrorRemarks(bool onlyNew) const;
    QList<CRemarkItem> GetChangedErrorRemarks(bool onlyChanged) const;
    QList<CRemarkItem> GetRemarkList(bool connectedOnly, bool onlyNew);
    QList<CRemarkItem> GetNewRemarkList();
    QString GetRemarkText(bool connectedOnly, bool onlyNew);

    // ---- Engine state: written by the command engine, held here. ----
    bool m_SpareFlag = false;
    // -1 idle, 0 dispatched, 1..3 the common start steps, 5 and up the
    // operation's own steps.
    int m_Step = -1;
    QList<int> m_WorkCounters;
    int m_RunningKey = 0;
    // 0 none, 1 reply accepted, 2 error, 3 refusal, 4 canceled.
    int m_ResultKind = 0;
    int m_SequenceOutcome = 0;
    bool m_FirstRefusal = false;
    int m_ResultCode = 0;
    int m_SpareCount1 = 0;
    int m_SpareCount2 = 0;
    QByteArray m_LastSentFrame;
    QByteArray m_LastReplyFrame;
    int m_RunningEventId = 0;
    int m_RunningTargetId = 0;
    int m_RunningFrom = 0;
    int m_RunningAct = 0;
    int m_RunningCmd = 0;
    // The running operation's values (the engine deletes them at its end).
    QList<CVariantParameter*> m_Parameters;
    bool m_ModelKnown = false;
    // Guards m_PendingList; its events belong to the command engine.
    QMutex m_QueueMutex;
    QList<CEventContainer*> m_PendingList;

    // ---- Undo histories of the adjustment pages (kept, never used here).
    CUndoHistory<GAMMA_TONE_UNDO_INFO> m_GammaToneUndo{50, 0};
    CUndoHistory<UNIFORMITY_UNDO_INFO> m_UniformityUndo{50, 0};

    // ---- Setting, identity and connection. ----
    int m_RunningAckKey = 0;
    int m_SpareMode = 0;
    bool m_NeedsKeyName = false;
    bool m_Identified = false;
    qint64 m_CreatedTick = 0;
    QDateTime m_LastCommTime;
    // 1..2256: the key of the projector map and the target id of requests.
    int m_SettingNumber = 0;
    QString m_SettingName;
    // "Setting %1": the record's section in the layout list.
    QString m_KeyName;
    int m_SpareNumber = 0;
    QString m_LastProjectorName;
    bool m_Enabled = false;
    // Not owned.
    CModelProfile* m_ModelProfile = nullptr;
    CProfileList* m_ProfileList = nullptr;
    int m_LanType = 0;
    int m_ConnectionKind = 0;
    // 0 LAN, any other value RS-232C.
    int m_DeviceType = 0;
    // IPv4 address or host for LAN, the port name for RS-232C.
    QString m_Address;
    QString m_PortText;
    // An EConnectionState (base/ConnectionState.h).
    int m_ConnectionState = 0;
    // The demo data filled the record with its values (demo mode only; the
    // connection state cannot tell, since every locally completed command
    // sets it to connected). Cleared by AssignSettings.
    bool m_DemoFilled = false;

    // ---- Status values. ----
    CVariantParameter m_ModelCode1;
    CVariantParameter m_ModelCode2;
    CVariantParameter m_ModelCode3;
    CVariantParameter m_ModelCode4;
    CVariantParameter m_ModelName;
    CVariantParameter m_IdentityText1;
    CVariantParameter m_IdentityText2;
    CVariantParameter m_IdentityText3;
    CVariantParameter m_SerialNumber;
    CVariantParameter m_StatusValid;
    CVariantParameter m_PowerSaveStandby;
    CVariantParameter m_PowerStatus;
    CVariantParameter m_PowerStatusIsOne;
    CVariantParameter m_PictureMute;
    CVariantParameter m_SoundMute;
    CVariantParameter m_OnScreenMute;
    CVariantParameter m_Freeze;
    CVariantParameter m_ErrorStatus1;
    CVariantParameter m_ErrorStatus2;
    CVariantParameter m_ErrorStatus3;
    CVariantParameter m_ErrorStatus4;
    CVariantParameter m_ErrorStatus5;
    CVariantParameter m_ReportedErrorStatus1;
    CVariantParameter m_ReportedErrorStatus2;
    CVariantParameter m_ReportedErrorStatus3;
    CVariantParameter m_ReportedErrorStatus4;
    CVariantParameter m_ReportedErrorStatus5;
    // Bit value 4: the filter end-of-life remark has been reported.
    CVariantParameter m_RemarkFlags;
    CVariantParameter m_LampMode;
    // 0 open, 1 closed, 2 not reported.
    CVariantParameter m_LensCoverState;
    CVariantParameter m_Orientation;
    CVariantParameter m_InstallationPosition;
    // Only its update mark is used.
    CVariantParameter m_InputTerminalMark;
    CVariantParameter m_InputTerminalNumber;
    CVariantParameter m_InputTerminalGroup;
    // group * 5 + number - 5: the code of the model's InputTerminal table.
    CVariantParameter m_InputTerminalCode;
    CVariantParameter m_PowerStatusIs16;
    CVariantParameter m_SpareText1;
    CVariantParameter m_SpareText2;

    // Owned; the same 30 ids for the whole life of the record.
    QMap<int, CGainInfo*> m_GainInfos;
    // Only its update mark is used.
    CVariantParameter m_LampModeMark;
    CVariantParameter m_MarkerMode;
    CVariantParameter m_UniformityGridColor;
    CVariantParameter m_Comment;
    CVariantParameter m_ProjectorName;
    CVariantParameter m_SpareValue1;
    CVariantParameter m_SpareValue2;
    CVariantParameter m_SpareValue3;
    CVariantParameter m_SpareValue4;
    CVariantParameter m_SpareValue5;
    CVariantParameter m_SpareValue6;
    CVariantParameter m_SpareText3;
    CVariantParameter m_SpareText4;
    CVariantParameter m_SpareText5;
    CVariantParameter m_SpareText6;
    CVariantParameter m_SpareText7;
    CVariantParameter m_MacAddress1;
    CVariantParameter m_MacAddress2;
    CVariantParameter m_MacAddress3;
    CVariantParameter m_MacAddressValid1;
    CVariantParameter m_MacAddressValid2;
    CVariantParameter m_MacAddressValid3;
    CVariantParameter m_LoadBySignal;
    CVariantParameter m_ForcedMute;
    CVariantParameter m_ShutterMode;
    CVariantParameter m_MenuAngle;
    CVariantParameter m_EdgeBlendingMode;
    // One marker per side number.
    QList<CVariantParameter> m_EdgeBlendingMarkers;
    CVariantParameter m_EdgeBlendingMarker;
    // Indexed by the projector's side number: 0 top, 1 bottom, 2 right,
    // 3 left.
    QList<CEdgeBlendingSide> m_EdgeBlendingSides;
    // Areas 0 centre, 1 top, 2 bottom, 3 left, 4 right, 5 border top,
    // 6 border bottom, 7 border left, 8 border right.
    QList<CBlackLevelArea> m_BlackLevelAreas;
    CVariantParameter m_EdgeBlendingBlendCurve;
    CVariantParameter m_PanelResolutionH;
    CVariantParameter m_PanelResolutionV;
    CVariantParameter m_UniformityMode;
    CVariantParameter m_UniformityColumns;
    CVariantParameter m_UniformityRows;
    // One value per grid cell, row by row: column x of row y at
    // y * columns + x.
    QVector<CVariantParameter> m_UniformityR;
    QVector<CVariantParameter> m_UniformityG;
    QVector<CVariantParameter> m_UniformityB;
    CVariantParameter m_UniformityTable;
    CVariantParameter m_GammaToneMode;
    CVariantParameter m_GammaTonePoints;
    CVariantParameter m_GammaToneRange;
    // One value per adjustment point, channels 0 to 3.
    QVector<CVariantParameter> m_GammaTone0;
    QVector<CVariantParameter> m_GammaTone1;
    QVector<CVariantParameter> m_GammaTone2;
    QVector<CVariantParameter> m_GammaTone3;
    CVariantParameter m_GammaToneTable;
    CVariantParameter m_TestPatternActive;
    CVariantParameter m_TestPattern;
    CVariantParameter m_TestPatternLevel1;
    CVariantParameter m_TestPatternLevel2;
    CVariantParameter m_TestPatternLevel3;
    // 0 read, 9 not available.
    CVariantParameter m_Lamp1InfoState;
    // Seconds.
    CVariantParameter m_Lamp1UsageTime;
    CVariantParameter m_Lamp1Value2;
    CVariantParameter m_Lamp1Value3;
    CVariantParameter m_Lamp2InfoState;
    CVariantParameter m_Lamp2UsageTime;
    CVariantParameter m_Lamp2Value2;
    CVariantParameter m_Lamp2Value3;
    CVariantParameter m_FilterInfoState;
    // Seconds; -1 when the projector refused the filter request.
    CVariantParameter m_FilterUsageTime;
    CVariantParameter m_FilterLimitTime;
    CVariantParameter m_SpareValue7;
    CVariantParameter m_SpareValue8;
    CVariantParameter m_SourceName;
    CVariantParameter m_HorizontalFrequency;
    CVariantParameter m_VerticalFrequency;
    CVariantParameter m_SyncPolarity;
    CVariantParameter m_SpareText8;
    CVariantParameter m_SpareText9;
    CVariantParameter m_SpareText10;
    CVariantParameter m_SpareText11;
    CVariantParameter m_SpareText12;
    CVariantParameter m_SpareText13;
    CVariantParameter m_SpareText14;
    CVariantParameter m_SpareText15;
    CVariantParameter m_SpareText16;
    CVariantParameter m_SpareText17;

    // ---- Raw reply fields, written by the reply parser. ----
    CVariantParameter m_RawStatusByte0;
    CVariantParameter m_RawStatusByte1;
    CVariantParameter m_RawStatusByte2;
    CVariantParameter m_RawStatusBlock;
    CVariantParameter m_RawModelCode1;
    CVariantParameter m_RawModelCode2;
    CVariantParameter m_RawModelCode3;
    CVariantParameter m_RawModelCode4;
    CVariantParameter m_RawModelName;
    CVariantParameter m_RawIdentityByte;
    CVariantParameter m_RawIdentityText1;
    CVariantParameter m_RawIdentityText2;
    CVariantParameter m_RawIdentityText3;
    CVariantParameter m_RawSerialNumber;
    CVariantParameter m_RawPowerStatus;
    CVariantParameter m_RawBasicStatus2;
    CVariantParameter m_RawInputNumber;
    CVariantParameter m_RawInputGroup;
    CVariantParameter m_RawBasicStatus5;
    CVariantParameter m_RawPictureMute;
    CVariantParameter m_RawSoundMute;
    CVariantParameter m_RawOnScreenMute;
    CVariantParameter m_RawFreeze;
    CVariantParameter m_RawErrorStatus1;
    CVariantParameter m_RawErrorStatus2;
    CVariantParameter m_RawErrorStatus3;
    CVariantParameter m_RawErrorStatus4;
    CVariantParameter m_RawErrorStatus5;
    CVariantParameter m_RawLampMode;
    CVariantParameter m_RawLensCover;
    // Owned; every gain reply lands here first.
    QMap<int, CGainInfo*> m_GainInfosReply;
    CVariantParameter m_RawProjectorName49;
    CVariantParameter m_RawProjectorName;
    CVariantParameter m_RawMacAddress1;
    CVariantParameter m_RawMacAddress2;
    CVariantParameter m_RawMacAddress3;
    CVariantParameter m_RawLamp1Item0;
    CVariantParameter m_RawLamp1Item1;
    CVariantParameter m_RawLamp1Item2;
    CVariantParameter m_RawLamp1Item3;
    CVariantParameter m_RawLamp1Item8;
    CVariantParameter m_RawLamp1Item4;
    CVariantParameter m_RawLamp2Item0;
    CVariantParameter m_RawLamp2Item1;
    CVariantParameter m_RawLamp2Item2;
    CVariantParameter m_RawLamp2Item3;
    CVariantParameter m_RawLamp2Item8;
    CVariantParameter m_RawLamp2Item4;
    CVariantParameter m_RawFilterUsage;
    CVariantParameter m_RawFilterAlarm;
    CVariantParameter m_RawLampUsage1;
    CVariantParameter m_RawLampUsage2;
    CVariantParameter m_RawLampUsage3;
    CVariantParameter m_RawLampUsage4;
    CVariantParameter m_RawHorizontalFrequency;
    CVariantParameter m_RawVerticalFrequency;
    CVariantParameter m_RawSyncPolarity;
    CVariantParameter m_RawSourceName;
    CVariantParameter m_RawSourceByte1;
    CVariantParameter m_RawSourceByte2;

    // ---- Groups and power-on time. ----
    // Group id to group path; changed under the data store's lock.
    QMap<int, QString> m_GroupList;
    bool m_GroupListChanged = false;
    QDateTime m_PowerOnTime;

private:
    // Construction steps after the members exist: the profile set, the
    // setting number, the gain maps, the defaults, the lists and the engine
    // state.
    void f_InitDefaults(CProfileList* profiles, int settingNumber, bool buildGainMaps);
    void f_DeleteGainMaps();
    QString f_MacAddressText(const CVariantParameter& address, const CVariantParameter& valid) const;
    QString f_MuteText(bool modelReports, const CVariantParameter& mute) const;
    QString f_LampHours(const CVariantParameter& infoState, const CVariantParameter& usage, bool withUnit,
                        bool standbyRule) const;
    bool f_NotShowable() const;
};
