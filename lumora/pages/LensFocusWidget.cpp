/*
 * Turns the signals of two button rows, centre and periphery, into the focus signals that the lens
 * page listens to. The constructor builds both rows inside one group box and connects the plus,
 * minus and stop signal of each to a slot here. A press leaves as direction 1 or -1 with the row's
 * value passed on unchanged, and a release leaves as the lens-control kind of its row. Nothing is
 * stored between the two.
 */
#include "pages/LensFocusWidget.h"

#include "base/ExceptionLog.h"
#include "pages/LensControlPanelWidget.h"
#include "widgets/DesignStyle.h"

#include <QFont>
#include <QGroupBox>

namespace {

// The lens-control kinds the page puts into its stop request.
constexpr int kCenterFocusKind = 1;
// LensTabWidget files the targets of a press under its own kinds 1 and 6 and takes them out again
// by the kind sent from here. If the numbers differ, a stop no longer finds the projectors
// recorded at the press.
constexpr int kPeripheryFocusKind = 6;

} // namespace

LensFocusWidget::LensFocusWidget(QWidget* parent)
    : QWidget(parent)
{
    try {
        setObjectName(QStringLiteral("LensFocusWidget"));
        resize(343, 125);

        m_pGroup = new QGroupBox(this);
        m_pGroup->setObjectName(QStringLiteral("groupBox"));
        m_pGroup->setGeometry(10, 0, 323, 115);
        QFont font = m_pGroup->font();
        font.setPointSize(11);
        m_pGroup->setFont(font);
        m_pGroup->setAlignment(Qt::AlignHCenter);
        m_pGroup->setTitle(tr("Focus"));

        m_pCenter = new LensControlPanelWidget(m_pGroup);
        m_pCenter->setObjectName(QStringLiteral("widgetCenter"));
        m_pCenter->move(18, 30);
        m_pPeriphery = new LensControlPanelWidget(m_pGroup);
        m_pPeriphery->setObjectName(QStringLiteral("widgetPeriphery"));
        m_pPeriphery->move(18, 67);

        connect(m_pCenter, &LensControlPanelWidget::PlusChangeEvent, this,
                &LensFocusWidget::OnFocCenterPlusChange);
        connect(m_pCenter, &LensControlPanelWidget::MinusChangeEvent, this,
                &LensFocusWidget::OnFocCenterMinusChange);
        connect(m_pCenter, &LensControlPanelWidget::ControlSendStop, this,
                &LensFocusWidget::OnFocCenterControlStop);
        connect(m_pPeriphery, &LensControlPanelWidget::PlusChangeEvent, this,
                &LensFocusWidget::OnFocPeriPlusChange);
        connect(m_pPeriphery, &LensControlPanelWidget::MinusChangeEvent, this,
                &LensFocusWidget::OnFocPeriMinusChange);
        connect(m_pPeriphery, &LensControlPanelWidget::ControlSendStop, this,
                &LensFocusWidget::OnFocPeriControlStop);
    } LUMORA_CATCH_LOG_RETHROW
}

LensFocusWidget::~LensFocusWidget()
{
    // The rows are descendants of this widget, so the QWidget destructor deletes them after this
    // body has ended. Without the disconnect, a stop emitted in that phase could reach a slot of
    // an object whose own part is already gone.
    if (m_pCenter)
        m_pCenter->disconnect(this);
    if (m_pPeriphery)
        m_pPeriphery->disconnect(this);
}

void LensFocusWidget::SetPanelStyle(CDesignStyle* style)
{
    if (style)
        m_pGroup->setStyleSheet((*style)[CDesignStyle::LensGroupBoxFocusStyle]);
    m_pCenter->SetPanelStyle(tr("Center"), style);
    m_pPeriphery->SetPanelStyle(tr("Periphery"), style);
}

void LensFocusWidget::SetPanelEnabled(bool on)
{
    m_pCenter->SetPanelEnabled(on);
    m_pPeriphery->SetPanelEnabled(on);
}

void LensFocusWidget::OnFocCenterPlusChange(int val)
{
    emit FocCenterEvent(1, val);
}

void LensFocusWidget::OnFocCenterMinusChange(int val)
{
    emit FocCenterEvent(-1, val);
}

void LensFocusWidget::OnFocPeriPlusChange(int val)
{
    emit FocPeripheryEvent(1, val);
}

void LensFocusWidget::OnFocPeriMinusChange(int val)
{
    emit FocPeripheryEvent(-1, val);
}

void LensFocusWidget::OnFocCenterControlStop()
{
    emit FocBtmControlSendStop(kCenterFocusKind);
}

void LensFocusWidget::OnFocPeriControlStop()
{
    emit FocBtmControlSendStop(kPeripheryFocusKind);
}
