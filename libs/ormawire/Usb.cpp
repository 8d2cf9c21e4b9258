// The USB HID transport through hidapi: projectors are numbered 1, 2, ...
// in the order found; outgoing bytes go as feature reports, incoming ones
// come from input reports that one reader thread per open device polls
// into a 4096-byte ring.
#include <hidapi/hidapi.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "libs/ormawire/Internal.h"

#ifndef ORMAWIRE_DEFAULT_VID
// A build can define its own default vendor id; a VID key in DvtUsb.ini still replaces it at run
// time.
#define ORMAWIRE_DEFAULT_VID 0xFFF0
#endif

namespace ormawire {

namespace {

constexpr int kMaxProjectors = 127;
constexpr int kRingSize = 4096;
constexpr int kReadChunk = 1024;
constexpr int kDefaultReportLength = 64;

// The values that select a projector's HID interface and drive its transfers. ReadSettings starts
// from these defaults and overwrites the ones the ini names. readWait is in milliseconds and
// serves both as the poll time-out of the reader and as the pause in UsbRead.
struct Settings
{
    unsigned vid = ORMAWIRE_DEFAULT_VID;
    unsigned usagePage = 65281;
    unsigned usage = 1;
    unsigned reportId = 3;
    unsigned readWait = 5;
};

// State of one open projector, created by UsbOpen and freed by UsbClose. The reader thread fills
// the ring and UsbRead empties it, so ring, count, readPos and writePos are touched only under
// lock. The two atomic flags are read without it.
struct Context
{
    hid_device* device = nullptr;
    int inputLength = kDefaultReportLength;
    int featureLength = kDefaultReportLength;
    std::atomic<bool> running{false};
    std::atomic<bool> stop{false};
    std::thread reader;
    std::mutex lock;
    unsigned char ring[kRingSize] = {};
    // Bytes queued in the ring. It is kept apart from the positions because readPos equals
    // writePos both when the ring is empty and when it is full.
    int count = 0;
    int readPos = 0;
    int writePos = 0;
    int number = 0;
};

// The projectors found by the last enumeration. USB number n is paths[n - 1], while inUse is
// indexed by n itself, so its slot 0 stays unused.
struct DeviceList
{
    // Tells a list that was never built from one that was built and found nothing; both have empty
    // paths.
    bool valid = false;
    std::vector<std::string> paths;
    bool inUse[kMaxProjectors + 1] = {};
    Settings settings;
};

DeviceList& List()
{
    // Allocated once and never deleted, so no static destructor can take the list away while other
    // code still uses it at exit.
    static DeviceList* list = new DeviceList;
    return *list;
}

std::string Trim(const std::string& text)
{
    size_t a = 0, b = text.size();
    while (a < b && std::isspace(static_cast<unsigned char>(text[a])))
        ++a;
    while (b > a && std::isspace(static_cast<unsigned char>(text[b - 1])))
        --b;
    return text.substr(a, b - a);
}

std::string Upper(std::string text)
{
    // The cast to unsigned char is needed because toupper is undefined for negative char values,
    // which bytes above 127 can be.
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// DvtUsb.ini, section HID_INFO; a missing file or key keeps the default.
Settings ReadSettings()
{
    Settings s;
    std::ifstream file("DvtUsb.ini");
    std::string line, section;
    while (std::getline(file, line)) {
        line = Trim(line);
        if (line.empty() || line[0] == ';')
            continue;
        if (line.front() == '[') {
            // "[ hid_info ]" gives "HID_INFO", so case and inner blanks do not matter. Without a
            // closing bracket the count becomes huge and substr takes the rest of the line.
            section = Upper(Trim(line.substr(1, line.find(']') - 1)));
            continue;
        }
        const size_t eq = line.find('=');
        if (section != "HID_INFO" || eq == std::string::npos)
            continue;
        const std::string key = Upper(Trim(line.substr(0, eq)));
        // Decimal only: text that does not start with a number gives 0, not the default. The mask
        // keeps 16 bits, so 70000 becomes 4464.
        const unsigned value =
            static_cast<unsigned>(std::strtoul(Trim(line.substr(eq + 1)).c_str(), nullptr, 10)) &
            0xFFFF;
        if (key == "VID")
            s.vid = value;
        else if (key == "USAGEPAGE")
            s.usagePage = value;
        else if (key == "USAGE")
            s.usage = value;
        else if (key == "REPORTID")
            s.reportId = value;
        else if (key == "READ_WAIT")
            s.readWait = value;
    }
    return s;
}

// Input and feature report lengths (report id byte included) from the
// device's report descriptor; the common 64 bytes when it cannot be read.
void ReportLengths(const std::string& path, int* input, int* feature)
{
    *input = *feature = kDefaultReportLength;
    // The kernel lists a hidraw node under the same name in sysfs: /dev/hidraw3 leads to
    // /sys/class/hidraw/hidraw3. A path of another form keeps the default lengths.
    const size_t slash = path.rfind('/');
    if (path.compare(0, 5, "/dev/") != 0 || slash == std::string::npos)
        return;
    std::ifstream file("/sys/class/hidraw/" + path.substr(slash + 1) + "/device/report_descriptor",
                       std::ios::binary);
    const std::vector<unsigned char> d((std::istreambuf_iterator<char>(file)),
                                       std::istreambuf_iterator<char>());
    if (d.empty())
        return;
    // Size, count and id are global items that stay in force until the next one of their kind, so
    // they live outside the loop. Bits are summed per report id because several fields can make up
    // one report.
    unsigned size = 0, count = 0, id = 0;
    std::vector<unsigned long> inputBits(256), featureBits(256);
    for (size_t i = 0; i < d.size();) {
        const unsigned char prefix = d[i];
        // A long item carries its data size in the next byte and a tag after that, hence 3 bytes
        // plus the data to step over.
        if (prefix == 0xFE) {
            i += 3 + (i + 1 < d.size() ? d[i + 1] : 0);
            continue;
        }
        // The low two bits give the size of the item's data, where 3 stands for 4 bytes. The
        // prefix 0x96, for example, has 2 data bytes, least significant first.
        const unsigned n = (prefix & 3) == 3 ? 4 : (prefix & 3);
        unsigned long value = 0;
        // The second condition stops at the end of a descriptor that is cut off in the middle of
        // an item.
        for (unsigned b = 0; b < n && i + 1 + b < d.size(); ++b)
            value |= static_cast<unsigned long>(d[i + 1 + b]) << (8 * b);
        const unsigned type = (prefix >> 2) & 3, tag = prefix >> 4;
        if (type == 1 && tag == 7)
            size = static_cast<unsigned>(value);
        else if (type == 1 && tag == 9)
            count = static_cast<unsigned>(value);
        else if (type == 1 && tag == 8)
            id = static_cast<unsigned>(value) & 0xFF;
        else if (type == 0 && tag == 8)
            inputBits[id] += static_cast<unsigned long>(size) * count;
        else if (type == 0 && tag == 11)
            featureBits[id] += static_cast<unsigned long>(size) * count;
        i += 1 + n;
    }
    // The longest report of any id sets the length, so one buffer fits them all. With size 8 and
    // count 63 the sum is 504 bits, 63 bytes, and 64 with the id byte. A sum of 0 leaves the
    // default.
    unsigned long in = 0, feat = 0;
    for (int r = 0; r < 256; ++r) {
        in = std::max(in, inputBits[r]);
        feat = std::max(feat, featureBits[r]);
    }
    if (in)
        *input = static_cast<int>((in + 7) / 8 + 1);
    if (feat)
        *feature = static_cast<int>((feat + 7) / 8 + 1);
}

std::vector<std::string> Enumerate(const Settings& s)
{
    std::vector<std::string> found;
    hid_device_info* all = hid_enumerate(0, 0);
    for (hid_device_info* info = all; info && found.size() < kMaxProjectors; info = info->next) {
        if (!info->path)
            continue;
        // Besides the vendor and usage, the top four bits of the product id must be zero.
        if (info->vendor_id != s.vid || (info->product_id & 0xF000) != 0 ||
            info->usage_page != s.usagePage || info->usage != s.usage)
            continue;
        // A trial open: an interface that cannot be opened now gets no number, and the ones after
        // it move up.
        hid_device* device = hid_open_path(info->path);
        if (!device)
            continue;
        hid_close(device);
        found.emplace_back(info->path);
    }
    hid_free_enumeration(all);
    return found;
}

// Does nothing while the list is valid, so the ini file is read and the bus enumerated only on the
// first use and after UsbRelease.
void BuildList()
{
    DeviceList& list = List();
    if (list.valid)
        return;
    hid_init();
    list.settings = ReadSettings();
    list.paths = Enumerate(list.settings);
    list.valid = true;
}

Context* ContextOf(int device)
{
    return reinterpret_cast<Context*>(Lib().devices[device].handle.load());
}

// Body of the reader thread. It takes its own copy of the settings, so a later rebuild of the list
// does not change them under a running reader.
void ReaderLoop(Context* c, Settings s)
{
    std::vector<unsigned char> buffer(static_cast<size_t>(c->inputLength));
    c->running = true;
    while (!c->stop.load()) {
        {
            std::unique_lock<std::mutex> guard(c->lock);
            // Reads only when a whole report is sure to fit, so queued bytes are never
            // overwritten. With 64-byte reports it pauses once more than 4032 bytes wait. The lock
            // can be dropped before the read because only this thread adds bytes; UsbRead can only
            // make more room.
            if (c->count + c->inputLength > kRingSize) {
                guard.unlock();
                SleepMs(static_cast<int>(s.readWait));
                continue;
            }
        }
        const int n =
            hid_read_timeout(c->device, buffer.data(), buffer.size(), static_cast<int>(s.readWait));
        // A read error does not end the thread; it pauses and tries again until UsbClose sets
        // stop.
        if (n < 0) {
            SleepMs(static_cast<int>(s.readWait));
            continue;
        }
        if (n < 1 || buffer[0] != s.reportId)
            continue;
        // The data start at byte 2: a length must fit both the report and
        // what came.
        const int length = buffer[1];
        if (length <= 0 || length > c->inputLength - 2 || length > n - 2)
            continue;
        std::lock_guard<std::mutex> guard(c->lock);
        for (int i = 0; i < length; ++i) {
            c->ring[c->writePos] = buffer[static_cast<size_t>(2 + i)];
            c->writePos = (c->writePos + 1) % kRingSize;
        }
        c->count += length;
    }
    c->running = false;
}

} // namespace

// Opens the projector whose USB number is in the device's port field. Every failure is both
// recorded for the device and returned; the number is marked in use and the handle stored only
// once the reader runs.
int UsbOpen(int device)
{
    DeviceList& list = List();
    BuildList();
    const int n = Lib().devices[device].port;
    const int found = static_cast<int>(list.paths.size());
    if (found == 0) {
        RecordError(device, 3001, 0);
        return 3001;
    }
    if (n < 1 || n > found || n > kMaxProjectors) {
        RecordError(device, 3002, 0);
        return 3002;
    }
    if (list.inUse[n]) {
        RecordError(device, 3003, 0);
        return 3003;
    }
    const std::string path = list.paths[static_cast<size_t>(n - 1)];
    hid_device* handle = hid_open_path(path.c_str());
    if (!handle) {
        // The projector went away since the list was built.
        RecordError(device, 3001, 2);
        return 3001;
    }
    auto* c = new Context;
    c->device = handle;
    c->number = n;
    // Must come before the thread starts, since ReaderLoop sizes its buffer from inputLength.
    ReportLengths(path, &c->inputLength, &c->featureLength);
    try {
        c->reader = std::thread(ReaderLoop, c, list.settings);
    } catch (...) {
        hid_close(handle);
        delete c;
        RecordError(device, 3001, 0);
        return 3001;
    }
    // UsbRead returns 0 while running is false, so the open completes only when the reader has set
    // it.
    while (!c->running.load())
        SleepMs(Timing(ORMAWIRE_T_USB_START_POLL));
    list.inUse[n] = true;
    Lib().devices[device].handle = reinterpret_cast<intptr_t>(c);
    return 0;
}

// The order matters: the reader uses the context and the HID handle until it is joined, so both
// are released only after that. The join can take about one READ_WAIT.
void UsbClose(int device)
{
    Context* c = ContextOf(device);
    if (!c || reinterpret_cast<intptr_t>(c) == -1)
        return;
    // The reader polls with READ_WAIT and leaves by itself.
    c->stop = true;
    if (c->reader.joinable())
        c->reader.join();
    hid_close(c->device);
    if (c->number >= 1 && c->number <= kMaxProjectors)
        List().inUse[c->number] = false;
    delete c;
}

int UsbRead(int device, unsigned char* buffer, int size)
{
    Context* c = ContextOf(device);
    // Gives the reader time to queue a report, so a caller that polls in a loop does not spin.
    SleepMs(static_cast<int>(List().settings.readWait));
    if (!c || !c->running.load())
        return 0;
    std::lock_guard<std::mutex> guard(c->lock);
    // One call hands out at most 1024 bytes: with 1500 queued and a large buffer, the first call
    // returns 1024 and the next 476, if nothing new came.
    int take = c->count < kReadChunk ? c->count : kReadChunk;
    if (take > size)
        take = size;
    for (int i = 0; i < take; ++i) {
        buffer[i] = c->ring[c->readPos];
        c->readPos = (c->readPos + 1) % kRingSize;
    }
    c->count -= take;
    return take;
}

// Splits the data into feature reports of id, length byte and payload. With 64-byte reports 62
// bytes fit, so 150 bytes go out as 62, 62 and 26. On -1 the earlier reports may already have been
// sent.
int UsbWrite(int device, const unsigned char* data, int length)
{
    Context* c = ContextOf(device);
    if (!c)
        return -1;
    const int per = c->featureLength - 2;
    if (per <= 0)
        return -1;
    std::vector<unsigned char> report(static_cast<size_t>(c->featureLength));
    for (int done = 0; done < length;) {
        const int take = length - done < per ? length - done : per;
        // Every report has the full length, so the rest of a short last one must be zero and not
        // bytes of the report before.
        std::fill(report.begin(), report.end(), 0);
        report[0] = static_cast<unsigned char>(List().settings.reportId);
        report[1] = static_cast<unsigned char>(take);
        std::memcpy(report.data() + 2, data + done, static_cast<size_t>(take));
        if (hid_send_feature_report(c->device, report.data(), report.size()) < 0)
            return -1;
        done += take;
    }
    return length;
}

// Makes the next BuildList enumerate again and read the ini file afresh.
void UsbRelease()
{
    DeviceList& list = List();
    list.paths.clear();
    list.valid = false;
}

} // namespace ormawire

using namespace ormawire;

extern "C" {

void OrmawireUsbSettingsGet(unsigned* vid, unsigned* usagePage, unsigned* usage, unsigned* reportId,
                            unsigned* readWait)
{
    // Reads the file anew, so the values can differ from those the current list was built with.
    const Settings s = ReadSettings();
    *vid = s.vid;
    *usagePage = s.usagePage;
    *usage = s.usage;
    *reportId = s.reportId;
    *readWait = s.readWait;
}

int _USBStart(void)
{
    BuildList();
    return static_cast<int>(List().paths.size());
}

int _USBConnectPjGet(void)
{
    return List().valid ? static_cast<int>(List().paths.size()) : -1;
}

int _USBConnectPjUpdate(void)
{
    DeviceList& list = List();
    if (!list.valid)
        return -1;
    // Uses the settings stored with the list, so edits to the ini file have no effect here. The
    // paths are compared in order: the same projectors found in another order count as a change.
    const std::vector<std::string> now = Enumerate(list.settings);
    if (now == list.paths)
        return 0;
    // A USB number must keep naming the projector it was opened with.
    for (int i = 0; i < kDeviceCount; ++i) {
        DeviceRecord& d = Lib().devices[i];
        if (d.registered && d.kind == ORMAWIRE_KIND_USB && d.IsOpen())
            CloseDeviceInternal(i);
    }
    list.paths = now;
    return 1;
}

// Leaves the list and the open devices as they are, so it keeps returning 1 until
// _USBConnectPjUpdate takes over the new result.
int _USBConnectPjChangeCheck(void)
{
    DeviceList& list = List();
    if (!list.valid)
        return -1;
    return Enumerate(list.settings) == list.paths ? 0 : 1;
}

} // extern "C"
