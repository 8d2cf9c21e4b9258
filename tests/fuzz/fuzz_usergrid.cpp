// The custom grids of Warpline4.ini ("Grid_<entry>_X/Y") as the user
// density of the correction view shows them: the settings file of any
// bytes is read, the correction started on a fine-grid entry the input
// picks (3 to 11, for a model that edits with patterns or not) and the
// user density built. The marks fit the grid (one flag beyond it, never
// set); an axis the file gave shows its user grid, which is the file's
// digits that are neither 0 nor -1; an axis it left out gets the default,
// which is stored unless it is a pattern. The file the tool then writes,
// read again, shows the same user density.

#include <QApplication>
#include <QFile>

#include "FuzzSupport.h"
#include "WarplineFuzzSupport.h"

#include "../warpline/model/CorrectionTestSupport.h"
#include "warpline/editor/frmImage.h"
#include "warpline/model/EditorServices.h"
#include "warpline/model/Profile.h"
#include "warpline/model/inifile.h"

namespace {

using MasksX = std::array<std::array<qint16, Qmsglobal::GridMaskColumns>, Qmsglobal::GridMaskSlots>;
using MasksY = std::array<std::array<qint16, Qmsglobal::GridMaskRows>, Qmsglobal::GridMaskSlots>;

void LoadFile()
{
    Qmsglobal::Settings.ResolutionID = 0;
    inifile::SetDefaultSettings();
    Qmsglobal::ClearGridMasks();
    inifile::LoadSettings();
}

// The correction started on entry id with the grid masks read, for a model
// of that grid edit mode; the user grid comes from the masks.
void StartOn(int id, qint16 gridEditMode)
{
    const ToolSettings settings = Qmsglobal::Settings;
    const MasksX x = Qmsglobal::GridMaskX;
    const MasksY y = Qmsglobal::GridMaskY;
    ResetCorrectionModel(id);
    Qmsglobal::Settings = settings;
    Qmsglobal::GridMaskX = x;
    Qmsglobal::GridMaskY = y;
    Profile::ResetProfile();
    ModelProfile model;
    Profile::SetModelDefaults(model);
    model.ModelCode = 0x130010;
    model.GeometricType = 1;
    model.GridEditMode = gridEditMode;
    Profile::ModelTable.Entries = {model};
    Profile::ModelTable.Count = 1;
    Profile::ModelTable.State = Profile::TableState::Loaded;
    Qmsglobal::Settings.ModelCode = model.ModelCode;
    Qmsglobal::InitCorrectionData();
}

// The user density's marks of one axis against the mask the file gave.
void CheckAxis(const std::vector<bool>& visible, int n, const qint16* before, const qint16* after,
               int storeSize, bool patterned, const char* axis)
{
    FUZZ_CHECK(visible.size() == size_t(n) + 1 && !visible[size_t(n)], axis);
    if (before[0] != -1) {
        for (int i = 0; i < n; ++i) {
            const bool user = i < storeSize && before[i] != 0 && before[i] != -1;
            FUZZ_CHECK(visible[size_t(i)] == user, "a stored user grid is shown as stored");
        }
        for (int i = 0; i < storeSize; ++i)
            FUZZ_CHECK(after[i] == before[i], "a stored user grid stays as read");
    } else if (patterned) {
        FUZZ_CHECK(after[0] == -1, "a pattern is not stored");
    } else {
        for (int i = 0; i < qMin(n, storeSize); ++i)
            FUZZ_CHECK(after[i] == (visible[size_t(i)] ? 1 : 0), "the default becomes the store");
    }
}

// One view for the whole run: it keeps no state of its own between inputs
// that the user density reads, and its fonts are loaded once.
frmImage& Form()
{
    static frmImage* form = [] {
        StartOn(3, 0);
        return new frmImage;
    }();
    return *form;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // The correction view is a widget: an application with the minimal
    // platform, quiet, with a home of its own. The minimal platform has no
    // font database (nothing here is drawn): the system's font matching
    // keeps blocks the leak check can't see it holding.
    qputenv("QT_QPA_PLATFORM", "minimal");
    qInstallMessageHandler(fuzz::Quiet);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    static QTemporaryDir home;
    if (!home.isValid())
        std::abort();
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.filePath(QStringLiteral("share"))));
    QStandardPaths::setTestModeEnabled(true);
    // The view and the application end before the leak check does, as in
    // a program: the fonts they loaded are given back.
    static QApplication* app = new QApplication(*argc, *argv);
    fuzz::InstallSilentPrompt();
    Form();
    std::atexit([] {
        delete &Form();
        delete app;
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input = fuzz::Bytes(data, size);
    const quint64 choice = fuzz::Hash(input);
    const int id = 3 + int(choice % 9);
    const qint16 gridEditMode = qint16(choice / 9 % 2);
    const QString path = inifile::SettingsFilePath();
    FUZZ_CHECK(!path.isEmpty() && fuzz::Store(path, input), "input file written");

    LoadFile();
    StartOn(id, gridEditMode);
    const size_t slot = size_t(id - 3);
    const auto maskX = Qmsglobal::GridMaskX[slot];
    const auto maskY = Qmsglobal::GridMaskY[slot];
    const int nx = Qmsglobal::CorrectionData->GridHorizontal();
    const int ny = Qmsglobal::CorrectionData->GridVertical();
    Qmsglobal::GridDensity = 3;
    frmImage& form = Form();
    form.InitThinGrid();
    const std::vector<bool> columns = Qmsglobal::VisibleColumn;
    const std::vector<bool> rows = Qmsglobal::VisibleRow;
    // Patterns: entries 9 to 11 for a model that edits with them.
    const bool patterned = gridEditMode == 1 && id >= 9;
    CheckAxis(columns, nx, maskX.data(), Qmsglobal::GridMaskX[slot].data(),
              Qmsglobal::GridMaskColumns, patterned, "columns fit the grid");
    CheckAxis(rows, ny, maskY.data(), Qmsglobal::GridMaskY[slot].data(), Qmsglobal::GridMaskRows,
              patterned, "rows fit the grid");

    // Written and read again: the same user density.
    FUZZ_CHECK(inifile::SaveSettings(), "settings written");
    LoadFile();
    StartOn(id, gridEditMode);
    Qmsglobal::GridDensity = 3;
    form.InitThinGrid();
    if (Qmsglobal::VisibleColumn != columns || Qmsglobal::VisibleRow != rows) {
        auto text = [](const std::vector<bool>& flags) {
            QByteArray t;
            for (const bool f : flags)
                t += f ? '1' : '0';
            return t;
        };
        std::fprintf(stderr, "entry %d:\n%s\n%s\n%s\n%s\n", id, text(columns).constData(),
                     text(Qmsglobal::VisibleColumn).constData(), text(rows).constData(),
                     text(Qmsglobal::VisibleRow).constData());
    }
    FUZZ_CHECK(Qmsglobal::VisibleColumn == columns && Qmsglobal::VisibleRow == rows,
               "the user density survives the settings file");
    return 0;
}
