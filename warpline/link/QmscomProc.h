#pragma once

#include <QString>
#include <QtGlobal>

// The connection procedures: identify the connected projector, find its
// model, choose the matching resolution, read its second LAN port, and
// before a send bring its geometric correction mode (and item 1Eh) into a
// state that takes correction data.
namespace QmscomProc {

qint32 ModelCodeOf(quint8 code1, quint8 code2, quint8 code3);

qint16 ConnectProjector(bool closeAfterIdentity, bool confirm);
// The picture mute off that ends a connect on its open connection
// (nothing without one). A mute this tool left on always goes off
// (Qmscom::ReleasePictureMute); otherwise the mute off only clears one
// from before, and goes out only where the last box shown since the count
// was shownBefore is no report: after the connect's own report (a
// projector not ready) it would only show that box again.
void MuteOffAfterConnect(int shownBefore);
qint32 ReadProjectorIdentity(qint32& code, QString& name, qint32& width, qint32& height,
                             bool close);
qint32 FindModelProfile(qint32 code);
// The grid counts of a panel for the profile entry (steps 1 to 3 of the
// resolution choice); the width and height may be replaced by the entry's
// image size.
void ModelGrid(qint16 geometricType, int profileIndex, qint32& width, qint32& height, qint16& gridH,
               qint16& gridV);
qint32 SelectModelResolution(qint16 geometricType, qint32& width, qint32& height, bool confirm,
                             int profileIndex);
qint32 ReadLan2Address(int profileIndex);
qint32 PrepareGeometricMode();
qint32 EnsureProjectorMode();
qint32 ReadProjectorGrid(qint32& code, qint16& geometricType, qint32& width, qint32& height,
                         qint32& gridH, qint32& gridV);

} // namespace QmscomProc
