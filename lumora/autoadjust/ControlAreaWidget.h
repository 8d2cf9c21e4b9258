#pragma once

#include <QList>
#include <QMap>
#include <QString>

#include "pages/LumoraSubWidget.h"

class CProjectorData;
class QPaintEvent;
class QResizeEvent;
class QShowEvent;

namespace Ui {
class ControlAreaWidget;
}

// The test-pattern strip below the main area of Lumora's window: the test
// pattern on or off, its type and its white level, for the selected
// projectors or (All) every projector of the current layout. It sends
// PJSetTestPatternModeRequest and PJSetTestPatternTypeRequest, each with a
// new target list the main window takes over, and tells the embedded
// correction tool of a pattern change first (WRP4_InputChange). It shows
// the reported state of the first selected projector.
class ControlAreaWidget : public LumoraSubWidget
{
    Q_OBJECT

public:
    explicit ControlAreaWidget(QWidget* parent = nullptr);
    ~ControlAreaWidget() override;

    void SetData(CLumoraData* data) { LumoraSubWidget::SetData(data); }
    void SetDesignStyle(CDesignStyle* style) { LumoraSubWidget::SetDesignStyle(style); }

public slots:
    void UpdateView() override;

protected slots:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void on_checkBoxTestPatternMode_clicked(bool checked = false);
    void on_checkBoxTestPatternAll_clicked(bool checked);
    void OnTestPatternValueChanged(int value);
    void OnTestPatternControlCanceled(int value);
    void OnTestPatternControlConfirmed(int value);
    void on_comboBoxTestPatternType_activated(int index);

private:
    QList<CProjectorData*> GetSelectedProjectors() const;
    // A new list for one request; the receiver owns it.
    QList<int>* NewTargetList() const;
    void PostInputChange();

    Ui::ControlAreaWidget* ui = nullptr;
    bool m_bShown = false;
    bool m_bAll = false;
    // The pattern types the list shows now, code to name.
    QMap<int, QString> m_PatternTypes;
};
