// The uniformity operations: the correction's mode, the values of a
// rectangle of grid cells for one colour or for all three, the read of a
// rectangle, saving to and loading from the projector's memories, and the
// grid pattern that marks the cells on the screen.
//
// The grid has m_UniformityColumns x m_UniformityRows cells, kept row by
// row in m_UniformityR/G/B (cell (x, y) at y * columns + x).
//
// Steps: 1 to 3 start steps, 5 the decision and the first request, 6 each
// further reply (the three-colour set stays at 6 with the first work
// counter as its colour); the grid pattern walks 5 to 9.
//
// The values of a set can come from an adjustment data file. A rectangle
// that reaches outside the grid, a value count that is not one value per
// cell (per colour), a set that does not fit one frame, or a grid pattern
// over a grid of unknown size refuses the operation when it starts
// (ResultInvalidRequest), before anything is sent or stored.

#include "core/CommandFunctions.h"

#include <cmath>

#include "core/CommandIndex.h"
#include "core/CommandSteps.h"
#include "core/ProtocolConstants.h"
#include "model/ModelProfile.h"
#include "model/ProjectorData.h"

namespace {

namespace I = CommandIndex;
namespace K = CommandEventKey;
using namespace CommandSteps;

// The grid pattern: marker mode, colour, horizontal and vertical masks.
const int kStepGridColour = 6;
const int kStepGridHorizontal = 7;
const int kStepGridVertical = 8;
const int kStepGridDone = 9;

// The set frame: 02h, plane, colour, x, y, width, height, then the values.
const int kSetHeaderBytes = 7;
// The mask frame: 05h, direction, size low, size high, then the mask.
const int kMaskHeaderBytes = 4;

// The flags an operation needs, all of them; unused places are null.
struct Flags
{
    Flag first;
    Flag second;
    Flag third;
};

bool HasAll(const CProjectorData* record, const Flags& flags)
{
    for (Flag flag : {flags.first, flags.second, flags.third}) {
        if (flag && !Has(record, flag))
            return false;
    }
    return true;
}

QVector<CVariantParameter>* ColourList(CProjectorData* record, int colour)
{
    switch (colour) {
    case 0: return &record->m_UniformityR;
    case 1: return &record->m_UniformityG;
    case 2: return &record->m_UniformityB;
    default: return nullptr;
    }
}

struct Rectangle
{
    int x;
    int y;
    int width;
    int height;
};

// At least one cell, inside the grid, and every cell in the list (when one
// is given).
bool Fits(const CProjectorData* record, const Rectangle& r, const QVector<CVariantParameter>* list)
{
    const int columns = record->m_UniformityColumns.GetInt();
    const int rows = record->m_UniformityRows.GetInt();
    if (r.x < 0 || r.y < 0 || r.width < 1 || r.height < 1)
        return false;
    if (r.x + r.width > columns || r.y + r.height > rows)
        return false;
    const int last = (r.y + r.height - 1) * columns + (r.x + r.width - 1);
    return !list || last < list->size();
}

// One value per cell, and a frame that holds them.
bool CountFits(const Rectangle& r, int count)
{
    return count == r.width * r.height &&
           kSetHeaderBytes + count <= ProtocolConstants::MaxFrameDataLength;
}

// The cells of the rectangle of one colour take the request's values from
// first on, row by row.
void StoreCells(CCommandFunctions& engine, CProjectorData* record, int colour, const Rectangle& r,
                int first)
{
    QVector<CVariantParameter>* list = ColourList(record, colour);
    if (!list)
        return;
    const QList<CVariantParameter>& values = engine.RequestValues(record);
    const int columns = record->m_UniformityColumns.GetInt();
    int next = first;
    for (int row = r.y; row < r.y + r.height; ++row) {
        for (int column = r.x; column < r.x + r.width; ++column) {
            const int cell = row * columns + column;
            if (next < values.size() && cell >= 0 && cell < list->size())
                (*list)[cell] = values.at(next);
            ++next;
        }
    }
}

// The line mask of a panel size across a number of cells: one bit per
// pixel, eight pixels a byte, the first pixel in the top bit; a line at the
// start of every cell and at the last pixel. False when it has no value
// (no cells, or a cell pitch that rounds to 0 pixels) or would not fit a
// frame.
bool BuildGridMask(int size, int cells, QList<CVariantParameter>* mask)
{
    const int bytes = size / 8;
    if (bytes <= 0)
        return true;
    if (cells <= 0 || kMaskHeaderBytes + bytes > ProtocolConstants::MaxFrameDataLength)
        return false;
    const int pitch = static_cast<int>(std::round(static_cast<double>(size) / cells));
    if (pitch <= 0 && bytes > 1)
        return false;
    int line = 1;
    for (int i = 0; i < bytes; ++i) {
        int value = 0;
        if (i == 0) {
            value = 0x80;
        } else if (line * pitch < 8 * i) {
            value = 0x80 >> (((8 * i) % (line * pitch)) % 8);
            ++line;
        }
        if (i == bytes - 1)
            value = 0x01;
        if (mask)
            mask->append(Byte(value));
    }
    return true;
}

// The grid pattern needs a known grid whose masks can be built.
bool GridFits(const CProjectorData* record, int gridMode)
{
    if (gridMode <= 0)
        return true;
    const int columns = record->m_UniformityColumns.GetInt();
    const int rows = record->m_UniformityRows.GetInt();
    if (columns <= 0 || rows <= 0)
        return false;
    return BuildGridMask(record->m_PanelResolutionH.GetInt(), columns, nullptr) &&
           BuildGridMask(record->m_PanelResolutionV.GetInt(), rows, nullptr);
}

// The mask frame's values: direction, size low and high byte, the mask.
QList<CVariantParameter> MaskFrame(int direction, int size, int cells)
{
    QList<CVariantParameter> params = {Byte(direction), Byte(size), Byte(size >> 8)};
    BuildGridMask(size, cells, &params);
    return params;
}

// Appends the operation's values to m_Parameters and checks them against
// the record: false when the request must be refused.
bool TakeValues(CCommandFunctions& engine, CProjectorData* record, CEventBase* event)
{
    switch (event->GetKey()) {
    case K::SetUniformityMode:
        engine.AddParameterUChar(
            record, Low(static_cast<CCommandFunctionsEventSetUniformityMode*>(event)->mode));
        return true;
    case K::SaveUniformity:
        engine.AddParameterUChar(
            record, Low(static_cast<CCommandFunctionsEventSaveUniformity*>(event)->table));
        return true;
    case K::LoadUniformity:
        engine.AddParameterUChar(
            record, Low(static_cast<CCommandFunctionsEventLoadUniformity*>(event)->table));
        return true;
    case K::SetUniformityParameter: {
        auto* e = static_cast<CCommandFunctionsEventSetUniformityParameter*>(event);
        const int count = e->values.size();
        for (int value : {e->plane, e->colour, e->x, e->y, e->width, e->height})
            engine.AddParameterUChar(record, Low(value));
        engine.AddParameterInt(record, count);
        for (const CVariantParameter& value : qAsConst(e->values))
            engine.AddParameterUChar(record, static_cast<unsigned char>(value.GetChar()));
        engine.RequestValues(record) = e->values;
        const Rectangle r{e->x, e->y, e->width, e->height};
        // A colour outside 0-2 goes to the projector but changes no list.
        return Fits(record, r, ColourList(record, e->colour)) && CountFits(r, count);
    }
    case K::SetUniformityParameterRGB: {
        auto* e = static_cast<CCommandFunctionsEventSetUniformityParameterRGB*>(event);
        const int count = e->values.size() / 3;
        for (int value : {e->plane, e->x, e->y, e->width, e->height})
            engine.AddParameterUChar(record, Low(value));
        engine.AddParameterInt(record, count);
        for (const CVariantParameter& value : qAsConst(e->values))
            engine.AddParameterUChar(record, static_cast<unsigned char>(value.GetChar()));
        engine.RequestValues(record) = e->values;
        const Rectangle r{e->x, e->y, e->width, e->height};
        return e->values.size() == 3 * count && Fits(record, r, &record->m_UniformityR) &&
               Fits(record, r, &record->m_UniformityG) &&
               Fits(record, r, &record->m_UniformityB) && CountFits(r, count);
    }
    case K::GetUniformityParameter: {
        auto* e = static_cast<CCommandFunctionsEventGetUniformityParameter*>(event);
        for (int value : {e->plane, e->colour, e->x, e->y, e->width, e->height})
            engine.AddParameterUChar(record, Low(value));
        return true;
    }
    case K::SetUniformityGrid: {
        auto* e = static_cast<CCommandFunctionsEventSetUniformityGrid*>(event);
        engine.AddParameterInt(record, e->gridMode);
        engine.AddParameterInt(record, e->gridColour);
        return GridFits(record, e->gridMode);
    }
    default: return false;
    }
}

Rectangle RequestRectangle(CCommandFunctions& engine, CProjectorData* record, int first)
{
    return {engine.GetParameterUChar(record, first), engine.GetParameterUChar(record, first + 1),
            engine.GetParameterUChar(record, first + 2),
            engine.GetParameterUChar(record, first + 3)};
}

// Clears the update stamps of the cells a read is about to fill (the reply
// fills plane 0 only).
void InvalidateCells(CCommandFunctions& engine, CProjectorData* record)
{
    QVector<CVariantParameter>* list = ColourList(record, engine.GetParameterUChar(record, 1));
    if (!list || engine.GetParameterUChar(record, 0) != 0)
        return;
    // The reply is read with the rectangle's bytes as signed numbers.
    const int x0 = static_cast<signed char>(engine.GetParameterUChar(record, 2));
    const int y0 = static_cast<signed char>(engine.GetParameterUChar(record, 3));
    const int width = static_cast<signed char>(engine.GetParameterUChar(record, 4));
    const int height = static_cast<signed char>(engine.GetParameterUChar(record, 5));
    const int columns = record->m_UniformityColumns.GetInt();
    for (int y = y0; y < y0 + height; ++y) {
        for (int x = x0; x < x0 + width; ++x) {
            const int cell = y * columns + x;
            if (cell >= 0 && cell < list->size())
                (*list)[cell].Clear(false);
        }
    }
}

// Set mode, save, load and read: one frame, its flags and index.
struct OneFrameRow
{
    int key;
    Flags flags;
    int index;
    int valueCount;
};

const OneFrameRow kOneFrames[] = {
    {K::SetUniformityMode,
     {&CModelProfile::UniformityFunctions, &CModelProfile::SetUniformityMode, nullptr},
     I::UniformityModeSet,
     1},
    {K::SaveUniformity,
     {&CModelProfile::UniformityFunctions, &CModelProfile::StoreUniformityParameter, nullptr},
     I::UniformityStore,
     1},
    {K::LoadUniformity,
     {&CModelProfile::UniformityFunctions, &CModelProfile::SetUniformityTableSelect, nullptr},
     I::UniformityTableSet,
     1},
    {K::GetUniformityParameter,
     {&CModelProfile::UniformityFunctions, &CModelProfile::ReqUniformityBlockInformation,
      &CModelProfile::ReqUniformityParameter},
     I::UniformityParameterRequest,
     6},
};

// The entry of every uniformity operation: start bookkeeping, values and
// their check, start steps. Null when the handler returns.
CProjectorData* Begin(CCommandFunctions& engine, CEventBase* event, int key)
{
    return EnterChecked(
        engine, event, key,
        [&](CProjectorData* starting) { return TakeValues(engine, starting, event); },
        "uniformity", "its cells or values do not fit the grid");
}

void RunOneFrame(CCommandFunctions& engine, CEventBase* event, int key)
{
    const OneFrameRow* row = FindRow(kOneFrames, key);
    if (!row)
        return;
    CProjectorData* record = Begin(engine, event, key);
    if (!record)
        return;
    RunFrame(engine, record, HasAll(record, row->flags), row->index, [&] {
        if (key == K::SetUniformityMode)
            record->m_UniformityMode.SetUChar(engine.GetParameterUChar(record, 0));
        else if (key == K::GetUniformityParameter)
            InvalidateCells(engine, record);
        return engine.ParameterValues(record, 0, row->valueCount);
    });
}

const Flags kSetFlags = {&CModelProfile::UniformityFunctions,
                         &CModelProfile::ReqUniformityBlockInformation,
                         &CModelProfile::SetUniformityParameter};
const Flags kGridFlags = {&CModelProfile::UniformityFunctions, &CModelProfile::SetUniformityMode,
                          nullptr};

} // namespace

void CCommandFunctions::SetUniformityModeProc(CEventBase* event)
{
    RunOneFrame(*this, event, K::SetUniformityMode);
}

// p0 plane, p1 colour, p2 x, p3 y, p4 width, p5 height, p6 the count n,
// p7 .. the n values: one frame with every value.
void CCommandFunctions::SetUniformityParameterProc(CEventBase* event)
{
    CProjectorData* record = Begin(*this, event, K::SetUniformityParameter);
    if (!record)
        return;
    RunFrame(*this, record, HasAll(record, kSetFlags), I::UniformityParameterSet, [&] {
        const int count = GetParameterInt(record, 6);
        const int colour = GetParameterUChar(record, 1);
        StoreCells(*this, record, colour, RequestRectangle(*this, record, 2), 0);
        QList<CVariantParameter> params = ParameterValues(record, 0, 6);
        params.append(ParameterValues(record, 7, count));
        return params;
    });
}

// p0 plane, p1 x, p2 y, p3 width, p4 height, p5 the count n per colour,
// p6 .. the red, green and blue values: one frame per colour, each after
// the previous one was accepted, each colour's cells written before its
// frame goes out.
void CCommandFunctions::SetUniformityParameterRGBProc(CEventBase* event)
{
    CProjectorData* record = Begin(*this, event, K::SetUniformityParameterRGB);
    if (!record)
        return;
    if (record->m_WorkCounters.isEmpty())
        record->m_WorkCounters.append(0);
    int& colour = record->m_WorkCounters[0];
    if (record->m_Step == kStepDecide)
        colour = 0;
    RunFrames(
        *this, record, HasAll(record, kSetFlags), I::UniformityParameterSet,
        [&] {
            const int count = GetParameterInt(record, 5);
            StoreCells(*this, record, colour, RequestRectangle(*this, record, 1), count * colour);
            QList<CVariantParameter> params = ParameterValues(record, 0, 1);
            params.append(Byte(colour));
            params.append(ParameterValues(record, 1, 4));
            params.append(ParameterValues(record, 6 + count * colour, count));
            return params;
        },
        [&] {
            if (colour >= 2)
                return false;
            ++colour;
            return true;
        });
}

void CCommandFunctions::SaveUniformityProc(CEventBase* event)
{
    RunOneFrame(*this, event, K::SaveUniformity);
}

void CCommandFunctions::LoadUniformityProc(CEventBase* event)
{
    RunOneFrame(*this, event, K::LoadUniformity);
}

void CCommandFunctions::GetUniformityParameterProc(CEventBase* event)
{
    RunOneFrame(*this, event, K::GetUniformityParameter);
}

// p0 grid mode, p1 grid colour (24-bit RGB). The marker mode switches the
// pattern; a mode above 0 then takes the colour and the line masks across
// the panel's width (columns) and height (rows).
void CCommandFunctions::SetUniformityGridProc(CEventBase* event)
{
    CProjectorData* record = Begin(*this, event, K::SetUniformityGrid);
    if (!record)
        return;
    const int gridMode = GetParameterInt(record, 0);
    switch (record->m_Step) {
    case kStepDecide: {
        if (!Gate(*this, record, HasAll(record, kGridFlags)))
            return;
        record->m_MarkerMode.SetInt(gridMode);
        const QList<CVariantParameter> params = ParameterValues(record, 0, 1);
        SendRequest(record, I::MarkerModeSet, &params, kStepGridColour);
        break;
    }
    case kStepGridColour: {
        if (gridMode <= 0) {
            FinishSequence(record, 0);
            return;
        }
        const int colour = GetParameterInt(record, 1);
        const QList<CVariantParameter> params = {Byte(colour >> 16), Byte(colour >> 8),
                                                 Byte(colour)};
        SendRequest(record, I::UniformityGridSet1, &params, kStepGridHorizontal);
        break;
    }
    case kStepGridHorizontal: {
        const QList<CVariantParameter> params =
            MaskFrame(0, record->m_PanelResolutionH.GetInt(), record->m_UniformityColumns.GetInt());
        SendRequest(record, I::UniformityGridSet2, &params, kStepGridVertical);
        break;
    }
    case kStepGridVertical: {
        const QList<CVariantParameter> params =
            MaskFrame(1, record->m_PanelResolutionV.GetInt(), record->m_UniformityRows.GetInt());
        SendRequest(record, I::UniformityGridSet2, &params, kStepGridDone);
        break;
    }
    case kStepGridDone:
        ParseReply(record, I::UniformityGridSet2);
        FinishSequence(record, 0);
        break;
    default: break;
    }
}
