#pragma once

// A stand-in for hidapi, linked into the USB test in place of the real
// library: the transport's hid_* calls land here. Devices are scripted:
// what enumeration reports, which input reports wait to be read, and every
// feature report sent.

#include <QByteArray>
#include <QList>
#include <QString>

namespace fakehid {

struct Device
{
    QString path;
    unsigned short vendorId = 0;
    unsigned short productId = 0;
    unsigned short usagePage = 0;
    unsigned short usage = 0;
};

void Reset();
void SetDevices(const QList<Device>& devices);
// Queues an input report (report id first) for the device at path.
void PushInput(const QString& path, const QByteArray& report);
// Feature reports sent to the device at path, oldest first.
QList<QByteArray> FeatureReports(const QString& path);
// Makes feature reports fail (hid_send_feature_report returns -1).
void SetRefuseFeatureReports(bool refuse);
// Paths opened and not closed again by the transport (enumeration's short
// opens included while they last).
QStringList OpenPaths();
// The number of reads running right now.
int ReadsInProgress();

} // namespace fakehid
