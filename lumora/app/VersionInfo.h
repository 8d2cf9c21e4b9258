#pragma once

#include <QString>

struct CVersionRecord;

// The maker's texts of the version table (the copyright line carries no
// year; the About box adds the model profile's).
extern const char kLumoraCopyrightLine[];
extern const char kLumoraCompanyName[];

// The version table: sets the application name and version and the
// properties "FileDescription", "FileVersion", "LegalCopyright",
// "OriginalFilename", "ProductVersion", "ProductName", "InternalName",
// "CompanyName", "CFBundleGetInfoString", "CFBundleInfoDictionaryVersion",
// "CFBundleExecutable", "CFBundleName", "CFBundlePackageType",
// "CFBundleSignature" and "NOTE" (all texts) on the application object,
// from the program's own version record. Called once by main, after the
// application object exists and before the main window is built.
void f_SetVersionInfo();
// The same from the given record; null stands for a program without a
// version record, whose version text is empty.
void f_SetVersionInfo(const CVersionRecord* record);

// "%1.%2.%3.%4" of the record's file version.
QString f_VersionText(const CVersionRecord& record);
