/*
 * Builds the fixed table of panel resolutions and answers lookups in it. The constructor copies
 * compile-time rows into the records and gives the last three an image placement from a second,
 * smaller table. Searches walk the records in index order and stop at the first match, or return
 * -1; the grid getters share one search and then read a single field. Non-const access hands out a
 * reference to the stored record, so a caller's change shows in later searches.
 */
#include "warpline/model/clsResolution.h"

#include <stdexcept>

QString clsResolution::ResolutionName() const
{
    return QString::number(ResolutionWidth) + QLatin1Char('x') + QString::number(ResolutionHeight);
}

namespace {

// The member order is the column order of the table below, so moving a member shifts the meaning
// of the initialisers.
struct Row
{
    qint32 width, height, columns, rows, thinX, thinY;
    qint16 type, dotX, dotY;
};

// The built-in table; entries 9 to 11 get their image placement below.
constexpr Row kRows[clsResolutionList::EntryCount] = {
    {1024, 768, 17, 13, 1, 1, 0, 16, 16},   {1280, 800, 17, 11, 1, 1, 0, 16, 16},
    {1920, 1200, 17, 11, 1, 1, 0, 16, 16},  {1024, 768, 65, 49, 4, 4, 1, 16, 16},
    {1280, 800, 81, 51, 5, 5, 1, 16, 16},   {1920, 1200, 121, 76, 5, 5, 1, 16, 16},
    {1920, 1088, 121, 69, 5, 4, 1, 16, 16}, {4096, 2176, 65, 35, 4, 2, 1, 64, 64},
    {3840, 2176, 61, 35, 4, 2, 1, 64, 64},  {2560, 1792, 21, 15, 1, 1, 1, 128, 128},
    {1792, 1152, 15, 19, 1, 1, 1, 128, 64}, {1280, 1024, 21, 17, 1, 1, 1, 64, 64},
};

// Indexed by id - 9, so these lines must stay in step with the last three rows above.
struct Placement
{
    double imageX, imageY, adjX, adjY;
};
constexpr Placement kPlacements[3] = {
    {320, 296, 64, 40},
    {256, 176, 0, 48},
    {128, 128, 0, 0},
};

} // namespace

clsResolutionList::clsResolutionList()
{
    for (int id = 0; id < EntryCount; ++id) {
        const Row& row = kRows[id];
        clsResolution& entry = m_Entries[size_t(id)];
        entry.ResolutionWidth = row.width;
        entry.ResolutionHeight = row.height;
        entry.GridHorizontal = row.columns;
        entry.GridVertical = row.rows;
        entry.ThinGridPointX = row.thinX;
        entry.ThinGridPointY = row.thinY;
        entry.GeometricType = row.type;
        entry.XGridDotSpace = row.dotX;
        entry.YGridDotSpace = row.dotY;
        // Entries below 9 keep the record's defaults for these fields. The image offset is two
        // whole grid steps plus the adjustment: entry 9 has 2 * 128 + 64 = 320 across and 2 * 128
        // + 40 = 296 down.
        if (id >= 9) {
            const Placement& place = kPlacements[id - 9];
            entry.XGridOffset = 640;
            entry.YGridOffset = 640;
            entry.XImageOffset = place.imageX;
            entry.YImageOffset = place.imageY;
            entry.XImageOffsetAdj = place.adjX;
            entry.YImageOffsetAdj = place.adjY;
            entry.XImageSize = row.width;
            entry.YImageSize = row.height;
            entry.DataType = 1;
            entry.convertType = 1;
        }
    }
}

clsResolution& clsResolutionList::Resolution(int id)
{
    if (id < 0 || id >= EntryCount)
        throw std::out_of_range("resolution entry out of range");
    return m_Entries[size_t(id)];
}

const clsResolution& clsResolutionList::Resolution(int id) const
{
    return const_cast<clsResolutionList*>(this)->Resolution(id);
}

void clsResolutionList::SetCurrentID(qint32 id)
{
    if (id >= 0 && id < EntryCount)
        m_CurrentID = id;
}

qint32 clsResolutionList::GetResolutionID(const QVariant& gtype, qint32 width, qint32 height,
                                          qint16 xGrid, qint16 yGrid) const
{
    bool isNumber = false;
    // Compared as a double, so the text "1" and the number 1 both match family 1, while 1.5
    // matches none instead of being cut to 1.
    const double family = gtype.toDouble(&isNumber);
    if (!isNumber)
        return -1;
    for (int id = 0; id < EntryCount; ++id) {
        const clsResolution& entry = m_Entries[size_t(id)];
        if (double(entry.GeometricType) == family && entry.ResolutionWidth == width &&
            entry.ResolutionHeight == height && entry.GridHorizontal == xGrid &&
            entry.GridVertical == yGrid)
            return id;
    }
    return -1;
}

// The family isn't compared, because the grid tells entries of one panel size apart: 1024x768
// gives 0 with 17 by 13 points and 3 with 65 by 49.
int clsResolutionList::Find(qint32 hGrid, qint32 vGrid, qint32 width, qint32 height) const
{
    for (int id = 0; id < EntryCount; ++id) {
        const clsResolution& entry = m_Entries[size_t(id)];
        if (entry.GridHorizontal == hGrid && entry.GridVertical == vGrid &&
            entry.ResolutionWidth == width && entry.ResolutionHeight == height)
            return id;
    }
    return -1;
}

qint32 clsResolutionList::GetGeometricType(qint32 hGrid, qint32 vGrid, qint32 width,
                                           qint32 height) const
{
    const int id = Find(hGrid, vGrid, width, height);
    return id < 0 ? -1 : m_Entries[size_t(id)].GeometricType;
}

qint32 clsResolutionList::GetThinGridPointX(qint32 hGrid, qint32 vGrid, qint32 width,
                                            qint32 height) const
{
    // For 1024x768 with 65 by 49 points the step is 4, which leaves (65 - 1) / 4 + 1 = 17 columns,
    // as many as the coarse entry has.
    const int id = Find(hGrid, vGrid, width, height);
    return id < 0 ? -1 : m_Entries[size_t(id)].ThinGridPointX;
}

qint32 clsResolutionList::GetThinGridPointY(qint32 hGrid, qint32 vGrid, qint32 width,
                                            qint32 height) const
{
    const int id = Find(hGrid, vGrid, width, height);
    return id < 0 ? -1 : m_Entries[size_t(id)].ThinGridPointY;
}
