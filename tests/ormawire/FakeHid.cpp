/*
 * Answers the hid_* calls from one scripted, in-memory state instead of real devices. A test fills
 * that state through the fakehid functions, the code under test opens a path and reads or sends
 * through the handle, and the test then looks at what was recorded. Reports are filed by device
 * path, so handles on the same path share one input queue and one record of sent reports. One
 * mutex guards the whole state, since reads may run on another thread than the test.
 */
#include "FakeHid.h"

#include <hidapi/hidapi.h>

#include <QMap>
#include <QThread>

#include <cstdlib>
#include <cstring>
#include <mutex>

// Completes the handle type that hidapi's header only declares. It carries a copy of the path, so
// an open handle keeps working after SetDevices replaces the list.
struct hid_device_
{
    QString path;
};

namespace fakehid {

namespace {

// Input reports leave their queue as they are read, while sent feature reports pile up until
// Reset. The open list holds one entry per handle, so a path opened twice appears twice.
struct World
{
    std::mutex lock;
    QList<Device> devices;
    QMap<QString, QList<QByteArray>> inputs;
    QMap<QString, QList<QByteArray>> features;
    QStringList open;
    bool refuse = false;
    int reads = 0;
};

// Never destroyed: the library may close a device while the process ends.
World& W()
{
    static World* world = new World;
    return *world;
}

} // namespace

// The open paths and the read count stay as they are: handles and reads still in progress take
// their own entries back when they end.
void Reset()
{
    std::lock_guard<std::mutex> guard(W().lock);
    W().devices.clear();
    W().inputs.clear();
    W().features.clear();
    W().refuse = false;
}

void SetDevices(const QList<Device>& devices)
{
    std::lock_guard<std::mutex> guard(W().lock);
    W().devices = devices;
}

void PushInput(const QString& path, const QByteArray& report)
{
    std::lock_guard<std::mutex> guard(W().lock);
    W().inputs[path].append(report);
}

QList<QByteArray> FeatureReports(const QString& path)
{
    std::lock_guard<std::mutex> guard(W().lock);
    // For a path that never got a report, value() gives an empty list and adds no entry.
    return W().features.value(path);
}

void SetRefuseFeatureReports(bool refuse)
{
    std::lock_guard<std::mutex> guard(W().lock);
    W().refuse = refuse;
}

QStringList OpenPaths()
{
    std::lock_guard<std::mutex> guard(W().lock);
    return W().open;
}

int ReadsInProgress()
{
    std::lock_guard<std::mutex> guard(W().lock);
    return W().reads;
}

} // namespace fakehid

using namespace fakehid;

extern "C" {

int hid_init(void) { return 0; }
int hid_exit(void) { return 0; }

// The vendor and product filter is ignored: every scripted device is listed, and picking the right
// ones is left to the caller. Fields not filled in here stay zero through calloc, which also ends
// the list.
struct hid_device_info* hid_enumerate(unsigned short, unsigned short)
{
    std::lock_guard<std::mutex> guard(W().lock);
    hid_device_info* first = nullptr;
    // Points at the link to fill next, so the devices keep their scripted order and an empty
    // script returns null.
    hid_device_info** next = &first;
    for (const Device& d : qAsConst(W().devices)) {
        auto* info = static_cast<hid_device_info*>(std::calloc(1, sizeof(hid_device_info)));
        info->path = strdup(d.path.toLocal8Bit().constData());
        info->vendor_id = d.vendorId;
        info->product_id = d.productId;
        info->usage_page = d.usagePage;
        info->usage = d.usage;
        *next = info;
        next = &info->next;
    }
    return first;
}

void hid_free_enumeration(struct hid_device_info* devs)
{
    while (devs) {
        // The link has to be read before its node is freed.
        hid_device_info* next = devs->next;
        std::free(devs->path);
        std::free(devs);
        devs = next;
    }
}

hid_device* hid_open_path(const char* path)
{
    std::lock_guard<std::mutex> guard(W().lock);
    const QString p = QString::fromLocal8Bit(path);
    for (const Device& d : qAsConst(W().devices)) {
        if (d.path == p) {
            W().open.append(p);
            return new hid_device_{p};
        }
    }
    return nullptr;
}

void hid_close(hid_device* dev)
{
    if (!dev)
        return;
    {
        std::lock_guard<std::mutex> guard(W().lock);
        // Removes a single entry, so another handle on the same path stays listed.
        W().open.removeOne(dev->path);
    }
    delete dev;
}

int hid_read_timeout(hid_device* dev, unsigned char* data, size_t length, int milliseconds)
{
    {
        std::lock_guard<std::mutex> guard(W().lock);
        QList<QByteArray>& queue = W().inputs[dev->path];
        if (!queue.isEmpty()) {
            const QByteArray report = queue.takeFirst();
            // A report longer than the caller's buffer is cut, and the rest is lost because the
            // report has already left the queue.
            const size_t n = qMin(length, static_cast<size_t>(report.size()));
            std::memcpy(data, report.constData(), n);
            return static_cast<int>(n);
        }
        ++W().reads;
    }
    // The lock is released during the sleep, or PushInput and the other calls would block for the
    // whole wait. A report queued meanwhile is delivered by the next read, not this one. A
    // negative time, which makes the real hidapi block, returns at once here.
    QThread::msleep(static_cast<unsigned long>(qMax(0, milliseconds)));
    std::lock_guard<std::mutex> guard(W().lock);
    --W().reads;
    return 0;
}

int hid_send_feature_report(hid_device* dev, const unsigned char* data, size_t length)
{
    std::lock_guard<std::mutex> guard(W().lock);
    // A refused report is not recorded, so FeatureReports shows accepted sends only.
    if (W().refuse)
        return -1;
    W().features[dev->path].append(
        QByteArray(reinterpret_cast<const char*>(data), static_cast<int>(length)));
    return static_cast<int>(length);
}

} // extern "C"
