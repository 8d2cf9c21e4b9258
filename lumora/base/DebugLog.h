#pragma once

#include <QLoggingCategory>
#include <QtGlobal>

// The program's debug output is Qt's category "default", off unless the
// logging rules turn it on. qDebug formats its text (printf arguments or
// streamed values, and whatever the arguments compute) before Qt asks
// whether the category is on; LUMORA_DEBUG asks first, like qCDebug, so a
// line that is filtered out costs one test, and prints exactly what qDebug
// would: LUMORA_DEBUG("format", ...) or LUMORA_DEBUG() << value.
inline const QLoggingCategory& LumoraDefaultCategory()
{
    return *QLoggingCategory::defaultCategory();
}

#define LUMORA_DEBUG(...) qCDebug(LumoraDefaultCategory, __VA_ARGS__)
