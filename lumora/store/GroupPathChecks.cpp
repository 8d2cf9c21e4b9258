/*
 * Screens group names by one rule: a backslash anywhere fails them.
 */
#include "store/GroupPathChecks.h"

#include "base/ExceptionLog.h"

bool IsValidGroupName(const QString& name)
{
    try {
        return !name.contains(QLatin1Char('\\'));
    } LUMORA_CATCH_AND_LOG
    return true;
}
