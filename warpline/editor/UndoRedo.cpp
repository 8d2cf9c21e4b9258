// Undo and redo of the current projector's history: one step from the
// keys and buttons, several steps from the lists of the arrow buttons.
#include <QAction>
#include <QMenu>

#include "warpline/editor/EditorWindow.h"
#include "warpline/editor/frmImage.h"
#include "warpline/link/Qmsresource.h"
#include "warpline/model/CorrectionState.h"
#include "warpline/model/Moves.h"
#include "warpline/model/UndoRedoLib.h"

namespace {

constexpr int kListItems = 10;

QString T(quint32 id)
{
    return Qmsresource::LoadText(id);
}

// The text of kind k's button, 0 when k names no kind.
quint32 KindText(qint32 k)
{
    static const quint32 kTexts[] = {350, 354, 352, 351, 355, 353, 358, 360, 360, 263};
    return k >= 0 && k <= 9 ? kTexts[k] : 0;
}

// A move made while an undo or redo was sending only asked for a send;
// the state it left goes out now, as often as moves keep asking. A failed
// send ends the loop.
void SendWhileRequested()
{
    while (Qmsglobal::resendRequested) {
        Qmsglobal::resendRequested = false;
        if (!Qmsglobal::SendCurrentCorrection())
            break;
    }
    Qmsglobal::resendRequested = false;
}

QString ItemName(bool undo, int i)
{
    return (undo ? QStringLiteral("mnuUndoCount%1") : QStringLiteral("mnuRedoCount%1")).arg(i);
}

} // namespace

void frmImage::BuildUndoMenus()
{
    for (const bool undo : {true, false}) {
        const QString name = undo ? QStringLiteral("mnuPopupUndo") : QStringLiteral("mnuPopupRedo");
        auto* menu = new QMenu(m_Window.get());
        menu->setObjectName(name);
        m_Menus.insert(name, menu);
        for (int i = 0; i < kListItems; ++i) {
            QAction* item = menu->addAction(i < 9 ? QStringLiteral("&%1.").arg(i + 1)
                                                  : QStringLiteral("10."));
            item->setObjectName(ItemName(undo, i));
            m_Actions.insert(item->objectName(), item);
            connect(item, &QAction::triggered, this, [this, undo, i]() {
                if (undo)
                    mnuUndoCount_Click(i);
                else
                    mnuRedoCount_Click(i);
            });
        }
    }
}

void frmImage::RefreshAfterUndo()
{
    BuildCorrectionStartList();
    UpdateButtonState();
    UpdateButtonImage();
    Redraw();
}

void frmImage::UndoOneStep()
{
    RunOneStep(true);
}

void frmImage::RedoOneStep()
{
    // Like the undo: never inside a running send.
    RunOneStep(false);
}

void frmImage::RunOneStep(bool undo)
{
    // 1.
    if (!Qmsglobal::EnterBusy(m_UndoRedoBusy))
        return;
    // 2. A move's send running: nothing.
    if (Qmsglobal::EnterBusy(Qmsglobal::sendBusy)) {
        Qmsglobal::resendRequested = false;
        if (undo)
            UndoRedoLib::ExecuteUndo();
        else
            UndoRedoLib::ExecuteRedo();
        SendWhileRequested();
        RefreshAfterUndo();
        Qmsglobal::LeaveBusy(Qmsglobal::sendBusy);
    }
    // 3.
    Qmsglobal::LeaveBusy(m_UndoRedoBusy);
}

void frmImage::mnuUndoCount_Click(int index)
{
    RunSteps(true, index);
}

void frmImage::mnuRedoCount_Click(int index)
{
    RunSteps(false, index);
}

void frmImage::RunSteps(bool undo, int index)
{
    if (index < 0 || index >= kListItems)
        return;
    // 1. Both flags, as one step takes them; what was taken is given back,
    // never what was not.
    if (!Qmsglobal::EnterBusy(m_UndoRedoBusy))
        return;
    if (!Qmsglobal::EnterBusy(Qmsglobal::sendBusy)) {
        Qmsglobal::LeaveBusy(m_UndoRedoBusy);
        return;
    }
    Qmsglobal::resendRequested = false;
    // 2. Only the last step sends.
    bool& multiStep = undo ? UndoRedoLib::multiUndoRunning : UndoRedoLib::multiRedoRunning;
    for (int i = 0; i <= index; ++i) {
        multiStep = i < index;
        if (undo)
            UndoRedoLib::ExecuteUndo();
        else
            UndoRedoLib::ExecuteRedo();
    }
    // 3.
    multiStep = false;
    SendWhileRequested();
    RefreshAfterUndo();
    Qmsglobal::LeaveBusy(Qmsglobal::sendBusy);
    Qmsglobal::LeaveBusy(m_UndoRedoBusy);
}

QString frmImage::UndoCaption(qint32 initialize, qint32 dataType, qint32 x, qint32 y,
                              qint32 count, qint32 keyCount)
{
    const QString place = QStringLiteral("( %1, %2) ").arg(x).arg(y);
    const QString dots = count > 1 || keyCount > 1 ? QStringLiteral("... ") : QString();
    switch (initialize) {
    case 0:
        if (dataType == 7)
            return T(360) + place + dots;
        if (dataType == 8)
            return T(360) + place;
        return KindText(dataType) ? T(KindText(dataType)) : QString();
    case 1: return KindText(dataType) ? T(6) + QStringLiteral(" - ") + T(KindText(dataType)) : QString();
    case 2: return T(292);
    case 3: return T(254) + place + dots;
    case 4: return T(263);
    default: return QString();
    }
}

void frmImage::BuildUndoList()
{
    FillList(true, UndoRedoLib::CurrentHistory().PopupUndoCount());
}

void frmImage::BuildRedoList()
{
    FillList(false, UndoRedoLib::CurrentHistory().PopupRedoCount());
}

void frmImage::FillList(bool undo, qint32 steps)
{
    for (int i = 0; i < kListItems; ++i) {
        QAction* item = MenuAction(ItemName(undo, i));
        if (!item)
            continue;
        if (i >= steps) {
            item->setVisible(false);
            continue;
        }
        item->setVisible(true);
        qint32 k = 0, n = 0, x = 0, y = 0, count = 0, keyCount = 0;
        if (undo)
            UndoRedoLib::GetUndoListItem(qint16(i), k, n, x, y, count, keyCount);
        else
            UndoRedoLib::GetRedoListItem(qint16(i), k, n, x, y, count, keyCount);
        // A combination the table does not name keeps the item's caption.
        const QString caption = UndoCaption(n, k, x, y, count, keyCount);
        if (!caption.isNull())
            item->setText(caption);
    }
}
