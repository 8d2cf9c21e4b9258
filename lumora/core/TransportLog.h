#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>

#include "core/LumoraThread.h"
#include "core/TransportLogItem.h"
#include "core/TransportLogSetting.h"

// The communication log: one UTF-16 text file a day ("COMM" + yyyyMMdd +
// ".txt") in one folder, with a line for every frame sent to or received
// from any projector and for every connection notice.
//
// Each entry opens, appends to and closes the file of its own day, so an
// entry stamped just before midnight and the next one just after it land in
// two files, and nothing is lost when the program ends. The log never runs
// its worker thread: every operation handles its event on the caller's
// thread.
class CTransportLog : public CLumoraThread
{
    Q_OBJECT

public:
    // The codes of ErrorOccurred.
    enum ErrorCode {
        ErrorFolderMissing = 8, // the folder is missing and may not be created
        ErrorOpen = 12,         // the file cannot be opened; the entry is lost
        ErrorWrite = 16,        // the line could not be written whole
    };

    // Logging starts switched off, with the per-user folder as the folder.
    explicit CTransportLog(QObject* parent = nullptr);
    ~CTransportLog() override;

    void SetLogPath(const QString& folder);
    void SetLogEnabled(bool enabled);
    // Writes a copy of the entry (when logging is on).
    void AddLog(const CTransportLogItem& item);

    QString GetLogPath() const;
    bool IsLogEnabled() const;
    // "COMM" + the date as yyyyMMdd + ".txt".
    static QString LogFileName(const QDate& date);

public slots:
    // The device access's frame signals; the id is not written.
    void AddTxLog(const QDateTime& time, const QString& target, const QByteArray& data,
                  int nTargetID);
    void AddRxLog(const QDateTime& time, const QString& target, const QByteArray& data,
                  int nTargetID);
    // Connection notices and socket error descriptions.
    void AddFreeLog(const QDateTime& time, const QString& target, const QString& text,
                    int nTargetID);

signals:
    void ErrorOccurred(QString msg, int code);

protected:
    void f_RegisterEventFunctions() override;

private:
    void AddLogProc(CEventBase* event);
    void SetLogPathProc(CEventBase* event);
    void SetLogEnabledProc(CEventBase* event);

    // True when an entry would be written: the log is on and has a folder.
    bool f_IsWriting() const;
    void f_Write(const CTransportLogItem& item);
    void f_ReportError(int code);
    QString f_FormatLine(const CTransportLogItem& item) const;
    static QString f_HexText(const QByteArray& data, int length);

    CTransportLogSetting* m_Setting = nullptr;
};
