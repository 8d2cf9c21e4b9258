#pragma once

#include <QDialog>
#include <QList>
#include <QMap>
#include <QString>

#include "store/ListSelectionInfo.h"

class CDesignStyle;
class CLumoraData;
class CProjectorData;

// The projector list editor: a fixed 1280 x 747 dialog whose areas edit
// the projector list, the groups and the layouts. It never changes the data
// store itself: every change goes out as one of the signals below, which
// the main window applies and answers with UpdateView. The dialog's areas
// come with the editor itself; until then it is an empty dialog with the
// editor's interface, so that the main window's open, close and edit paths
// are whole.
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

public slots:
    // Refreshes the editor's areas from the data store.
    void UpdateView();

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
    void ProjectorListSelectionChanged(QList<PJ_LIST_SELECTION_INFO> projectorListSelection,
                                       QList<int> layoutedProjectors);

private:
    int m_nLanguage = 0;
    CLumoraData* m_pData = nullptr;
    CDesignStyle* m_pDesignStyle = nullptr;
    int m_nUpdateCount = 0;
};
