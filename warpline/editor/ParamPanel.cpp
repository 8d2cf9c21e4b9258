#include "warpline/editor/ParamPanel.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include "warpline/editor/PictureBox.h"
#include "warpline/link/Units.h"

namespace {

void Colour(QWidget* widget, QPalette::ColorRole role, QColor colour)
{
    QPalette colours = widget->palette();
    colours.setColor(role, colour);
    widget->setPalette(colours);
}

// White text on the frames' grey.
QLabel* ValueLabel(QWidget* parent, const QString& name, int index)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QStringLiteral("%1%2").arg(name).arg(index));
    label->setAutoFillBackground(true);
    Colour(label, QPalette::Window, QColor(127, 127, 127));
    Colour(label, QPalette::WindowText, Qt::white);
    return label;
}

} // namespace

ParamPanel::ParamPanel(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("PicParam"));
    setAutoFillBackground(true);
    Colour(this, QPalette::Window, QColor(89, 89, 89));

    picImage56 = new ImageButton(56, this);
    picImage56->setGeometry(Units::ToPixels(10920, 120, 1080, 315));

    // The frames stand as the quadrants do on the screen.
    const QPoint frames[4] = {{6120, 480}, {120, 480}, {120, 4680}, {6120, 4680}};
    // The icons' corners by kind: two columns in reading order.
    const QPoint icons[7] = {{120, 240},  {3000, 240},  {120, 1200}, {3000, 1200},
                             {120, 2160}, {3000, 2160}, {120, 3120}};
    for (int sg = 0; sg < 4; ++sg) {
        QWidget* frame = new QWidget(this);
        frame->setObjectName(QStringLiteral("fraQuadrant%1").arg(sg));
        frame->setAutoFillBackground(true);
        Colour(frame, QPalette::Window, QColor(127, 127, 127));
        frame->setGeometry(Units::ToPixels(frames[sg].x(), frames[sg].y(), 5895, 4140));
        fraQuadrant[size_t(sg)] = frame;
        for (int ct = 0; ct < 7; ++ct) {
            const int e = 7 * sg + ct;
            const int x = icons[ct].x();
            const int y = icons[ct].y();
            auto* icon = new PictureBox(QStringLiteral("picCorrection%1").arg(e), frame);
            icon->setGeometry(Units::ToPixels(x, y, 480, 480));
            picCorrection[size_t(e)] = icon;
            QLabel* h = ValueLabel(frame, QStringLiteral("lblHorizontalTitle"), e);
            h->setText(QStringLiteral("H :"));
            h->adjustSize();
            h->move(Units::ToPixelsX(x + 600), Units::ToPixelsY(y));
            lblHorizontalTitle[size_t(e)] = h;
            QLabel* v = ValueLabel(frame, QStringLiteral("lblVerticalTitle"), e);
            v->setText(QStringLiteral("V :"));
            v->adjustSize();
            v->move(Units::ToPixelsX(x + 600), Units::ToPixelsY(y + 480));
            lblVerticalTitle[size_t(e)] = v;
            // WIDTH/HEIGHT and PINCUSHION show their vertical value in the
            // upper row, beside "H :".
            const bool exchanged = ct == 2 || ct == 4;
            QLabel* horizontal = ValueLabel(frame, QStringLiteral("lblHorizontal"), e);
            QLabel* vertical = ValueLabel(frame, QStringLiteral("lblVertical"), e);
            QLabel* upper = exchanged ? vertical : horizontal;
            QLabel* lower = exchanged ? horizontal : vertical;
            upper->setGeometry(Units::ToPixels(x + 1200, y, 1005, 495));
            lower->setGeometry(Units::ToPixels(x + 1200, y + 480, 1005, 495));
            horizontal->setAlignment(Qt::AlignRight | Qt::AlignTop);
            vertical->setAlignment(Qt::AlignRight | Qt::AlignTop);
            lblHorizontal[size_t(e)] = horizontal;
            lblVertical[size_t(e)] = vertical;
        }
    }
    paramClosebutton = new QPushButton(this);
    paramClosebutton->setObjectName(QStringLiteral("paramClosebutton"));
    paramClosebutton->hide();
    chkShowPointParameter = new QCheckBox(this);
    chkShowPointParameter->setObjectName(QStringLiteral("chkShowPointParameter"));
    chkShowPointParameter->hide();
}
