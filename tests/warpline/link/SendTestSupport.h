#pragma once

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "../model/CorrectionTestSupport.h"
#include "ShellTestSupport.h"
#include "warpline/link/Qmsresource.h"
#include "warpline/model/Profile.h"

// Sending tests: the tool's user folders in a temporary home, the model
// of the bench set up for a resolution entry, and the 03 CB frames read
// back.
namespace sendtest {

// Points XDG_DATA_HOME (and so the tool's user folder) at a folder of the
// test's own for the life of the process.
inline QTemporaryDir& Home()
{
    static QTemporaryDir home;
    static const bool set = [] {
        qputenv("XDG_DATA_HOME", QDir(home.path()).filePath(QStringLiteral("share")).toLocal8Bit());
        return true;
    }();
    Q_UNUSED(set);
    return home;
}

// The bench's model as one of entry id: its panel given by the profile
// (so the panel size is never asked) and the geometric type of the entry.
inline ModelProfile& ModelFor(int id)
{
    const clsResolution& entry = Qmsglobal::ResolutionList.Resolution(id);
    ModelProfile& model = Profile::ModelTable.Entries.first();
    model.GeometricType = entry.GeometricType;
    model.ReplaceResolutionH = entry.ResolutionWidth;
    model.ReplaceResolutionV = entry.ResolutionHeight;
    model.XGridDotSpace = entry.XGridDotSpace;
    model.YGridDotSpace = entry.YGridDotSpace;
    model.DotSpacing = 16;
    model.SendDataSize = 4086;
    model.MinSendDataSize = 1024;
    model.GeometricSendRetry = 1;
    model.Lan2 = 0;
    return model;
}

struct WarpFrame
{
    quint8 memory = 0;
    quint32 offset = 0;
    quint32 count = 0;
};

inline quint32 Le32(const QByteArray& bytes, int at)
{
    quint32 value = 0;
    for (int i = 0; i < 4; ++i)
        value |= quint32(quint8(bytes.at(at + i))) << (8 * i);
    return value;
}

// The 03 CB frames among frames, in order.
inline QList<WarpFrame> WarpFrames(const QList<QByteArray>& frames)
{
    QList<WarpFrame> list;
    for (const QByteArray& frame : frames) {
        if (frame.size() < 15 || quint8(frame.at(0)) != 0x03 || quint8(frame.at(1)) != 0xCB)
            continue;
        list.append({quint8(frame.at(5)), Le32(frame, 6), Le32(frame, 10)});
    }
    return list;
}

inline int CountFrames(const QList<QByteArray>& frames, quint8 classByte, quint8 command)
{
    int count = 0;
    for (const QByteArray& frame : frames)
        if (frame.size() >= 2 && quint8(frame.at(0)) == classByte && quint8(frame.at(1)) == command)
            ++count;
    return count;
}

inline QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A golden file compared byte for byte (LUMORA_UPDATE_GOLDEN rewrites it).
inline bool MatchesGolden(const QByteArray& bytes, const QString& name)
{
    const QString path = QStringLiteral(LUMORA_TEST_DATA_DIR "/warpline/link/") + name;
    if (qEnvironmentVariableIsSet("LUMORA_UPDATE_GOLDEN")) {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
    }
    return ReadAll(path) == bytes;
}

// A correction with values in every quadrant: parameters of the kinds 0
// to 6 and, on point grids, a point correction.
inline void ShapeCorrection()
{
    clsCorrectionData& data = *Qmsglobal::CorrectionData;
    for (int q = 0; q < 4; ++q) {
        data.SetCorrectionParam(q, CorrectionKind::KeyStone, 3 + q, -2, false);
        data.SetCorrectionParam(q, CorrectionKind::Position, -5, 4 - q, false);
    }
    if (data.GeometricType() == 1)
        data.SetPointParam(CorrectionKind::CorrectionPointCoarse, 2, 3, 1.5, -0.75, false);
    data.CalcAllPoints(false);
}

} // namespace sendtest
