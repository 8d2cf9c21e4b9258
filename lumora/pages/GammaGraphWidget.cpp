/*
 * Stores the points of a gamma graph and the selected level, and shows them as up to six vertical
 * level lines beneath a curve layer. Callers set the point count first, then the points, since
 * SetPoint drops an index beyond the count. Both only store; UpdateView, which SetSelectedLevel
 * also calls, places the lines and hands the points to the curve layer.
 */
#include "pages/GammaGraphWidget.h"

#include "base/ExceptionLog.h"
#include "pages/GammaGraphDrawWidget.h"
#include "ui_GammaGraphWidget.h"
#include "widgets/ApplyStyleSheet.h"
#include "widgets/DesignStyle.h"

#include <QShowEvent>

GammaGraphWidget::GammaGraphWidget(QWidget* parent)
    : LumoraSubWidget(parent)
{
    try {
        ui = new Ui::GammaGraphWidget;
        ui->setupUi(this);
        m_LevelLines[0] = ui->lineLevel0;
        m_LevelLines[1] = ui->lineLevel20;
        m_LevelLines[2] = ui->lineLevel40;
        m_LevelLines[3] = ui->lineLevel60;
        m_LevelLines[4] = ui->lineLevel80;
        m_LevelLines[5] = ui->lineLevel100;
        // Puts the curve layer above the level lines, so the curves are painted over them and the
        // clicks land on it. Its signal is passed on as this widget's own, with the layer still
        // given as the sender.
        ui->widgetGraphLines->raise();
        connect(ui->widgetGraphLines, &GammaGraphDrawWidget::Clicked, this,
                &GammaGraphWidget::Clicked);
    } LUMORA_CATCH_LOG_RETHROW
}

GammaGraphWidget::~GammaGraphWidget()
{
    // Frees only the struct of pointers; the widgets in it belong to their Qt parents.
    delete ui;
}

void GammaGraphWidget::SetData(CLumoraData* data)
{
    LumoraSubWidget::SetData(data);
    ui->widgetGraphLines->SetData(data);
}

void GammaGraphWidget::SetDesignStyle(CDesignStyle* style)
{
    LumoraSubWidget::SetDesignStyle(style);
    ui->widgetGraphLines->SetDesignStyle(style);
}

void GammaGraphWidget::SetSelectedLevel(int level)
{
    m_nSelectedLevel = level;
    UpdateView();
}

void GammaGraphWidget::SetPointCount(int count)
{
    m_nPointCount = qBound(0, count, MaxPoints);
}

void GammaGraphWidget::SetPoint(int index, int red, int green, int blue)
{
    if (index < 0 || index >= m_nPointCount)
        return;
    m_Red[index] = red;
    m_Green[index] = green;
    m_Blue[index] = blue;
}

GammaGraphDrawWidget* GammaGraphWidget::DrawWidget() const
{
    return ui->widgetGraphLines;
}

QFrame* GammaGraphWidget::LevelLine(int k) const
{
    return k >= 0 && k < LevelLineCount ? m_LevelLines[k] : nullptr;
}

void GammaGraphWidget::UpdateView()
{
    // Without a design style nothing is refreshed, the curves included.
    if (!m_pDesignStyle)
        return;
    const CDesignStyle& sheets = *m_pDesignStyle;
    const int w = width();
    const int h = height();
    const int n = m_nPointCount;
    // A line per point, the page's six at most; below two points there is
    // no axis to place them on.
    const int placed = n < 2 ? 0 : qMin(n, static_cast<int>(LevelLineCount));
    for (int k = 0; k < LevelLineCount; ++k) {
        QFrame* line = m_LevelLines[k];
        if (k >= placed) {
            line->hide();
            continue;
        }
        int x = w * k / (n - 1);
        if (x >= w)
            x = w - 1;
        // The selected line is three pixels wide and centred on x; at either edge one of its
        // columns is cut off. A disabled graph highlights none.
        if (isEnabled() && k == m_nSelectedLevel) {
            f_ApplyStyleSheet(line, sheets[CDesignStyle::GammaGraphLevelMatchedStyle]);
            line->setGeometry(x - 1, 0, 3, h);
        } else {
            f_ApplyStyleSheet(line, sheets[CDesignStyle::GammaGraphLevelUnmatchedStyle]);
            line->setGeometry(x, 0, 1, h);
        }
        line->show();
    }
    GammaGraphDrawWidget* draw = ui->widgetGraphLines;
    draw->SetPointCount(n);
    // Bounded by the layer's own count, as the layer may have clamped n.
    for (int i = 0; i < draw->PointCount(); ++i)
        draw->SetPoint(i, m_Red[i], m_Green[i], m_Blue[i]);
    // The curve layer paints nothing while disabled, so a disabled graph keeps its level lines but
    // loses its curves.
    draw->setEnabled(isEnabled());
    draw->UpdateView();
}

void GammaGraphWidget::showEvent(QShowEvent* event)
{
    LumoraSubWidget::showEvent(event);
    if (m_bStyled)
        return;
    m_bStyled = true;
    if (m_pDesignStyle) {
        const CDesignStyle& sheets = *m_pDesignStyle;
        f_ApplyStyleSheet(ui->centralWidget, sheets[CDesignStyle::GammaGraphCentralWidgetStyle]);
        for (QFrame* line : {ui->lineValue10, ui->lineValue05, ui->lineValue00})
            f_ApplyStyleSheet(line, sheets[CDesignStyle::GammaGraphFrameValueStyle]);
    }
    setMouseTracking(true);
}
