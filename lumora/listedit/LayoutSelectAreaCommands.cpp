// The add, edit and delete commands of the layout select area: projectors
// through the projector search and the projector data dialog, layouts and
// groups through the name dialog. Each command ends in one request signal;
// the area changes nothing itself.

#include "listedit/LayoutSelectAreaWidget.h"

#include <QDialog>
#include <QHostAddress>
#include <QMap>
#include <QMessageBox>
#include <QPointer>
#include <QStringList>

#include <algorithm>

#include "base/DefaultPort.h"
#include "base/ExceptionLog.h"
#include "listedit/DialogInputNewName.h"
#include "listedit/ListEditSeams.h"
#include "model/ProjectorData.h"
#include "pages/DialogInputPJData.h"
#include "store/CommandLine.h"
#include "store/LumoraData.h"
#include "widgets/ProjectorTree.h"
#include "widgets/Prompt.h"
#include "widgets/QTreeWidgetEx.h"

using namespace ProjectorTree;

namespace {

// The search dialog's flag for this application.
constexpr int kSearchAppFlag = 0x2000;
// A layout holds up to six projectors.
constexpr int kLayoutPlaces = 6;
constexpr int kProjectorNameLength = 16;
constexpr int kGroupNameLength = 64;

// Frees the request records of a map when the command ends, however it
// ends: the receivers copy what they need during the signal.
struct RecordsGuard
{
    QMap<int, CProjectorData*>& records;
    ~RecordsGuard() { qDeleteAll(records); }
};

int LanguageOf(const CLumoraData* data)
{
    return data ? data->m_LanguageInfo.m_nLanguage : 0;
}

QString ChildPath(const QString& parentPath, const QString& name)
{
    return parentPath.isEmpty() ? name : parentPath + QLatin1Char('\\') + name;
}

// The path of the group an entry is shown under: its path without the last
// segment and the backslash before it (empty at the top level). A
// projector's segment is its display name, which may itself hold a
// backslash, so it is cut by length.
QString ParentPathOf(const PJ_LIST_SELECTION_INFO& entry)
{
    const QString tail = QLatin1Char('\\') + entry.name;
    if (!entry.name.isEmpty() && entry.path.size() > tail.size() && entry.path.endsWith(tail))
        return entry.path.left(entry.path.size() - tail.size());
    const int slash = entry.path.lastIndexOf(QLatin1Char('\\'));
    return slash < 0 ? QString() : entry.path.left(slash);
}

// The port of new and edited records: the one given, or the "/PORT=" port
// of the command line.
QString PortText(const CLumoraData* data, const QString& port)
{
    const CCommandLine* line = data ? data->m_CommandLine : nullptr;
    if (line && line->m_bPortOverride)
        return QString::number(line->m_nPort);
    return port;
}

QString AddressText(const QHostAddress& address)
{
    bool ok = false;
    const quint32 ipv4 = address.toIPv4Address(&ok);
    return ok ? QHostAddress(ipv4).toString() : address.toString();
}

// The address of a record's address text when it is four decimal octets
// joined by dots; a null address (which disables the dialog's field)
// otherwise. The octets are read as decimal: socket address parsing would
// read "010" as octal.
QHostAddress ParseIPv4(const QString& text)
{
    const QStringList fields = text.split(QLatin1Char('.'));
    if (fields.size() != 4)
        return QHostAddress();
    quint32 value = 0;
    for (const QString& field : fields) {
        bool ok = false;
        const uint octet = field.toUInt(&ok, 10);
        if (!ok || field.isEmpty() || field.size() > 3 || octet > 255 ||
            !std::all_of(field.cbegin(), field.cend(),
                         [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }))
            return QHostAddress();
        value = (value << 8) | octet;
    }
    return QHostAddress(value);
}

// A new LAN record for the main window to add or take the address from.
CProjectorData* NewRequestRecord(const QString& address, const QString& port)
{
    auto* record = new CProjectorData(nullptr, 0);
    record->m_SettingName.clear();
    record->m_Comment.SetString(QString());
    record->m_DeviceType = 0;
    record->m_LanType = CProjectorData::LanTypeAddress;
    record->m_Address = address;
    record->m_PortText = port;
    record->m_Enabled = true;
    return record;
}

// Ok/Cancel with Cancel as the default, warning icon: true on Ok.
bool ConfirmRemoval(LayoutSelectAreaWidget* area, const QString& message, bool wordWrap)
{
    CMessageRequest request;
    request.parent = area;
    request.language = LanguageOf(area->Data());
    request.style = area->DesignStyle();
    request.title = LayoutSelectAreaWidget::tr("Lumora");
    request.message = message;
    request.buttons = QMessageBox::Ok | QMessageBox::Cancel;
    request.defaultButton = QMessageBox::Cancel;
    request.icon = QMessageBox::Warning;
    request.wordWrap = wordWrap;
    return f_PromptMessage(request) == QMessageBox::Ok;
}

// What the name dialog is asked for one of the four name commands.
struct NameQuestion
{
    QString title;
    QString prompt;
    QString initialName;
    QString parentPath;
    int mode = 1;
    bool layout = false;
};

QString ForbiddenMessage(bool layout)
{
    return layout ? LayoutSelectAreaWidget::tr(
                        "A layout name cannot contain any of the following charactors:\n\\")
                  : LayoutSelectAreaWidget::tr(
                        "A group name cannot contain any of the following charactors:\n\\");
}

// Runs the name dialog; true and the name when it was accepted.
bool AskName(LayoutSelectAreaWidget* area, const NameQuestion& question, QString* name)
{
    DialogInputNewName dialog(area);
    dialog.SetLanguage(LanguageOf(area->Data()));
    dialog.SetTitle(question.title);
    dialog.SetPrompt(question.prompt);
    dialog.SetName(question.initialName);
    dialog.m_pDesignStyle = area->DesignStyle();
    dialog.SetMaxLength(kGroupNameLength);
    dialog.SetParentPath(question.parentPath);
    dialog.SetTree(area->GetForm().treeWidgetProjectorList);
    dialog.SetMode(question.mode);
    dialog.SetMessages(ForbiddenMessage(question.layout),
                       LayoutSelectAreaWidget::tr("A layout or group with the name you specified "
                                                  "already exists.\nSpecify a different name."));
    const QPointer<LayoutSelectAreaWidget> self(area);
    if (f_ExecEditorDialog(dialog) != QDialog::Accepted || !self)
        return false;
    *name = dialog.GetName();
    return true;
}

} // namespace

bool LayoutSelectAreaWidget::f_SearchProjectors(int maxCount, QMap<int, CProjectorData*>* records)
{
    CProjectorSearchRequest request;
    request.appFlag = kSearchAppFlag;
    request.maxCount = qMax(0, maxCount);
    request.language = LanguageOf(Data());
    request.style = DesignStyle();
    request.parent = this;
    request.nicIndex = m_nSearchInterfaceIndex;
    request.nicAddresses[0] = QHostAddress(m_strSearchAddress1);
    request.nicAddresses[1] = QHostAddress(m_strSearchAddress2);
    SelectIpList chosen;
    const QPointer<LayoutSelectAreaWidget> self(this);
    const int result = CProjectorSearchRunner::Current().Run(request, &chosen);
    if (!self)
        return false;
    // Remembered whether or not a choice was made.
    m_nSearchInterfaceIndex = request.nicIndex;
    m_strSearchAddress1 =
        request.nicAddresses[0].isNull() ? QString() : request.nicAddresses[0].toString();
    m_strSearchAddress2 =
        request.nicAddresses[1].isNull() ? QString() : request.nicAddresses[1].toString();
    if (result != 1) {
        qDebug("cancel");
        return false;
    }
    qDebug("--- Connect IP Address List ---");
    for (const SelectIpInfo& info : qAsConst(chosen))
        qDebug("%s:%s", qUtf8Printable(AddressText(info.address)), qUtf8Printable(info.port));
    for (const SelectIpInfo& info : qAsConst(chosen)) {
        records->insert(records->size(),
                        NewRequestRecord(AddressText(info.address), PortText(Data(), info.port)));
    }
    return true;
}

// ---- Projectors -----------------------------------------------------------

void LayoutSelectAreaWidget::on_pushButtonProjectorAdd_clicked()
{
    try {
        if (m_Selection.isEmpty())
            return;
        const QString layoutPath = m_Selection.first().path;
        QMap<int, CProjectorData*> records;
        const RecordsGuard guard{records};
        if (!f_SearchProjectors(kLayoutPlaces - m_Layouted.size(), &records))
            return;
        // The rebuild after the change makes the layout current again.
        m_strPendingPath = layoutPath;
        emit AddProjectorRequest(layoutPath, &records);
    } LUMORA_CATCH_AND_LOG
}

void LayoutSelectAreaWidget::on_pushButtonProjectorEdit_clicked()
{
    try {
        if (m_Selection.size() != 1 || !Data())
            return;
        const PJ_LIST_SELECTION_INFO entry = m_Selection.first();
        if (entry.kind != KindProjector)
            return;
        const CProjectorData* record = Data()->GetProjector(entry.id);
        if (!record)
            return;
        const QString oldAddress = record->GetIPAddressText();
        // A name that was never read cannot be changed: the projector
        // would have nothing to compare it with.
        const bool nameRead = !record->m_ProjectorName.GetString().isEmpty();

        DialogInputPJData dialog(this);
        dialog.SetLanguage(LanguageOf(Data()));
        dialog.SetTitle(tr("Edit Projector"));
        dialog.SetNameLabel(tr("Input new Projector name."));
        dialog.SetName(entry.name);
        dialog.m_pDesignStyle = DesignStyle();
        dialog.SetNameMaxLength(kProjectorNameLength);
        dialog.SetAddressLabel(tr("Input IP Address."));
        dialog.SetAddress(ParseIPv4(oldAddress));
        dialog.SetNameEditable(nameRead);

        const QPointer<LayoutSelectAreaWidget> self(this);
        if (f_ExecEditorDialog(dialog) != QDialog::Accepted || !self)
            return;
        if (dialog.m_bApplyName) {
            if (!nameRead)
                return;
            QList<int> targets{entry.id};
            emit PJSetProjectorNameRequest(&targets, dialog.GetName());
            return;
        }
        const QString newAddress = AddressText(dialog.m_address);
        QMap<int, CProjectorData*> records;
        const RecordsGuard guard{records};
        records.insert(
            0,
            NewRequestRecord(newAddress, PortText(Data(), QString::number(kDefaultProjectorPort))));
        emit EditProjectorRequest(oldAddress, newAddress, &records);
    } LUMORA_CATCH_AND_LOG
}

void LayoutSelectAreaWidget::on_pushButtonProjectorDelete_clicked()
{
    try {
        if (m_Selection.size() != 1)
            return;
        const PJ_LIST_SELECTION_INFO entry = m_Selection.first();
        if (entry.kind != KindProjector)
            return;
        if (!ConfirmRemoval(this, tr("Remove the projector. Is it OK?\n") + entry.name, false))
            return;
        // Only the layout it is shown under loses it.
        emit DeleteProjectorRequest(ParentPathOf(entry), entry.id);
    } LUMORA_CATCH_AND_LOG
}

// ---- Layouts and groups ---------------------------------------------------

void LayoutSelectAreaWidget::on_pushButtonLayoutAdd_clicked()
{
    try {
        NameQuestion question;
        question.title = tr("Add Layout");
        question.prompt = tr("Input new layout name.");
        question.initialName = tr("New Layout");
        question.parentPath = m_Selection.size() == 1 ? m_Selection.first().path : QString();
        question.mode = 1;
        question.layout = true;
        QString name;
        if (!AskName(this, question, &name))
            return;

        CMessageRequest request;
        request.parent = this;
        request.language = LanguageOf(Data());
        request.style = DesignStyle();
        request.title = tr("Lumora");
        request.message =
            tr("The projector has not been registered in the layout. Please select a projector "
               "to register.The layout creation is canceled when the projector addition screen "
               "to be displayed next is closed with the Cancel button.");
        request.buttons = QMessageBox::Ok;
        request.defaultButton = QMessageBox::Ok;
        request.icon = QMessageBox::Information;
        const QPointer<LayoutSelectAreaWidget> self(this);
        f_PromptMessage(request);
        if (!self)
            return;

        // A canceled search drops the layout.
        QMap<int, CProjectorData*> records;
        const RecordsGuard guard{records};
        if (!f_SearchProjectors(kLayoutPlaces, &records))
            return;
        m_strPendingPath = ChildPath(question.parentPath, name);
        emit AddLayoutRequest(question.parentPath, name, &records);
    } LUMORA_CATCH_AND_LOG
}

void LayoutSelectAreaWidget::on_pushButtonGroupAdd_clicked()
{
    try {
        NameQuestion question;
        question.title = tr("Add Group");
        question.prompt = tr("Input new group name.");
        question.initialName = tr("New Group");
        question.parentPath = m_Selection.size() == 1 ? m_Selection.first().path : QString();
        question.mode = 1;
        QString name;
        if (!AskName(this, question, &name))
            return;
        m_strPendingPath = ChildPath(question.parentPath, name);
        emit AddGroupRequest(question.parentPath, name);
    } LUMORA_CATCH_AND_LOG
}

void LayoutSelectAreaWidget::on_pushButtonLayoutEdit_clicked()
{
    try {
        if (m_Selection.size() != 1 || m_Selection.first().kind == KindProjector)
            return;
        const PJ_LIST_SELECTION_INFO entry = m_Selection.first();
        NameQuestion question;
        question.title = tr("Edit Layout");
        question.prompt = tr("Input new layout name.");
        question.initialName = entry.name;
        question.parentPath = ParentPathOf(entry);
        question.mode = 2;
        question.layout = true;
        QString name;
        if (!AskName(this, question, &name))
            return;
        emit SetGroupNameRequest(name, entry.path);
    } LUMORA_CATCH_AND_LOG
}

void LayoutSelectAreaWidget::on_pushButtonGroupEdit_clicked()
{
    try {
        if (m_Selection.size() != 1 || m_Selection.first().kind == KindProjector)
            return;
        const PJ_LIST_SELECTION_INFO entry = m_Selection.first();
        NameQuestion question;
        question.title = tr("Edit Group");
        question.prompt = tr("Input new group name.");
        question.initialName = entry.name;
        question.parentPath = ParentPathOf(entry);
        question.mode = 2;
        QString name;
        if (!AskName(this, question, &name))
            return;
        emit SetGroupNameRequest(name, entry.path);
    } LUMORA_CATCH_AND_LOG
}

void LayoutSelectAreaWidget::on_pushButtonLayoutDelete_clicked()
{
    try {
        if (m_Selection.size() != 1 || m_Selection.first().kind == KindProjector)
            return;
        const PJ_LIST_SELECTION_INFO entry = m_Selection.first();
        if (!ConfirmRemoval(this, tr("Remove the layout Is. it OK?\n") + entry.name, true))
            return;
        emit DeleteGroupRequest(entry.path);
    } LUMORA_CATCH_AND_LOG
}

void LayoutSelectAreaWidget::on_pushButtonGroupDelete_clicked()
{
    try {
        if (m_Selection.size() != 1 || m_Selection.first().kind == KindProjector)
            return;
        const PJ_LIST_SELECTION_INFO entry = m_Selection.first();
        if (!ConfirmRemoval(this, tr("Remove a group. Is it OK?\n") + entry.name, true))
            return;
        // Everything inside it goes with it.
        emit DeleteGroupRequest(entry.path);
    } LUMORA_CATCH_AND_LOG
}
