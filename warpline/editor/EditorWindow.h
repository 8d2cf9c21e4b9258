#pragma once

#include <QMainWindow>

#include <array>

#include "warpline/editor/CustomGridPanel.h"

class frmImage;
class CorrectionView;
class ImageButton;
class ParamPanel;
class PictureBox;
class QLabel;
class QScrollBar;

// The correction editor's main window: menu bar, placement and window
// events, and the controls the controller lays out. It holds no editor
// state; its events go to the controller frmImage.
class EditorWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit EditorWindow(frmImage* controller, QWidget* parent = nullptr);

    // The area below the menu bar, which holds every control; its image is
    // the window's retained background.
    PictureBox* Client() const { return m_Client; }

    // The container of the three panels and the panels themselves.
    QWidget* picMain = nullptr;
    CorrectionView* picSub = nullptr;
    ParamPanel* PicParam = nullptr;
    CustomGridPanel* PictureSub = nullptr;
    QScrollBar* HScrollPicture = nullptr;
    QScrollBar* VScrollPicture = nullptr;
    PictureBox* picLabelTarget = nullptr;
    PictureBox* picRESOLUTION = nullptr;
    QLabel* lblProjector = nullptr;
    QLabel* lblSelectPoint = nullptr;
    QLabel* lblDispPoint = nullptr;
    QLabel* lblCorrectionPoint = nullptr;
    // The window's button array, 1 to 56 (ButtonBar places them).
    std::array<ImageButton*, 57> picImage{};
    // The window's own tooltip box and its label.
    PictureBox* PictureTooltip = nullptr;
    QLabel* lblTooltip = nullptr;
    // The hidden sample of a start point icon (540 x 540 twips).
    QWidget* picDirectionSample = nullptr;

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    frmImage* m_Controller;
    PictureBox* m_Client = nullptr;
};
