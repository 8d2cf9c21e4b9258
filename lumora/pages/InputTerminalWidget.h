#pragma once

#include <QString>
#include <QWidget>

class ClickableLabel;
class CustomStylePushButton;
class QEvent;
class QFocusEvent;
class QGroupBox;
class QKeyEvent;
class QPaintEvent;
class QShowEvent;

// One cell of the input page's grid: a connector picture above a terminal
// name in a 180 x 72 box. It carries the code of the terminal it shows,
// draws one of four backgrounds by its selected and hover states and one of
// two borders by its focus, and reports a click, or Return or keypad Enter
// while it has the focus, as clickedTerminal with its code (0 for a blank
// cell). The page fills it; the cell never changes its selected mark itself.
//
// A transparent push button lies over both labels and takes every mouse
// event inside the border box; its hover signals drive the hover look.
class InputTerminalWidget : public QWidget
{
    Q_OBJECT

public:
    explicit InputTerminalWidget(QWidget* parent = nullptr);
    ~InputTerminalWidget() override;

    void SetTerminalCode(int code) { m_TerminalCode = code; }
    int TerminalCode() const { return m_TerminalCode; }
    // The text of the name label.
    void SetName(const QString& name);
    QString Name() const;
    // The style sheet of the picture label: the connector picture is drawn
    // by it.
    void SetImageStyle(const QString& style);
    void SetNameStyle(const QString& style);
    // Keep the styles, then restyle.
    void SetBorderStyles(const QString& normal, const QString& focused);
    void SetBackgroundStyles(const QString& normal, const QString& selected,
                             const QString& normalHover, const QString& selectedHover);
    // Sets the flag only; the caller restyles afterwards.
    void SetSelected(bool selected) { m_Selected = selected; }
    bool IsSelected() const { return m_Selected; }
    bool IsHovered() const { return m_Hover; }
    bool IsFocused() const { return m_Focused; }
    // The user-interface language index that ApplyFont picks the family by.
    void SetLanguage(int language) { m_Language = language; }
    int Language() const { return m_Language; }
    // Every descendant gets the family of the language ("Segoe UI",
    // "Meiryo" for 1, "Microsoft Yahei" for 7), each keeping its size,
    // weight and italic setting; the cell's own font stays.
    void ApplyFont();
    // The border by the focus, the background by (hover, selected).
    void UpdateStyle();

    // The children, for the page's styling and for tests.
    QGroupBox* BackgroundBox() const { return m_GroupBoxBackGround; }
    QGroupBox* BorderBox() const { return m_GroupBoxBorder; }
    ClickableLabel* NameLabel() const { return m_LabelName; }
    ClickableLabel* ImageLabel() const { return m_LabelImage; }
    CustomStylePushButton* Button() const { return m_PushButton; }

public slots:
    void OnMouseHoverEnter(QEvent* event);
    void OnMouseHoverLeave(QEvent* event);
    void OnClicked(bool checked);

signals:
    void clickedTerminal(int terminal);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void SetupForm();
    void ConnectButton();
    // The built-in looks of the first show: a dark box with a black border,
    // white name text and a button that never shows.
    void InitStyles();

    QGroupBox* m_GroupBoxBackGround = nullptr;
    QGroupBox* m_GroupBoxBorder = nullptr;
    ClickableLabel* m_LabelName = nullptr;
    ClickableLabel* m_LabelImage = nullptr;
    CustomStylePushButton* m_PushButton = nullptr;

    bool m_ShownOnce = false;
    QString m_BorderStyle;
    QString m_BorderStyleFocused;
    QString m_BackgroundStyle;
    QString m_BackgroundStyleSelected;
    QString m_BackgroundStyleNormalHover;
    QString m_BackgroundStyleSelectedHover;
    bool m_Selected = false;
    bool m_Hover = false;
    bool m_Focused = false;
    int m_TerminalCode = 0;
    int m_Language = 0;
};
