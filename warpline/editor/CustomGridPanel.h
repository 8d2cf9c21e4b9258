#pragma once

#include <QImage>
#include <QWidget>

class QLabel;
class QPushButton;

// The custom grid panel PictureSub: shows the controller's retained image
// of the user grid, its background RGB(127, 127, 127) until the first
// redraw, and hands its mouse and key events to the controller. It holds
// no state; its children are the template title lblRefer and the hidden
// command buttons okbutton and cancelbutton (the buttons 49 to 55 are
// placed in it by the button bar).
class CustomGridPanel : public QWidget
{
    Q_OBJECT
public:
    explicit CustomGridPanel(QWidget* parent = nullptr);
    // The image to show (not owned; nullptr: the background).
    void SetImage(const QImage* image) { m_Image = image; }

    QLabel* lblRefer = nullptr;
    QPushButton* okbutton = nullptr;
    QPushButton* cancelbutton = nullptr;

signals:
    // As the correction view gives them: button 1 left, 2 right (a move
    // gives the buttons held), shift 1 Shift + 2 Ctrl + 4 Alt, twips.
    void MousePressed(qint16 button, qint16 shift, float x, float y);
    void MouseMoved(qint16 button, qint16 shift, float x, float y);
    void MouseReleased(qint16 button, qint16 shift, float x, float y);
    // The key's code (Control 17, see ViewKeys::KeyCodeOf) and the shift
    // value; an auto-repeated release is dropped.
    void KeyPressed(qint16 keyCode, qint16 shift);
    void KeyReleased(qint16 keyCode, qint16 shift);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    const QImage* m_Image = nullptr;
};
