/*
 * Ties the option record's lifetime to this object; a failed allocation is swallowed and leaves
 * the pointer null, so users must check it.
 */
#include "store/RegistrySettings.h"

#include <QException>

#include "base/ExceptionLog.h"
#include "store/OptionSettings.h"

CRegistrySettings::CRegistrySettings()
{
    try {
        m_pOptionSettings = new COptionSettings;
    } catch (const QException& e) {
        f_LogException(e);
    } catch (...) {
    }
}

CRegistrySettings::~CRegistrySettings()
{
    delete m_pOptionSettings;
}

int CRegistrySettings::Load()
{
    return 1;
}

int CRegistrySettings::Save(int)
{
    return 0;
}
