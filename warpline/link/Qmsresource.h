#pragma once

#include <QString>
#include <QtGlobal>

#include <memory>

#include "platform/ModuleLoader.h"

class QWidget;

// The reader of one text module: a shared module of ours holding nothing
// but a string table, read through its one entry point
// (WarplineLoadText: number, UTF-16 buffer, buffer size in characters ->
// characters copied, the text cut to fit with room for its end mark).
class clsLoadString
{
public:
    clsLoadString() = default;
    ~clsLoadString(); // Class_Terminate: frees the module
    clsLoadString(const clsLoadString&) = delete;
    clsLoadString& operator=(const clsLoadString&) = delete;

    qint32 BufferSize() const { return m_BufferSize; }
    void SetBufferSize(qint32 size) { m_BufferSize = size; }

    // Loads the module; on failure keeps the module it had.
    bool LoadResDll(const QString& path);
    bool FreeResDll();
    QString LoadResString(quint32 textNumber) const;
    bool IsLoaded() const { return m_pLibrary != nullptr; }

private:
    using LoadTextFunction = int (*)(unsigned int, unsigned short*, int);
    std::unique_ptr<platform::ModuleLoader> m_pLibrary;
    LoadTextFunction m_pLoadText = nullptr;
    qint32 m_BufferSize = 1024;
};

namespace Qmsresource {

// 0 default (English), 1 Japanese, 2 Chinese.
extern qint16 LanguageCode;

// The text module of a language, below the program folder.
QString TextLibraryPath(qint16 language);
// Where the program folder is taken from (default: the program's own);
// tests point it at a folder of their own.
void SetProgramFolder(const QString& folder);
QString ProgramFolder();

bool LoadTextLibrary();
bool FreeTextLibrary();
QString LoadText(quint32 textNumber);

// The font of text 111 and size text 112 on the form and every control.
void SetFormFont(QWidget* form);

} // namespace Qmsresource
