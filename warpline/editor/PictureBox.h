#pragma once

#include <QImage>
#include <QWidget>

// A picture box of the window: it keeps the picture it was given and shows
// a retained image of its own, into which the controller draws (the
// picture scaled, printed text); a repaint only shows the image. Without
// an image the box shows its background.
class PictureBox : public QWidget
{
    Q_OBJECT
public:
    explicit PictureBox(const QString& name, QWidget* parent = nullptr);

    // The box's own picture (the source DrawPictureScaled draws).
    const QImage& Picture() const { return m_Picture; }
    void SetPicture(const QImage& picture) { m_Picture = picture; }

    // What the box shows.
    QImage& Image() { return m_Image; }
    const QImage& Image() const { return m_Image; }
    // The image at the box's size and pixel ratio; a new one is filled
    // with fill.
    QImage& SizedImage(QColor fill);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_Picture;
    QImage m_Image;
};

// A box of the window's button array (picImage(i)). It keeps its tooltip
// text in a property of its own, so the toolkit shows no tooltip of its
// own; a disabled button takes no clicks, moves or focus (the toolkit's
// rule for a disabled widget).
class ImageButton : public PictureBox
{
    Q_OBJECT
public:
    explicit ImageButton(int index, QWidget* parent = nullptr);
    int Index() const { return m_Index; }

    const QString& TooltipText() const { return m_TooltipText; }
    void SetTooltipText(const QString& text) { m_TooltipText = text; }

signals:
    void MouseMoved(int index);
    void Pressed(int index);
    void GotFocus(int index);
    // A press with its button (1 left, 2 right, 0 another) and shift (1
    // Shift, 2 Ctrl, 4 Alt), in pixels of the box; a click is the release
    // of the pressed left or right button over the box.
    void MouseDown(int index, qint16 button, qint16 shift, int x, int y);
    void Clicked(int index);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    int m_Index;
    QString m_TooltipText;
    Qt::MouseButton m_PressedButton = Qt::NoButton;
};
