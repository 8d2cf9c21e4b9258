#pragma once

#include <QWidget>

#include <array>
#include <vector>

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

    // The controls' design extent in twips (the frames' right and bottom
    // edges) and the scale the last layout used (1 when it fits).
    static constexpr double DesignWidth = 12015;
    static constexpr double DesignHeight = 8820;
    double LayoutScale() const { return m_Scale; }

    // Places every control at its design twips, all scaled by one factor
    // so that the whole panel fits the view area it opens over; value
    // texts that would not fit their labels take a smaller font. Runs at
    // every resize and when the panel opens (after the form's font).
    void LayOut();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Placed
    {
        QWidget* widget;
        double left, top, width, height; // width 0: sized to its text
    };
    std::vector<Placed> m_Design;
    double m_Scale = 1;
};
