/*
 * Puts a minus button, a centred name and a plus button side by side and passes the buttons'
 * signals on to the panel's owner. A confirmed value goes out unchanged, and the choice of
 * PlusChangeEvent or MinusChangeEvent tells the direction. The stops of both buttons end in one
 * ControlSendStop, so the owner handles a stop without knowing which side it came from.
 */
#include "pages/LensControlPanelWidget.h"

#include "base/ExceptionLog.h"
#include "widgets/DesignStyle.h"
#include "widgets/LongPressAdjustmentButton.h"

#include <QFont>
#include <QLabel>

LensControlPanelWidget::LensControlPanelWidget(QWidget* parent)
    : QWidget(parent)
{
    // If an exception leaves the constructor, this class's destructor does not run, but the
    // QWidget base still deletes the children made so far, since each has the panel as parent.
    try {
        setObjectName(QStringLiteral("LensControlPanelWidget"));
        resize(287, 30);
        QFont font(QStringLiteral("メイリオ"));
        font.setPointSize(11);

        m_pMinus = new LongPressAdjustmentButton(this);
        m_pMinus->setObjectName(QStringLiteral("pushButtonMinus"));
        m_pMinus->setGeometry(0, 0, 80, 30);
        m_pMinus->setFont(font);

        m_pName = new QLabel(this);
        m_pName->setObjectName(QStringLiteral("labelName"));
        // The three parts fill the width without a gap: 80 + 127 + 80 = 287.
        m_pName->setGeometry(80, 0, 127, 30);
        m_pName->setAlignment(Qt::AlignCenter);
        m_pName->setFont(font);

        m_pPlus = new LongPressAdjustmentButton(this);
        m_pPlus->setObjectName(QStringLiteral("pushButtonPlus"));
        m_pPlus->setGeometry(207, 0, 80, 30);
        m_pPlus->setFont(font);

        connect(m_pPlus, &LongPressAdjustmentButton::ControlConfirmed, this,
                &LensControlPanelWidget::OnPlusButtonChange);
        connect(m_pMinus, &LongPressAdjustmentButton::ControlConfirmed, this,
                &LensControlPanelWidget::OnMinusButtonChange);
        connect(m_pPlus, &LongPressAdjustmentButton::ControlStop, this,
                &LensControlPanelWidget::OnControlSendStop);
        connect(m_pMinus, &LongPressAdjustmentButton::ControlStop, this,
                &LensControlPanelWidget::OnControlSendStop);
    } LUMORA_CATCH_LOG_RETHROW
}

LensControlPanelWidget::~LensControlPanelWidget()
{
    // A button that loses the focus while it is destroyed must not reach a
    // half-destroyed owner with its stop.
    if (m_pPlus)
        m_pPlus->disconnect(this);
    if (m_pMinus)
        m_pMinus->disconnect(this);
}

void LensControlPanelWidget::SetPanelStyle(const QString& name, CDesignStyle* style)
{
    // The name is set before the style is tested, so a call with a null style just renames the
    // panel and keeps its present sheets.
    m_pName->setText(name);
    if (!style)
        return;
    const CDesignStyle& sheets = *style;
    m_pName->setStyleSheet(sheets[CDesignStyle::CmnLabelStyle]);
    // Plus sits at the right end of the panel and takes the right-hand sheets; minus takes the
    // left-hand ones.
    m_pPlus->SetStyleSheets(sheets[CDesignStyle::LensPushButtonRightStyle], QString(), QString(),
                            QString(), sheets[CDesignStyle::LensPushButtonRightStyleDisable]);
    m_pMinus->SetStyleSheets(sheets[CDesignStyle::LensPushButtonLeftStyle], QString(), QString(),
                             QString(), sheets[CDesignStyle::LensPushButtonLeftStyleDisable]);
}

// Switches both buttons together; the name label is not touched.
void LensControlPanelWidget::SetPanelEnabled(bool on)
{
    m_pPlus->setEnabled(on);
    m_pMinus->setEnabled(on);
}

// The value is not given a sign or changed here; the signal's name carries the direction.
void LensControlPanelWidget::OnPlusButtonChange(int val)
{
    emit PlusChangeEvent(val);
}

void LensControlPanelWidget::OnMinusButtonChange(int val)
{
    emit MinusChangeEvent(val);
}

void LensControlPanelWidget::OnControlSendStop()
{
    emit ControlSendStop();
}
