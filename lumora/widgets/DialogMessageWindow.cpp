/*
 * Builds a message dialog in two stages: the setters fill members, and showEvent turns them into
 * font, text, style sheets, icon, buttons and height. Nothing is laid out earlier, so the setters
 * may run in any order, as long as they run before the show. A click on a button goes through its
 * slot to done(), whose code exec() returns. The message stays unwrapped in its member, so a later
 * show can wrap it afresh.
 */
#include "widgets/DialogMessageWindow.h"

#include "ui_DialogMessageWindow.h"

#include "base/ExceptionLog.h"
#include "widgets/DesignStyle.h"

#include <QFontMetrics>
#include <QIcon>
#include <QMessageBox>
#include <QStyle>

DialogMessageWindow::DialogMessageWindow(QWidget* parent)
    : QDialog(parent)
    , m_nDefaultButtons(QMessageBox::Ok)
    , m_nDefaultDefaultButton(QMessageBox::Ok)
    , m_nDefaultIcon(QMessageBox::Information)
{
    try {
        ui = new Ui::DialogMessageWindow;
        // The form creates the areas in their stacking order: the background
        // at the bottom, the buttons above it, the message on top.
        ui->setupUi(this);

        connect(ui->pushButtonOK, &QPushButton::clicked, this, &DialogMessageWindow::onAccept);
        // This button ends the dialog with QMessageBox::Cancel, whereas Escape goes through
        // QDialog::reject and gives 0; a caller that treats both as a refusal has to test for
        // both.
        connect(ui->pushButtonCancel, &QPushButton::clicked, this, &DialogMessageWindow::onReject);
        connect(ui->pushButtonYes, &QPushButton::clicked, this, &DialogMessageWindow::onYes);
        connect(ui->pushButtonNo, &QPushButton::clicked, this, &DialogMessageWindow::onNo);

        // OK alone, with the focus, and the information icon hold until a setter replaces them.
        // The default button set is kept apart because showEvent falls back to it.
        m_nButtons = m_nDefaultButtons;
        m_nDefaultButton = m_nDefaultDefaultButton;
        m_nIcon = m_nDefaultIcon;

        // No help and no close button in the title bar: the dialog ends
        // through its buttons (or Escape).
        setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint
                       & ~Qt::WindowCloseButtonHint);
    }
    LUMORA_CATCH_LOG_RETHROW
}

DialogMessageWindow::~DialogMessageWindow()
{
    // Frees only the form object, which holds pointers; the widgets are children of the dialog and
    // are deleted with it.
    delete ui;
}

void DialogMessageWindow::SetTitle(const QString& title)
{
    m_strTitle = title;
}

void DialogMessageWindow::SetMessage(const QString& message)
{
    m_strMessage = message;
}

void DialogMessageWindow::SetButtons(int buttons)
{
    m_nButtons = buttons;
}

void DialogMessageWindow::SetDefaultButton(int button)
{
    m_nDefaultButton = button;
}

void DialogMessageWindow::SetIcon(int icon)
{
    m_nIcon = icon;
}

void DialogMessageWindow::SetWordWrap(bool wrap)
{
    m_bWordWrap = wrap;
}

void DialogMessageWindow::SetLanguage(int language)
{
    m_nLanguage = language;
}

void DialogMessageWindow::showEvent(QShowEvent* event)
{
    try {
        setWindowTitle(m_strTitle);
        // Comes before the text is set, because f_WrapText measures characters in the label's font
        // and the family changes their widths.
        f_ApplyLanguageFont();
        ui->labelMessage->setText(m_bWordWrap ? f_WrapText(m_strMessage) : m_strMessage);

        CustomStylePushButton* const buttons[] = {ui->pushButtonOK, ui->pushButtonCancel,
                                                  ui->pushButtonYes, ui->pushButtonNo};
        if (m_pDesignStyle) {
            const CDesignStyle& style = *m_pDesignStyle;
            ui->centralWidget->setStyleSheet(style.Sheet(CDesignStyle::MainWindowBackgroundStyle));
            // Both areas lie over the central widget, so they are made transparent to let its
            // background show through.
            const QString transparent = QStringLiteral("background:transparent; border-style:none;");
            ui->widgetButtonArea->setStyleSheet(transparent);
            ui->widgetMessageArea->setStyleSheet(transparent);
            for (CustomStylePushButton* button : buttons) {
                button->SetStyleSheets(style.Sheet(CDesignStyle::SubWindowButtonStyle),
                                       style.Sheet(CDesignStyle::SubWindowButtonPressedStyle),
                                       style.Sheet(CDesignStyle::SubWindowButtonFocusedStyle),
                                       style.Sheet(CDesignStyle::SubWindowButtonFloatingStyle),
                                       style.Sheet(CDesignStyle::SubWindowButtonDisabledStyle));
            }
        }
        ui->labelIcon->setStyleSheet(QStringLiteral("border:none;"));

        if (m_nIcon == QMessageBox::NoIcon) {
            ui->labelIcon->hide();
        } else {
            // Stands for QMessageBox::Information and for values the switch doesn't know; NoIcon
            // has already been dealt with above.
            QStyle::StandardPixmap pixmap = QStyle::SP_MessageBoxInformation;
            switch (m_nIcon) {
            case QMessageBox::Warning:
                pixmap = QStyle::SP_MessageBoxWarning;
                break;
            case QMessageBox::Critical:
                pixmap = QStyle::SP_MessageBoxCritical;
                break;
            case QMessageBox::Question:
                pixmap = QStyle::SP_MessageBoxQuestion;
                break;
            default:
                break;
            }
            const QIcon icon = style()->standardIcon(pixmap, nullptr, this);
            ui->labelIcon->setPixmap(icon.pixmap(QSize(32, 32), QIcon::Normal, QIcon::Off));
            // Needed when the dialog is shown again: an earlier show with NoIcon has hidden the
            // label.
            ui->labelIcon->show();
        }

        if (m_pDesignStyle)
            ui->labelMessage->setStyleSheet(
                m_pDesignStyle->Sheet(CDesignStyle::SubWindowTextStyle));

        const int known = QMessageBox::Ok | QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        // A dialog without any button could be left only by Escape, so a set with none of the four
        // becomes the default one. The member itself is overwritten, so Buttons() reports the
        // replacement from then on.
        if ((m_nButtons & known) == 0)
            m_nButtons = m_nDefaultButtons;
        // Runs parallel to the buttons array: entry i is the flag of buttons[i], so both have to
        // keep the order OK, Cancel, Yes, No.
        const int values[] = {QMessageBox::Ok, QMessageBox::Cancel, QMessageBox::Yes,
                              QMessageBox::No};
        for (int i = 0; i < 4; ++i) {
            const bool shown = (m_nButtons & values[i]) != 0;
            buttons[i]->setVisible(shown);
            // A default button outside the shown set is ignored. With Yes and No shown and No as
            // default, No takes the focus; with Cancel as default, this loop sets no focus.
            if (shown && values[i] == m_nDefaultButton)
                buttons[i]->setFocus(Qt::OtherFocusReason);
        }

        // Runs after font, text and sheets are set, because it measures the label as they leave
        // it.
        f_FitHeight();
    }
    LUMORA_CATCH_AND_LOG
    // Places the dialog over its parent, now that its size is known.
    QDialog::showEvent(event);
}

void DialogMessageWindow::f_FitHeight()
{
    // Grows the dialog downwards when the message needs more lines than the
    // label holds; it never shrinks below the form and its width is fixed.
    QLabel* label = ui->labelMessage;
    const QFontMetrics metrics(label->font());
    const int width = label->width();
    const int height = label->height();
    // The width limits the lines, but the height doesn't limit the result: the rectangle comes
    // back taller when the wrapped text needs it. For a label 60 high and text needing 96, extra
    // is 36.
    const QRect needed = metrics.boundingRect(QRect(0, 0, width, height),
                                              Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap,
                                              label->text());
    const int extra = needed.height() - height;
    if (extra <= 0)
        return;

    // The maximum is raised first, since resize() can't go beyond it; the minimum follows last and
    // pins the dialog to its new size.
    setMaximumSize(this->width(), this->height() + extra);
    resize(maximumSize());
    setMinimumSize(size());
    ui->centralWidget->resize(ui->centralWidget->width(), ui->centralWidget->height() + extra);
    // The button area moves down by the same amount that the central widget and message area grow,
    // so it keeps its height and its distance from the lower edge.
    ui->widgetButtonArea->move(ui->widgetButtonArea->x(), ui->widgetButtonArea->y() + extra);
    ui->widgetMessageArea->resize(ui->widgetMessageArea->width(),
                                  ui->widgetMessageArea->height() + extra);
    ui->horizontalLayoutWidget_2->resize(ui->horizontalLayoutWidget_2->width(),
                                         ui->horizontalLayoutWidget_2->height() + extra);
}

QString DialogMessageWindow::f_WrapText(const QString& text) const
{
    const QLabel* label = ui->labelMessage;
    const QFontMetrics metrics(label->font());
    const int width = label->width();
    // Measures the whole text as a single line; a message that fits is returned unchanged, with
    // its own line breaks.
    if (metrics.horizontalAdvance(text) <= width)
        return text;

    // Breaks between any two characters, without regard to words, so that
    // names, addresses and Japanese or Chinese text fit too.
    QString result;
    QString line;
    for (const QChar c : text) {
        if (c == QLatin1Char('\n')) {
            result += line + QLatin1Char('\n');
            line.clear();
            continue;
        }
        // Breaks before the character that would make the line reach the label's width. At width
        // 100 and 10 per character, the tenth character gives 90 + 10 >= 100 and starts a new
        // line, so lines hold nine.
        if (metrics.horizontalAdvance(line) + metrics.horizontalAdvance(c) >= width) {
            result += line + QLatin1Char('\n');
            line.clear();
        }
        line += c;
    }
    result += line;
    return result;
}

void DialogMessageWindow::f_ApplyLanguageFont()
{
    QString family = QStringLiteral("Segoe UI");
    if (m_nLanguage == 1)
        family = QStringLiteral("Meiryo");
    else if (m_nLanguage == 7)
        family = QStringLiteral("Microsoft Yahei");

    // Finds descendants at every depth but not the dialog itself.
    const QList<QWidget*> widgets = findChildren<QWidget*>();
    for (QWidget* widget : widgets) {
        const QFont current = widget->font();
        // pointSize() is a whole number, and -1 for a font set in pixels, so the size given here
        // is provisional; the branches below put back a fraction such as 10.5 or the pixel size.
        QFont font(family, current.pointSize(), current.weight(),
                   current.style() != QFont::StyleNormal);
        // A font given in pixels (by a style sheet) has no point size.
        if (current.pointSizeF() > 0)
            font.setPointSizeF(current.pointSizeF());
        else if (current.pixelSize() > 0)
            font.setPixelSize(current.pixelSize());
        widget->setFont(font);
    }
}

void DialogMessageWindow::onAccept()
{
    try {
        // The code is the QMessageBox value, not QDialog::Accepted, so callers have to compare the
        // result of exec() with QMessageBox::Ok.
        done(QMessageBox::Ok);
    }
    LUMORA_CATCH_AND_LOG
}

void DialogMessageWindow::onReject()
{
    try {
        done(QMessageBox::Cancel);
    }
    LUMORA_CATCH_AND_LOG
}

void DialogMessageWindow::onYes()
{
    try {
        done(QMessageBox::Yes);
    }
    LUMORA_CATCH_AND_LOG
}

void DialogMessageWindow::onNo()
{
    try {
        done(QMessageBox::No);
    }
    LUMORA_CATCH_AND_LOG
}
