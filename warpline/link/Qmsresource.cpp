/*
 * Reads the program's user-visible texts by number from a shared module chosen by LanguageCode.
 * LoadTextLibrary builds the path for that language and gives it to one shared reader, which
 * LoadText then asks for each number. LanguageCode has to be set before LoadTextLibrary, since a
 * later change takes effect only at the next load. Without a loaded module a lookup gives an empty
 * string, not an error.
 */
#include "warpline/link/Qmsresource.h"

#include <QCoreApplication>
#include <QFont>
#include <QVector>
#include <QWidget>

#include "warpline/model/NumberRules.h"

clsLoadString::~clsLoadString()
{
    FreeResDll();
}

bool clsLoadString::LoadResDll(const QString& path)
{
    auto library = std::make_unique<platform::ModuleLoader>(path);
    if (!library->Load())
        return false;
    auto function = library->Resolve<LoadTextFunction>("WarplineLoadText");
    if (!function) {
        library->Unload();
        return false;
    }
    // The old module goes only after the new one has loaded and given its entry point, so neither
    // failure return above touches it.
    FreeResDll();
    m_pLibrary = std::move(library);
    m_pLoadText = function;
    return true;
}

bool clsLoadString::FreeResDll()
{
    if (m_pLibrary) {
        // The pointer leads into the module's code, so it is cleared before the unload.
        m_pLoadText = nullptr;
        m_pLibrary->Unload();
        m_pLibrary.reset();
    }
    return true;
}

QString clsLoadString::LoadResString(quint32 textNumber) const
{
    if (!m_pLoadText || m_BufferSize <= 0)
        return QString();
    QVector<unsigned short> buffer(m_BufferSize, 0);
    const int count = m_pLoadText(textNumber, buffer.data(), m_BufferSize);
    if (count <= 0)
        return QString();
    // A count above the buffer size is cut to it: 2000 reported for a buffer of 1024 reads 1024
    // characters.
    return QString::fromUtf16(buffer.constData(), qMin(count, m_BufferSize));
}

namespace Qmsresource {

qint16 LanguageCode = 0;

namespace {
std::unique_ptr<clsLoadString> g_pReader;
QString g_ProgramFolder;
} // namespace

void SetProgramFolder(const QString& folder)
{
    g_ProgramFolder = folder;
}

QString ProgramFolder()
{
    return g_ProgramFolder.isEmpty() ? QCoreApplication::applicationDirPath() : g_ProgramFolder;
}

QString TextLibraryPath(qint16 language)
{
    const QString name = QStringLiteral("Warpline4.resources.so");
    switch (language) {
    case 1: return platform::ModulePath(QStringLiteral("ja-JP/") + name, g_ProgramFolder);
    case 2: return platform::ModulePath(QStringLiteral("zh-CHS/") + name, g_ProgramFolder);
    default: return platform::ModulePath(name, g_ProgramFolder);
    }
}

bool LoadTextLibrary()
{
    g_pReader = std::make_unique<clsLoadString>();
    return g_pReader->LoadResDll(TextLibraryPath(LanguageCode));
}

bool FreeTextLibrary()
{
    if (g_pReader) {
        g_pReader->FreeResDll();
        g_pReader.reset();
    }
    return true;
}

QString LoadText(quint32 textNumber)
{
    if (!g_pReader)
        return QString();
    return g_pReader->LoadResString(textNumber);
}

void SetFormFont(QWidget* form)
{
    if (!form)
        return;
    QFont font = form->font();
    font.setFamily(LoadText(111));
    // A text 112 that does not convert, or gives zero or less, leaves the form's own point size in
    // place.
    qint16 size = 0;
    if (NumberRules::ConvertToInt16(LoadText(112), &size) && size > 0)
        font.setPointSize(size);
    font.setBold(false);
    form->setFont(font);
    const QList<QWidget*> children = form->findChildren<QWidget*>();
    for (QWidget* child : children)
        child->setFont(font);
}

} // namespace Qmsresource
