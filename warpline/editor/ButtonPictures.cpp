// The button bar's pictures, painted for this project: one per button and
// state, at one pixel per 15 twips of the button's size (the painting
// scales them smoothly to the box).
#include <QPainter>
#include <QPainterPath>

#include <cmath>

#include "warpline/editor/ButtonBar.h"
#include "warpline/editor/Pictures.h"

namespace {

const QColor kFace(72, 72, 72);
const QColor kFaceActive(38, 104, 178);
const QColor kEdge(150, 150, 150);
const QColor kInk(235, 235, 235);
const QColor kAccent(255, 200, 60);

// The marker colours 0 to 7: white, red, yellow, green, cyan, blue,
// magenta, black.
const QColor kMarkerColours[] = {Qt::white, Qt::red,  Qt::yellow,  Qt::green,
                                 Qt::cyan,  Qt::blue, Qt::magenta, Qt::black};

// Round caps and joins keep the short strokes of the glyphs from ending in hard corners at this
// small size.
QPen Ink(double width = 1.5, QColor colour = kInk)
{
    QPen pen(colour, width);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

// The half pixel inset puts the one pixel border on pixel centres, so its straight edges stay
// sharp under antialiasing and inside the picture.
void Face(QPainter& p, const QRectF& r, bool active)
{
    p.setPen(QPen(active ? kAccent : kEdge, 1));
    p.setBrush(active ? kFaceActive : kFace);
    p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
}

// A square of the split glyph: the panel with its split lines.
void SplitGlyph(QPainter& p, const QRectF& r, bool vertical, bool horizontal)
{
    // On a 32 pixel button the inset of 7 leaves a square from 7 to 25, so the split lines cross
    // at 16.
    const QRectF s = r.adjusted(7, 7, -7, -7);
    p.setPen(Ink(1.5));
    p.setBrush(Qt::NoBrush);
    p.drawRect(s);
    p.setPen(Ink(1.5, kAccent));
    if (vertical)
        p.drawLine(QPointF(s.center().x(), s.top()), QPointF(s.center().x(), s.bottom()));
    if (horizontal)
        p.drawLine(QPointF(s.left(), s.center().y()), QPointF(s.right(), s.center().y()));
    if (!vertical && !horizontal) {
        // The quadrants move together: four arrows out of the centre.
        const QPointF c = s.center();
        // Each d gives one diagonal. For (1, 1) the stroke runs from 2 to 6 pixels off the centre
        // on both axes, which leaves the middle open.
        for (const QPointF d : {QPointF(1, 1), QPointF(-1, 1), QPointF(1, -1), QPointF(-1, -1)})
            p.drawLine(c + d * 2, c + d * 6);
    }
}

// lines is the number of parts per side, not of lines drawn: 3 gives lines at 1/3 and 2/3. With
// user set the places are fixed and lines is not read, so the caller passes 0.
void DensityGlyph(QPainter& p, const QRectF& r, int lines, bool user)
{
    const QRectF s = r.adjusted(6, 6, -6, -6);
    p.setPen(Ink(1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(s);
    if (user) {
        // Lines at uneven places: a grid of one's own.
        for (double f : {0.2, 0.45, 0.85}) {
            p.drawLine(QPointF(s.left() + f * s.width(), s.top()),
                       QPointF(s.left() + f * s.width(), s.bottom()));
        }
        for (double f : {0.3, 0.6}) {
            p.drawLine(QPointF(s.left(), s.top() + f * s.height()),
                       QPointF(s.right(), s.top() + f * s.height()));
        }
        p.setPen(Ink(2, kAccent));
        p.drawLine(QPointF(s.right() - 6, s.bottom() + 2), QPointF(s.right() + 2, s.bottom() - 6));
        return;
    }
    for (int i = 1; i < lines; ++i) {
        // The cast is needed: i / lines in whole numbers would be 0 for every i and put all lines
        // on the left and top edges.
        const double f = double(i) / lines;
        p.drawLine(QPointF(s.left() + f * s.width(), s.top()),
                   QPointF(s.left() + f * s.width(), s.bottom()));
        p.drawLine(QPointF(s.left(), s.top() + f * s.height()),
                   QPointF(s.right(), s.top() + f * s.height()));
    }
}

void Arrow(QPainter& p, const QRectF& r, bool redo)
{
    // A curved arrow turning back (undo) or forward (redo).
    p.save();
    // Redo is the undo arrow mirrored about the vertical centre line: x becomes 2 * centre - x, so
    // with the centre at 16 a point at 6 lands at 26. save and restore keep the mirroring from
    // what is painted later.
    if (redo) {
        p.translate(r.center().x() * 2, 0);
        p.scale(-1, 1);
    }
    const QPointF c = r.center();
    QPainterPath path;
    path.moveTo(c.x() - 7, c.y() - 3);
    path.cubicTo(c.x() + 6, c.y() - 10, c.x() + 12, c.y() + 4, c.x() + 1, c.y() + 9);
    p.setPen(Ink(2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    p.setBrush(kInk);
    p.setPen(Qt::NoPen);
    p.drawPolygon(QPolygonF({QPointF(c.x() - 10, c.y() - 2), QPointF(c.x() - 3, c.y() - 9),
                             QPointF(c.x() - 2, c.y() + 1)}));
    p.restore();
}

// Draws around the centre of r with fixed offsets, 8 wide and 5 high, so it fits the 12 pixel list
// buttons as well as the small corner box SelectGlyph passes.
void ListArrow(QPainter& p, const QRectF& r)
{
    const QPointF c = r.center();
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    p.drawPolygon(QPolygonF(
        {QPointF(c.x() - 4, c.y() - 2), QPointF(c.x() + 4, c.y() - 2), QPointF(c.x(), c.y() + 3)}));
}

// Paints n by n dots, spread so that the outer ones lie on the edges of s; with n = 3 and a width
// of 18 they stand at 0, 9 and 18. n must be at least 2, as n - 1 is the divisor.
void PointGlyph(QPainter& p, const QRectF& r, int n)
{
    const QRectF s = r.adjusted(7, 7, -7, -7);
    p.setPen(Qt::NoPen);
    const double dot = n > 3 ? 1.6 : 2.4;
    for (int v = 0; v < n; ++v)
        for (int h = 0; h < n; ++h) {
            const QPointF at(s.left() + s.width() * h / (n - 1),
                             s.top() + s.height() * v / (n - 1));
            // The whole number half picks the middle dot for odd n: 1 of 0 to 2, 2 of 0 to 4. It
            // is painted in the accent colour and shifted, as a point that was moved.
            const bool moved = h == n / 2 && v == n / 2;
            p.setBrush(moved ? kAccent : kInk);
            p.drawEllipse(moved ? at + QPointF(2, -2) : at, dot, dot);
        }
}

void CornerGlyph(QPainter& p, const QRectF& r)
{
    // An area whose corner is pulled out.
    const QRectF s = r.adjusted(7, 7, -7, -7);
    p.setPen(Ink(1.5));
    p.setBrush(Qt::NoBrush);
    // With s from 7 to 25 the pulled corner lies at (28, 28); its dot of radius 2.5 reaches 30.5
    // and still fits the 32 pixels.
    p.drawPolygon(QPolygonF({s.topLeft(), s.topRight() + QPointF(-3, 0),
                             s.bottomRight() + QPointF(3, 3), s.bottomLeft()}));
    p.setPen(Qt::NoPen);
    p.setBrush(kAccent);
    p.drawEllipse(s.bottomRight() + QPointF(3, 3), 2.5, 2.5);
}

void ParameterGlyph(QPainter& p, const QRectF& r)
{
    // A table of values.
    const QRectF s = r.adjusted(6, 7, -6, -7);
    p.setPen(Ink(1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(s);
    // Three lines make four rows; the upright line after them sets off the first third as a
    // column.
    for (int i = 1; i < 4; ++i)
        p.drawLine(QPointF(s.left(), s.top() + s.height() * i / 4),
                   QPointF(s.right(), s.top() + s.height() * i / 4));
    p.drawLine(QPointF(s.left() + s.width() / 3, s.top()),
               QPointF(s.left() + s.width() / 3, s.bottom()));
}

void ProjectorGlyph(QPainter& p, const QRectF& r)
{
    // The body hangs on the vertical centre: on a 32 pixel button it runs from 5 to 27 across and
    // from 11 to 22 down.
    const QRectF body(r.left() + 5, r.center().y() - 5, r.width() - 10, 11);
    p.setPen(Ink(1.5));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(body, 2, 2);
    p.setBrush(kAccent);
    p.drawEllipse(QPointF(body.right() - 6, body.center().y()), 3, 3);
    p.setPen(Ink(1));
    p.drawLine(QPointF(body.left() + 3, body.top() + 3), QPointF(body.left() + 10, body.top() + 3));
    p.drawLine(QPointF(body.left() + 3, body.top() + 6), QPointF(body.left() + 10, body.top() + 6));
}

void SendSplitGlyph(QPainter& p, const QRectF& r)
{
    // Two halves going out as separate blocks.
    const QRectF s = r.adjusted(5, 9, -11, -9);
    p.setPen(Ink(1.5));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(s.left(), s.top(), s.width() / 2 - 1, s.height()));
    p.drawRect(QRectF(s.center().x() + 1, s.top(), s.width() / 2 - 1, s.height()));
    p.setPen(Ink(1.5, kAccent));
    // The right inset of 11 leaves room for the arrow. On 32 pixels s ends at 21, so the arrow
    // runs from 23 to 29.
    const double x = s.right() + 2;
    p.drawLine(QPointF(x, s.center().y()), QPointF(x + 6, s.center().y()));
    p.drawLine(QPointF(x + 6, s.center().y()), QPointF(x + 3, s.center().y() - 3));
    p.drawLine(QPointF(x + 6, s.center().y()), QPointF(x + 3, s.center().y() + 3));
}

void ResetGlyph(QPainter& p, const QRectF& r)
{
    // A circle back to its start.
    const QRectF s = r.adjusted(8, 8, -8, -8);
    p.setPen(Ink(2));
    p.setBrush(Qt::NoBrush);
    // Qt counts arc angles in sixteenths of a degree, counterclockwise from three o'clock. The arc
    // starts at the top and turns 300 degrees, which leaves a gap of 60 to the right of the top,
    // where the arrow head points.
    p.drawArc(s, 90 * 16, 300 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    const QPointF top(s.center().x(), s.top());
    p.drawPolygon(QPolygonF({top + QPointF(-1, -4), top + QPointF(5, 0), top + QPointF(-1, 4)}));
}

void DiskGlyph(QPainter& p, const QRectF& r, bool asNew)
{
    const QRectF s = r.adjusted(8, 7, -8, -7);
    p.setPen(Ink(1.5));
    p.setBrush(Qt::NoBrush);
    p.drawRect(s);
    p.drawRect(QRectF(s.left() + 3, s.top(), s.width() - 6, s.height() / 3));
    p.drawRect(QRectF(s.left() + 3, s.center().y() + 1, s.width() - 6, s.height() / 2 - 2));
    if (asNew) {
        // A pen: under another name.
        p.setPen(Ink(2, kAccent));
        p.drawLine(QPointF(s.right() - 2, s.bottom() + 3), QPointF(s.right() + 5, s.bottom() - 4));
    }
}

void FolderGlyph(QPainter& p, const QRectF& r)
{
    const QRectF s = r.adjusted(6, 9, -6, -8);
    p.setPen(Ink(1.5));
    p.setBrush(Qt::NoBrush);
    // drawPolygon closes the outline itself, so the bottom edge needs no point of its own.
    p.drawPolygon(
        QPolygonF({s.bottomLeft(), s.topLeft(), s.topLeft() + QPointF(6, 0),
                   s.topLeft() + QPointF(8, 3), s.topRight() + QPointF(0, 3), s.bottomRight()}));
    p.setPen(Ink(1.5, kAccent));
    p.drawLine(QPointF(s.left() + 3, s.bottom()), QPointF(s.left() + 6, s.top() + 7));
    p.drawLine(QPointF(s.left() + 6, s.top() + 7), QPointF(s.right() + 2, s.top() + 7));
}

void SelectGlyph(QPainter& p, const QRectF& r)
{
    // The panel's corner: a menu of marks.
    const QRectF s = r.adjusted(8, 8, -8, -8);
    p.setPen(QPen(kInk, 1, Qt::DotLine));
    p.setBrush(Qt::NoBrush);
    p.drawRect(s);
    // The box is placed so that the arrow's centre falls one pixel inside the corner of s, over
    // the dotted frame.
    ListArrow(p, QRectF(s.right() - 6, s.bottom() - 6, 10, 10));
}

// The check square: the picture of a check button (drawn h x h at its
// left edge); active is on.
void CheckSquare(QPainter& p, const QRectF& r, bool on)
{
    const QRectF s = r.adjusted(3, 3, -3, -3);
    p.setPen(QPen(kInk, 1));
    p.setBrush(QColor(40, 40, 40));
    p.drawRect(s);
    if (on) {
        p.setPen(Ink(2, kAccent));
        // On the 21 pixel square the tick goes from (6, 10.5) by (9.5, 15) to (16, 6). A polyline
        // stays open and unfilled, though a brush is still set.
        p.drawPolyline(QPolygonF({QPointF(s.left() + 3, s.center().y()),
                                  QPointF(s.center().x() - 1, s.bottom() - 3),
                                  QPointF(s.right() - 2, s.top() + 3)}));
    }
}

// Paints the face alone, lighter at the top than at the bottom. The caption is not part of the
// picture.
void TextFace(QPainter& p, const QRectF& r, bool active)
{
    QLinearGradient gradient(r.topLeft(), r.bottomLeft());
    gradient.setColorAt(0, active ? kFaceActive.lighter(120) : QColor(96, 96, 96));
    gradient.setColorAt(1, active ? kFaceActive : QColor(58, 58, 58));
    p.setPen(QPen(active ? kAccent : kEdge, 1));
    p.setBrush(gradient);
    p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
}

// Paints one button's picture by its look: check square, text face, colour swatch, or a face with
// a glyph. The first three return early, so the switch sees only the remaining image buttons. An
// index without a case gets the bare face.
QImage Paint(int index, bool active)
{
    const ButtonBar::Place& place = ButtonBar::PlaceOf(index);
    const bool check = place.look == ButtonBar::Look::Check;
    // A check button's picture is its square.
    const QSize size = check ? QSize(21, 21)
                             : QSize(std::max(1, int(std::lround(place.width / 15.0))),
                                     std::max(1, int(std::lround(place.height / 15.0))));
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(QPointF(0, 0), QSizeF(size));
    if (check) {
        CheckSquare(p, r, active);
        return image;
    }
    if (place.look == ButtonBar::Look::Text) {
        TextFace(p, r, active);
        return image;
    }
    if (index >= 30 && index <= 37) {
        p.setPen(QPen(active ? kAccent : kEdge, active ? 2 : 1));
        // Buttons 30 to 37 take colours 0 to 7, the same offset the click passes to
        // SelectMarkerColor, so the order of kMarkerColours must match the numbers used there.
        p.setBrush(kMarkerColours[index - 30]);
        p.drawRect(r.adjusted(2, 2, -2, -2));
        return image;
    }
    Face(p, r, active);
    switch (index) {
    case 1: SplitGlyph(p, r, false, false); break;
    case 2: SplitGlyph(p, r, true, false); break;
    case 3: SplitGlyph(p, r, false, true); break;
    case 4: SplitGlyph(p, r, true, true); break;
    case 5:
    case 6:
    case 7:
    case 8:
    case 9:
    case 10:
    case 11: {
        // Buttons 5 to 11 take icons 1 to 7, one more than the kind number the click selects,
        // which is index - 5.
        const QImage kind = EditorPictures::KindIcons().Image(index - 4);
        p.drawImage(QRectF(r.center().x() - 13, r.center().y() - 13, 26, 26), kind);
        break;
    }
    case 12: PointGlyph(p, r, 3); break;
    case 13: PointGlyph(p, r, 5); break;
    case 14: CornerGlyph(p, r); break;
    case 16: ParameterGlyph(p, r); break;
    case 20: Arrow(p, r, false); break;
    case 21: Arrow(p, r, true); break;
    case 42:
    case 43: ListArrow(p, r); break;
    case 38:
    case 49: DensityGlyph(p, r, 2, false); break;
    case 39:
    case 50: DensityGlyph(p, r, 3, false); break;
    case 40:
    case 51: DensityGlyph(p, r, 5, false); break;
    case 41:
    case 52: DensityGlyph(p, r, 0, true); break;
    case 44: ProjectorGlyph(p, r); break;
    case 45: SendSplitGlyph(p, r); break;
    case 46: ResetGlyph(p, r); break;
    case 47: DiskGlyph(p, r, true); break;
    case 48: FolderGlyph(p, r); break;
    case 53: SelectGlyph(p, r); break;
    default: break; // 15, 17, 18, 19: never shown
    }
    return image;
}

// The disabled look: the normal picture greyed and dimmed.
QImage Greyed(const QImage& normal)
{
    // In this format the colours are not multiplied by alpha, so a grey can be written without
    // regard to the pixel's alpha; the result goes back to the premultiplied form at the end.
    QImage image = normal.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Squeezes the greys into 50 to 152: black gives 50, the ink's 235 gives 94 + 50 = 144
            // and white 102 + 50 = 152. Dark parts rise and light parts fall, so the contrast
            // drops.
            const int grey = qGray(line[x]) * 2 / 5 + 50;
            line[x] = qRgba(grey, grey, grey, qAlpha(line[x]));
        }
    }
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace

namespace EditorPictures {

// State 1 gives the greyed pictures, 2 the active ones and any other value the normal ones; 1 is
// also the state in which picImage_Click ignores a button. Buttons that are hidden get a picture
// as well, which keeps the list in step with the button indices.
ImageList ButtonPictures(int state)
{
    QVector<QImage> images;
    for (int i = 1; i <= ButtonBar::Count; ++i) {
        const QImage picture = Paint(i, state == 2);
        images << (state == 1 ? Greyed(picture) : picture);
    }
    return ImageList(images);
}

QImage TargetBackground(QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    QLinearGradient gradient(0, 0, 0, size.height());
    gradient.setColorAt(0, QColor(40, 40, 40));
    gradient.setColorAt(1, QColor(10, 10, 10));
    // A new QImage holds undefined pixels. The gradient is opaque and covers the whole rectangle,
    // so no fill is needed before it.
    p.fillRect(image.rect(), gradient);
    return image;
}

} // namespace EditorPictures
