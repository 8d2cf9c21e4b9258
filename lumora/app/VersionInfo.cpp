#include "app/VersionInfo.h"

#include "app/VersionRecord.h"
#include "base/ExceptionLog.h"

#include <QCoreApplication>
#include <QVariant>

const char kLumoraCopyrightLine[] = "Copyright (C) Halvane";
const char kLumoraCompanyName[] = "Halvane";

QString f_VersionText(const CVersionRecord& record)
{
    return QStringLiteral("%1.%2.%3.%4")
        .arg(record.fileVersion[0])
        .arg(record.fileVersion[1])
        .arg(record.fileVersion[2])
        .arg(record.fileVersion[3]);
}

void f_SetVersionInfo()
{
    f_SetVersionInfo(f_ProgramVersionRecord());
}

void f_SetVersionInfo(const CVersionRecord* record)
{
    try {
        QCoreApplication* app = QCoreApplication::instance();
        // Without an application object nothing is set, so the call has to come after its
        // construction.
        if (!app)
            return;
        const QString name = QStringLiteral("Lumora");
        const QString copyright = QString::fromLatin1(kLumoraCopyrightLine);
        const QString company = QString::fromLatin1(kLumoraCompanyName);
        // A null record still sets every entry; the version ones are then empty.
        const QString version = record ? f_VersionText(*record) : QStringLiteral("");

        QCoreApplication::setApplicationName(name);
        QCoreApplication::setApplicationVersion(version);
        const struct
        {
            const char* property;
            QString value;
        } table[] = {
            {"FileDescription", name},
            {"FileVersion", version},
            {"LegalCopyright", copyright},
            {"OriginalFilename", name},
            {"ProductVersion", version},
            {"ProductName", name},
            {"InternalName", name},
            {"CompanyName", company},
            {"CFBundleGetInfoString", version},
            {"CFBundleInfoDictionaryVersion", copyright},
            {"CFBundleExecutable", name},
            {"CFBundleName", name},
            {"CFBundlePackageType", QStringLiteral("APPL")},
            {"CFBundleSignature", company},
            {"NOTE", QStringLiteral("")},
        };
        // QCoreApplication declares none of these names, so setProperty stores them as dynamic
        // properties, and a repeated call replaces the values.
        for (const auto& entry : table)
            app->setProperty(entry.property, QVariant(entry.value));
    } LUMORA_CATCH_AND_LOG
}
