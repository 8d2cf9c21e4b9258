#pragma once

#include <QList>
#include <QMap>
#include <QMutex>
#include <QString>
#include <QStringList>

#include "store/LanguageInfo.h"
#include "store/ListSelectionInfo.h"

class CCommandFunctions;
class CCommandLine;
class CDeviceAccess;
class CIniFile;
class COptionSettings;
class CProfileList;
class CProjectorData;
class CProjectorGroup;
class CRegistrySettings;
class QObject;

// Lumora's data store: it owns the command engine and the device access,
// the projector records, the groups with their layouts, the model-profile
// set, the in-memory model of the layout list, the settings and option
// records, and the small pieces of state that the windows share (current
// page, selection, acknowledgement keys, the correction tool's window).
//
// Construction is self-contained and may be repeated: a dialog that needs
// the command line, the language or a profile set builds a store of its
// own. Construction writes no file, opens no connection and starts no
// thread or timer.
//
// Everything runs on the GUI thread. m_DataMutex (not recursive) guards the
// projector map for the request handlers and the main window's update
// procedure; the operations that take it say so, and none of them calls
// out (cancel, signals) while it holds the lock.
//
// The operations are spread over several files: LumoraData.cpp
// (construction, profiles, settings, lookups, layout-list header and path,
// INI writes), LumoraDataProjectors.cpp (adding and deleting projectors,
// clear-all, destruction), LumoraDataGroups.cpp (groups, layouts,
// memberships), LumoraDataLayoutList.cpp and LumoraDataLayoutRead.cpp (the
// layout list file) and LumoraDataAdjustmentFile.cpp (the adjustment data
// file).
//
// Results: 0 success; -1 nothing found or no file, -2 record missing,
// already a member or foreign file, -3 limit reached or failed write.
class CLumoraData
{
public:
    // Ids and tables.
    static constexpr int MaxProjectorId = 2256;
    static constexpr int SettingNumberCount = MaxProjectorId + 1; // index = number
    static constexpr int GroupSlotCount = 256;
    // A projector belongs to at most this many groups.
    static constexpr int MaxGroupsPerProjector = 100;

    // The texts of the store.
    static constexpr char FamilyFolder[] = "/Halvane/Lumora";
    static constexpr char ListFileName[] = "/layout.lst";
    static constexpr char RevisionText[] = "Rev.1.0";
    static constexpr char DefaultFolderSuffix[] = "/Documents";
    static constexpr char KeyOrientationPrefix[] = "Orientation";
    static constexpr char KeyProjPrefix[] = "Proj";
    static constexpr char KeyPosiPrefix[] = "Posi";
    static constexpr char DataFileSection[] = "Lumora Data File";
    static constexpr char SectionHeaderInfo[] = "Header Info";
    static constexpr char KeyMagicCode[] = "MagicCode";
    static constexpr char KeyRevCode[] = "RevCode";
    static constexpr char SettingSectionPrefix[] = "Setting ";
    static constexpr char DefaultProfileFile[] = "Profile.ini";

    // Parses the arguments (program path first), chooses the language,
    // creates and loads the application translator as a child of parent
    // (not installed) and runs Init. Profile.ini is looked up beside the
    // program. Never throws: a failure is logged and the store stays as
    // far as it was built.
    CLumoraData(const QStringList& arguments, QObject* parent);
    // The same with the model profile read from profilePath (a relative
    // name is looked up beside the program, as "Profile.ini" is).
    CLumoraData(const QStringList& arguments, QObject* parent, const QString& profilePath);
    ~CLumoraData();
    CLumoraData(const CLumoraData&) = delete;
    CLumoraData& operator=(const CLumoraData&) = delete;

    // ---- Construction, profiles and settings.
    // Creates the owned objects; called once by the constructor.
    void Init();
    // The command line's language, else the system locale's country.
    void ChooseLanguage();
    // Reloads the profile set in the UI language and frees every group
    // slot. False when Profile.ini is missing or does not load (the set
    // built by Init stays), or on an exception.
    bool LoadProfile();
    // A new profile set, in the UI language when withLanguage, else in
    // English. It replaces the held set unless it failed to load while a
    // set is held. False then, and on an exception.
    bool CreateProfileList(bool withLanguage);
    void LoadSettings();
    void StoreSettings();
    void SetOfflineMode(bool offline);
    // The next acknowledgement key, 1 to 2147483647 (wrapping to 1).
    int NewAckKey();

    // The path of the model profile that LoadProfile looks for.
    QString GetProfilePath() const;

    // ---- Lookups.
    // No lock.
    int GetProjectorCount() const;
    CProjectorData* GetProjector(int projectorId) const;
    // Under m_DataMutex.
    CProjectorData* GetProjectorLocked(int projectorId);
    // Under m_DataMutex: the ids in ascending order, only of enabled
    // records when enabledOnly.
    QList<int> GetProjectorIds(bool enabledOnly);

    // The number in the record's key name ("Setting 012" gives 12): the
    // name of its section in the layout list. 0 when the record has no
    // section yet (new-record flag) or the key name holds no number from
    // 1 to 2256.
    static int SettingNumberOf(const CProjectorData* record);

    // ---- The layout list: path, header and INI writes.
    // <per-user folder of Lumora>/layout.lst; empty when the folder cannot
    // be made.
    static QString GetLayoutListPath();
    // Reads the file into m_LayoutIni and checks its family identifier:
    // 0 ours; -1 no file (or an exception); -2 foreign or broken: the model
    // is emptied and the file moved aside to path + ".bak" (replacing an
    // older backup; left in place when it cannot be moved). The header
    // entries are set again in every case.
    int CheckLayoutListHeader(const QString& path);
    // The file's identifier without touching the store or the file:
    // 0 ours, -1 no file (or an exception), -2 foreign.
    int CheckLayoutListFile(const QString& path);
    // The same check before an import; sets the header entries of
    // m_LayoutIni again unless the file is ours.
    int CheckImportFile(const QString& path);
    // [Header Info] MagicCode = the family identifier, RevCode = "Rev.1.0".
    static void WriteLayoutListHeader(CIniFile* ini);
    // Removes from ini the section "Setting NNN" (NNN zero-filled to three
    // digits) of every number whose flag is set in freed; the flags stay.
    static void DropFreedSettingSections(const QList<bool>& freed, CIniFile* ini);
    // Merge write (over the file on disk) and replace write (the model as
    // it stands). 0, or -3 when the file could not be written or an
    // exception occurred.
    static int WriteIni(const QString& path, CIniFile* ini);
    static int WriteIniReplace(const QString& path, CIniFile* ini);

    // ---- Groups, layouts and memberships (LumoraDataGroups.cpp).
    // 256 free slots.
    void ResetGroupSlots();
    // The first group with that id, or null.
    CProjectorGroup* GetGroup(int groupId) const;
    // The first group with exactly that path, or null. An empty path names
    // no group (deleted groups have one).
    CProjectorGroup* FindGroupByPath(const QString& path) const;
    // Groups with a non-empty path.
    int GetNamedGroupCount() const;
    // Under m_DataMutex: enters the group in the projector's memberships.
    // 0 (also when already there), -1 no such projector.
    int AddGroupToProjector(int projectorId, CProjectorGroup* group);
    // No lock: takes the group out of the projector's memberships. 0 (also
    // when it was not there), -1 no such projector.
    int RemoveGroupFromProjector(int projectorId, CProjectorGroup* group);
    // Keeps in groups only the groups on the branch of path (the group, its
    // ancestors and its descendants) and takes the ids of the others out of
    // the membership view (projector id → group id → path), which the
    // caller copied from the records, so the live records keep theirs. The
    // group objects are not deleted.
    static void PruneToBranch(const QString& path, QMap<int, QMap<int, QString>>* memberships,
                              QList<CProjectorGroup*>* groups);
    // The group ids ascending, joined by "," ("3,12,40"); empty for none.
    static void FormatGroupList(const QMap<int, QString>& memberships, QString* text);

    // Creates a group with that id (1 to 256), path and state, appends it
    // to m_Groups and writes the state into its slot.
    CProjectorGroup* CreateGroup(const QString& path, int groupId, int state);
    CProjectorGroup* CreateLoadedGroup(const QString& path, int groupId);
    // The lowest id whose slot is deleted or free gets a group in state 1
    // with a new, empty layout. The id, or -1 when no slot is left.
    int AddGroup(const QString& path);
    // The group at path and its descendants get newName in place of the
    // path's last segment. 0 when a group changed, else -1.
    int RenameGroup(const QString& newName, const QString& path);
    // The group at source and its descendants move below the parent of
    // destination; both must end in the same name. A refusal is logged.
    void MoveGroup(const QString& source, const QString& destination);
    // Deletes the group at path with its descendants. 0 when a group was
    // deleted, else -1.
    int DeleteGroup(const QString& path);
    // Every projector of m_PlacementIds joins the group at path. 0 done,
    // -1 no such group, -2 an id without record, -3 a projector already in
    // more than 99 groups; nothing changes on a refusal.
    int AddSelectedProjectorsToGroup(const QString& path);
    // New path and state for the group with that id; its members'
    // memberships follow. 0, or -1 without such group.
    int SetGroup(const QString& path, int groupId, int state);
    // Turns the group into a deleted slot: empty path, state 3, no members.
    // 0, or -1 without such group.
    int ReleaseGroup(int groupId);
    // 0 entered, -2 already a member, -1 no such group.
    int AddProjectorToGroup(int projectorId, int groupId);
    // 0, or -1 no such group.
    int RemoveProjectorFromGroup(int projectorId, int groupId);
    // Hook of the layout-list writer after it wrote the groups: every group
    // listed and its slot become "saved", except deleted ones, which stay
    // deleted so that their ids can be reused within the run.
    void MarkGroupsSaved(const QList<CProjectorGroup*>& groups);

    // ---- Projectors (LumoraDataProjectors.cpp).
    // A new record under the lowest free id, named settingName or, when
    // that is empty, "Setting" with the lowest free number. Null when no
    // id is free. Takes no lock.
    CProjectorData* AddProjector(const QString& settingName, int deviceType, int lanType,
                                 const QString& address, const QString& port, bool enabled,
                                 const QString& comment);
    // A record for the id (1 to 2256, not in the map) entered in the map
    // and marked used. Null on failure.
    CProjectorData* CreateProjector(int projectorId);
    // base followed by the smallest positive number that no setting name
    // of the map uses after base; base alone when 1 to 2256 are all taken.
    static QString MakeUniqueSettingName(const QMap<int, CProjectorData*>* map,
                                         const QString& base);
    // Cancels the queued and running operations of every listed projector,
    // then deletes the records and frees their ids and section numbers.
    // Ids without record are skipped. Always 0.
    int DeleteModifyProjectors(const QList<int>& ids);
    int DeleteAllProjectors();
    // Deletes, as DeleteModifyProjectors does, every projector that belongs
    // to no group. 0 when one was deleted, -1 when none.
    int DeleteUngroupedProjectors();
    // Empties the projector list, the groups and the layout-list model
    // before a layout list is read again or imported.
    void ClearAll();

    // ---- The layout list file: writing (LumoraDataLayoutList.cpp).
    // Projector id → group id → group path: the memberships an export
    // writes, copied from the records so that the live ones stay whole.
    using MembershipView = QMap<int, QMap<int, QString>>;
    // How WriteLayoutList puts the model on disk.
    enum LayoutWriteMode {
        // Merge over the file at the path (what the program does not know
        // survives).
        LayoutWriteMerge = 0,
        // Write the model as it stands: the list in memory no longer
        // descends from the file (after an import or a list that was
        // cleared at load), so nothing of the file may come back.
        LayoutWriteReplace = 1,
        // Merge, but drop from the file every setting section that the
        // model does not hold: an exported list names only its own
        // projectors.
        LayoutWriteExport = 2
    };
    // Writes the live list to layout.lst. 0 written; -2 layout.lst belongs
    // to another program and was left alone; -3 the file could not be
    // written (it is as it was) or an exception. The model keeps the
    // changes in every case.
    int SaveLayoutList();
    // The core writer: an empty path means layout.lst. Drops the sections of
    // the freed numbers, stores the setting and group sections (numbering
    // new records) and writes the model. memberships, when given, replaces
    // the records' own group lists. Results as SaveLayoutList.
    int WriteLayoutList(const QString& path, QMap<int, CProjectorData*>* map,
                        QList<CProjectorGroup*>* groups, QList<bool>* freed, CIniFile* ini,
                        const MembershipView* memberships = nullptr,
                        LayoutWriteMode mode = LayoutWriteMerge);
    // One "Setting NNN" section per record of the map, in ascending id
    // order; a record without a section yet gets the lowest free number.
    void StoreSettingSections(QMap<int, CProjectorData*>* map, CIniFile* ini);
    // "Group Layout" and "Group" anew, then every numbered record's
    // GroupList; the groups are marked saved.
    void StoreGroupSections(QMap<int, CProjectorData*>* map, QList<CProjectorGroup*>* groups,
                            CIniFile* ini, const MembershipView* memberships = nullptr);
    // table = count + 1 flags, flag n set for every section of m_LayoutIni
    // named prefix + n in the three-digit form (1 <= n <= count).
    void MarkSettingSections(const QString& prefix, QList<bool>* table, int count) const;
    // Writes the branch of groupPath (the group, its ancestors and its
    // descendants; everything for an empty groupPath) with the projectors
    // that belong to it to a .lst file, leaving the live list unchanged.
    // 0 written, 2 not written (the target is foreign, the write failed, an
    // empty path, or an exception).
    int ExportLayoutList(const QString& path, const QString& groupPath);
    // Takes every record without memberships (in memberships, when given)
    // out of the map, without deleting it, and flags the number of its
    // section in freed. 0 when one was taken out, -1 when none.
    static int RemoveUngroupedProjectors(QMap<int, CProjectorData*>* map, QList<bool>* freed,
                                         const MembershipView* memberships = nullptr);

    // ---- The layout list file: reading (LumoraDataLayoutRead.cpp).
    // Reads layout.lst at start. 0 read; -1 no layout.lst; -2 layout.lst
    // belonged to another program or was broken and was put aside as
    // layout.lst.bak; -3 the list was invalid and everything was cleared
    // (layout.lst is kept as layout.lst.bak, and the next save replaces
    // layout.lst).
    int LoadLayoutList();
    // Replaces the whole list with the chosen file. 0 imported (the next
    // save replaces layout.lst); -1 no file, -2 foreign, -3 inconsistent (a
    // membership its group's layout does not hold): these three change
    // nothing, neither the list nor what the next save writes.
    int ImportLayoutList(const QString& path);
    // True when the file's records and groups, read as an import reads
    // them, pass ValidateLayoutList's check. Touches nothing of the store.
    bool IsLayoutListConsistent(const QString& path);
    // The common reader (empty path: layout.lst).
    int ReadLayoutList(const QString& path);
    // Rebuilds records, groups, layouts and memberships from m_LayoutIni.
    void ParseLayoutList();
    // The ids of a GroupList value, ascending (0 for an empty or
    // non-numeric part).
    static void ParseGroupList(const QString& text, QList<int>* ids);
    // True when a membership is not backed by its group's layout; the
    // store has then been cleared.
    bool ValidateLayoutList();
    // The check of ValidateLayoutList alone.
    bool f_HasUnplacedMembership() const;

    // ---- The adjustment data file (LumoraDataAdjustmentFile.cpp).
    // Writes the first selected projector's settings to the file, replacing
    // it. 0 written; -3 nothing written: empty path, no selected record, a
    // record whose tables do not hold what its sizes promise, a failed
    // write or an exception.
    int SaveDataFile(const QString& path);
    int WriteDataFile(const QString& path);
    // Fills the model with the section and every key in order. False, and
    // the model must not be written, when there is no selected record, its
    // tables are short, or an exception arose.
    bool FillDataFile(CIniFile* ini);

    // ---- Members, in construction order. Public: the windows, the request
    // ---- layer and the layout-list files use them directly.
    CCommandFunctions* m_CommandFunctions = nullptr;
    CDeviceAccess* m_DeviceAccess = nullptr;
    CRegistrySettings* m_RegistrySettings = nullptr;
    // Index 0 to 7 of the main window's current page.
    int m_CurrentMainTab = 0;
    CProfileList* m_ProfileList = nullptr;
    bool m_OfflineMode = false;
    bool m_DemoMode = false;
    COptionSettings* m_OptionSettings = nullptr;
    CIniFile* m_LayoutIni = nullptr;
    // Entry i: the state of group id i + 1 (0 to 3 as the group's, 4 free).
    QList<int>* m_GroupSlots = nullptr;
    int m_AckKey = 0;
    // The embedded correction tool's top-level window, as the tool named it
    // on its standard output; 0 until then and after the tool has ended.
    quintptr m_CorrectionToolWindow = 0;
    // The secret the tool was started with: every message between the two
    // carries it.
    quint64 m_CorrectionToolSecret = 0;
    CCommandLine* m_CommandLine = nullptr;
    CLanguageInfo m_LanguageInfo;
    QMutex m_DataMutex;
    // Projector id → owned record; the same map object is the engine's.
    QMap<int, CProjectorData*>* m_ProjectorMap = nullptr;
    // Working copies while an export runs; null otherwise.
    QMap<int, CProjectorData*>* m_ExportProjectorMap = nullptr;
    QList<CProjectorGroup*>* m_ExportGroups = nullptr;
    // 2257 flags indexed by number: ids handed out, and setting numbers
    // whose section the next save drops from the layout list.
    QList<bool>* m_UsedSettingNumbers = nullptr;
    QList<bool>* m_FreedSettingNumbers = nullptr;
    // Owned with their groups, in creation order.
    QList<CProjectorGroup*>* m_Groups = nullptr;
    // The projector ids that the next AddSelectedProjectorsToGroup places.
    QList<int> m_PlacementIds;
    // f_GetMsecTick of the last change of the list, groups or layouts.
    qint64 m_LayoutChangeTime = 0;
    QList<PJ_LIST_SELECTION_INFO> m_ProjectorListSelection;
    QList<int> m_LayoutedProjectors;
    // Set when the list in memory replaced the one layout.lst holds (an
    // import, a list cleared at load): the next save writes the file anew
    // instead of merging, and clears the flag once it succeeded.
    bool m_ReplaceLayoutListOnSave = false;
    // Set while the shell runs a modal dialog of its own (the About box of
    // the list pane).
    bool m_ModalDialogOpen = false;
    // Set while a run of the multi-screen page is active (set and cleared
    // by the page): the projector list editor does not open meanwhile, so
    // no target record is deleted or replaced under a run.
    bool m_AutoAdjustRunActive = false;

private:
    void f_Construct(const QStringList& arguments, QObject* parent);
    // Deletes the record's queued operations when no engine is left to own
    // them.
    static void f_DropPendingEvents(CProjectorData* record);
    static QString f_SettingSectionName(int number);
    // Rebuilds m_UsedSettingNumbers from the map and the sections of
    // m_LayoutIni, so that numbers of unread sections are not handed out.
    void f_RebuildUsedSettingNumbers();
    // Keeps the file at path as path + ".bak", replacing an older backup:
    // moved when move, else copied. False when it could not be kept.
    static bool f_KeepBackup(const QString& path, bool move);

    QString m_ProfilePath;
};
