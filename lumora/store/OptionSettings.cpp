#include "store/OptionSettings.h"

#include <QException>

#include "base/ExceptionLog.h"
#include "platform/UserFolders.h"

// The default log folder is the per-user folder of Lumora, the folder that a
// bare /LOG selects as well.
COptionSettings::COptionSettings()
{
    try {
        m_strSaveLogPath = platform::LumoraUserFolder();
    } catch (const QException& e) {
        f_LogException(e);
    } catch (...) {
    }
}
