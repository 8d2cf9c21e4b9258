#include "store/GroupPathChecks.h"

#include "core/ExceptionLog.h"

bool IsValidGroupName(const QString& name)
{
    try {
        return !name.contains(QLatin1Char('\\'));
    } LUMORA_CATCH_AND_LOG
    return true;
}
