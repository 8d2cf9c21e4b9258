#include "core/TransportLog.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTextCodec>

#include "base/ExceptionLog.h"
#include "core/TransportLogEvent.h"

namespace {

// The English text of the write-error notice, for when no translation of its
// message id is loaded.
const char* const kWriteErrorEnglish = "An error occurred while writing the file.";

// The bytes of a byte-order mark in UTF-16 little-endian.
const char kUtf16LeBom[] = {'\xFF', '\xFE'};

// Time stamps always use ASCII digits, whatever the user's locale.
QString FormatTime(const QDateTime& time, const QString& format)
{
    return QLocale::c().toString(time, format);
}

} // namespace

CTransportLog::CTransportLog(QObject* parent) : CLumoraThread(parent)
{
    try {
        m_Setting = new CTransportLogSetting();
    }
    LUMORA_CATCH_LOG_RETHROW
}

CTransportLog::~CTransportLog()
{
    try {
        delete m_Setting;
        m_Setting = nullptr;
    }
    LUMORA_CATCH_AND_LOG
}

void CTransportLog::f_RegisterEventFunctions()
{
    try {
        f_RegisterEventFunction(CTransportLogEvent::KeyAdd, &CTransportLog::AddLogProc);
        f_RegisterEventFunction(CTransportLogEvent::KeyPath, &CTransportLog::SetLogPathProc);
        f_RegisterEventFunction(CTransportLogEvent::KeyEnabled, &CTransportLog::SetLogEnabledProc);
    }
    LUMORA_CATCH_AND_LOG
}

void CTransportLog::SetLogPath(const QString& folder)
{
    try {
        CTransportLogEventPath event(folder);
        SetLogPathProc(&event);
    }
    LUMORA_CATCH_AND_LOG
}

void CTransportLog::SetLogEnabled(bool enabled)
{
    try {
        CTransportLogEventEnabled event(enabled);
        SetLogEnabledProc(&event);
    }
    LUMORA_CATCH_AND_LOG
}

void CTransportLog::AddLog(const CTransportLogItem& item)
{
    try {
        CTransportLogEventAdd event(item);
        AddLogProc(&event);
    }
    LUMORA_CATCH_AND_LOG
}

QString CTransportLog::GetLogPath() const
{
    try {
        return m_Setting->GetFolder();
    }
    LUMORA_CATCH_AND_LOG
    return QString();
}

bool CTransportLog::IsLogEnabled() const
{
    try {
        return m_Setting->IsEnabled();
    }
    LUMORA_CATCH_AND_LOG
    return false;
}

QString CTransportLog::LogFileName(const QDate& date)
{
    try {
        return QStringLiteral("COMM%1.txt").arg(QLocale::c().toString(date, QStringLiteral("yyyyMMdd")));
    }
    LUMORA_CATCH_AND_LOG
    return QString();
}

void CTransportLog::AddTxLog(const QDateTime& time, const QString& target, const QByteArray& data,
                             int /*nTargetID*/)
{
    try {
        // Nothing is built for a log that writes nothing.
        if (!f_IsWriting())
            return;
        CTransportLogItem item;
        item.Set(time, CTransportLogItem::KindSent, target, data, data.size());
        AddLog(item);
    }
    LUMORA_CATCH_AND_LOG
}

void CTransportLog::AddRxLog(const QDateTime& time, const QString& target, const QByteArray& data,
                             int /*nTargetID*/)
{
    try {
        if (!f_IsWriting())
            return;
        CTransportLogItem item;
        item.Set(time, CTransportLogItem::KindReceived, target, data, data.size());
        AddLog(item);
    }
    LUMORA_CATCH_AND_LOG
}

void CTransportLog::AddFreeLog(const QDateTime& time, const QString& target, const QString& text,
                               int /*nTargetID*/)
{
    try {
        if (!f_IsWriting())
            return;
        CTransportLogItem item;
        item.SetFreeText(time, target, text);
        AddLog(item);
    }
    LUMORA_CATCH_AND_LOG
}

void CTransportLog::SetLogPathProc(CEventBase* event)
{
    try {
        auto* pathEvent = dynamic_cast<CTransportLogEventPath*>(event);
        if (pathEvent)
            m_Setting->SetFolder(pathEvent->m_Path);
    }
    LUMORA_CATCH_AND_LOG
}

void CTransportLog::SetLogEnabledProc(CEventBase* event)
{
    try {
        auto* enabledEvent = dynamic_cast<CTransportLogEventEnabled*>(event);
        if (enabledEvent)
            m_Setting->SetEnabled(enabledEvent->m_bEnabled);
    }
    LUMORA_CATCH_AND_LOG
}

void CTransportLog::AddLogProc(CEventBase* event)
{
    try {
        auto* addEvent = dynamic_cast<CTransportLogEventAdd*>(event);
        if (addEvent)
            f_Write(addEvent->m_Item);
    } catch (const std::exception& e) {
        f_LogException(e);
        f_ReportError(ErrorOpen);
    } catch (...) {
        f_LogUnknownException();
        f_ReportError(ErrorOpen);
    }
}

bool CTransportLog::f_IsWriting() const
{
    return m_Setting->IsEnabled() && !m_Setting->GetFolder().isEmpty();
}

void CTransportLog::f_Write(const CTransportLogItem& item)
{
    if (!f_IsWriting())
        return;
    const QString folder = m_Setting->GetFolder();

    // An entry belongs to the day of its own time stamp, not to the moment
    // it is written.
    const QString fileName = LogFileName(item.GetTime().date());

    if (!QDir(folder).exists()) {
        if (!m_Setting->IsCreateFolder()) {
            f_ReportError(ErrorFolderMissing);
            return;
        }
        // A folder that cannot be made shows as a failed open below.
        QDir().mkpath(folder);
    }

    // The whole file is one encoding: without the codec nothing is written,
    // rather than a line in another encoding.
    QTextCodec* codec = QTextCodec::codecForName("UTF-16LE");
    if (!codec) {
        qDebug("QTextStream setCodec() NG!");
        f_ReportError(ErrorWrite);
        return;
    }

    QFile file(folder + QLatin1Char('/') + fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        f_ReportError(ErrorOpen);
        return;
    }

    // Every line break on disk is CR LF, also one inside a notice's text.
    QString line = f_FormatLine(item);
    line.append(QLatin1Char('\n'));
    line.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));

    QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
    QByteArray bytes = codec->fromUnicode(line.constData(), line.size(), &state);
    bool failed = state.invalidChars > 0;

    // The mark starts the file. A file that exists but is empty (left by a
    // failed first write, or made by hand) gets it too, else it would never
    // get one and readers would not know its encoding.
    if (file.size() == 0)
        bytes.prepend(kUtf16LeBom, sizeof(kUtf16LeBom));

    if (file.write(bytes) != bytes.size())
        failed = true;
    if (!file.flush())
        failed = true;
    file.close();
    if (file.error() != QFileDevice::NoError)
        failed = true;
    if (failed)
        f_ReportError(ErrorWrite);
}

void CTransportLog::f_ReportError(int code)
{
    try {
        QString msg = tr("FileWriteErrorMsg");
        if (msg == QLatin1String("FileWriteErrorMsg"))
            msg = QString::fromLatin1(kWriteErrorEnglish);
        emit ErrorOccurred(msg, code);
    }
    LUMORA_CATCH_AND_LOG
}

QString CTransportLog::f_FormatLine(const CTransportLogItem& item) const
{
    const QDateTime time = item.GetTime();
    QString line = FormatTime(time, QStringLiteral("yyyy/MM/dd"));
    line += QLatin1Char(' ');
    line += FormatTime(time, QStringLiteral("HH:mm:ss.zzz"));
    line += QLatin1Char(',');
    line += item.GetTarget();
    line += QLatin1Char(',');
    line += m_Setting->GetKindName(item.GetKind());
    line += QLatin1Char(',');
    if (item.GetKind() == CTransportLogItem::KindFreeText)
        line += item.GetText();
    else
        line += f_HexText(item.GetData(), item.GetLength());
    return line;
}

QString CTransportLog::f_HexText(const QByteArray& data, int length)
{
    const int count = qBound(0, length, data.size());
    QString text;
    text.reserve(count * 3);
    static const char digits[] = "0123456789ABCDEF";
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            text += QLatin1Char(',');
        const auto value = static_cast<unsigned char>(data.at(i));
        text += QLatin1Char(digits[value >> 4]);
        text += QLatin1Char(digits[value & 0x0F]);
    }
    return text;
}
