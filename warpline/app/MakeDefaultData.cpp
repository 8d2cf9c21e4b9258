// Writes the tool's default data files (the "Default" folder beside the
// program) at build time: for every resolution entry of the table of
// default files, the reset correction as .tgf blocks (geometric type 0,
// memories 1 to 3) or as correction data files (type 1, memories 1 to 3
// and the editor's data, digit 0).
//
//   warpline_defaults FOLDER

#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

#include <cstdio>

#include "platform/SafeWrite.h"
#include "warpline/link/DataFiles.h"
#include "warpline/link/WarpData.h"
#include "warpline/model/CorrectionState.h"
#include "warpline/model/Qmsglobal.h"
#include "warpline/model/StandLib.h"
#include "warpline/model/UndoRedoLib.h"
#include "warpline/model/inifile.h"
#include "warpline/model/wrpfile.h"

namespace {

// Writes the correction data that the globals hold at the moment, so the entry must be selected
// and calculated first.
bool WriteCorrectionFile(const QString& path)
{
    return platform::WriteFileWhole(path, [](QIODevice& device) {
        QTextStream stream(&device);
        stream.setCodec("ISO-8859-1");
        if (!wrpfile::WriteDataFile(stream))
            return false;
        // The stream buffers its text: without the flush a failed write to the device would not
        // show in the status yet.
        stream.flush();
        return stream.status() == QTextStream::Ok;
    });
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    // The program's own name counts as an argument, so 2 means exactly one folder.
    if (arguments.size() != 2) {
        std::fprintf(stderr, "usage: warpline_defaults FOLDER\n");
        return 2;
    }
    const QDir folder(arguments.at(1));
    // A folder that is already there counts as made.
    if (!QDir().mkpath(folder.path())) {
        std::fprintf(stderr, "warpline_defaults: cannot make %s\n", qPrintable(folder.path()));
        return 1;
    }
    inifile::SetDefaultSettings();
    Qmsglobal::ResolutionList = clsResolutionList();
    UndoRedoLib::CreateUndoList();
    int written = 0;
    for (qint32 id = 0; id < clsResolutionList::EntryCount; ++id) {
        const clsResolution entry = Qmsglobal::ResolutionList.Resolution(id);
        // The calls from here to CalcAllPoints put the globals into the reset state of this entry.
        // They run once per entry, before the digits, so the files of an entry come from the same
        // calculated points.
        Qmsglobal::ResolutionList.SetCurrentID(id);
        Qmsglobal::SelectResolution(id);
        Qmsglobal::UpdateInverseMode();
        Qmsglobal::InitCorrectionData();
        Qmsglobal::CorrectionData->CalcAllPoints(false);
        for (qint16 digit = 0; digit <= 3; ++digit) {
            const QString name = QmscomProc::DefaultDataFileName(entry, digit);
            // An entry has no file for this digit; that is no failure and is not counted.
            if (name.isEmpty())
                continue;
            const QString path = folder.filePath(name);
            bool ok = false;
            if (entry.GeometricType == 0) {
                // Fills the position arrays that BuildTgfBlock takes below; without it they would
                // not belong to this entry.
                Qmsglobal::CollectInversePositions(false);
                QByteArray block;
                ok = Qmsglobal::BuildTgfBlock(*Qmsglobal::CorrectionData,
                                              Qmsglobal::InversePositionsX,
                                              Qmsglobal::InversePositionsY, block) &&
                     StandLib::WriteBinaryFile(path, block);
            } else {
                ok = WriteCorrectionFile(path);
            }
            // The first failure ends the run, so a build step that checks the exit code stops too.
            // Files written before it stay in the folder.
            if (!ok) {
                std::fprintf(stderr, "warpline_defaults: cannot write %s\n", qPrintable(path));
                return 1;
            }
            ++written;
        }
    }
    // A run that wrote nothing counts as failed, even though no single write went wrong.
    return written > 0 ? 0 : 1;
}
