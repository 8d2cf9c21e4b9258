// The conversion module as this system ships it: images are read and
// converted with QImage (JPEG for the projector's viewer, smooth scaling
// for fitting) and windows grabbed with QScreen::grabWindow.
#include "platform/ormaconv/ormaconv.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QScreen>
#include <QTemporaryFile>

#include <string>

namespace {

struct Open
{
    bool open = false;
    QImage image;
    QString source;
    QString converted; // the temporary JPEG, empty when none
    std::string convertedPath;
    PjConvInformation info = {};
};

// The open file's state, made on first use and freed when the file is
// closed or the module unloaded. A plain pointer, not a static object:
// Ormalink closes the file as it unloads, which at the program's end comes
// after this module's static objects are destroyed.
Open*& OpenSlot()
{
    static Open* open = nullptr;
    return open;
}

Open& O()
{
    Open*& open = OpenSlot();
    if (!open)
        open = new Open;
    return *open;
}

int g_quality = 90;
int g_captureStatus = 0;

void RemoveConverted()
{
    Open& o = O();
    if (!o.converted.isEmpty())
        QFile::remove(o.converted);
    o.converted.clear();
    o.convertedPath.clear();
}

// Writes the image as JPEG into a new temporary file. 0 or -6.
int WriteConverted(const QImage& image)
{
    Open& o = O();
    RemoveConverted();
    QTemporaryFile file(QDir::tempPath() + QStringLiteral("/ormaconv-XXXXXX.jpg"));
    file.setAutoRemove(false);
    if (!file.open())
        return -6;
    const QString name = file.fileName();
    const bool written = image.save(&file, "JPEG", g_quality);
    file.close();
    if (!written) {
        QFile::remove(name);
        return -6;
    }
    o.converted = name;
    o.convertedPath = QFile::encodeName(name).toStdString();
    return 0;
}

void FillInformation()
{
    Open& o = O();
    PjConvInformation& info = o.info;
    info = PjConvInformation{};
    info.width = static_cast<unsigned short>(o.image.width());
    info.height = static_cast<unsigned short>(o.image.height());
    const QFileInfo source(o.source);
    info.originalSize = static_cast<int>(source.size());
    if (!o.converted.isEmpty()) {
        info.converted = 1;
        info.convertedSize = static_cast<int>(QFileInfo(o.converted).size());
        info.convertedPath = o.convertedPath.c_str();
    }
    const QDateTime modified = source.lastModified().toLocalTime();
    info.second = modified.time().second();
    info.minute = modified.time().minute();
    info.hour = modified.time().hour();
    info.day = modified.date().day();
    info.month = modified.date().month() - 1;
    info.year = modified.date().year();
}

// Unloaded with a file still open: its state and temporary file go too.
__attribute__((destructor)) void CloseAtUnload()
{
    PjConvCloseFile();
}

} // namespace

extern "C" {

int PjConvOpenFile(const char* path, int, int, int)
{
    PjConvCloseFile();
    if (!path)
        return -1;
    const QString name = QFile::decodeName(path);
    if (!QFileInfo(name).isFile())
        return -1;
    QImageReader reader(name);
    const QByteArray format = reader.format();
    QImage image = reader.read();
    if (image.isNull())
        return -3;
    Open& o = O();
    o.image = image;
    o.source = name;
    if (format != "jpeg" && format != "jpg") {
        const int written = WriteConverted(image);
        if (written != 0)
            return written;
    }
    o.open = true;
    FillInformation();
    return 0;
}

int PjConvGetInformation(PjConvInformation* info)
{
    if (!info)
        return -9;
    if (!O().open)
        return -2;
    *info = O().info;
    return 0;
}

int PjConvSetImageSize(int width, int height)
{
    Open& o = O();
    if (!o.open)
        return -2;
    if (width <= 0 || height <= 0 || width > 0xFFFF || height > 0xFFFF)
        return -4;
    o.image = o.image.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const int written = WriteConverted(o.image);
    if (written != 0)
        return written;
    FillInformation();
    return 0;
}

int PjConvCloseFile(void)
{
    if (OpenSlot()) {
        RemoveConverted();
        delete OpenSlot();
        OpenSlot() = nullptr;
    }
    return 0;
}

int PJConvCaptureWindow(int window, int width, int height, int format, const char* path)
{
    static const char* const kFormats[3] = {"JPEG", "BMP", "PNG"};
    if (!path || !*path || format < 0 || format > 2)
        return -9;
    g_captureStatus = -1;
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return -4;
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return -4;
    QPixmap grabbed = screen->grabWindow(static_cast<WId>(static_cast<unsigned int>(window)));
    if (grabbed.isNull())
        return -2;
    QImage image = grabbed.toImage();
    if (width > 0 && height > 0 && (image.width() > width || image.height() > height))
        image = image.scaled(width, height, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (!image.save(QFile::decodeName(path), kFormats[format], format == 0 ? g_quality : -1))
        return -14;
    g_captureStatus = 1;
    return 0;
}

int PJConvCheckCaptureStatus(int* status)
{
    if (!status)
        return -9;
    *status = g_captureStatus;
    return 0;
}

int PJConvSetImageQuality(int quality)
{
    if (quality < 1 || quality > 100)
        return -9;
    g_quality = quality;
    return 0;
}

} // extern "C"
