// The parameter panel: the committed values of the seven global kinds in
// the four quadrants, shown in the correction view's place.
#include <QLabel>
#include <QLocale>

#include <cmath>

#include "warpline/editor/CorrectionView.h"
#include "warpline/editor/EditorWindow.h"
#include "warpline/editor/ParamPanel.h"
#include "warpline/editor/PictureBox.h"
#include "warpline/editor/frmImage.h"
#include "warpline/model/CorrectionState.h"

QString frmImage::FormatParameter(double value)
{
    // One decimal, halves away from zero; at least one digit before the
    // separator, no thousands separator.
    const double tenths = std::floor(std::abs(value) * 10 + 0.5);
    QString text = QString::number(tenths / 10, 'f', 1);
    text.replace(QLatin1Char('.'), QLocale::system().decimalPoint());
    if (value < 0)
        text.prepend(QLatin1Char('-'));
    return text;
}

void frmImage::ShowParameterPanel()
{
    EditorWindow* window = m_Window.get();
    // 1.
    window->PicParam->show();
    window->PicParam->move(window->picSub->pos());
    window->PicParam->LayOut();
    // 2.
    window->picSub->hide();
    window->picSub->setEnabled(false);
    window->PictureSub->hide();
    // 3 to 5.
    UpdateParameter();
    DrawParameterIcons();
    UpdateButtonState();
    UpdateButtonImage();
}

void frmImage::UpdateParameter()
{
    const clsCorrectionData& data = *Qmsglobal::CorrectionData;
    ParamPanel* panel = m_Window->PicParam;
    for (int sg = 0; sg < 4; ++sg) {
        for (int ct = 0; ct < 7; ++ct) {
            const size_t e = size_t(7 * sg + ct);
            panel->lblHorizontal[e]->setText(FormatParameter(data.CorrectionData(0, ct, sg)));
            panel->lblVertical[e]->setText(FormatParameter(data.CorrectionData(1, ct, sg)));
        }
    }
}

void frmImage::DrawParameterIcons()
{
    ParamPanel* panel = m_Window->PicParam;
    for (int e = 0; e < ParamPanel::Elements; ++e) {
        PictureBox* icon = panel->picCorrection[size_t(e)];
        if (icon->Picture().isNull())
            icon->SetPicture(imgCorrection.Image(e % 7 + 1));
        Qmsglobal::DrawPictureScaled(*icon, icon->width(), icon->height());
    }
}
