#pragma once

#include <QImage>
#include <QWidget>

// A picture box of the window's button array (picImage(i)): it keeps the
// picture it was given and shows a retained image of its own, into which
// DrawPictureScaled draws that picture; a repaint only shows the image.
class ImageButton : public QWidget
{
    Q_OBJECT
public:
    ImageButton(int index, QWidget* parent = nullptr);

    int Index() const { return m_Index; }

    // The box's own picture (the source DrawPictureScaled draws).
    const QImage& Picture() const { return m_Picture; }
    void SetPicture(const QImage& picture) { m_Picture = picture; }

    // What the box shows.
    QImage& Image() { return m_Image; }
    const QImage& Image() const { return m_Image; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_Index;
    QImage m_Picture;
    QImage m_Image;
};
