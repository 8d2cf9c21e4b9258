#pragma once

#include <QDialog>
#include <QList>
#include <QMap>
#include <QPoint>
#include <QString>

#include "store/ListSelectionInfo.h"

class CDesignStyle;
class CLumoraData;
class CProjectorData;
class LayoutEditAreaWidget;
class LayoutSelectAreaWidget;
class ProjectorListEditMenuAreaWidget;
class QShowEvent;

// The projector list editor: a fixed 1280 x 747 dialog framing three
// areas, the menu strip on top, the tree of layouts, groups and projectors
// on the left and the layout canvas on the right. It never changes the data
// store itself: every request of an area leaves as the dialog's signal of
// the same name, which the main window applies and answers with
// UpdateView. On the way the dialog adds the selection's layout path to the
// orientation and export requests and places newly added projectors on free
// cells of the selected layout; it hands the tree's selection to the canvas
// and a projector picked on the canvas back to the tree.
class DialogProjectorListEdit : public QDialog
{
    Q_OBJECT

public:
    DialogProjectorListEdit(QWidget* parent, CDesignStyle* designStyle);
    ~DialogProjectorListEdit() override;

    void SetLanguage(int language);
    void SetData(CLumoraData* data);
    void SetDesignStyle(CDesignStyle* designStyle);

    int Language() const { return m_nLanguage; }
    CLumoraData* Data() const { return m_pData; }
    CDesignStyle* DesignStyle() const { return m_pDesignStyle; }
    // How often UpdateView ran (tests).
    int UpdateCount() const { return m_nUpdateCount; }

    ProjectorListEditMenuAreaWidget* MenuArea() const { return m_pMenuArea; }
    LayoutSelectAreaWidget* SelectArea() const { return m_pSelectArea; }
    LayoutEditAreaWidget* EditArea() const { return m_pEditArea; }

    // The path of the layout a selection is about: empty without an entry;
    // the first entry's own path for a layout or group; for a projector
    // entry its path without the last part (its name and the backslash
    // before it).
    static QString SelectionLayoutPath(const QList<PJ_LIST_SELECTION_INFO>* selection);

    // Up to count free cells of the selected layout, in the order taken:
    // row by row from the top, left to right in a row. A tile covers its
    // cell and the right and lower neighbours, so a cell is free when no
    // placed projector of the layout and no cell taken before lies within
    // one cell of it in both directions. Empty without an entry, a group
    // or a layout.
    static QList<QPoint> FindFreeCells(const CLumoraData* data,
                                       const QList<PJ_LIST_SELECTION_INFO>* selection, int count);

public slots:
    // Refreshes the tree and then the canvas from the data store.
    void UpdateView();

    // The areas' requests; each goes out as the signal of the same name.
    void OnProjectorListSelectionChanged(QList<PJ_LIST_SELECTION_INFO>* projectorListSelection,
                                         QList<int>* layoutedProjectors);
    void OnAddProjectorRequest(QString parentPath, QMap<int, CProjectorData*>* datas);
    void OnEditProjectorRequest(QString oldIP, QString newIP, QMap<int, CProjectorData*>* datas);
    void OnPJSetProjectorNameRequest(QList<int>* targetList, QString name, int* ackKey);
    void OnDeleteProjectorRequest(QString parentPath, int projectorId);
    void OnAddLayoutRequest(QString parentPath, QString layoutName,
                            QMap<int, CProjectorData*>* datas);
    void OnAddGroupRequest(QString parentPath, QString groupName);
    void OnSetGroupNameRequest(QString newName, QString oldPath);
    void OnDeleteGroupRequest(QString groupPath);
    void OnPJSetPowerRequest(QList<int>* targetList, int value, int* ackKey);
    void OnRefreshRequest(QList<int>* targetList, int* ackKey);
    void OnIdentificationRequest(QList<int>* targetList, int* ackKey);
    void OnMoveProjectorRequest(int projectorId, QString dstGroupPath, QString srcGroupPath);
    void OnMoveGroupRequest(QString groupPath, QString dstParentPath);
    void OnSetOrientationRequest(int orientation);
    void OnMoveLayoutRequest(const QString& layoutPath, int layoutIndex, int x, int y);
    void OnLayoutEditSelectionChanged(int layoutIndex);
    void BackButton();
    void OnImportRequest(QString filePath);
    void OnExportRequest(QString filePath);

signals:
    void PJSetPowerRequest(QList<int>* targetList, int value, int* ackKey);
    void RefreshRequest(QList<int>* targetList, int* ackKey);
    void IdentificationRequest(QList<int>* targetList, int* ackKey);
    void PJSetProjectorNameRequest(QList<int>* targetList, QString name, int* ackKey);
    void SetGroupNameRequest(QString newName, QString groupPath);
    void DeleteGroupRequest(QString groupPath);
    void DeleteProjectorRequest(QString groupPath, int projectorId);
    // The maps and their template records stay the editor's.
    void AddProjectorRequest(QString parentPath, QMap<int, CProjectorData*>* datas);
    void EditProjectorRequest(QString oldIP, QString newIP, QMap<int, CProjectorData*>* datas);
    void AddGroupRequest(QString parentPath, QString groupName);
    void AddLayoutRequest(QString parentPath, QString layoutName,
                          QMap<int, CProjectorData*>* datas);
    void MoveLayoutRequest(QString layoutPath, int layoutId, int x, int y);
    void SetOrientationRequest(QString layoutPath, int orientation);
    void ImportRequest(QString filePath);
    void ExportRequest(QString filePath, QString groupPath);
    void MoveProjectorRequest(int projectorId, QString destinationPath, QString sourcePath);
    void MoveGroupRequest(QString sourcePath, QString destinationPath);
    // Declared for the main window, which connects it; the editor keeps its
    // selection to itself and never emits it.
    void ProjectorListSelectionChanged(QList<PJ_LIST_SELECTION_INFO> projectorListSelection,
                                       QList<int> layoutedProjectors);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void f_BuildForm();
    void f_ConnectAreas();
    void f_ApplyDesignStyle();

    int m_nLanguage = 0;
    CLumoraData* m_pData = nullptr;
    CDesignStyle* m_pDesignStyle = nullptr;
    int m_nUpdateCount = 0;
    bool m_bStyled = false;
    // The select area's lists (not owned), null until its first notice.
    QList<PJ_LIST_SELECTION_INFO>* m_pSelection = nullptr;
    QList<int>* m_pLayouted = nullptr;

    QWidget* m_pCentralWidget = nullptr;
    ProjectorListEditMenuAreaWidget* m_pMenuArea = nullptr;
    LayoutSelectAreaWidget* m_pSelectArea = nullptr;
    LayoutEditAreaWidget* m_pEditArea = nullptr;
};
