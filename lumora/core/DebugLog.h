#pragma once

#include <QLoggingCategory>
#include <QtGlobal>

// qDebug with printf arguments formats its text before it asks whether
// debug output is on at all; on the paths every frame takes that is an
// allocation and a format per call for nothing. LUMORA_DEBUG asks first and
// prints exactly what qDebug would.
#define LUMORA_DEBUG(...)                                                                  \
    do {                                                                                   \
        if (Q_UNLIKELY(QLoggingCategory::defaultCategory()->isDebugEnabled()))             \
            qDebug(__VA_ARGS__);                                                           \
    } while (false)
