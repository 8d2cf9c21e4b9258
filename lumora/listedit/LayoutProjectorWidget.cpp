/*
 * Builds a tile from a background box, two labels and a covering button, and keeps the box's look
 * in step with the tile's state. Button signals and the tile's own focus events each set a flag,
 * restyle the box and then go out as a signal of the tile, so a receiver already finds the new
 * state. RefreshStyle picks the sheet for all of them, except on release, where UpdateStyle is
 * called directly. Geometry and fonts must be set before the name, because the name is cut to the
 * label as it is at that moment.
 */
#include "listedit/LayoutProjectorWidget.h"

#include "base/ExceptionLog.h"
#include "listedit/LayoutView.h"
#include "widgets/ApplyStyleSheet.h"
#include "widgets/CustomStylePushButton.h"

#include <QFocusEvent>
#include <QFont>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>

namespace {

// The button lies over the whole tile and must not be seen.
const char kTransparentButtonStyle[] =
    "QPushButton{border-style:none;background-color:transparent;}";

// The box's sheet reaches its labels too; a border or background meant for
// the box would frame the texts and clip the number, which is exactly as
// wide as its text. The labels' own sheet outranks what they inherit.
const char kPlainLabelStyle[] = "QLabel{border:none;background:transparent;}";

QFont FormFont(double pointSize, int weight)
{
    QFont font(QStringLiteral("Meiryo UI"));
    font.setPointSizeF(pointSize);
    font.setWeight(weight);
    return font;
}

// Width of the drawn text's bounding box, used to cut names. The preview number is measured by its
// advance instead, because its label is sized from it.
int TextWidth(const QFontMetrics& metrics, const QString& text)
{
    return metrics.boundingRect(text).width();
}

} // namespace

LayoutProjectorWidget::LayoutProjectorWidget(QWidget* parent)
    : QWidget(parent)
{
    // Each part gets its parent on creation, so if a later step throws, QWidget's destructor still
    // deletes those already made.
    try {
        if (objectName().isEmpty())
            setObjectName(QStringLiteral("LayoutProjectorWidget"));
        resize(100, 65);

        m_pGroupBoxBackGround = new QGroupBox(this);
        m_pGroupBoxBackGround->setObjectName(QStringLiteral("groupBoxBackGround"));
        m_pGroupBoxBackGround->setGeometry(0, 0, 100, 65);
        m_pGroupBoxBackGround->setTitle(QString());

        // Both labels are children of the box, so their positions count from the box's corner.
        m_pLayoutNum = new QLabel(m_pGroupBoxBackGround);
        m_pLayoutNum->setObjectName(QStringLiteral("layoutNum"));
        m_pLayoutNum->setGeometry(51, 20, 31, 31);
        m_pLayoutNum->setFont(FormFont(20, QFont::Bold));
        m_pLayoutNum->setStyleSheet(QString::fromLatin1(kPlainLabelStyle));

        m_pProjectorName = new QLabel(m_pGroupBoxBackGround);
        m_pProjectorName->setObjectName(QStringLiteral("projectorName"));
        m_pProjectorName->setGeometry(20, 49, 86, 20);
        m_pProjectorName->setFont(FormFont(11, QFont::Normal));
        m_pProjectorName->setScaledContents(true);
        m_pProjectorName->setAlignment(Qt::AlignCenter);
        m_pProjectorName->setStyleSheet(QString::fromLatin1(kPlainLabelStyle));

        // Last, so that it lies on top and receives every mouse event.
        m_pPushButton = new CustomStylePushButton(this);
        m_pPushButton->setObjectName(QStringLiteral("pushButton"));
        m_pPushButton->setGeometry(0, 0, 100, 65);
        // The button must not take the focus: m_bFocus follows the focus events of the tile
        // itself.
        m_pPushButton->setFocusPolicy(Qt::NoFocus);
        m_pPushButton->setText(QString());

        setAcceptDrops(true);
        ConnectButton();
    } LUMORA_CATCH_LOG_RETHROW
}

// The button still exists here; QWidget's destructor deletes the children after this body.
LayoutProjectorWidget::~LayoutProjectorWidget()
{
    // The focus may leave the tile while its parts go; no handler of ours
    // must run on a half-destroyed tile.
    if (m_pPushButton)
        m_pPushButton->disconnect(this);
}

// Must run once, after the button exists. A second call would double each connection, and one
// press would be reported twice.
void LayoutProjectorWidget::ConnectButton()
{
    connect(m_pPushButton, &CustomStylePushButton::mouseHoverEnter, this,
            &LayoutProjectorWidget::OnMouseHoverEnter);
    connect(m_pPushButton, &CustomStylePushButton::mouseHoverLeave, this,
            &LayoutProjectorWidget::OnMouseHoverLeave);
    connect(m_pPushButton, &QAbstractButton::clicked, this, &LayoutProjectorWidget::OnClicked);
    connect(m_pPushButton, &CustomStylePushButton::mousePressed, this,
            &LayoutProjectorWidget::OnMousePressed);
    connect(m_pPushButton, &CustomStylePushButton::mouseMoved, this,
            &LayoutProjectorWidget::OnMouseMoved);
    connect(m_pPushButton, &CustomStylePushButton::mouseReleased, this,
            &LayoutProjectorWidget::OnMouseReleased);
}

void LayoutProjectorWidget::SetSelected(bool selected)
{
    m_bSelected = selected;
}

// Needed when a press ends without OnMouseReleased, the only other place that clears the flag.
void LayoutProjectorWidget::ClearPressed()
{
    m_bPressed = false;
}

void LayoutProjectorWidget::SetLanguage(int language)
{
    m_nLanguage = language;
}

// A name set earlier keeps the cut made with the old font, so SetProjectorName has to follow a
// font change.
void LayoutProjectorWidget::ApplyLanguageFont()
{
    try {
        ApplyLayoutLanguageFont(this, m_nLanguage);
    } LUMORA_CATCH_AND_LOG
}

void LayoutProjectorWidget::SetBackgroundStyles(const QString& normal, const QString& selected,
                                                const QString& normalHover,
                                                const QString& selectedHover,
                                                const QString& mousePressed)
{
    m_strNormalStyle = normal;
    m_strSelectedStyle = selected;
    m_strNormalHoverStyle = normalHover;
    m_strSelectedHoverStyle = selectedHover;
    m_strMousePressedStyle = mousePressed;
    RefreshStyle();
}

void LayoutProjectorWidget::SetFocusBackgroundStyles(const QString& normal, const QString& selected,
                                                     const QString& normalHover,
                                                     const QString& selectedHover,
                                                     const QString& mousePressed)
{
    m_strFocusNormalStyle = normal;
    m_strFocusSelectedStyle = selected;
    m_strFocusNormalHoverStyle = normalHover;
    m_strFocusSelectedHoverStyle = selectedHover;
    m_strFocusMousePressedStyle = mousePressed;
    RefreshStyle();
}

// In the preview the number's label is exactly as wide as its text, so going from 9 to 10 would
// clip without a new placement. The other kinds have a fixed label.
void LayoutProjectorWidget::SetLayoutNumber(int number)
{
    try {
        m_pLayoutNum->setText(QString::number(number));
        if (m_nKind == KindPreview)
            f_PlacePreviewLabels(m_TileSize.width(), m_TileSize.height());
    } LUMORA_CATCH_AND_LOG
}

// The full name is not kept, so a later change of width or font needs a new call. Suppose each
// character took 10 px, the dots 9 px and the label 82 px: a name of 12 characters (120 px) is cut
// to 7, since 8 need 89 px and 7 need 79. If nothing fits, the dots alone remain.
void LayoutProjectorWidget::SetProjectorName(const QString& name)
{
    try {
        const QFontMetrics metrics(m_pProjectorName->font());
        const int available = m_pProjectorName->width();
        const QString ellipsis = QStringLiteral("...");
        QString text = name;
        if (TextWidth(metrics, text) > available) {
            QString kept = name;
            text = kept + ellipsis;
            while (TextWidth(metrics, text) > available && !kept.isEmpty()) {
                kept.chop(1);
                text = kept + ellipsis;
            }
        }
        m_pProjectorName->setText(text);
    } LUMORA_CATCH_AND_LOG
}

void LayoutProjectorWidget::SetTileGeometry(const QRect& rect, int kind)
{
    try {
        const int w = rect.width();
        const int h = rect.height();
        // A rect at (100, 50) of 100 x 65 puts the tile at (103, 53) with 102 x 67, leaving a
        // strip of 2 px right of and below the box.
        setGeometry(rect.left() + 3, rect.top() + 3, w + 2, h + 2);
        m_pGroupBoxBackGround->setGeometry(0, 0, w, h);
        m_pPushButton->setGeometry(0, 0, w, h);
        switch (kind) {
        case KindLandscape:
            m_pLayoutNum->setGeometry(40, 5, 30, 30);
            m_pProjectorName->setGeometry(9, 34, 82, 20);
            break;
        case KindPortrait:
            m_pLayoutNum->setGeometry(25, 25, 30, 30);
            m_pProjectorName->setGeometry(9, 54, 51, 20);
            break;
        case KindPreview: {
            // The fonts must be set before f_PlacePreviewLabels, which measures with them. The
            // name takes the number's family and size, only lighter.
            QFont numberFont = m_pLayoutNum->font();
            numberFont.setPointSizeF(11.25);
            numberFont.setWeight(QFont::Bold);
            m_pLayoutNum->setFont(numberFont);
            QFont nameFont = numberFont;
            nameFont.setWeight(QFont::Normal);
            m_pProjectorName->setFont(nameFont);
            f_PlacePreviewLabels(w, h);
            break;
        }
        default: break;
        }
        // Kept for SetLayoutNumber, which places the preview labels again without being given a
        // rect.
        m_nKind = kind;
        m_TileSize = QSize(w, h);
    } LUMORA_CATCH_AND_LOG
}

// The name is shown only if two number lines and 4 px fit. With a line height of 18 the limit is
// 40: at h = 39 the number stands alone at y = (39 - 18) / 2 = 10; at h = 40 it stands at y = 2
// and the name at y = 17, reaching 3 px into the number's label. Visibility is set on both paths,
// so a tile that grows gets its name back.
void LayoutProjectorWidget::f_PlacePreviewLabels(int w, int h)
{
    const QFontMetrics numberMetrics(m_pLayoutNum->font());
    const int fh = numberMetrics.height();
    const int a = numberMetrics.horizontalAdvance(m_pLayoutNum->text());
    if (2 * fh + 4 > h) {
        m_pProjectorName->hide();
        m_pLayoutNum->setGeometry((w - a) / 2, (h - fh) / 2, a, fh);
    } else {
        m_pProjectorName->show();
        m_pLayoutNum->setGeometry((w - a) / 2, h / 2 - fh, a, fh);
        const QFontMetrics nameMetrics(m_pProjectorName->font());
        m_pProjectorName->setGeometry(3, h / 2 - 3, w - 6, nameMetrics.height());
    }
}

void LayoutProjectorWidget::HideParts()
{
    m_pGroupBoxBackGround->hide();
    m_pLayoutNum->hide();
    m_pProjectorName->hide();
    m_pPushButton->hide();
}

void LayoutProjectorWidget::ShowParts()
{
    m_pGroupBoxBackGround->show();
    m_pLayoutNum->show();
    m_pProjectorName->show();
    m_pPushButton->show();
}

// Focus, hover and selection choose one of eight sheets; a focused, selected tile without hover
// gets m_strFocusSelectedStyle.
void LayoutProjectorWidget::UpdateStyle()
{
    try {
        const QString* sheet;
        if (m_bFocus) {
            if (m_bHover)
                sheet = m_bSelected ? &m_strFocusSelectedHoverStyle : &m_strFocusNormalHoverStyle;
            else
                sheet = m_bSelected ? &m_strFocusSelectedStyle : &m_strFocusNormalStyle;
        } else {
            if (m_bHover)
                sheet = m_bSelected ? &m_strSelectedHoverStyle : &m_strNormalHoverStyle;
            else
                sheet = m_bSelected ? &m_strSelectedStyle : &m_strNormalStyle;
        }
        f_ApplyBackground(*sheet);
    } LUMORA_CATCH_AND_LOG
}

// A press outranks hover and selection; only the focus still matters, choosing between the two
// pressed sheets.
void LayoutProjectorWidget::RefreshStyle()
{
    try {
        if (m_bPressed)
            f_ApplyBackground(m_bFocus ? m_strFocusMousePressedStyle : m_strMousePressedStyle);
        else
            UpdateStyle();
    } LUMORA_CATCH_AND_LOG
}

void LayoutProjectorWidget::f_ApplyBackground(const QString& sheet)
{
    f_ApplyStyleSheet(m_pGroupBoxBackGround, sheet);
}

// During a press the sheet stays the pressed one, but the flag is recorded, so the release shows
// the right hover state.
void LayoutProjectorWidget::OnMouseHoverEnter(QEvent* /*event*/)
{
    m_bHover = true;
    RefreshStyle();
}

void LayoutProjectorWidget::OnMouseHoverLeave(QEvent* /*event*/)
{
    m_bHover = false;
    RefreshStyle();
}

void LayoutProjectorWidget::OnClicked(bool /*checked*/)
{
    try {
        emit clicked(m_pLayoutNum->text().toInt());
    } LUMORA_CATCH_AND_LOG
}

// The flag is set before the signal, so a receiver that calls ClearPressed in its slot is not
// overruled afterwards. The button lies at (0, 0) of the tile, so button and tile coordinates are
// the same.
void LayoutProjectorWidget::OnMousePressed(QMouseEvent* event)
{
    try {
        m_bPressed = true;
        RefreshStyle();
        emit mousePressed(this, event);
    } LUMORA_CATCH_AND_LOG
}

// Restyling here also picks up a flag changed by SetSelected or ClearPressed since the last
// restyle.
void LayoutProjectorWidget::OnMouseMoved(QMouseEvent* event)
{
    try {
        RefreshStyle();
        emit mouseMoved(this, event);
    } LUMORA_CATCH_AND_LOG
}

// The flag is cleared first, so UpdateStyle gives the resting or hover sheet at once.
void LayoutProjectorWidget::OnMouseReleased(QMouseEvent* event)
{
    try {
        m_bPressed = false;
        UpdateStyle();
        emit mouseReleased(event);
    } LUMORA_CATCH_AND_LOG
}

// The signal goes out last, after the flag, the sheet and the base handling, so IsFocused is
// already true for the receiver.
void LayoutProjectorWidget::focusInEvent(QFocusEvent* event)
{
    try {
        m_bFocus = true;
        RefreshStyle();
        QWidget::focusInEvent(event);
        emit focusIn(this, event);
    } LUMORA_CATCH_AND_LOG
}

void LayoutProjectorWidget::focusOutEvent(QFocusEvent* event)
{
    try {
        m_bFocus = false;
        RefreshStyle();
        QWidget::focusOutEvent(event);
        emit focusOut(this, event);
    } LUMORA_CATCH_AND_LOG
}

void LayoutProjectorWidget::showEvent(QShowEvent* event)
{
    try {
        // A widget can be shown many times; the button's sheets are set on the first show only.
        // All five are the same, so the button stays invisible in each of its states.
        if (!m_bShown) {
            m_bShown = true;
            const QString style = QString::fromLatin1(kTransparentButtonStyle);
            m_pPushButton->SetStyleSheets(style, style, style, style, style);
            setMouseTracking(true);
        }
        QWidget::showEvent(event);
    } LUMORA_CATCH_AND_LOG
}

void LayoutProjectorWidget::paintEvent(QPaintEvent* /*event*/)
{
    // The box and the labels draw the tile.
}
