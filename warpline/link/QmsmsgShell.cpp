/*
 * Turns error codes into numbered texts and shows the tool's boxes and file dialogs with Qt
 * widgets. ShowError picks a mapper by the kind of error; those for open, setting, answer and
 * command errors also set PendingCommState, and a text number of 0 means that no box appears. The
 * reports and fixed questions go through ShowTextBox, while WidgetPrompt builds the actual dialogs
 * and translates between the tool's answers and Qt's buttons.
 */
#include "warpline/link/QmsmsgShell.h"

#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QMessageBox>
#include <QScreen>
#include <QStackedWidget>
#include <QStringList>
#include <QStyle>
#include <QTreeView>

#include "warpline/link/Qmsresource.h"

namespace Qmsmsg {

qint16 PendingCommState = 0;

// Codes 1 and 3 have texts of their own; every other code falls back to text 142, so a command
// error always brings a box.
quint32 MapCommandError(qint32 code)
{
    PendingCommState = 3;
    switch (code) {
    case 1: return 74;
    case 3: return 75;
    default: return 142;
    }
}

// Shows nothing itself: the failure is left in PendingCommState alone, whatever the code.
quint32 MapOpenError(qint32 /*code*/)
{
    PendingCommState = 2;
    return 0;
}

quint32 MapSettingError(qint32 /*code*/)
{
    PendingCommState = 1;
    return 0;
}

// Codes -5 to -1 stay without a box but still set the state: -3 gives 0, while -8 gives 142.
quint32 MapAnswerError(qint32 code)
{
    PendingCommState = 3;
    return (code >= -5 && code <= -1) ? 0 : 142;
}

void ShowError(qint16 kind, qint32 code)
{
    quint32 text = 0;
    // Kinds 2 and 3 share a mapper, and a kind outside 1 to 5 is treated as a command error.
    switch (kind) {
    case 1: text = MapOpenError(code); break;
    case 2:
    case 3: text = MapSettingError(code); break;
    case 4: text = MapAnswerError(code); break;
    case 5: text = MapFileError(code); break;
    default: text = MapCommandError(code); break;
    }
    if (text != 0)
        ShowTextBox(text, Icon::Critical);
}

// Cancel is the default button, so pressing Enter without reading does not confirm the reset.
Answer ConfirmAllReset()
{
    return ShowTextBox(150, Icon::Warning, Buttons::OkCancel, AnswerCancel);
}
Answer ConfirmAllResetWarp()
{
    return ShowTextBox(291, Icon::Warning, Buttons::OkCancel, AnswerCancel);
}
Answer ShowAddressError()
{
    return ShowTextBox(162, Icon::Warning);
}
Answer ShowPortError()
{
    return ShowTextBox(240, Icon::Warning);
}
Answer ConfirmResolutionChangeBox()
{
    return ShowTextBox(224, Icon::Warning, Buttons::OkCancel, AnswerCancel);
}
Answer ConfirmReset()
{
    return ShowTextBox(271, Icon::Question, Buttons::OkCancel, AnswerCancel);
}

namespace {

// Counterpart of FromButton: a new answer needs a case in both, or it turns into Ok without
// notice.
QMessageBox::StandardButton ToButton(Answer answer)
{
    switch (answer) {
    case AnswerCancel: return QMessageBox::Cancel;
    case AnswerYes: return QMessageBox::Yes;
    case AnswerNo: return QMessageBox::No;
    default: return QMessageBox::Ok;
    }
}

Answer FromButton(int button)
{
    switch (button) {
    case QMessageBox::Cancel: return AnswerCancel;
    case QMessageBox::Yes: return AnswerYes;
    case QMessageBox::No: return AnswerNo;
    default: return AnswerOk;
    }
}

// "text|pattern|text|pattern" to Qt's "text (pattern);;..." list; the
// patterns are in the text already, so the text alone is kept when it
// holds them.
QStringList ToQtFilters(const QString& filter)
{
    QStringList result;
    const QStringList parts = filter.split(QLatin1Char('|'));
    // Takes the parts in pairs, and a last text without a pattern is dropped. One entry per pair
    // keeps the order that FilterIndex counts by.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString pattern = parts.at(i + 1);
        pattern.replace(QLatin1Char(';'), QLatin1Char(' '));
        // Qt separates patterns by spaces, not semicolons: "Images|*.png;*.bmp" becomes "Images
        // (*.png *.bmp)".
        result << parts.at(i) + QStringLiteral(" (") + pattern + QLatin1Char(')');
    }
    return result;
}

// Qt's own file dialog opens too narrow for its details view: Size and
// Date are cut off. At its first show, laid out but not yet on screen, it
// is widened until every column of that view fits beside the side bar,
// within the screen's available width.
class FileDialogWidth : public QObject
{
public:
    // The dialog is the parent, so it deletes this object with itself; the caller keeps no pointer
    // to it.
    explicit FileDialogWidth(QFileDialog* dialog)
        : QObject(dialog)
        , m_pDialog(dialog)
    {
        dialog->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_pDialog && event->type() == QEvent::Show) {
            // Removed at the first show, so that a later show does not undo a width the user has
            // chosen.
            m_pDialog->removeEventFilter(this);
            Widen();
        }
        return false;
    }

private:
    void Widen()
    {
        // The details view's page holds the tree alone, without margins.
        auto* tree = m_pDialog->findChild<QTreeView*>(QStringLiteral("treeView"));
        auto* pages = m_pDialog->findChild<QStackedWidget*>(QStringLiteral("stackedWidget"));
        // The two names belong to widgets inside Qt's own dialog. If either is not found, the
        // width stays as it is.
        if (!tree || !pages)
            return;
        const int needed = tree->header()->length() + 2 * tree->frameWidth() +
                           tree->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, tree);
        // Only the shortfall is added: 700 needed on a page of 500 widens a dialog of 650 to 850,
        // or to the screen's width if that is less.
        const int missing = needed - pages->width();
        if (missing <= 0)
            return;
        int width = m_pDialog->width() + missing;
        if (const QScreen* screen = m_pDialog->screen())
            width = qMin(width, screen->availableGeometry().width());
        m_pDialog->resize(width, m_pDialog->height());
    }

    QFileDialog* m_pDialog;
};

} // namespace

Answer WidgetPrompt::Show(const Box& box)
{
    // A text number other than 0 wins over box.text; the lead and trail texts are put around
    // either of them.
    QString text = box.textNumber != 0 ? Qmsresource::LoadText(box.textNumber) : box.text;
    if (!box.leadText.isEmpty())
        text = box.leadText + text;
    text += box.trailText;
    QMessageBox message(m_pParent);
    message.setWindowTitle(Qmsresource::LoadText(1));
    message.setText(text);
    switch (box.icon) {
    case Icon::Critical: message.setIcon(QMessageBox::Critical); break;
    case Icon::Warning: message.setIcon(QMessageBox::Warning); break;
    case Icon::Question: message.setIcon(QMessageBox::Question); break;
    case Icon::Information: message.setIcon(QMessageBox::Information); break;
    case Icon::None: break;
    }
    switch (box.buttons) {
    case Buttons::Ok: message.setStandardButtons(QMessageBox::Ok); break;
    case Buttons::OkCancel:
        message.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        break;
    case Buttons::YesNoCancel:
        message.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    case Buttons::YesNo: message.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    }
    // Has to follow the standard buttons, since Qt ignores a default button that the box does not
    // hold yet.
    message.setDefaultButton(ToButton(box.defaultAnswer));
    return FromButton(message.exec());
}

// Returns the chosen path, or an empty string on cancel, in which case control is left unchanged.
QString WidgetPrompt::ShowFileDialog(FileDialogKind kind, FileDialogControl& control)
{
    // A folder that no longer exists would make its last part the file
    // name: the dialog opens in the nearest folder above it that exists.
    QString folder = control.InitDir;
    // Climbs one level at a time: with only /data present, /data/maps/old leads to /data/maps and
    // then /data. At the top the parent equals the folder itself, which empties the string and
    // ends the loop.
    while (!folder.isEmpty() && !QFileInfo(folder).isDir()) {
        const QString up = QFileInfo(QDir::cleanPath(folder)).path();
        folder = up == QDir::cleanPath(folder) ? QString() : up;
    }
    // Home stands in only when a given folder led nowhere; an empty InitDir is passed to Qt as it
    // is.
    if (folder.isEmpty() && !control.InitDir.isEmpty())
        folder = QDir::homePath();
    QFileDialog dialog(m_pParent, Qmsresource::LoadText(control.TitleText), folder);
    new FileDialogWidth(&dialog);
    const QStringList filters = ToQtFilters(control.Filter);
    dialog.setNameFilters(filters);
    // FilterIndex counts from 1 and the list from 0; a value out of range leaves Qt's own choice.
    if (control.FilterIndex >= 1 && control.FilterIndex <= filters.size())
        dialog.selectNameFilter(filters.at(control.FilterIndex - 1));
    if (!control.FileName.isEmpty())
        dialog.selectFile(control.FileName);
    if (kind == FileDialogKind::Save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        // The tool asks its own overwrite question.
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    const int index = filters.indexOf(dialog.selectedNameFilter());
    // Hands the filter in use back, counted from 1 again, so the caller can derive the file type
    // from it or offer it next time.
    if (index >= 0)
        control.FilterIndex = static_cast<qint16>(index + 1);
    return dialog.selectedFiles().first();
}

QString WidgetPrompt::Text(quint32 textNumber) const
{
    return Qmsresource::LoadText(textNumber);
}

} // namespace Qmsmsg
