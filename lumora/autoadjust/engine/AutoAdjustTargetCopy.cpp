/*
 * Turns a live projector record and its model profile into a self-contained value copy that can be
 * read without going back to the record. Parameters are unwrapped to plain ints, bools and
 * containers, and the profile's code tables become maps from code to name. Whatever the record
 * lacks keeps the default of the target struct, so a reader gets zeros or empty maps instead of
 * having to test for absence.
 */
#include "autoadjust/engine/AutoAdjustTargetCopy.h"

#include "model/BlackLevelArea.h"
#include "model/CodeNameMap.h"
#include "model/EdgeBlendingSide.h"
#include "model/GainInfo.h"
#include "model/ModelProfile.h"
#include "model/ProjectorData.h"

namespace {

QVector<int> IntList(const QVector<CVariantParameter>& list)
{
    QVector<int> values;
    values.reserve(list.size());
    for (const CVariantParameter& value : list)
        values.append(value.GetInt());
    return values;
}

// Gamma tone values are signed 8-bit.
QVector<int> CharList(const QVector<CVariantParameter>& list)
{
    QVector<int> values;
    values.reserve(list.size());
    // The cast to signed char comes before the widening to int, so that the byte 0xFB arrives as
    // -5 and not as 251, whether or not plain char is signed on the platform.
    for (const CVariantParameter& value : list)
        values.append(int(static_cast<signed char>(value.GetChar())));
    return values;
}

QMap<int, QString> CodeNames(const CCodeNameMap* table)
{
    QMap<int, QString> names;
    // A missing table gives an empty map, so the caller can pass the profile's pointer unchecked.
    if (!table)
        return names;
    // The first entry in key order that answers to a code names it, by its
    // code or by its sub-code.
    for (const CCodeNameEntry* entry : table->Entries()) {
        if (!entry)
            continue;
        // Codes and sub-codes share one key space, and a name once entered is not replaced. If the
        // first entry has code 1 and sub-code 5 and a later one has code 5, then 5 keeps the first
        // entry's name.
        if (!names.contains(entry->m_nCode))
            names.insert(entry->m_nCode, entry->m_strName);
        // The flag is tested first so that the sub-code of an entry without one does not become a
        // key and block a real code of the same number.
        if (entry->m_bHasSubCode && !names.contains(entry->m_nSubCode))
            names.insert(entry->m_nSubCode, entry->m_strName);
    }
    return names;
}

} // namespace

// Reads the record field by field in a single pass and returns the copy by value. It takes no
// lock, so the record must not be changed while this runs.
CAutoAdjustTargetValues CopyTargetValues(const CProjectorData* record)
{
    CAutoAdjustTargetValues values;
    if (!record)
        return values;
    // Set once the record is known to exist; a null record has already returned with valid false
    // and id 0.
    values.valid = true;
    values.id = record->m_SettingNumber;
    values.modelCode3 = record->m_ModelCode3.GetInt();
    values.connectionState = record->m_ConnectionState;
    values.sleeping = record->m_PowerSaveStandby.GetBool();
    values.edgeBlendingMode = record->m_EdgeBlendingMode.GetInt();
    values.gammaToneMode = record->m_GammaToneMode.GetInt();
    values.uniformityMode = record->m_UniformityMode.GetInt();
    values.markerMode = record->m_MarkerMode.GetInt();
    values.uniformityGridColor = record->m_UniformityGridColor.GetInt();
    values.uniformityColumns = record->m_UniformityColumns.GetInt();
    values.uniformityRows = record->m_UniformityRows.GetInt();
    values.uniformity[0] = IntList(record->m_UniformityR);
    values.uniformity[1] = IntList(record->m_UniformityG);
    values.uniformity[2] = IntList(record->m_UniformityB);
    values.gammaTone[0] = CharList(record->m_GammaTone0);
    values.gammaTone[1] = CharList(record->m_GammaTone1);
    values.gammaTone[2] = CharList(record->m_GammaTone2);
    // The first area is taken as the centre. With no areas, the limits and current values of the
    // four channels stay 0.
    if (!record->m_BlackLevelAreas.isEmpty()) {
        const CBlackLevelArea& centre = record->m_BlackLevelAreas.first();
        for (int channel = 0; channel < 4; ++channel) {
            const CParamGroup5* group = centre.GetChannel(channel);
            values.blackLevel[channel].upper = group->m_UpperLimit.GetInt();
            values.blackLevel[channel].lower = group->m_LowerLimit.GetInt();
            values.blackLevel[channel].current = group->m_Current.GetInt();
        }
    }
    // The position in the list serves as the side number, so the order of the record's sides must
    // match top, bottom, right, left. A list of two sides fills top and bottom and leaves the
    // other ranges at 0.
    for (int side = 0; side < 4 && side < record->m_EdgeBlendingSides.size(); ++side)
        values.edgeBlendingRange[side] =
            record->m_EdgeBlendingSides.at(side).m_Range.m_Current.GetInt();
    values.shutterMode = record->m_ShutterMode.GetInt();
    values.lampMode = record->m_LampMode.GetInt();
    values.orientation = record->m_Orientation.GetInt();
    values.inputTerminalCode = record->m_InputTerminalCode.GetInt();
    values.testPatternActive = record->m_TestPatternActive.GetInt();
    values.testPattern = record->m_TestPattern.GetInt();
    values.testPatternLevel[0] = record->m_TestPatternLevel1.GetInt();
    values.testPatternLevel[1] = record->m_TestPatternLevel2.GetInt();
    values.testPatternLevel[2] = record->m_TestPatternLevel3.GetInt();
    values.powerOnTime = record->m_PowerOnTime;
    for (auto it = record->m_GainInfos.cbegin(); it != record->m_GainInfos.cend(); ++it) {
        // A null entry is left out of the map, so Gain() returns 0 for it just as for an id that
        // was not there.
        if (!it.value())
            continue;
        CAutoAdjustGain gain;
        gain.current = it.value()->m_Current.GetInt();
        gain.upper = it.value()->m_UpperLimit.GetInt();
        gain.lower = it.value()->m_LowerLimit.GetInt();
        values.gains.insert(it.key(), gain);
    }

    const CModelProfile* profile = record->m_ModelProfile;
    // Without a profile, hasProfile stays false and the defaults stand, among them a gamma tone
    // level of 15 and no shutter wait.
    if (profile) {
        values.hasProfile = true;
        values.autoAdjustSupported = profile->AutoAdjustSupported;
        values.gammaToneLevel = profile->GammaToneLevel;
        values.shutterOnAfterWait = profile->ShutterOnAfterWait;
        values.reqPictureManagement = profile->ReqPictureManagement;
        values.reqVideoModeGamma = profile->ReqVideoModeGamma;
        values.reqGainGamma = profile->ReqGainGamma;
        values.reqPicturePreset = profile->ReqPicturePreset;
        values.testPatternFunctions = profile->TestPatternFunctions;
        values.useTestPatternRequest2 = profile->UseTestPatternRequest2;
        values.useTestPatternSet2 = profile->UseTestPatternSet2;
        values.presetNames = CodeNames(profile->m_GainPicturePreset);
        values.testPatternTypes = CodeNames(profile->m_TestPatternType);
    }
    return values;
}
