#pragma once

#include <QMainWindow>

class frmImage;
class CorrectionView;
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

    // The area below the menu bar, which holds every control.
    QWidget* Client() const { return m_Client; }

    // The container of the three panels and the panels themselves.
    QWidget* picMain = nullptr;
    CorrectionView* picSub = nullptr;
    QWidget* PicParam = nullptr;
    QWidget* PictureSub = nullptr;
    QScrollBar* HScrollPicture = nullptr;
    QScrollBar* VScrollPicture = nullptr;
    QWidget* picLabelTarget = nullptr;
    QWidget* picRESOLUTION = nullptr;
    QLabel* lblProjector = nullptr;
    QLabel* lblSelectPoint = nullptr;
    QLabel* lblDispPoint = nullptr;
    QLabel* lblCorrectionPoint = nullptr;

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    frmImage* m_Controller;
    QWidget* m_Client = nullptr;
};
