#include "pages/LumoraSubWidget.h"

#include "core/ExceptionLog.h"
#include "store/LumoraData.h"
#include "widgets/LanguageFont.h"

#include <QFont>
#include <QToolTip>

LumoraSubWidget::LumoraSubWidget(QWidget* parent)
    : QWidget(parent, Qt::WindowFlags())
{
}

LumoraSubWidget::~LumoraSubWidget() = default;

void LumoraSubWidget::SetData(CLumoraData* data)
{
    m_pData = data;
}

void LumoraSubWidget::SetDesignStyle(CDesignStyle* style)
{
    m_pDesignStyle = style;
}

void LumoraSubWidget::ApplyLanguageFont()
{
    try {
        if (!m_pData)
            return;
        const QString family = m_pData->m_LanguageInfo.GetFontName();
        f_ApplyFontFamily(this, family);

        const QFont tip = QToolTip::font();
        QFont font(family);
        font.setWeight(tip.weight());
        font.setItalic(tip.style() != QFont::StyleNormal);
        if (tip.pointSizeF() > 0)
            font.setPointSizeF(tip.pointSizeF());
        else if (tip.pixelSize() > 0)
            font.setPixelSize(tip.pixelSize());
        QToolTip::setFont(font);
    } LUMORA_CATCH_AND_LOG
}
