#pragma once

#include <QString>
#include <QVariant>

#include <array>

// One entry of the resolution table: a panel size, its grid of correction
// points and how the editor shows and the senders lay out its data. A plain
// record: every field can be read and written, nothing is checked.
class clsResolution
{
public:
    qint32 ResolutionWidth = 0; // panel width in pixels
    qint32 ResolutionHeight = 0; // panel height in pixels
    qint32 GridHorizontal = 0; // grid columns (points per row)
    qint32 GridVertical = 0; // grid rows
    qint32 ThinGridPointX = 1; // step between the columns of the thinned grid
    qint32 ThinGridPointY = 1; // step between the rows of the thinned grid
    qint16 GeometricType = 0; // 0 coarse grid family, 1 fine grid family
    double XGridOffset = 0; // added to every X (Y) of fixed-point warp data
    double YGridOffset = 0;
    double XImageOffset = 0; // grid area's left (top) edge to the panel image's
    double YImageOffset = 0;
    double XImageOffsetAdj = 0; // the part of the image offset beyond whole grid steps
    double YImageOffsetAdj = 0;
    qint16 XGridDotSpace = 16; // pixels between neighbouring columns (rows)
    qint16 YGridDotSpace = 16;
    double XImageSize = 0; // the whole grid area; 0 when it is the panel
    double YImageSize = 0;
    qint16 DataType = 0; // warp data: 1 fixed point with the grid offsets, 0 floating point
    qint16 convertType = 0; // 1: this entry's correction uses inverse mode 2

    // "1024x768": width, "x", height.
    QString ResolutionName() const;
};

// The tool's twelve panel resolutions, built by the constructor, and the
// index of the current one.
class clsResolutionList
{
public:
    static constexpr int EntryCount = 12;

    clsResolutionList();

    // Entry id (0..11); any other id throws std::out_of_range.
    clsResolution& Resolution(int id);
    const clsResolution& Resolution(int id) const;

    // The current entry, 3 after construction. A value outside 0..11 is
    // ignored and the old index kept.
    qint32 CurrentID() const { return m_CurrentID; }
    void SetCurrentID(qint32 id);

    qint32 count() const { return EntryCount; }

    // The lowest index whose family, width, height, columns and rows equal
    // the arguments, else -1. The family is compared by value: a number or
    // a text holding one; anything that is no number gives -1.
    qint32 GetResolutionID(const QVariant& gtype, qint32 width, qint32 height, qint16 xGrid,
                           qint16 yGrid) const;

    // Found by columns, rows, width and height (lowest index first): the
    // entry's GeometricType, ThinGridPointX or ThinGridPointY, else -1.
    qint32 GetGeometricType(qint32 hGrid, qint32 vGrid, qint32 width, qint32 height) const;
    qint32 GetThinGridPointX(qint32 hGrid, qint32 vGrid, qint32 width, qint32 height) const;
    qint32 GetThinGridPointY(qint32 hGrid, qint32 vGrid, qint32 width, qint32 height) const;

private:
    int Find(qint32 hGrid, qint32 vGrid, qint32 width, qint32 height) const;

    std::array<clsResolution, EntryCount> m_Entries;
    qint32 m_CurrentID = 3;
};
