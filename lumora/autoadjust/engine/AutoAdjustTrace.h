#pragma once

// The engine's trace shorthands, private to its sources: each line carries
// the name of the function that traces and the source line it stands on.

#include "autoadjust/engine/AutoAdjustDebug.h"

#include <QString>

#define AA_TRACE(func, ...)                                                                        \
    AutoAdjustDebugPrint(autoadjusttrace::Log, "txtLog", func, __LINE__, __VA_ARGS__)
#define AA_CAPTION(func, ...)                                                                      \
    AutoAdjustDebugPrint(autoadjusttrace::Log, "edtExecutionProcess", func, __LINE__, __VA_ARGS__)
#define AA_FILE(func, ...)                                                                         \
    AutoAdjustDebugPrint(autoadjusttrace::File, "", func, __LINE__, __VA_ARGS__)
#define AA_FIELD(control, func, ...)                                                               \
    AutoAdjustDebugPrint(autoadjusttrace::Window, control, func, __LINE__, __VA_ARGS__)

// The word trace lines use for a colour code: "R" red, "G" green, anything
// else blue.
inline const char* ColorWord(const QString& color)
{
    if (color == QLatin1String("R"))
        return "Red";
    if (color == QLatin1String("G"))
        return "Green";
    return "Blue";
}
