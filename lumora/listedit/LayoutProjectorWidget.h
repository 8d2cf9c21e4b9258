#pragma once

#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

class CustomStylePushButton;
class QEvent;
class QFocusEvent;
class QGroupBox;
class QLabel;
class QMouseEvent;
class QPaintEvent;
class QShowEvent;

// The tile that stands for one projector of a layout, on the editor's
// canvas and in the pane's preview. It shows a place number and a name on
// a background box whose style sheet follows four flags (selected, hover,
// focus, pressed). A transparent button on top takes every mouse event;
// the tile turns them into signals that carry the tile, so the owner knows
// which tile was used. The tile knows nothing of projectors: the owner sets
// geometry, number, name, the selected flag and the sheets.
class LayoutProjectorWidget : public QWidget
{
    Q_OBJECT

public:
    // Label placement of SetTileGeometry.
    enum TileKind { KindLandscape = 0, KindPortrait = 1, KindPreview = 2 };

    explicit LayoutProjectorWidget(QWidget* parent = nullptr);
    ~LayoutProjectorWidget() override;

    // Neither restyles; the owner calls RefreshStyle.
    void SetSelected(bool selected);
    void ClearPressed();

    void SetLanguage(int language);
    int GetLanguage() const { return m_nLanguage; }
    // Every child widget takes the language's family, keeping its size,
    // weight and italic setting.
    void ApplyLanguageFont();

    // Normal, selected, normal hover, selected hover, mouse pressed.
    void SetBackgroundStyles(const QString& normal, const QString& selected,
                             const QString& normalHover, const QString& selectedHover,
                             const QString& mousePressed);
    // The same five while the tile has the focus.
    void SetFocusBackgroundStyles(const QString& normal, const QString& selected,
                                  const QString& normalHover, const QString& selectedHover,
                                  const QString& mousePressed);

    void SetLayoutNumber(int number);
    // Shows the name, cut from the end and followed by "..." until it fits
    // the name label's width.
    void SetProjectorName(const QString& name);
    // The tile stands 3 px right of and below rect, (w + 2) x (h + 2); box
    // and button cover w x h; the labels are placed by kind (TileKind; any
    // other kind leaves them where they are).
    void SetTileGeometry(const QRect& rect, int kind);

    void HideParts();
    void ShowParts();

    // The sheet of the state without the pressed flag.
    void UpdateStyle();
    // The pressed sheet while pressed, else UpdateStyle.
    void RefreshStyle();

    bool IsSelected() const { return m_bSelected; }
    bool IsHovered() const { return m_bHover; }
    bool IsFocused() const { return m_bFocus; }
    bool IsPressed() const { return m_bPressed; }

signals:
    // The number the tile shows (0 when it shows none).
    void clicked(int number);
    void mousePressed(QWidget* widget, QMouseEvent* event);
    void mouseMoved(QWidget* widget, QMouseEvent* event);
    void mouseReleased(QMouseEvent* event);
    void focusIn(QWidget* widget, QFocusEvent* event);
    void focusOut(QWidget* widget, QFocusEvent* event);

public slots:
    void OnMouseHoverEnter(QEvent* event);
    void OnMouseHoverLeave(QEvent* event);
    void OnClicked(bool checked);
    void OnMousePressed(QMouseEvent* event);
    void OnMouseMoved(QMouseEvent* event);
    void OnMouseReleased(QMouseEvent* event);

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void ConnectButton();
    void f_ApplyBackground(const QString& sheet);
    // The preview's label placement for rect's size, from the number's
    // current text.
    void f_PlacePreviewLabels(int width, int height);

    bool m_bSelected = false;
    bool m_bHover = false;
    bool m_bFocus = false;
    bool m_bPressed = false;
    int m_nLanguage = 0;
    bool m_bShown = false;
    // The kind and size of the last SetTileGeometry (-1 before it), so that
    // a new number is measured again in the preview.
    int m_nKind = -1;
    QSize m_TileSize;

    QString m_strNormalStyle;
    QString m_strSelectedStyle;
    QString m_strNormalHoverStyle;
    QString m_strSelectedHoverStyle;
    QString m_strMousePressedStyle;
    QString m_strFocusNormalStyle;
    QString m_strFocusSelectedStyle;
    QString m_strFocusNormalHoverStyle;
    QString m_strFocusSelectedHoverStyle;
    QString m_strFocusMousePressedStyle;

    // The parts, in creation order; children of the tile.
    QGroupBox* m_pGroupBoxBackGround = nullptr;
    QLabel* m_pLayoutNum = nullptr;
    QLabel* m_pProjectorName = nullptr;
    CustomStylePushButton* m_pPushButton = nullptr;
};
