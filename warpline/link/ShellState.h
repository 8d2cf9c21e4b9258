#pragma once

#include <QString>
#include <QtGlobal>

class QWidget;

// The process-wide values the start-up sets and the link and its dialogs
// read: the search dialog's language, the help file and the busy count
// with its hourglass pointer.
namespace Qmsglobal {

// The search language: 0 Japanese, 7 Chinese, 1 default (10000000h before
// the language is chosen).
extern qint32 SearchLanguage;
// The help file: the program folder and text 507.
extern QString HelpFile;
extern qint16 BusyCount;

// Busy count, hourglass pointer, the form's correction view disabled.
void BeginBusy(QWidget* form);
void EndBusy(QWidget* form);

} // namespace Qmsglobal
