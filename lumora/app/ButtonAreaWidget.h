#pragma once

#include "pages/LumoraSubWidget.h"

class ClickableLabel;
class CustomStylePushButton;
class QHBoxLayout;
class QMouseEvent;
class QPaintEvent;
class QResizeEvent;
class QShowEvent;

// The row of page buttons above the main area, and the maker's logo at its
// right end. A click on a page button emits OnTabChangeButtonClicked with
// the page index (0 Input ... 7 Multi Screen; the buttons stand in another
// order); UpdateView marks the data store's current page with the selected
// style. A left click on the logo opens the project's web page; the logo
// shows the pointing hand only when it has an address to open.
class ButtonAreaWidget : public LumoraSubWidget
{
    Q_OBJECT

public:
    explicit ButtonAreaWidget(QWidget* parent = nullptr);
    ~ButtonAreaWidget() override;

    // The button of a page index, null outside 0 to 7.
    CustomStylePushButton* Button(int pageIndex) const;
    ClickableLabel* LogoLabel() const { return m_Logo; }
    // The address the logo opens: the translation of the built-in one in
    // the context "ButtonAreaWidget"; only an http or https URL is opened.
    static QUrl LogoUrl();
    // An address as the logo takes it: parsed tolerantly, kept only when it
    // is an http or https URL with a host; otherwise an empty URL.
    static QUrl ParseLogoUrl(const QString& text);

public slots:
    void UpdateView() override;
    void on_pushButtonInput_clicked();
    void on_pushButtonPicture_clicked();
    void on_pushButtonLens_clicked();
    void on_pushButtonEdgeBlending_clicked();
    void on_pushButtonUniformity_clicked();
    void on_pushButtonGamma_clicked();
    void on_pushButtonWrp_clicked();
    void on_pushButtonAutoAdjust_clicked();
    void OnClickedMakerLogoLabel(ClickableLabel* sender, QMouseEvent* event);

signals:
    void OnTabChangeButtonClicked(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void ApplyStyles();
    void ApplyButtonWidths();
    void ApplyComposition(CustomStylePushButton* button, bool selected);

    bool m_bShown = false;
    QWidget* m_LayoutWidget = nullptr;
    QHBoxLayout* m_Layout = nullptr;
    // By page index.
    CustomStylePushButton* m_Buttons[8] = {};
    ClickableLabel* m_Logo = nullptr;
};
