#pragma once

#include <QString>

#include "pages/LumoraSubWidget.h"

class CustomStylePushButton;
class QLabel;
class QPaintEvent;
class QShowEvent;

// The strip along the top of the projector list editor: its title and the
// buttons Import, Export and Back. Import and Export ask for a layout list
// file through the prompt seam and hand the chosen path on; the area never
// reads or writes a file itself, and a cancelled dialog sends nothing.
class ProjectorListEditMenuAreaWidget : public LumoraSubWidget
{
    Q_OBJECT

public:
    explicit ProjectorListEditMenuAreaWidget(QWidget* parent = nullptr);
    ~ProjectorListEditMenuAreaWidget() override;

    // Where both file dialogs start: "layout.lst" in the home folder.
    static QString StartPath();

signals:
    void ClickBackButton();
    void ImportRequest(QString filePath);
    void ExportRequest(QString filePath);

public slots:
    void UpdateView() override;
    void on_pushButtonBack_clicked();
    void on_pushButtonImport_clicked();
    void on_pushButtonExport_clicked();

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void f_ApplyStyles();

    QWidget* m_pCentralWidget = nullptr;
    QLabel* m_pLabelTitle = nullptr;
    CustomStylePushButton* m_pButtonImport = nullptr;
    CustomStylePushButton* m_pButtonExport = nullptr;
    CustomStylePushButton* m_pButtonBack = nullptr;
    bool m_bStyled = false;
};
