#pragma once

#include <QWidget>

#include <array>

class ImageButton;
class PictureBox;
class QCheckBox;
class QLabel;
class QPushButton;

// The parameter panel PicParam: for each quadrant a frame with the seven
// global kinds, each with its icon and its horizontal and vertical value.
// Element e = 7 x quadrant + kind. It holds no state; the controller
// writes the values and draws the icons.
class ParamPanel : public QWidget
{
    Q_OBJECT
public:
    static constexpr int Elements = 28;

    explicit ParamPanel(QWidget* parent = nullptr);

    // The close button picImage(56).
    ImageButton* picImage56 = nullptr;
    // The frames by quadrant (0 upper right, 1 upper left, 2 lower left,
    // 3 lower right).
    std::array<QWidget*, 4> fraQuadrant{};
    std::array<PictureBox*, Elements> picCorrection{};
    std::array<QLabel*, Elements> lblHorizontalTitle{};
    std::array<QLabel*, Elements> lblVerticalTitle{};
    std::array<QLabel*, Elements> lblHorizontal{};
    std::array<QLabel*, Elements> lblVertical{};
    QPushButton* paramClosebutton = nullptr;
    QCheckBox* chkShowPointParameter = nullptr;
};
