#pragma once

#include <QList>
#include <QString>
#include <QWidget>

class CDesignStyle;
class CLumoraData;

// The base of every area and page of Lumora's window and of the list
// editor's widgets. It gives them the data store and the design style (both
// the main window's, not owned, null until set), the language font, and
// one fixed set of request signals: the areas emit them (the main area
// forwards its pages' under the same names), the main window handles each
// in the slot named "On" + the signal's name, and no page talks to the
// request layer itself.
//
// Every request signal ends in `int* ackKey = nullptr`, so the meta-object
// lists it twice, with and without the key; both forms are one signal, and
// the short form arrives with a null key. Rules for emitters:
// - targetList is a heap list of projector ids. The handlers of
//   PJSetPowerRequest, PJSetInputRequest and the three test-pattern
//   requests take it over (it is freed after the delayed refresh): never
//   free or reuse it. For every other signal the list, and the value lists
//   of PJSetUniformityParamRequest, stay the emitter's (a local list will
//   do: the connections are direct).
// - An emitter that waits for its request's completion passes the address
//   of an int it owns; the handler writes the request's key there before
//   the emit returns. A null pointer sends key 0.
// - Emitters post the correction tool's window messages (input change,
//   power off) themselves before they emit.
class LumoraSubWidget : public QWidget
{
    Q_OBJECT

public:
    explicit LumoraSubWidget(QWidget* parent = nullptr);
    ~LumoraSubWidget() override;

    void SetData(CLumoraData* data);
    void SetDesignStyle(CDesignStyle* style);
    CLumoraData* Data() const { return m_pData; }
    CDesignStyle* DesignStyle() const { return m_pDesignStyle; }

    // Re-fonts every descendant widget in the current language's font family
    // (keeping each one's size, weight and italic setting) and the
    // application's tool-tip font likewise; this widget's own font stays.
    // Nothing happens while no data store is set. Areas and pages call it
    // first in their showEvent, before they set their style sheets.
    void ApplyLanguageFont();

    // Re-emits every request signal of source (a page or child area) as
    // this widget's signal of the same name and arguments, as the main area
    // forwards its pages' requests. Gives the number of signals relayed.
    int RelayRequestSignals(LumoraSubWidget* source);
    // Connects every request signal to the receiver's slot named "On" + the
    // signal's name with the same arguments (PJSetZoomRequest to
    // OnPJSetZoomRequest(QList<int>*,int,int*)), where the receiver has one.
    // Gives the number of signals connected; signals without such a slot
    // stay unconnected.
    int ConnectRequestHandlers(QObject* receiver);

public slots:
    // Redraws the widget from the projector records, the selection and the
    // layout list; called by the main window on its areas and by areas and
    // pages on their children.
    virtual void UpdateView() = 0;

signals:
    void PJSetPowerRequest(QList<int>* targetList, int value, int* ackKey = nullptr);
    void RefreshRequest(QList<int>* targetList, int* ackKey = nullptr);
    void IdentificationRequest(QList<int>* targetList, int* ackKey = nullptr);
    // The path of the adjustment data file to write.
    void SaveRequest(QString filePath);
    void PJSetInputRequest(QList<int>* targetList, int value, int* ackKey = nullptr);
    void PJSetPictureBlankRequest(QList<int>* targetList, int value, int* ackKey = nullptr);
    void PJSetOSDMuteRequest(QList<int>* targetList, int value, int* ackKey = nullptr);
    void PJSetLightModeRequest(QList<int>* targetList, int value, int* ackKey = nullptr);
    void PJSetFreezeRequest(QList<int>* targetList, int value, int* ackKey = nullptr);
    void PJSetGainRequest(QList<int>* targetList, int gain, int sub, int value, bool isRelative,
                          int* ackKey = nullptr);
    void PJSetGainLightAdjustRequest(QList<int>* targetList, int value, bool isRelative,
                                     int* ackKey = nullptr);
    void PJSetGainGammaSettingsRequest(QList<int>* targetList, int value, bool isRelative,
                                       int* ackKey = nullptr);
    void PJSetGainPresetRequest(QList<int>* targetList, int value, int* ackKey = nullptr);
    void PJSetGainGammaCorrectionRequest(QList<int>* targetList, int value, int* ackKey = nullptr);
    void PJSetGainContrastRequest(QList<int>* targetList, int value, bool isRelative,
                                  int* ackKey = nullptr);
    void PJSetGainBrightnessRequest(QList<int>* targetList, int value, bool isRelative,
                                    int* ackKey = nullptr);
    void PJSetGainRefWhiteBalAdjustRequest(QList<int>* targetList, int category, int value,
                                           bool isRelative, int* ackKey = nullptr);
    void PJSetLensControlStopRequest(QList<int>* targetList, int kind, int* ackKey = nullptr);
    void PJSetLensShiftRequest(QList<int>* targetList, int kind, int value, int* ackKey = nullptr);
    void PJSetLensShiftHomeRequest(QList<int>* targetList, int* ackKey = nullptr);
    void PJSetFocusRequest(QList<int>* targetList, int value, int* ackKey = nullptr);
    void PJSetPeripheryFocusRequest(QList<int>* targetList, int value, int* ackKey = nullptr);
    void PJSetZoomRequest(QList<int>* targetList, int value, int* ackKey = nullptr);
    void PJSetShutterRequest(QList<int>* targetList, int value, int* ackKey = nullptr);
    void PJExecLensCaribrationRequest(QList<int>* targetList, int* ackKey = nullptr);
    void PJLensMemoryStoreRequest(QList<int>* targetList, int* ackKey = nullptr);
    void PJLensMemoryMoveRequest(QList<int>* targetList, int* ackKey = nullptr);
    void PJLensMemoryResetRequest(QList<int>* targetList, int* ackKey = nullptr);
    void PJRefLensMemoryStoreRequest(QList<int>* targetList, int profile, int* ackKey = nullptr);
    void PJRefLensMemoryMoveRequest(QList<int>* targetList, int profile, int* ackKey = nullptr);
    void PJRefLensMemoryResetRequest(QList<int>* targetList, int profile, int* ackKey = nullptr);
    void PJSetLoadBySignalRequest(QList<int>* targetList, int value, int* ackKey = nullptr);
    void PJSetForcedMuteRequest(QList<int>* targetList, int value, int* ackKey = nullptr);
    void PJSetMenuAngleRequest(QList<int>* targetList, int value, int* ackKey = nullptr);
    void PJSetOrientationRequest(QList<int>* targetList, int value, int* ackKey = nullptr);
    void PJSetEdgeBlendingModeRequest(QList<int>* targetList, int value, int* ackKey = nullptr);
    void PJSetEdgeBlendingMarkerRequest(QList<int>* targetList, int value, int* ackKey = nullptr);
    void PJSetEdgeBlendingControlRequest(QList<int>* targetList, int position, int value,
                                         int* ackKey = nullptr);
    void PJSetEdgeBlendingRangeRequest(QList<int>* targetList, int position, int value,
                                       int* ackKey = nullptr);
    void PJSetEdgeBlendingPositionRequest(QList<int>* targetList, int position, int value,
                                          int* ackKey = nullptr);
    void PJSetEdgeBlendingBlackLevelRequest(QList<int>* targetList, int position, int param,
                                            int value, int* ackKey = nullptr);
    void PJSetEdgeBlendingBlackLevelRequest(QList<int>* targetList, int position, int value,
                                            int* ackKey = nullptr);
    void PJSetEdgeBlendingBlendCurveRequest(QList<int>* targetList, int value,
                                            int* ackKey = nullptr);
    void PJSetTestPatternModeRequest(QList<int>* targetList, int value, int* ackKey = nullptr);
    void PJSetTestPatternTypeRequest(QList<int>* targetList, int type, int percent,
                                     int* ackKey = nullptr);
    void PJSetTestPatternWhiteRequest(QList<int>* targetList, int percent, int* ackKey = nullptr);
    void PJSetUniformityModeRequest(QList<int>* targetList, int value, int* ackKey = nullptr);
    void PJSetUniformityParamRequest(QList<int>* targetList, int plane, int color, int x, int y,
                                     int width, int height, QList<int>* value,
                                     int* ackKey = nullptr);
    void PJSetUniformityParamRequest(QList<int>* targetList, int plane, int x, int y, int width,
                                     int height, QList<int>* value, int* ackKey = nullptr);
    void PJSetUniformityParamRequest(QList<int>* targetList, int plane, int x, int y, int width,
                                     int height, QList<int>* red, QList<int>* green,
                                     QList<int>* blue, int* ackKey = nullptr);
    void PJSaveUniformityRequest(QList<int>* targetList, int memory, int* ackKey = nullptr);
    void PJLoadUniformityRequest(QList<int>* targetList, int memory, int* ackKey = nullptr);
    void PJSetUniformityGridRequest(QList<int>* targetList, int gridMode, int gridColor,
                                    int* ackKey = nullptr);
    void PJSetGammaToneModeRequest(QList<int>* targetList, int value, int* ackKey = nullptr);
    void PJSetGammaToneValueRequest(QList<int>* targetList, int value, int point, int color,
                                    int* ackKey = nullptr);
    void PJSetGammaToneValueRequest(QList<int>* targetList, int value, int point,
                                    int* ackKey = nullptr);
    void PJSetGammaToneValueRequest(QList<int>* targetList, int red, int green, int blue, int point,
                                    int* ackKey = nullptr);
    void PJSaveGammaToneRequest(QList<int>* targetList, int memory, int* ackKey = nullptr);
    void PJLoadGammaToneRequest(QList<int>* targetList, int memory, int* ackKey = nullptr);
    void PJSetProjectorNameRequest(QList<int>* targetList, QString name, int* ackKey = nullptr);
    void PJGetGainParameter(QList<int>* targetList, int gain, int sub, int* ackKey = nullptr);
    void PJGetLampMode(QList<int>* targetList, int* ackKey = nullptr);
    void PJGetOrientation(QList<int>* targetList, int* ackKey = nullptr);
    void PJGetInstallationPosition(QList<int>* targetList, int* ackKey = nullptr);
    void PJGetShutterMode(QList<int>* targetList, int* ackKey = nullptr);
    void PJGetEdgeBlendingRange(QList<int>* targetList, int position, int* ackKey = nullptr);
    void PJGetEdgeBlendingBlackLevel(QList<int>* targetList, int position, int param,
                                     int* ackKey = nullptr);
    void PJGetGammaToneValue(QList<int>* targetList, int point, int color, int* ackKey = nullptr);
    void PJGetInputRequest(QList<int>* targetList, int* ackKey = nullptr);
    void PJGetUniformityParamRequest(QList<int>* targetList, int plane, int color, int x, int y,
                                     int width, int height, int* ackKey = nullptr);
    void PJSetMarkerModeRequest(QList<int>* targetList, int value, int* ackKey = nullptr);

protected:
    // An OK/Cancel question through the prompt seam (Cancel the default),
    // with the store's language and the design style; true for OK.
    bool ConfirmOkCancel(const QString& title, const QString& message, int icon);

    // Not owned; null until set.
    CLumoraData* m_pData = nullptr;
    CDesignStyle* m_pDesignStyle = nullptr;
};
