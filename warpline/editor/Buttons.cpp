// The button bar: the states of its 56 buttons, their painting with
// captions and the focus mark, the window's own tooltip box and the
// target view.
#include <QAction>
#include <QFontMetrics>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QSignalBlocker>

#include <cmath>

#include "warpline/editor/ButtonBar.h"
#include "warpline/editor/EditorWindow.h"
#include "warpline/editor/ParamPanel.h"
#include "warpline/editor/PictureBox.h"
#include "warpline/editor/frmImage.h"
#include "warpline/link/Qmsresource.h"
#include "warpline/link/Units.h"
#include "warpline/model/Profile.h"
#include "warpline/model/Qmsglobal.h"
#include "warpline/model/Selection.h"
#include "warpline/model/UndoRedoLib.h"

namespace {

// Plain 0xRRGGBB values. QColor built from a QRgb ignores the top byte and is opaque, so the
// missing alpha does no harm.
constexpr quint32 kWhite = 0xffffff;
constexpr quint32 kGrey = 0x808080;
// These get a centred caption over their picture from DrawTextButton; the buttons in kCheckButtons
// get a square picture at the left with the caption beside it.
constexpr int kTextButtons[] = {23, 24, 25, 26, 54, 55, 56};
constexpr int kCheckButtons[] = {22, 27, 28, 29};

} // namespace

// For keys other than 0 the colour is only noted here; it reaches the screen when
// UpdateButtonImage next copies it into the button's palette. The label of key 0 is recoloured at
// once.
void frmImage::SetCaptionColour(int key, quint32 colour)
{
    // Key 0 is lblProjector.
    m_TextColour.insert(key, colour);
    if (key != 0)
        return;
    QPalette colours = m_Window->lblProjector->palette();
    colours.setColor(QPalette::WindowText, QColor(QRgb(colour)));
    m_Window->lblProjector->setPalette(colours);
}

// Changes states and caption colours only; the button pictures follow with the next
// UpdateButtonImage. Buttons 49 to 56 keep the state they have.
void frmImage::AllbuttonDisable()
{
    for (int i = 1; i <= 48; ++i)
        m_ButtonState[size_t(i)] = 1;
    SetCaptionColour(0, kGrey);
    for (int i : {22, 23, 24, 25, 28, 29})
        SetCaptionColour(i, kGrey);
}

// One reason is enough: geometric type 0, a model with marker type 0, or markers not available.
// UpdateButtonState asks this once and uses the answer for captions, settings and buttons alike,
// so the three cannot disagree within one update.
bool frmImage::MarkersForcedOff() const
{
    return Qmsglobal::CorrectionData->GeometricType() == 0 ||
           Profile::GetMarkerType(Qmsglobal::Settings.ModelCode) == 0 ||
           !Qmsglobal::MarkerAvailable;
}

// Works out each state from the settings and the correction data: 0 normal, 1 disabled, 2 active.
// It paints no button picture, so UpdateButtonImage has to follow. It also writes back: marker and
// grid line switches, grid density and the current kind may be corrected on the way, and later
// steps read the corrected values.
void frmImage::UpdateButtonState()
{
    auto& st = m_ButtonState;
    ToolSettings& s = Qmsglobal::Settings;
    clsCorrectionData& data = *Qmsglobal::CorrectionData;
    // 1.
    const qint16 M = Profile::GetMarkerType(s.ModelCode);
    const qint16 G = Profile::GetGridIconMode(s.ModelCode);
    // Looser than MarkersForcedOff, as it leaves out the geometric type: with type 0 the marker
    // buttons 28 and 29 are disabled while the colours 30 to 37 can still be chosen.
    const bool markersUsable = M != 0 && Qmsglobal::MarkerAvailable;
    // 2. The area button takes the place of the fine point button.
    EditorWindow* window = m_Window.get();
    window->picImage[13]->hide();
    // Done before the early return below, so the place of button 14 is right even while the whole
    // bar is disabled.
    window->picImage[14]->move(Units::ToPixelsX(720), window->picImage[14]->y());
    // 3.
    if (s.IPAddress.isEmpty() || !window->PicParam->isHidden() || !window->PictureSub->isHidden()) {
        // Without an address, or while one of the two panels is open, nothing below runs: the
        // current kind, the switches and the density stay untouched until the bar is usable again.
        AllbuttonDisable();
        return;
    }
    const qint32 S = data.SplitType();
    const qint32 D = data.DataSplitType();
    // 4. The marker group. Where the switches are forced off, so are their
    // buttons (11. and 12.): a click must not put on the projector what the
    // switches do not show, and a marker mode left on goes off.
    const bool markersForcedOff = MarkersForcedOff();
    if (markersForcedOff) {
        s.MarkerDisplay = 0;
        s.GridLineDisplay = 0;
        for (int key : {0, 28, 29})
            SetCaptionColour(key, kGrey);
        if (Qmsglobal::MarkerModeOn)
            PostForcedMarkerModeOff();
    } else if (M == 1) {
        // Marker type 1 has markers but no grid lines. Button 29 is disabled to match in step 12,
        // which admits type 2 only.
        SetCaptionColour(0, kWhite);
        SetCaptionColour(28, kWhite);
        SetCaptionColour(29, kGrey);
        s.GridLineDisplay = 0;
    } else {
        for (int key : {0, 28, 29})
            SetCaptionColour(key, kWhite);
    }
    // The flag is cleared only by an update in which the switches are not forced off, so it lasts
    // through a whole forced-off spell.
    if (!markersForcedOff)
        m_ForcedMarkerOffPosted = false;
    // 5. Split buttons.
    for (int i = 1; i <= 4; ++i)
        st[size_t(i)] = i == S + 1 ? 2 : 0;
    // 6. Kind buttons.
    st[6] = 0;
    st[9] = 0;
    // True where the two splits leave nothing to edit. With S 1 and D 2, for example,
    // BuildCorrectionStartList finds no start point for kinds 0 and 3. Button number minus 5 is
    // the kind, so this disables kinds 0, 2, 3 and 5, while kinds 1 and 4 on buttons 6 and 9 stay
    // usable.
    const bool crossed = (D == 2 && S == 1) || (D == 1 && S == 2) || D == 3 || S == 3;
    for (int i : {5, 7, 8, 10})
        st[size_t(i)] = crossed ? 1 : 0;
    // Kind 6 has its only start point when S is 0 and D is not 3, the same condition
    // BuildCorrectionStartList applies.
    st[11] = (S != 0 || D == 3) ? 1 : 0;
    st[12] = S != 0 ? 1 : 0;
    if (S != 0) {
        st[13] = 1;
    } else {
        const clsResolution& entry =
            Qmsglobal::ResolutionList.Resolution(Qmsglobal::ResolutionList.CurrentID());
        // The state counts although button 13 is hidden: the walk in step 7 reads it to decide
        // whether kind 8 may stay current.
        st[13] = (entry.ThinGridPointX == 4 && entry.ThinGridPointY == 4) ? 1 : 0;
    }
    st[14] = (S == 0 && (D == 1 || D == 2)) ? 0 : 1;
    // 7. The current kind walks on to a usable one; a value that names no
    // kind counts as unusable.
    const qint32 before = data.CurrentCorrection();
    // Eleven rounds suffice: one to bring an invalid value to 0 and ten for the kinds. Button 6
    // was set to 0 above, so kind 1 ends the walk at the latest. Example: kind 5 with S 1 and D 2
    // passes 6, 7, 8, 9 and 0, all disabled, and stops at 1.
    for (int n = 0; n < 11; ++n) {
        const qint32 k = data.CurrentCorrection();
        if (k >= 0 && k <= 9 && st[size_t(k + 5)] != 1)
            break;
        data.SetCurrentCorrection(k >= 9 || k < 0 ? 0 : k + 1);
    }
    // Start point, quadrants and split area belong to the kind, so they are renewed only when the
    // walk really moved. The start point goes first and the linked quadrants are derived from the
    // quadrant just reset.
    if (data.CurrentCorrection() != before) {
        Qmsglobal::ResetCurrentQuadrant();
        SetDefaultCorrectionStartPoint();
        Qmsglobal::SetLinkedQuadrants(Qmsglobal::CurrentQuadrant, S);
        Qmsglobal::UpdateSplitArea();
    }
    // 8.
    const qint32 kind = data.CurrentCorrection();
    // Set after the walk, because state 2 overwrites the 0 or 1 the walk had to test.
    if (kind >= 0 && kind <= 9)
        st[size_t(kind + 5)] = 2;
    st[15] = 0;
    st[16] = 0;
    // 9. Communication.
    const bool paused = data.CommunicationPaused();
    st[17] = paused ? 2 : 0;
    st[22] = paused ? 0 : 2;
    st[23] = st[24] = st[25] = 0;
    for (int key : {22, 23, 24, 25})
        SetCaptionColour(key, kWhite);
    // 10. The check mark alone, not the pattern window.
    if (QAction* pattern = MenuAction(QStringLiteral("mnuTestPattern"))) {
        // setChecked emits toggled when the mark changes; blocked, the update cannot set off
        // whatever is connected to the action. The blocker ends with this block.
        const QSignalBlocker blocker(pattern);
        pattern->setChecked(s.TestPattern != 0);
    }
    // 11. Markers.
    if (markersForcedOff) {
        s.MarkerDisplay = 0;
        st[28] = 1;
    } else {
        st[28] = s.MarkerDisplay != 0 ? 2 : 0;
    }
    // 12. Grid lines.
    if (M == 2 && !markersForcedOff) {
        st[29] = s.GridLineDisplay != 0 ? 2 : 0;
    } else {
        s.GridLineDisplay = 0;
        st[29] = 1;
    }
    // 13.
    st[18] = st[19] = paused ? 1 : 0;
    // 14. Undo and redo of this projector's history.
    const clsUndo& history = UndoRedoLib::CurrentHistory();
    // Buttons 42 and 43 repeat 20 and 21, so each pair must be set together.
    st[20] = st[42] = history.IsUndoPossible() ? 0 : 1;
    st[21] = st[43] = history.IsRedoPossible() ? 0 : 1;
    // 15. Marker colours.
    for (int i = 30; i <= 37; ++i)
        st[size_t(i)] = !markersUsable ? 1 : (i == 30 + s.MarkerColor ? 2 : 0);
    // 16. Densities.
    if (G == 0) {
        for (int i = 38; i <= 41; ++i)
            st[size_t(i)] = 1;
    } else {
        // With mode 1 the density 3 is not on offer. It falls back to 1 before the states are set,
        // so button 39 becomes active and the selection never rests on the disabled button 41.
        if (G == 1 && Qmsglobal::GridDensity == 3)
            Qmsglobal::GridDensity = 1;
        const qint32 d = Qmsglobal::GridDensity;
        if (d >= 0 && d <= 3) {
            for (int j = 0; j <= 3; ++j)
                st[size_t(38 + j)] = j == d ? 2 : 0;
            // Has to follow the loop, which has just given button 41 a state of its own.
            if (G == 1)
                st[41] = 1;
        }
    }
    // 17.
    UpdateSendSplitMenu();
    // 18.
    st[44] = st[46] = st[47] = st[48] = 0;
    // Read after UpdateSendSplitMenu, so that button 45 reflects the renewed actions: active if
    // either is checked, disabled if neither is checked or enabled, otherwise normal.
    const QAction* h = MenuAction(QStringLiteral("mnuPopupSendSplitH"));
    const QAction* v = MenuAction(QStringLiteral("mnuPopupSendSplitV"));
    if (h->isChecked() || v->isChecked())
        st[45] = 2;
    else if (!h->isEnabled() && !v->isEnabled())
        st[45] = 1;
    else
        st[45] = 0;
}

void frmImage::UpdateSendSplitMenu()
{
    ApplySendSplitRule(MenuAction(QStringLiteral("mnuPopupSendSplitV")),
                       MenuAction(QStringLiteral("mnuPopupSendSplitH")));
}

// The picture of button i by its state; a disabled (hidden) button takes no
// clicks. A button the bar does not hold is passed over.
void frmImage::ShowButtonState(int i)
{
    ImageButton* box = m_Window->picImage[size_t(i)];
    if (!box)
        return;
    // The codes are those UpdateButtonState writes. With any other value, picture and enabled
    // state stay as they were, yet the button is still redrawn below, which wipes an old caption
    // or focus mark.
    switch (m_ButtonState[size_t(i)]) {
    case 0:
        box->SetPicture(imgNormal.Image(i));
        box->setEnabled(true);
        break;
    case 1:
        box->SetPicture(imgHide.Image(i));
        box->setEnabled(false);
        break;
    case 2:
        box->SetPicture(imgActive.Image(i));
        box->setEnabled(true);
        break;
    default: break;
    }
    Qmsglobal::DrawPictureScaled(*box, box->width(), box->height());
}

// The order matters, since each step paints over the one before: pictures first, then captions,
// and the focus dots last. Call it after UpdateButtonState, whose states and colours it only
// reads.
void frmImage::UpdateButtonImage()
{
    EditorWindow* window = m_Window.get();
    // 1. Pictures by state.
    for (int i = 1; i <= ButtonBar::Count; ++i)
        ShowButtonState(i);
    // 2 and 3. Captions in their colours.
    const auto caption = [this, window](int i) -> ImageButton* {
        ImageButton* box = window->picImage[size_t(i)];
        QPalette colours = box->palette();
        // A button without a noted colour gets white. The colour travels in the palette because
        // DrawTextButton and DrawCheckButton take their ink from there.
        colours.setColor(QPalette::WindowText, QColor(QRgb(m_TextColour.value(i, kWhite))));
        box->setPalette(colours);
        return box;
    };
    for (int i : kTextButtons)
        DrawTextButton(*caption(i), Qmsresource::LoadText(ButtonBar::PlaceOf(i).caption));
    for (int i : kCheckButtons)
        DrawCheckButton(*caption(i), Qmsresource::LoadText(ButtonBar::PlaceOf(i).caption));
    // 4.
    UpdateGridChange(Qmsglobal::GridDensity);
    // 5. The model box.
    DrawModelBox();
    // 6.
    DrawFocusImage();
}

// Shared by UpdateButtonImage and UpdateTargetView. The box is blackened first so that a shorter
// model name leaves nothing of a longer one.
void frmImage::DrawModelBox()
{
    PictureBox& box = *m_Window->picRESOLUTION;
    box.SizedImage(Qt::black).fill(Qt::black);
    Qmsglobal::DrawPictureScaled(box, m_Window->picLabelTarget->width(), box.height());
    PrintLeftCentered(box, GetModelText());
}

// Draws the caption without its first "&" and underlines the character that followed it. "Save
// &As" gives p 5, prefix "Save ", shown "Save As" and marked "A". Without an "&", or with one at
// the very end, marked stays empty and no line is drawn.
void frmImage::DrawTextButton(PictureBox& box, const QString& text)
{
    // 1 and 2. The first "&" marks the character after it.
    const int p = text.indexOf(QLatin1Char('&'));
    QString shown = text;
    QString prefix;
    QString marked;
    if (p >= 0) {
        prefix = text.left(p);
        shown = prefix + text.mid(p + 1);
        marked = text.mid(p + 1, 1);
    }
    // 3.
    Qmsglobal::DrawPictureScaled(box, box.width(), box.height());
    QImage& image = box.SizedImage(Qt::transparent);
    // Measured on the image the text goes into.
    const QFontMetricsF metrics(box.font(), &image);
    // The width of the text before the marked character, rounded so that the underline starts on a
    // whole pixel.
    const double x0 = std::round(metrics.horizontalAdvance(prefix));
    // 4.
    const double width = box.width();
    const double height = box.height();
    const double textHeight = metrics.height();
    const double x = std::round((width - metrics.horizontalAdvance(shown)) / 2);
    const double y = (height - textHeight) / 2;
    const QColor ink = box.palette().color(QPalette::WindowText);
    QPainter painter(&image);
    painter.setFont(box.font());
    painter.setPen(ink);
    // drawText with a point takes the baseline, not the top of the text, hence the added ascent.
    painter.drawText(QPointF(x, y + metrics.ascent()), shown);
    // 5. The underline, one pixel less than the character is wide.
    if (!marked.isEmpty()) {
        const int length = int(std::round(metrics.horizontalAdvance(marked))) - 1;
        const int lineY = int(std::floor((height + textHeight) / 2 - 1));
        const int left = int(x + x0);
        if (length > 0)
            painter.fillRect(QRect(left, lineY, length, 1), ink);
    }
    box.update();
}

void frmImage::DrawCheckButton(PictureBox& box, const QString& text)
{
    // 1. The window's background, then the square at the left.
    QImage& image = box.SizedImage(QColor(89, 89, 89));
    // The whole image is repainted, which also removes the previous caption and focus dots.
    image.fill(QColor(89, 89, 89));
    const int h = box.height();
    QPainter painter(&image);
    // Without a picture the square stays in the background colour and the caption is still drawn
    // at its usual place.
    if (!box.Picture().isNull()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRect(0, 0, h, h), box.Picture());
    }
    // 3.
    const QFontMetricsF metrics(box.font(), &image);
    painter.setFont(box.font());
    painter.setPen(box.palette().color(QPalette::WindowText));
    // The square is as wide as the box is high, so a box 20 high starts its caption at x 25,
    // leaving a gap of 5.
    painter.drawText(QPointF(1.25 * h, (h - metrics.height()) / 2 + metrics.ascent()), text);
    box.update();
}

void frmImage::DrawFocusImage()
{
    for (int i = 1; i <= ButtonBar::Count; ++i) {
        PictureBox* box = m_Window->picImage[size_t(i)];
        if (!m_ButtonFocus[size_t(i)] || !box)
            continue;
        // On these two the mark goes round the caption only and leaves the square free; the others
        // are framed whole.
        if (i == 22 || i == 27)
            DrawFocusImageCheckBox(*box);
        else
            DrawFocusImageButton(*box);
    }
}

void frmImage::DrawFocusImageButton(PictureBox& box)
{
    // Both corners are drawn, so three pixels stay free on every side: a box of 60 by 24 is framed
    // from 3,3 to 56,20.
    DrawFocusDotRect(box, 3, 3, box.width() - 4, box.height() - 4);
}

void frmImage::DrawFocusImageCheckBox(PictureBox& box)
{
    DrawFocusDotRect(box, box.height() + 3, 3, box.width() - 4, box.height() - 4);
}

void frmImage::DrawFocusDotRect(PictureBox& box, qint32 x1, qint32 y1, qint32 x2, qint32 y2)
{
    // Sorted because a very small box can turn the corners round; the loops below need the smaller
    // value first.
    const qint32 xa = std::min(x1, x2), xb = std::max(x1, x2);
    const qint32 ya = std::min(y1, y2), yb = std::max(y1, y2);
    QImage& image = box.SizedImage(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    const auto dot = [&painter](qint32 x, qint32 y) { painter.fillRect(x, y, 1, 1, Qt::black); };
    // Every second pixel from the top. From 3 to 20 the last dot falls on 19; row 20 gets its dots
    // from the loop over x.
    for (qint32 y = ya; y <= yb; y += 2) {
        dot(xa, y);
        dot(xb, y);
    }
    for (qint32 x = xa; x <= xb; x += 2) {
        dot(x, ya);
        dot(x, yb);
    }
    box.update();
}

// Clearing all flags first keeps at most one button marked, and an index outside the bar just
// removes the mark. The full repaint is needed because the old dots are part of the button's
// image.
void frmImage::picImage_GotFocus(int index)
{
    m_ButtonFocus.fill(false);
    if (index >= 1 && index <= ButtonBar::Count)
        m_ButtonFocus[size_t(index)] = true;
    UpdateButtonState();
    UpdateButtonImage();
}

QString frmImage::GetModelText() const
{
    const QString& name = Qmsglobal::Settings.ModelName;
    const bool none = name.isEmpty() || name == QLatin1String("---");
    return Qmsresource::LoadText(269) + (none ? QStringLiteral("---") : name);
}

// ---- the tooltip box ---------------------------------------------------

void frmImage::picImage_MouseMove(int index)
{
    EditorWindow* window = m_Window.get();
    // Further moves over the same button do nothing here, so they neither restart the delay nor
    // bring back a box that was already erased.
    if (index != m_TooltipIndex && index >= 1 && index <= ButtonBar::Count) {
        const ImageButton* button = window->picImage[size_t(index)];
        const double tx = Units::TwipsPerPixelX();
        const double ty = Units::TwipsPerPixelY();
        // 1. The label fits its text, 20 twips higher.
        QLabel* label = window->lblTooltip;
        label->setText(button->TooltipText());
        label->adjustSize();
        const double labelWidth = label->width() * tx;
        const double labelHeight = label->height() * ty + 20;
        // 2 and 3. A quarter button height below the button, centred.
        const double top = (button->y() + button->height() * 1.25) * ty;
        double left = (button->x() + button->width() / 2.0) * tx - labelWidth / 2;
        // 4.
        if (left < 0)
            left = 0;
        // 5. The custom grid panel's buttons sit right of the button column.
        if (index >= 49 && index <= 51)
            left += (window->picLabelTarget->width() + 2 * window->picLabelTarget->x()) * tx;
        QRect box = Units::ToPixels(left, top, labelWidth, labelHeight);
        // The box is a child of the window and is cut at its edges: one that
        // would reach below the window (the bottom row of the bar at the
        // default size) goes the same quarter button height above the
        // button, and none passes the right edge.
        QWidget* client = window->PictureTooltip->parentWidget();
        const QRect area = client->rect();
        // The button's place is mapped to the window because its own y counts from its parent. A
        // button at 700 and 40 high puts the box's last row at 689.
        if (box.bottom() > area.bottom())
            box.moveBottom(button->mapTo(client, QPoint(0, 0)).y() - button->height() / 4 - 1);
        if (box.right() > area.right())
            box.moveRight(area.right());
        // The left and top limits come last and therefore win: a box larger than the window is cut
        // at its far end and still shows where the text begins.
        box.moveLeft(qMax(box.left(), 0));
        box.moveTop(qMax(box.top(), 0));
        window->PictureTooltip->setGeometry(box);
        label->resize(box.size());
        window->PictureTooltip->raise();
        // 6.
        m_TooltipIndex = qint16(index);
        // Starting a running timer begins its delay anew, so the time counts from the last button
        // entered.
        tmrTooltip.start();
    }
    window->setCursor(Qt::ArrowCursor);
}

// Keeps m_TooltipIndex, so the tooltip does not return while the mouse stays on the pressed
// button.
void frmImage::picImage_Pressed(int index)
{
    Q_UNUSED(index);
    tmrTooltip.stop();
    HideTooltip();
}

void frmImage::tmrTooltip_timer()
{
    EditorWindow* window = m_Window.get();
    const ImageButton* button = m_TooltipIndex >= 1 && m_TooltipIndex <= ButtonBar::Count
                                    ? window->picImage[size_t(m_TooltipIndex)]
                                    : nullptr;
    // An index of 0 or a button without a text hides the box instead of showing an empty one.
    const bool show = button && !button->TooltipText().isEmpty();
    window->lblTooltip->setVisible(show);
    window->PictureTooltip->setVisible(show);
    tmrTooltip.stop();
    tmrTooltipErase.start();
}

void frmImage::tmrTooltipErase_timer()
{
    HideTooltip();
    tmrTooltipErase.stop();
}

void frmImage::HideTooltip()
{
    m_Window->lblTooltip->hide();
    m_Window->PictureTooltip->hide();
}

// Unlike a press, this forgets the button too, so the next move over the same one starts a new
// tooltip.
void frmImage::PutTooltipAway()
{
    tmrTooltip.stop();
    HideTooltip();
    m_TooltipIndex = 0;
}

bool frmImage::TooltipShown() const
{
    // Asks for the box's own hidden flag; isVisible would also be false whenever a parent is not
    // shown.
    return !m_Window->PictureTooltip->isHidden();
}

// ---- the target view ---------------------------------------------------

void frmImage::UpdateTargetView()
{
    const ToolSettings& s = Qmsglobal::Settings;
    EditorWindow* window = m_Window.get();
    // 1.
    QString text;
    // ComPort counts from 0, so 0 reads COM1. A device other than 0 or 1 leaves the text empty and
    // the box black.
    if (s.ConnectDevice == 0)
        text = QStringLiteral("COM%1").arg(s.ComPort + 1);
    else if (s.ConnectDevice == 1)
        text = s.IPAddress.isEmpty() ? Qmsresource::LoadText(239) : s.IPAddress;
    // 2.
    PictureBox& target = *window->picLabelTarget;
    target.SizedImage(Qt::black).fill(Qt::black);
    Qmsglobal::DrawPictureScaled(target, target.width(), target.height());
    PrintLeftCentered(target, text);
    m_TargetText = text;
    // 3.
    DrawModelBox();
}
