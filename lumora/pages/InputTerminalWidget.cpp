/*
 * Builds one grid cell from two nested boxes, two labels and a covering button, and turns mouse,
 * key and focus input into a changed look or a click signal. The hover, focus and selected flags
 * are shared state: the event handlers set the first two and restyle at once, while a new selected
 * flag waits for the caller's UpdateStyle. UpdateStyle picks one border and one background from
 * the stored sheets. The first show writes built-in sheets straight to the children without
 * storing them, so the next UpdateStyle replaces the built-in border.
 */
#include "pages/InputTerminalWidget.h"

#include "base/ExceptionLog.h"
#include "widgets/ApplyStyleSheet.h"
#include "widgets/ClickableLabel.h"
#include "widgets/CustomStylePushButton.h"
#include "widgets/LanguageFont.h"

#include <QFont>
#include <QGroupBox>
#include <QKeyEvent>

namespace {

// Used only at the first show; it gives the border box a look until UpdateStyle applies the stored
// border sheet.
const char kBuiltInBorderStyle[] =
    "QGroupBox{border-color:black; border-style:solid; border-width:3px;border-radius:5px;"
    "background-color:#404040;}"
    "QGroupBox:focused{border-color:#419efd; border-style:solid; border-width:3px;"
    "border-radius:5px;background-color:#404040;}"
    "QGroupBox:hover{border-color:black; border-style:solid; border-width:3px;"
    "border-radius:5px;background-color:#7ebefe;}";
const char kBuiltInImageStyle[] = "QLabel{border-style:none;background-color:transparent;}";
const char kBuiltInNameStyle[] =
    "QLabel{border-style:none;background-color:transparent;color:white;}";
const char kTransparentButtonStyle[] =
    "QPushButton{border-style:none;background-color:transparent;}";

} // namespace

InputTerminalWidget::InputTerminalWidget(QWidget* parent)
    : QWidget(parent)
{
    try {
        // The button must exist before ConnectButton uses it as the sender.
        SetupForm();
        ConnectButton();
    } LUMORA_CATCH_LOG_RETHROW
}

InputTerminalWidget::~InputTerminalWidget()
{
    // The button's leave and the focus-out of a dying child must not reach
    // a half-destroyed cell.
    if (m_PushButton)
        m_PushButton->disconnect(this);
}

void InputTerminalWidget::SetupForm()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("InputTerminalWidget"));
    resize(180, 72);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    // The box leaves a margin inside the 180 x 72 cell. With the page's step of 178 x 70, this
    // keeps a gap of 17 pixels between boxes side by side and 3 between rows, although the cells
    // overlap.
    m_GroupBoxBackGround = new QGroupBox(this);
    m_GroupBoxBackGround->setObjectName(QStringLiteral("groupBoxBackGround"));
    m_GroupBoxBackGround->setGeometry(9, 2, 161, 67);
    m_GroupBoxBackGround->setTitle(QString());

    // A child of the background box with exactly its size, so border and background can be
    // restyled separately while they cover the same area.
    m_GroupBoxBorder = new QGroupBox(m_GroupBoxBackGround);
    m_GroupBoxBorder->setObjectName(QStringLiteral("groupBoxBorder"));
    m_GroupBoxBorder->setGeometry(0, 0, 161, 67);
    m_GroupBoxBorder->setTitle(QString());

    m_LabelName = new ClickableLabel(m_GroupBoxBorder);
    m_LabelName->setObjectName(QStringLiteral("labelName"));
    m_LabelName->setGeometry(0, 42, 161, 21);
    m_LabelName->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    QFont nameFont(QString::fromUtf8("\xE3\x83\xA1\xE3\x82\xA4\xE3\x83\xAA\xE3\x82\xAA")); // Meiryo
    nameFont.setPointSize(11);
    nameFont.setWeight(50);
    m_LabelName->setFont(nameFont);
    m_LabelName->setAlignment(Qt::AlignCenter);
    m_LabelName->setText(QString());

    m_LabelImage = new ClickableLabel(m_GroupBoxBorder);
    m_LabelImage->setObjectName(QStringLiteral("labelImage"));
    // The picture takes rows 8 to 39 and the name rows 42 to 62 of the 67 pixel high box, so the
    // labels do not overlap.
    m_LabelImage->setGeometry(0, 8, 161, 32);
    m_LabelImage->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_LabelImage->setAlignment(Qt::AlignCenter);
    m_LabelImage->setText(QString());

    // Last, so that it lies over both labels and takes the mouse.
    m_PushButton = new CustomStylePushButton(m_GroupBoxBorder);
    m_PushButton->setObjectName(QStringLiteral("pushButton"));
    m_PushButton->setGeometry(0, 0, 161, 67);
    // Focus belongs to the cell, not the button: the focus border and the Return key are handled
    // by the cell's own event methods.
    m_PushButton->setFocusPolicy(Qt::NoFocus);
    m_PushButton->setText(QString());
}

void InputTerminalWidget::ConnectButton()
{
    connect(m_PushButton, &CustomStylePushButton::mouseHoverEnter, this,
            &InputTerminalWidget::OnMouseHoverEnter);
    connect(m_PushButton, &CustomStylePushButton::mouseHoverLeave, this,
            &InputTerminalWidget::OnMouseHoverLeave);
    connect(m_PushButton, &QAbstractButton::clicked, this, &InputTerminalWidget::OnClicked);
}

// The label's text is the only copy of the name. The page reads it back through Name to find the
// picture again.
void InputTerminalWidget::SetName(const QString& name)
{
    m_LabelName->setText(name);
}

QString InputTerminalWidget::Name() const
{
    return m_LabelName->text();
}

// Goes straight to the label and is not stored, so whichever sheet is set last wins, including the
// built-in one of the first show.
void InputTerminalWidget::SetImageStyle(const QString& style)
{
    f_ApplyStyleSheet(m_LabelImage, style);
}

void InputTerminalWidget::SetNameStyle(const QString& style)
{
    f_ApplyStyleSheet(m_LabelName, style);
}

// UpdateStyle runs at once, so the new pair shows without a further call and according to the
// present focus.
void InputTerminalWidget::SetBorderStyles(const QString& normal, const QString& focused)
{
    m_BorderStyle = normal;
    m_BorderStyleFocused = focused;
    UpdateStyle();
}

void InputTerminalWidget::SetBackgroundStyles(const QString& normal, const QString& selected,
                                              const QString& normalHover,
                                              const QString& selectedHover)
{
    m_BackgroundStyle = normal;
    m_BackgroundStyleSelected = selected;
    m_BackgroundStyleNormalHover = normalHover;
    m_BackgroundStyleSelectedHover = selectedHover;
    UpdateStyle();
}

// Applies the language held at this moment; after a later SetLanguage it has to be called again.
void InputTerminalWidget::ApplyFont()
{
    f_ApplyFontFamily(this, f_DialogFontFamily(m_Language));
}

void InputTerminalWidget::UpdateStyle()
{
    // Border and background are chosen independently, so a focused cell can have any of the four
    // backgrounds.
    f_ApplyStyleSheet(m_GroupBoxBorder, m_Focused ? m_BorderStyleFocused : m_BorderStyle);
    // Hover is tested first: hovered and selected gives the selected hover sheet, hovered alone
    // the normal hover sheet, selected alone the selected sheet, and neither the plain one.
    const QString* background = &m_BackgroundStyle;
    if (m_Hover)
        background = m_Selected ? &m_BackgroundStyleSelectedHover : &m_BackgroundStyleNormalHover;
    else if (m_Selected)
        background = &m_BackgroundStyleSelected;
    f_ApplyStyleSheet(m_GroupBoxBackGround, *background);
}

void InputTerminalWidget::OnMouseHoverEnter(QEvent*)
{
    m_Hover = true;
    UpdateStyle();
}

void InputTerminalWidget::OnMouseHoverLeave(QEvent*)
{
    m_Hover = false;
    UpdateStyle();
}

void InputTerminalWidget::OnClicked(bool)
{
    // Sends the code the cell holds at the time of the click, so a refresh that refills the cell
    // needs no new connection.
    emit clickedTerminal(m_TerminalCode);
}

void InputTerminalWidget::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        emit clickedTerminal(m_TerminalCode);
    // The key goes on to the parent as well.
    QWidget::keyPressEvent(event);
}

void InputTerminalWidget::focusInEvent(QFocusEvent* event)
{
    m_Focused = true;
    UpdateStyle();
    QWidget::focusInEvent(event);
}

void InputTerminalWidget::focusOutEvent(QFocusEvent* event)
{
    m_Focused = false;
    UpdateStyle();
    QWidget::focusOutEvent(event);
}

void InputTerminalWidget::paintEvent(QPaintEvent*)
{
}

void InputTerminalWidget::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The page hides and shows cells as it refreshes, so this must run only once; a second run
    // would wipe the picture and border set since.
    if (m_ShownOnce)
        return;
    InitStyles();
    m_ShownOnce = true;
    setMouseTracking(true);
}

void InputTerminalWidget::InitStyles()
{
    // The background box is left out, so it keeps the sheet that UpdateStyle last gave it.
    f_ApplyStyleSheet(m_GroupBoxBorder, QString::fromLatin1(kBuiltInBorderStyle));
    f_ApplyStyleSheet(m_LabelImage, QString::fromLatin1(kBuiltInImageStyle));
    f_ApplyStyleSheet(m_LabelName, QString::fromLatin1(kBuiltInNameStyle));
    const QString transparent = QString::fromLatin1(kTransparentButtonStyle);
    // The same sheet goes into all five places, so that no state of the button covers the picture
    // and name beneath it.
    m_PushButton->SetStyleSheets(transparent, transparent, transparent, transparent, transparent);
}
