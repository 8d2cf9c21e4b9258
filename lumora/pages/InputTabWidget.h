#pragma once

#include "pages/LumoraSubWidget.h"

#include <QList>
#include <QMap>
#include <QString>

class InputTerminalWidget;
class QPaintEvent;
class QResizeEvent;
class QShowEvent;

// The input page: the input terminals of the selected projectors as a grid
// of 9 x 5 terminal buttons, the input they use now marked, and a switch of
// their input when the user picks a terminal.
//
// The terminals come from the InputTerminal tables of the selected
// projectors' models; the page's own table of names only sorts them into
// five categories (each category starts a row) and gives each a connector
// picture. A terminal whose name is in no category is not offered.
//
// Against the other pages: the view counts only projectors in connection
// state 3 (the deep-sleep flag is not looked at), but an input change goes
// to every projector entry of the selection, connected or not, in one
// PJSetInputRequest, whose heap list the receiver takes over. Before that
// request the page posts WRP4_InputChange (0, 0) to the correction tool's
// window that the store keeps (nothing while it has none).
class InputTabWidget : public LumoraSubWidget
{
    Q_OBJECT

public:
    static constexpr int kRows = 9;
    static constexpr int kColumns = 5;
    static constexpr int kCells = kRows * kColumns;
    static constexpr int kCategories = 5;

    explicit InputTabWidget(QWidget* parent = nullptr);
    ~InputTabWidget() override;

    // The cell of that index, row by row (index = row x 5 + column); null
    // outside 0..44.
    InputTerminalWidget* Terminal(int index) const;
    QWidget* CentralWidget() const { return m_CentralWidget; }

    // The picture index (0..11) of a terminal name, exact and
    // case-sensitive: the first category that lists the name gives it; -1
    // for a name in no category.
    int PictureIndexOf(const QString& name) const;
    // The category (0..4) of a name, -1 for none.
    int CategoryOf(const QString& name) const;
    // The style sheet that draws picture index n (":/picture/con_..._off.png");
    // the blank picture style for any index outside 0..11.
    static QString PictureStyle(int pictureIndex);
    // The resource file of picture index n, empty outside 0..11.
    static QString PictureFile(int pictureIndex);

    // The language font and the sheets of the design style (nothing
    // without one). Set before the first show (the main area does when it
    // gets its style) they cost no second polish; else the first show
    // sets them.
    void ApplyStyles();

public slots:
    // Rebuilds the grid from the selection, the laid-out list and the
    // projector records.
    void UpdateView() override;
    // Marks the picked terminal at once, then switches the input of the
    // selection's projectors to it (nothing is sent for a code of 0 or
    // less or an empty selection).
    void OnClick(int terminalId);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // One terminal during a refresh.
    struct InputTerminalEntry
    {
        QString name;
        // The name, or the name with "(" + its code in hex + ")" when two
        // codes carry the same name.
        QString displayName;
        int code = 0;
        int category = -1;
    };

    void BuildNameTable();
    void SetupForm();
    void ConnectTerminals();
    void RestorePictures();
    void SetTerminal(bool visible, int code, const QString& name, int index, bool selected);
    void BlankAll();
    void PostInputChange();
    // The projector ids of the selection's projector entries, in order.
    QList<int> TargetIds() const;

    QWidget* m_CentralWidget = nullptr;
    bool m_ShownOnce = false;
    bool m_bStylesApplied = false;
    // Per category: translated terminal name -> picture index.
    QList<QMap<QString, int>> m_NameTable;
    // Row by row.
    QList<InputTerminalWidget*> m_Terminals;
};
