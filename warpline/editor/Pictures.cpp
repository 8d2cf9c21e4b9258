#include "warpline/editor/Pictures.h"

#include <QPainter>

#include "warpline/editor/ImageButton.h"

// The resource lives in a static library: it registers when first used.
static void InitEditorPictures()
{
    Q_INIT_RESOURCE(editor_pictures);
}

QImage ImageList::Image(int index) const
{
    if (index < 1 || index > m_Images.size())
        return QImage();
    return m_Images.at(index - 1);
}

namespace Qmsglobal {

namespace {

void DrawScaled(const QImage& picture, QImage& target, int x, int y, int width, int height)
{
    if (picture.isNull() || target.isNull() || width <= 0 || height <= 0)
        return;
    // Logical pixels: the painter applies the target's pixel ratio.
    QPainter painter(&target);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(x, y, width, height), picture);
}

} // namespace

void DrawListImageScaled(const ImageList& list, int index, QImage& target, int x, int y, int width,
                         int height)
{
    DrawScaled(list.Image(index), target, x, y, width, height);
}

void DrawPictureScaled(ImageButton& box, int width, int height)
{
    const qreal ratio = box.devicePixelRatioF();
    const QSize size(qMax(1, qRound(box.width() * ratio)), qMax(1, qRound(box.height() * ratio)));
    if (box.Image().size() != size) {
        box.Image() = QImage(size, QImage::Format_ARGB32_Premultiplied);
        box.Image().setDevicePixelRatio(ratio);
    }
    box.Image().fill(Qt::transparent);
    DrawScaled(box.Picture(), box.Image(), 0, 0, width, height);
    box.update();
}

} // namespace Qmsglobal

namespace EditorPictures {

ImageList DirectionIcons()
{
    static const bool registered = (InitEditorPictures(), true);
    Q_UNUSED(registered);
    static const ImageList icons(QVector<QImage>{
        QImage(QStringLiteral(":/warpline/editor/pictures/direction_horizontal.xpm"))
            .convertToFormat(QImage::Format_ARGB32_Premultiplied),
        QImage(QStringLiteral(":/warpline/editor/pictures/direction_vertical.xpm"))
            .convertToFormat(QImage::Format_ARGB32_Premultiplied),
        QImage(QStringLiteral(":/warpline/editor/pictures/direction_both.xpm"))
            .convertToFormat(QImage::Format_ARGB32_Premultiplied),
    });
    return icons;
}

ImageList BlankList(int count, QSize size)
{
    QImage blank(size, QImage::Format_ARGB32_Premultiplied);
    blank.fill(Qt::transparent);
    return ImageList(QVector<QImage>(count, blank));
}

} // namespace EditorPictures
