#pragma once

#include <QString>

// The option record: the communication log switch and folder, and the
// automatic refresh of all projectors with its interval. A value: copies
// copy every member.
class COptionSettings
{
public:
    // Log on, in the per-user folder of Lumora; automatic refresh off,
    // every minute.
    COptionSettings();

    bool m_bSaveLog = true;
    bool m_bAutoUpdate = false;
    QString m_strSaveLogPath;
    qint32 m_nAutoUpdateInterval = 1; // minutes
};
