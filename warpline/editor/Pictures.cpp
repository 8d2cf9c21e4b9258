/*
 * Supplies numbered picture lists and draws pictures scaled into images. The icon lists are loaded
 * from the compiled-in resource on first use and kept for later calls. Both public drawing
 * functions end in DrawScaled, which skips null images and empty sizes before a painter is opened.
 */
#include "warpline/editor/Pictures.h"

#include <QPainter>

#include "warpline/editor/PictureBox.h"

// The resource lives in a static library: it registers when first used.
static void InitEditorPictures()
{
    // Q_INIT_RESOURCE must be used outside any namespace, so this helper stays at file level
    // instead of in EditorPictures.
    Q_INIT_RESOURCE(editor_pictures);
}

QImage ImageList::Image(int index) const
{
    if (index < 1 || index > m_Images.size())
        return QImage();
    // Index 1 reads element 0.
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

void DrawPictureScaled(PictureBox& box, int width, int height)
{
    QImage& image = box.SizedImage(Qt::transparent);
    // SizedImage fills only a new image, so a reused one must be cleared here or the last drawing
    // would show through transparent parts.
    image.fill(Qt::transparent);
    DrawScaled(box.Picture(), image, 0, 0, width, height);
    box.update();
}

} // namespace Qmsglobal

namespace EditorPictures {

ImageList DirectionIcons()
{
    // Declared before the icons because the resource must be registered before the first picture
    // is loaded; as a static it runs once.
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

ImageList KindIcons()
{
    static const bool registered = (InitEditorPictures(), true);
    Q_UNUSED(registered);
    static const ImageList icons = [] {
        QVector<QImage> images;
        for (const char* kind :
             {"skewtilt", "keystone", "widthheight", "bow", "pincushion", "linear", "position"})
            images << QImage(QStringLiteral(":/warpline/editor/pictures/kind_%1.xpm")
                                 .arg(QLatin1String(kind)))
                          .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        return ImageList(images);
    }();
    return icons;
}

ImageList BlankList(int count, QSize size)
{
    QImage blank(size, QImage::Format_ARGB32_Premultiplied);
    blank.fill(Qt::transparent);
    // The entries share one pixel buffer until one of them is modified, as QImage copies do.
    return ImageList(QVector<QImage>(count, blank));
}

} // namespace EditorPictures
