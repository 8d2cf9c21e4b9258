/*
 * Builds a panel of four quadrant frames, each with seven icons and a pair of value labels per
 * icon, and scales it to the space it is given. The constructor creates the controls once and
 * records each visible one with its design rectangle in twips. LayOut turns those records into
 * pixel geometry, and runs at the end of construction and again at each resize. It always starts
 * from the design values, so repeated resizes do not add up rounding errors.
 */
#include "warpline/editor/ParamPanel.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>

#include <algorithm>
#include <cmath>

#include "warpline/editor/PictureBox.h"
#include "warpline/link/Units.h"

namespace {

void Colour(QWidget* widget, QPalette::ColorRole role, QColor colour)
{
    // palette() returns a copy, so the changed colours take effect only through setPalette.
    QPalette colours = widget->palette();
    colours.setColor(role, colour);
    widget->setPalette(colours);
}

// White text on the frames' grey.
QLabel* ValueLabel(QWidget* parent, const QString& name, int index)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QStringLiteral("%1%2").arg(name).arg(index));
    // Without this a child widget does not paint its Window colour and the parent shows through.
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
    m_Design.push_back({picImage56, 10920, 120, 1080, 315});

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
        // The frames define the design extent: 6120 + 5895 gives the width 12015, and 4680 + 4140
        // the height 8820. Moving or resizing a frame means adjusting those constants.
        m_Design.push_back({frame, double(frames[sg].x()), double(frames[sg].y()), 5895, 4140});
        fraQuadrant[size_t(sg)] = frame;
        for (int ct = 0; ct < 7; ++ct) {
            // Quadrant 2 with kind 3 gives element 17; ParameterPanel.cpp fills the labels by the
            // same formula.
            const int e = 7 * sg + ct;
            const int x = icons[ct].x();
            const int y = icons[ct].y();
            auto* icon = new PictureBox(QStringLiteral("picCorrection%1").arg(e), frame);
            m_Design.push_back({icon, double(x), double(y), 480, 480});
            picCorrection[size_t(e)] = icon;
            QLabel* h = ValueLabel(frame, QStringLiteral("lblHorizontalTitle"), e);
            h->setText(QStringLiteral("H :"));
            // A width of 0 makes LayOut size the title to its text; only its position is scaled.
            m_Design.push_back({h, double(x + 600), double(y), 0, 0});
            lblHorizontalTitle[size_t(e)] = h;
            QLabel* v = ValueLabel(frame, QStringLiteral("lblVerticalTitle"), e);
            v->setText(QStringLiteral("V :"));
            m_Design.push_back({v, double(x + 600), double(y + 480), 0, 0});
            lblVerticalTitle[size_t(e)] = v;
            // WIDTH/HEIGHT and PINCUSHION show their vertical value in the
            // upper row, beside "H :".
            const bool exchanged = ct == 2 || ct == 4;
            QLabel* horizontal = ValueLabel(frame, QStringLiteral("lblHorizontal"), e);
            QLabel* vertical = ValueLabel(frame, QStringLiteral("lblVertical"), e);
            QLabel* upper = exchanged ? vertical : horizontal;
            QLabel* lower = exchanged ? horizontal : vertical;
            // Only the places are exchanged. lblHorizontal still holds the horizontal value for
            // each kind, so the code that writes the values need not know about the swap.
            m_Design.push_back({upper, double(x + 1200), double(y), 1005, 495});
            m_Design.push_back({lower, double(x + 1200), double(y + 480), 1005, 495});
            horizontal->setAlignment(Qt::AlignRight | Qt::AlignTop);
            vertical->setAlignment(Qt::AlignRight | Qt::AlignTop);
            lblHorizontal[size_t(e)] = horizontal;
            lblVertical[size_t(e)] = vertical;
        }
    }
    paramClosebutton = new QPushButton(this);
    paramClosebutton->setObjectName(QStringLiteral("paramClosebutton"));
    // This button and the check box below are hidden and have no design record, so LayOut never
    // places them.
    paramClosebutton->hide();
    chkShowPointParameter = new QCheckBox(this);
    chkShowPointParameter->setObjectName(QStringLiteral("chkShowPointParameter"));
    chkShowPointParameter->hide();
    // Comes last because LayOut reads lblHorizontal[0] and the whole label arrays.
    LayOut();
}

void ParamPanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    LayOut();
}

void ParamPanel::LayOut()
{
    // The panel has the view's size; at the window's smallest sizes that
    // is less than the design extent, so the whole layout shrinks by one
    // factor (never grows).
    const double room = std::min(width() * Units::TwipsPerPixelX() / DesignWidth,
                                 height() * Units::TwipsPerPixelY() / DesignHeight);
    // The tighter direction decides: 8010 twips of width give 8010 / 12015, about 0.67, even if
    // the height would allow 1. A panel without a size yet uses 1.
    m_Scale = width() > 0 && height() > 0 ? std::min(1.0, room) : 1.0;
    // Starts from the panel's own font each time, so values shrunk for a small window grow back in
    // a larger one.
    QFont valueFont = font();
    for (const Placed& placed : m_Design) {
        const double left = placed.left * m_Scale;
        const double top = placed.top * m_Scale;
        if (placed.width > 0) {
            placed.widget->setGeometry(
                Units::ToPixels(left, top, placed.width * m_Scale, placed.height * m_Scale));
        } else {
            placed.widget->adjustSize();
            placed.widget->move(Units::ToPixelsX(left), Units::ToPixelsY(top));
        }
    }
    // The widest value the panel shows ("-0000.0") fits every value label.
    const int labelWidth = lblHorizontal[0]->width();
    const QString widest = QStringLiteral("-0000.0");
    // Goes down in half points until the text fits with 2 pixels to spare, or the size is 5 or
    // less. A font sized in pixels reports a point size of -1 and is left unchanged.
    while (valueFont.pointSizeF() > 5 && QFontMetrics(valueFont).horizontalAdvance(widest) >
                                              labelWidth - 2)
        valueFont.setPointSizeF(valueFont.pointSizeF() - 0.5);
    for (int e = 0; e < Elements; ++e) {
        lblHorizontal[size_t(e)]->setFont(valueFont);
        lblVertical[size_t(e)]->setFont(valueFont);
    }
}
