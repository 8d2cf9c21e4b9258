#pragma once

#include <QByteArray>
#include <QPoint>
#include <QtGlobal>

// The projector's markers and grid lines while a point correction is
// edited. Qmsmarker holds the main window's marker members (frmImage
// forwards its members of the same names here, so that any main window
// shares them); Qmsglobal the procedures that collect the marked points,
// compute their hull and send them. The state is the shared marker state
// of warpline/model/EditorServices.h. Results: 0 success, else the failing
// result.
namespace Qmsmarker {

qint32 MarkerModeON_Func();
qint32 MarkerModeOFF_Func();
qint32 MarkerColor_Func();
qint32 MarkerType1Draw_Func(qint16 id, qint16 x, qint16 y);
qint32 MarkerType2Draw_Func(const QByteArray& data, qint32 byteCount, qint32 pointCount);
qint32 MarkerRetry(const QByteArray& data, qint32 byteCount, qint32 pointCount);
qint32 MarkerType2Delete_Func(bool forced);
qint32 GridDrawX_Func();
qint32 GridDrawY_Func();
qint32 GridDrawXRetry();
qint32 GridDrawYRetry();
qint32 GridDelete_Func();

// MarkerModeOn false and LastMarkerColor -1.
void ClearMarkerModeFlags();

} // namespace Qmsmarker

namespace Qmsglobal {

// The panel pixel of MarkerList entry index for marker type 1 or 2 (x =
// column x XGridDotSpace, y = row x YGridDotSpace of the current entry,
// kept inside the panel).
QPoint MarkerPosition(qint32 index, qint16 markerType);

// Collects the marked points and sends them (show) or hides every marker.
qint32 UpdateMarkers(bool show, bool immediate);
// With the markers shown: the marked points collected and sent, or, while
// a marker send is running, MarkerPending for the wait timer's step.
void UpdateShownMarkers();
// Sends the collected points (the wait timer's step).
qint32 SendMarkers(bool forced);
// Opens the projector and draws count entries of MarkerList; -1 when the
// projector does not open.
qint32 DrawMarkerPoints(qint32 count, bool forced);
// Reorders entries 1..count of MarkerList so that entries 1..h are the
// corners of their convex hull; returns h.
qint32 MarkerHull(qint32 count);
// One tick of the editor's tmrMarkerWait: the deferred send, a drag ended
// when it fails, a pending collection run again. True when it sent (the
// editor then refreshes its view).
bool MarkerWaitStep();
// Before the projector changes or the tool ends: marker mode off on the
// projector when it is on.
void SwitchMarkerModeOff();

} // namespace Qmsglobal
