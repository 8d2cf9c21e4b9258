#pragma once

#include <QString>

class QTranslator;

// Qt's own catalogues (the texts of standard buttons, file dialogs and the
// like) are not shipped with the programs: each program looks in the
// culture folder beside it first, then in Qt's own translations folder
// (qttranslations5-l10n). Lumora and the correction tool load them the
// same way.
namespace platform {

// Loads the catalogue file (such as "qt_ja") into translator from
// cultureFolder when it holds it, else from Qt's translations folder.
// Returns the folder it was loaded from; empty when file is empty or
// neither folder holds it (the translator is then left empty). Installing
// the translator is the caller's.
QString LoadToolkitCatalogue(QTranslator& translator, const QString& file,
                             const QString& cultureFolder);

} // namespace platform
