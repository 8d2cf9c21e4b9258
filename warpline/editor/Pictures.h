#pragma once

#include <QImage>
#include <QSize>
#include <QVector>

class PictureBox;

// A list of pictures numbered from 1, as the window's image lists are.
class ImageList
{
public:
    ImageList() = default;
    explicit ImageList(QVector<QImage> images)
        : m_Images(std::move(images))
    {
    }
    int Count() const { return m_Images.size(); }
    // Picture index (1-based); a null image for an index the list lacks.
    QImage Image(int index) const;

private:
    QVector<QImage> m_Images;
};

namespace Qmsglobal {

// Draws picture index (1-based) of list into target at (x, y) pixels,
// scaled smoothly to width x height; a missing picture or an empty target
// draws nothing.
void DrawListImageScaled(const ImageList& list, int index, QImage& target, int x, int y, int width,
                         int height);
// Draws the box's own picture into its shown image at (0, 0), scaled
// smoothly to width x height pixels; without a picture nothing happens.
void DrawPictureScaled(PictureBox& box, int width, int height);

} // namespace Qmsglobal

namespace EditorPictures {

// The direction icons of the start points: 1 horizontal, 2 vertical,
// 3 both, 36 x 36 pixels.
ImageList DirectionIcons();
// The icons of the seven global kinds (SkewTilt to Position), 32 x 32
// pixels, numbered 1 to 7.
ImageList KindIcons();
// count transparent pictures of the given size.
ImageList BlankList(int count, QSize size);
// The button bar's pictures of one state (0 normal, 1 disabled, 2
// active), one for each button 1 to 56: a check button's is its square.
ImageList ButtonPictures(int state);
// The background of the target view's boxes.
QImage TargetBackground(QSize size);

} // namespace EditorPictures
