#pragma once

#include <QImage>
#include <QWidget>

// The mouse as the editor's handlers take it: button 1 left, 2 right,
// shift 1 Shift + 2 Ctrl + 4 Alt.
namespace ViewMouse {
qint16 ButtonsOf(Qt::MouseButtons buttons);
qint16 ShiftOf(Qt::KeyboardModifiers modifiers);
} // namespace ViewMouse

// The key codes the editor's key handlers take (13 Enter, 16 Shift, 17
// Ctrl, 18 Alt, 27 Escape, 32 Space, 37..40 the arrows, the letters A, G,
// M, Y and Z by their capitals, 93 the context key); every other key is 0.
namespace ViewKeys {
qint16 KeyCodeOf(int qtKey);
} // namespace ViewKeys

// The correction view picSub: shows the retained image that the editor
// draws into; a repaint never rebuilds it. Without an image (before the
// editor's first redraw) the view shows its background.
class CorrectionView : public QWidget
{
    Q_OBJECT
public:
    explicit CorrectionView(QWidget* parent = nullptr);
    // The image to show (not owned; nullptr: the background).
    void SetImage(const QImage* image) { m_Image = image; }

signals:
    // The mouse as the editor's handlers take it: button 1 left, 2 right
    // (a move gives the buttons held), shift 1 Shift + 2 Ctrl + 4 Alt, x
    // and y twips of the view.
    void MousePressed(qint16 button, qint16 shift, float x, float y);
    void MouseMoved(qint16 button, qint16 shift, float x, float y);
    void MouseReleased(qint16 button, qint16 shift, float x, float y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    const QImage* m_Image = nullptr;
};
