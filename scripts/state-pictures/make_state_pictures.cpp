// Draws the projector state pictures of the projector list pane and the
// list editor (16 x 16 PNG files): projector, group, folder, the online,
// refusal, error and standby pictures numbered 1 to 6 by layout position,
// and the 16 frames of the wait animation. The pictures in
// lumora/widgets/pictures were made with it; run scripts/state-pictures/make
// to draw them again.
#include <QColor>
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <cstdio>

namespace {

QImage NewImage()
{
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

// A projector body seen from the front: a rounded box, a lens on the right.
void DrawBody(QPainter& p, const QColor& body, const QColor& edge)
{
    p.setPen(QPen(edge, 1));
    p.setBrush(body);
    p.drawRoundedRect(QRectF(0.5, 3.5, 15, 10), 2, 2);
    p.setBrush(QColor(40, 44, 52));
    p.setPen(QPen(edge.darker(120), 1));
    p.drawEllipse(QRectF(10.5, 6.0, 4.5, 4.5));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(170, 210, 255, 200));
    p.drawEllipse(QRectF(11.6, 7.0, 1.6, 1.6));
    // Feet.
    p.setBrush(edge);
    p.drawRect(QRectF(2, 13.5, 2, 1.5));
    p.drawRect(QRectF(8, 13.5, 2, 1.5));
}

void DrawNumber(QPainter& p, int number, const QColor& colour)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(10);
    font.setBold(true);
    p.setFont(font);
    p.setPen(colour);
    p.drawText(QRectF(1, 3.5, 9, 10), Qt::AlignCenter, QString::number(number));
}

void Save(const QImage& image, const QString& folder, const QString& name)
{
    const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".png");
    if (!image.save(path, "PNG"))
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
}

QImage Projector(const QColor& body, const QColor& edge, int number, const QColor& digit)
{
    QImage image = NewImage();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    DrawBody(p, body, edge);
    if (number > 0)
        DrawNumber(p, number, digit);
    return image;
}

// A crescent in the top-right corner marks the sleeping projector.
void DrawMoon(QImage* image)
{
    QPainter p(image);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath moon;
    moon.addEllipse(QRectF(10.5, 0, 5.5, 5.5));
    QPainterPath bite;
    bite.addEllipse(QRectF(12.3, -0.8, 5, 5));
    p.fillPath(moon.subtracted(bite), QColor(255, 230, 120));
}

// A small cross in the top-right corner marks the failed projector.
void DrawCross(QImage* image)
{
    QPainter p(image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(255, 255, 255), 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(11.5, 0.8), QPointF(15, 4.3));
    p.drawLine(QPointF(15, 0.8), QPointF(11.5, 4.3));
}

// One frame of the spinner: twelve dots on a ring, the brightest at the
// frame's angle, the others fading behind it.
QImage WaitFrame(int frame)
{
    QImage image = NewImage();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const int dots = 12;
    const double head = frame * 360.0 / 16.0;
    for (int i = 0; i < dots; ++i) {
        const double angle = head - i * 360.0 / dots;
        const double rad = qDegreesToRadians(angle - 90.0);
        const QPointF centre(8 + 5.6 * qCos(rad), 8 + 5.6 * qSin(rad));
        const int alpha = qMax(40, 255 - i * 22);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(90, 200, 255, alpha));
        const double r = i == 0 ? 1.7 : 1.35;
        p.drawEllipse(centre, r, r);
    }
    return image;
}

// A layout: a frame holding four tiles.
QImage Group()
{
    QImage image = NewImage();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(120, 170, 230), 1));
    p.setBrush(QColor(34, 58, 92));
    p.drawRoundedRect(QRectF(0.5, 1.5, 15, 13), 1.5, 1.5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(140, 200, 255));
    p.drawRect(QRectF(2.5, 3.5, 5, 4));
    p.drawRect(QRectF(8.5, 3.5, 5, 4));
    p.drawRect(QRectF(2.5, 8.5, 5, 4));
    p.drawRect(QRectF(8.5, 8.5, 5, 4));
    return image;
}

QImage Folder()
{
    QImage image = NewImage();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(150, 110, 30), 1));
    p.setBrush(QColor(214, 170, 70));
    QPainterPath tab;
    tab.moveTo(0.5, 3.5);
    tab.lineTo(6, 3.5);
    tab.lineTo(7.5, 5);
    tab.lineTo(15.5, 5);
    tab.lineTo(15.5, 13.5);
    tab.lineTo(0.5, 13.5);
    tab.closeSubpath();
    p.drawPath(tab);
    p.setBrush(QColor(240, 200, 100));
    p.drawRect(QRectF(0.5, 6.5, 15, 7));
    return image;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);

    const QColor white(255, 255, 255);
    const QColor dark(30, 30, 30);
    Save(Projector(QColor(150, 156, 166), QColor(90, 96, 106), 0, white), folder,
         QStringLiteral("projector"));
    for (int n = 1; n <= 6; ++n) {
        Save(Projector(QColor(52, 168, 83), QColor(24, 110, 50), n, white), folder,
             QStringLiteral("online%1").arg(n));
        Save(Projector(QColor(240, 170, 40), QColor(170, 110, 10), n, dark), folder,
             QStringLiteral("nak%1").arg(n));
        QImage error = Projector(QColor(214, 60, 52), QColor(140, 30, 26), n, white);
        DrawCross(&error);
        Save(error, folder, QStringLiteral("error%1").arg(n));
        QImage standby = Projector(QColor(84, 110, 150), QColor(50, 70, 104), n, white);
        DrawMoon(&standby);
        Save(standby, folder, QStringLiteral("standby%1").arg(n));
    }
    for (int f = 0; f < 16; ++f)
        Save(WaitFrame(f), folder, QStringLiteral("prog%1").arg(f + 1, 2, 10, QLatin1Char('0')));
    Save(Group(), folder, QStringLiteral("group"));
    Save(Folder(), folder, QStringLiteral("folder"));
    return 0;
}
