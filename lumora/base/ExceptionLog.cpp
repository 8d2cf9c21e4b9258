/*
 * Writes a caught exception to the debug log, then returns normally.
 */
#include "base/ExceptionLog.h"

#include <QDebug>

void f_LogException(const std::exception& e)
{
    qDebug("exception occured [%s]", e.what());
}

void f_LogUnknownException()
{
    qDebug("exception occured [%s]", "unknown exception");
}
