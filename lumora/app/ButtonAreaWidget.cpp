/*
 * Builds the row of eight page buttons and the logo, and reports a click as a page index. The
 * constructor creates the buttons in screen order but stores them by page index, which the styling
 * and width code then uses. The first show applies styles, font and widths once; after that
 * UpdateView only changes which button looks selected. The design style and the data store come
 * from outside, and both must be set before the first show for the widths to be applied.
 */
#include "app/ButtonAreaWidget.h"

#include "base/ExceptionLog.h"
#include "store/LumoraData.h"
#include "widgets/ClickableLabel.h"
#include "widgets/CustomStylePushButton.h"
#include "widgets/DesignStyle.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFont>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QResizeEvent>
#include <QUrl>

namespace {

// The project's page; empty opens nothing.
const char kMakerUrl[] = "";

// One button. The name is more than a label: connectSlotsByName uses it to find the matching
// on_..._clicked slot, so the two must change together. The page is independent of the row's
// position: Uniformity stands fourth with page 4, Edge Blending fifth with page 3.
struct ButtonRow
{
    const char* name;
    const char* text;
    int page;
    int minimumWidth;
};

// In the order they stand on screen.
const ButtonRow kButtons[8] = {
    {"pushButtonInput", QT_TRANSLATE_NOOP("ButtonAreaWidget", "Input"), 0, 73},
    {"pushButtonPicture", QT_TRANSLATE_NOOP("ButtonAreaWidget", "Picture"), 1, 73},
    {"pushButtonLens", QT_TRANSLATE_NOOP("ButtonAreaWidget", "Lens"), 2, 73},
    {"pushButtonUniformity", QT_TRANSLATE_NOOP("ButtonAreaWidget", "Uniformity"), 4, 127},
    {"pushButtonEdgeBlending", QT_TRANSLATE_NOOP("ButtonAreaWidget", "Edge Blending"), 3, 127},
    {"pushButtonGamma", QT_TRANSLATE_NOOP("ButtonAreaWidget", "Gamma Tone"), 5, 122},
    {"pushButtonAutoAdjust", QT_TRANSLATE_NOOP("ButtonAreaWidget", "Auto Adjust"), 7, 114},
    {"pushButtonWrp", QT_TRANSLATE_NOOP("ButtonAreaWidget", "Geometric Correction"), 6, 171},
};

// Minimum widths by language (English, Japanese, French, Chinese), in page
// order: floors, which a wider text raises (ApplyButtonWidths).
struct WidthRow
{
    int language;
    // Indexed by page, not by place on screen: the last entry belongs to Auto Adjust, which stands
    // seventh.
    int widths[8];
};
// A language without a row here gets no width adjustment at all; its buttons keep the minimum
// widths of kButtons.
const WidthRow kWidths[] = {
    {0, {82, 82, 82, 127, 127, 127, 127, 127}},
    {1, {82, 82, 82, 127, 127, 127, 127, 127}},
    // French: the short texts of pages 4, 5 and 7 leave room for the longer
    // ones in the same 886 pixels.
    {3, {82, 82, 82, 127, 120, 110, 127, 110}},
    {7, {82, 82, 82, 127, 127, 127, 127, 127}},
};

// The composition's left padding (10) and a margin on the right, with the
// borders.
constexpr int kTextPadding = 20;

} // namespace

ButtonAreaWidget::ButtonAreaWidget(QWidget* parent)
    : LumoraSubWidget(parent)
{
    try {
        setObjectName(QStringLiteral("ButtonAreaWidget"));
        resize(982, 41);
        m_LayoutWidget = new QWidget(this);
        m_LayoutWidget->setObjectName(QStringLiteral("layoutWidget"));
        m_LayoutWidget->setGeometry(0, 0, 982, 41);
        m_Layout = new QHBoxLayout(m_LayoutWidget);
        m_Layout->setObjectName(QStringLiteral("horizontalLayout"));
        m_Layout->setSpacing(0);
        m_Layout->setContentsMargins(0, 0, 0, 0);
        QFont font(QString::fromUtf8("メイリオ"), 11);
        font.setWeight(75);
        QWidget* previous = nullptr;
        for (const ButtonRow& row : kButtons) {
            auto* button = new CustomStylePushButton(m_LayoutWidget);
            button->setObjectName(QLatin1String(row.name));
            button->setText(QCoreApplication::translate("ButtonAreaWidget", row.text));
            // The two size limits together fix the height at 41, while the width may grow beyond
            // its minimum.
            button->setMinimumSize(row.minimumWidth, 41);
            button->setMaximumSize(16777215, 41);
            button->setDefault(true);
            button->setFont(font);
            m_Layout->addWidget(button);
            if (previous)
                setTabOrder(previous, button);
            previous = button;
            // The pages in kButtons cover 0 to 7 once each, so no entry stays null. The loops over
            // m_Buttons use the pointers unchecked and rely on this.
            m_Buttons[row.page] = button;
        }
        m_Logo = new ClickableLabel(m_LayoutWidget);
        m_Logo->setObjectName(QStringLiteral("labelMakerLogo"));
        // At the initial width of 982 this leaves 982 - 96 = 886 pixels for the eight buttons.
        m_Logo->setFixedSize(96, 41);
        m_Layout->addWidget(m_Logo);
        // Has to follow the loop, because it searches the existing children by object name. The
        // logo's slot does not follow the naming pattern and is connected by hand.
        QMetaObject::connectSlotsByName(this);
        connect(m_Logo, &ClickableLabel::clicked, this, &ButtonAreaWidget::OnClickedMakerLogoLabel);
    } LUMORA_CATCH_LOG_RETHROW
}

ButtonAreaWidget::~ButtonAreaWidget() = default;

CustomStylePushButton* ButtonAreaWidget::Button(int pageIndex) const
{
    return pageIndex >= 0 && pageIndex < 8 ? m_Buttons[pageIndex] : nullptr;
}

// This slot and the seven below each send a fixed index, which must agree with the page column of
// kButtons. They change no style themselves: the selected look follows only when UpdateView reads
// the store's current page.
void ButtonAreaWidget::on_pushButtonInput_clicked()
{
    emit OnTabChangeButtonClicked(0);
}
void ButtonAreaWidget::on_pushButtonPicture_clicked()
{
    emit OnTabChangeButtonClicked(1);
}
void ButtonAreaWidget::on_pushButtonLens_clicked()
{
    emit OnTabChangeButtonClicked(2);
}
void ButtonAreaWidget::on_pushButtonEdgeBlending_clicked()
{
    emit OnTabChangeButtonClicked(3);
}
void ButtonAreaWidget::on_pushButtonUniformity_clicked()
{
    emit OnTabChangeButtonClicked(4);
}
void ButtonAreaWidget::on_pushButtonGamma_clicked()
{
    emit OnTabChangeButtonClicked(5);
}
void ButtonAreaWidget::on_pushButtonWrp_clicked()
{
    emit OnTabChangeButtonClicked(6);
}
void ButtonAreaWidget::on_pushButtonAutoAdjust_clicked()
{
    emit OnTabChangeButtonClicked(7);
}

QUrl ButtonAreaWidget::LogoUrl()
{
    return ParseLogoUrl(QCoreApplication::translate("ButtonAreaWidget", kMakerUrl));
}

QUrl ButtonAreaWidget::ParseLogoUrl(const QString& text)
{
    if (text.trimmed().isEmpty())
        return QUrl();
    const QUrl url(text.trimmed(), QUrl::TolerantMode);
    const QString scheme = url.scheme().toLower();
    // An address typed without a scheme parses as a plain path with no host and is dropped here;
    // an ftp address has a host but fails on the scheme.
    if (!url.isValid() || url.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return QUrl();
    return url;
}

void ButtonAreaWidget::OnClickedMakerLogoLabel(ClickableLabel* sender, QMouseEvent* event)
{
    Q_UNUSED(sender);
    Q_UNUSED(event);
    const QUrl url = LogoUrl();
    // An empty QUrl is not valid, so this one test covers both a missing address and a rejected
    // one.
    if (url.isValid())
        QDesktopServices::openUrl(url);
}

void ButtonAreaWidget::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
}

void ButtonAreaWidget::resizeEvent(QResizeEvent* event)
{
    // The inner widget sits in no layout of its own, so it has to follow the size by hand. The
    // row's width is then set to match, while its height is kept.
    m_LayoutWidget->resize(event->size());
    QRect geometry = m_Layout->geometry();
    geometry.setWidth(event->size().width());
    m_Layout->setGeometry(geometry);
}

void ButtonAreaWidget::showEvent(QShowEvent* event)
{
    Q_UNUSED(event);
    try {
        if (m_bShown)
            return;
        // The flag is set only after the styles went through, so an exception here leaves the next
        // show to try again.
        ApplyStyles();
        m_bShown = true;
        setAttribute(Qt::WA_MouseTracking, true);
    } LUMORA_CATCH_AND_LOG
}

// Focus and hover sheets are appended to the base, so a selected button still looks selected in
// those states; the pressed and disabled sheets replace it. The design style is used unchecked:
// both callers test it first.
void ButtonAreaWidget::ApplyComposition(CustomStylePushButton* button, bool selected)
{
    const CDesignStyle& s = *m_pDesignStyle;
    const QString& base = selected ? s.Sheet(CDesignStyle::FunctionSelectedButtonStyle)
                                   : s.Sheet(CDesignStyle::FunctionButtonStyle);
    button->SetStyleSheets(base, s.Sheet(CDesignStyle::FunctionButtonStylePressed),
                           base + s.Sheet(CDesignStyle::FunctionButtonStyleFocusedAppend),
                           base + s.Sheet(CDesignStyle::FunctionButtonStyleFloatingAppend),
                           s.Sheet(CDesignStyle::FunctionButtonStyleDisabled));
}

void ButtonAreaWidget::ApplyStyles()
{
    if (!m_pDesignStyle)
        return;
    // The font comes before ApplyButtonWidths at the end, which measures the texts in the font
    // each button has by then.
    ApplyLanguageFont();
    for (CustomStylePushButton* button : m_Buttons)
        ApplyComposition(button, false);
    m_Logo->setScaledContents(true);
    m_Logo->setText(QString());
    m_Logo->setStyleSheet(m_pDesignStyle->Sheet(CDesignStyle::MakerLogoStyle));
    // The pointing hand promises a page; without an address the logo is a
    // picture and shows the pointer of the area around it.
    if (LogoUrl().isValid())
        m_Logo->setCursor(Qt::PointingHandCursor);
    else
        m_Logo->unsetCursor();
    ApplyButtonWidths();
}

void ButtonAreaWidget::ApplyButtonWidths()
{
    if (!m_pData)
        return;
    const int language = m_pData->m_LanguageInfo.m_nLanguage;
    for (const WidthRow& row : kWidths) {
        if (row.language != language)
            continue;
        for (int page = 0; page < 8; ++page) {
            // The row is a floor: a button is never narrower than the
            // widest line of its text (in the language's font) and the
            // composition's padding, so no translation is clipped.
            CustomStylePushButton* button = m_Buttons[page];
            const QFontMetrics metrics(button->font());
            int widest = 0;
            for (const QString& line : button->text().split(QLatin1Char('\n')))
                widest = qMax(widest, metrics.horizontalAdvance(line));
            // With the French floor of 120 for page 4, a widest line of 130 pixels gives 150,
            // while one of 90 needs only 110 and the floor of 120 stands.
            button->setMinimumWidth(qMax(row.widths[page], widest + kTextPadding));
        }
    }
}

void ButtonAreaWidget::UpdateView()
{
    try {
        if (!m_pData || !m_pDesignStyle)
            return;
        // All eight are restyled, so that the button selected before loses its mark. A current
        // page outside 0 to 7 leaves none selected.
        for (int page = 0; page < 8; ++page)
            ApplyComposition(m_Buttons[page], page == m_pData->m_CurrentMainTab);
    } LUMORA_CATCH_AND_LOG
}
