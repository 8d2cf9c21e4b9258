#include "warpline/editor/EditorWindow.h"

#include <QCloseEvent>
#include <QLabel>
#include <QScrollBar>
#include <QToolTip>

#include "warpline/editor/ButtonBar.h"
#include "warpline/editor/CorrectionView.h"
#include "warpline/editor/ParamPanel.h"
#include "warpline/editor/PictureBox.h"
#include "warpline/editor/frmImage.h"
#include "warpline/link/Units.h"

namespace {

QWidget* Box(QWidget* parent, const char* name)
{
    auto* box = new QWidget(parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

QLabel* Label(QWidget* parent, const char* name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

// A legend label: white on the view's grey.
QLabel* LegendLabel(QWidget* parent, const char* name)
{
    QLabel* label = Label(parent, name);
    label->setAutoFillBackground(true);
    QPalette colours = label->palette();
    colours.setColor(QPalette::Window, QColor(127, 127, 127));
    colours.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(colours);
    // Sized to its text from the start, so that showing it later keeps
    // the place the legend computed.
    label->adjustSize();
    return label;
}

} // namespace

EditorWindow::EditorWindow(frmImage* controller, QWidget* parent)
    : QMainWindow(parent),
      m_Controller(controller)
{
    setObjectName(QStringLiteral("frmImage"));
    setWindowTitle(QStringLiteral("Warpline 4"));
    m_Client = new PictureBox(QStringLiteral("frmImageClient"), this);
    m_Client->setAutoFillBackground(true);
    QPalette colours = m_Client->palette();
    colours.setColor(QPalette::Window, QColor(89, 89, 89));
    m_Client->setPalette(colours);
    setCentralWidget(m_Client);

    // The boxes under the button bar; their left edge and width set the
    // width of the button column.
    picLabelTarget = new PictureBox(QStringLiteral("picLabelTarget"), m_Client);
    picLabelTarget->setGeometry(Units::ToPixels(120, 8400, 2295, 375));
    picLabelTarget->hide();
    picRESOLUTION = new PictureBox(QStringLiteral("picRESOLUTION"), m_Client);
    picRESOLUTION->setGeometry(Units::ToPixels(120, 8160, 2295, 420));
    picRESOLUTION->hide();
    // The title of the marker group, above its check buttons.
    lblProjector = Label(m_Client, "lblProjector");
    lblProjector->setGeometry(Units::ToPixels(120, 5520, 2295, 315));

    picMain = Box(m_Client, "picMain");
    picSub = new CorrectionView(picMain);
    lblSelectPoint = LegendLabel(picSub, "lblSelectPoint");
    lblDispPoint = LegendLabel(picSub, "lblDispPoint");
    lblCorrectionPoint = LegendLabel(picSub, "lblCorrectionPoint");
    PicParam = new ParamPanel(picMain);
    PicParam->hide();
    picImage[56] = PicParam->picImage56;
    PictureSub = new CustomGridPanel(picMain);
    PictureSub->hide();
    // The button bar: 1 to 48 on the window, 49 to 55 in the custom grid
    // panel, 56 in the parameter panel.
    ButtonBar::Build(ButtonBar::Container::Window, m_Client, picImage);
    ButtonBar::Build(ButtonBar::Container::GridPanel, PictureSub, picImage);
    // The window's own tooltip box, above every other control.
    PictureTooltip = new PictureBox(QStringLiteral("PictureTooltip"), m_Client);
    lblTooltip = Label(PictureTooltip, "lblTooltip");
    lblTooltip->move(0, 0);
    lblTooltip->setFrameShape(QFrame::Box);
    lblTooltip->setLineWidth(1);
    lblTooltip->setAutoFillBackground(true);
    lblTooltip->setAlignment(Qt::AlignCenter);
    QPalette tip = lblTooltip->palette();
    tip.setColor(QPalette::Window, QToolTip::palette().color(QPalette::ToolTipBase));
    tip.setColor(QPalette::WindowText, QToolTip::palette().color(QPalette::WindowText));
    lblTooltip->setPalette(tip);
    lblTooltip->hide();
    PictureTooltip->hide();
    // Moves over the background and the panels put the tooltip away.
    for (QWidget* area : {static_cast<QWidget*>(m_Client), picMain, static_cast<QWidget*>(picSub),
                          static_cast<QWidget*>(PicParam), static_cast<QWidget*>(PictureSub)})
        area->setMouseTracking(true);
    picDirectionSample = Box(m_Client, "picDirectionSample");
    picDirectionSample->resize(Units::ToPixelsX(540), Units::ToPixelsY(540));
    picDirectionSample->hide();
    HScrollPicture = new QScrollBar(Qt::Horizontal, picMain);
    HScrollPicture->setObjectName(QStringLiteral("HScrollPicture"));
    HScrollPicture->hide();
    VScrollPicture = new QScrollBar(Qt::Vertical, picMain);
    VScrollPicture->setObjectName(QStringLiteral("VScrollPicture"));
    VScrollPicture->hide();
}

bool EditorWindow::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate && m_Controller)
        m_Controller->Activate();
    return QMainWindow::event(event);
}

void EditorWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    if (m_Controller)
        m_Controller->Resize();
}

void EditorWindow::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && m_Controller)
        m_Controller->Resize();
}

void EditorWindow::closeEvent(QCloseEvent* event)
{
    if (m_Controller)
        m_Controller->Unload();
    event->accept();
}
