#pragma once

#include <QImage>
#include <QWidget>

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

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const QImage* m_Image = nullptr;
};
