/*
 * Runs the auto-adjust page: it keeps the camera and its controls, starts an engine thread for an
 * adjustment, a frame test or a colour reading, and serves that engine until it ends. The engine
 * talks to the page through signals, and the page answers through a shared state number, set once
 * a camera change, a picture or a projector answer is in. Projector requests go out as the page's
 * own signals with a key, and the end signals of the command functions are matched against that
 * key. Cancelling has a state of its own, because later answers may overwrite the shared one. An
 * engine is deleted by the page after its thread has ended.
 */
#include "autoadjust/AutoAdjustTabWidget.h"

#include "ui_AutoAdjustTabWidget.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QImage>
#include <QMessageBox>
#include <QPixmap>
#include <QResizeEvent>
#include <QShowEvent>
#include <QThread>

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "autoadjust/AutoAdjustDebugWindow.h"
#include "autoadjust/AutoAdjustSliderStyle.h"
#include "autoadjust/engine/AutoAdjustCameraValues.h"
#include "autoadjust/engine/AutoAdjustCaptureFrame.h"
#include "autoadjust/engine/AutoAdjustDebug.h"
#include "autoadjust/engine/AutoAdjustTargetCopy.h"
#include "autoadjust/engine/AutoAdjustThread.h"
#include "autoadjust/engine/AutoAdjustTrace.h"
#include "base/ExceptionLog.h"
#include "core/CommandFunctions.h"
#include "model/IniFile.h"
#include "model/ProjectorData.h"
#include "platform/Clock.h"
#include "platform/winmsg/WinMsg.h"
#include "store/CommandLine.h"
#include "store/ListSelectionInfo.h"
#include "store/LumoraData.h"
#include "widgets/DesignStyle.h"
#include "widgets/ProjectorTree.h"
#include "widgets/Prompt.h"

namespace {

// Handshake states the page writes or reads.
constexpr int kStateIdle = 0;
// Written by StartEngine before the thread starts, so that a new engine does not meet the end
// state of the run before it.
constexpr int kStateRunning = 1;
// The capture states double as the mode argument of slotCaptureStartFromThread, so their numbers
// must stay equal to what the engine sends.
constexpr int kStateCaptureBuffer = 2;
constexpr int kStateCaptureFile = 3;
// Set after the picture bytes are stored, so whoever sees this state finds the picture ready in
// GetCaptureData.
constexpr int kStateCaptured = 4;
constexpr int kStateCaptureError = 5;
constexpr int kStateCameraError = 6;
// Set by MarkPending before a request goes out; MatchEnd replaces it when the matching answer
// arrives.
constexpr int kStateRequestPending = 7;
constexpr int kStateAcknowledged = 8;
// Covers a refusal and a transmission error alike, and also a uniformity request whose colour lies
// outside 0 to 2.
constexpr int kStateRefused = 9;
// ResultText tests the states from here to kStateCameraApplied as one range, 10 to 13. A state
// added between them would be treated as a failed command too.
constexpr int kStateProgressSent = 10;
constexpr int kStateProgressShown = 11;
constexpr int kStateCameraSent = 12;
constexpr int kStateCameraApplied = 13;
// The page does not set this state or the two after it; it reads them in ResultText to choose the
// message.
constexpr int kStateFrameNotFound = 15;
constexpr int kStateUniformityRange = 16;
constexpr int kStateImpossible = 17;
constexpr int kStateCanceled = 18;
constexpr int kStateFrameTestClosed = 19;
// The one end state that ResultText reports as a success and slotAdjustFinishFromThread shows with
// the information icon.
constexpr int kStateFinished = 20;

// A run's engine may finish its last instructions after its finish signal;
// past this it is told to stop.
constexpr int kEngineGraceMs = 3000;
// The warm-up notice covers targets powered on this recently.
constexpr qint64 kWarmUpSeconds = 299;

// The texts of the step captions, by the engine's kind.
const char* const kStepTexts[] = {
    QT_TRANSLATE_NOOP("AutoAdjustTabWidget", "Initializing..."),
    QT_TRANSLATE_NOOP("AutoAdjustTabWidget", "White Balance Adjustment..."),
    QT_TRANSLATE_NOOP("AutoAdjustTabWidget", "Black Level Adjustment..."),
    QT_TRANSLATE_NOOP("AutoAdjustTabWidget", "Gamma Tone Adjustment..."),
    QT_TRANSLATE_NOOP("AutoAdjustTabWidget", "Uniformity Adjustment..."),
    QT_TRANSLATE_NOOP("AutoAdjustTabWidget", "Adjustment Results Setting..."),
    QT_TRANSLATE_NOOP("AutoAdjustTabWidget", "Frame Detecting..."),
};

// The trace window and file of a run, as the command line asks for them.
void OpenRunTrace()
{
    AutoAdjustDebugOpen();
}

} // namespace

// Builds the controls and connects the sliders. The camera is not touched here: it is made on the
// first show, when the demo switch and the design style can be known.
AutoAdjustTabWidget::AutoAdjustTabWidget(QWidget* parent)
    : LumoraSubWidget(parent)
{
    try {
        ui = new Ui::AutoAdjustTabWidget;
        // The handlers named on_control_signal have no connect call here. The code generated for
        // setupUi links them by object name, so renaming a control or its handler breaks the link
        // without a compile error.
        ui->setupUi(this);
        setObjectName(QStringLiteral("AutoAdjustTabWidget"));
        for (QWidget* slider : std::initializer_list<QWidget*>{
                 ui->widgetAdjustmentExposure, ui->widgetAdjustmentGain,
                 ui->widgetAdjustmentBrightness, ui->widgetAdjustmentContrast,
                 ui->widgetAdjustmentWhiteBalance, ui->widgetAdjustmentZoom,
                 ui->widgetAdjustmentFocus})
            slider->setFocusPolicy(Qt::StrongFocus);
        // The same thresholds that ReadCameraValues falls back to without a profile, so they hold
        // before a camera is chosen as well.
        histogramThreshExposeGreen = 160;
        histogramThreshGainBlue = 180;
        ClearHistory();
        using P = AutoAdjustTabWidget;
        connect(ui->widgetAdjustmentExposure, &AdjustmentSliderWidget::ControlConfirmed, this,
                &P::OnExposureControlConfirmed);
        connect(ui->widgetAdjustmentGain, &AdjustmentSliderWidget::ControlConfirmed, this,
                &P::OnGainControlConfirmed);
        connect(ui->widgetAdjustmentBrightness, &AdjustmentSliderWidget::ControlConfirmed, this,
                &P::OnBrightnessControlConfirmed);
        connect(ui->widgetAdjustmentContrast, &AdjustmentSliderWidget::ControlConfirmed, this,
                &P::OnContrastControlConfirmed);
        connect(ui->widgetAdjustmentWhiteBalance, &AdjustmentSliderWidget::ControlConfirmed, this,
                &P::OnWhiteBalanceControlConfirmed);
        connect(ui->widgetAdjustmentZoom, &AdjustmentSliderWidget::ControlConfirmed, this,
                &P::OnZoomControlConfirmed);
        connect(ui->widgetAdjustmentFocus, &AdjustmentSliderWidget::ControlConfirmed, this,
                &P::OnFocusControlConfirmed);
    } LUMORA_CATCH_LOG_RETHROW
}

// The engines have to end first: their signals run slots that use the camera and the controls, and
// a waiting engine may need this thread to answer. Only then are the camera and the controls
// deleted.
AutoAdjustTabWidget::~AutoAdjustTabWidget()
{
    try {
        EndRunsAndWait();
    } LUMORA_CATCH_AND_LOG
    delete m_Camera;
    m_Camera = nullptr;
    delete ui;
}

// With count and index both 0 the undo and redo buttons are disabled, since each needs a count
// above 0.
void AutoAdjustTabWidget::ClearHistory()
{
    m_History.Clear();
    historyCount = 0;
    historyIndex = 0;
}

void AutoAdjustTabWidget::SetData(CLumoraData* data)
{
    // Drops the links to the previous command functions while m_pData still points at them.
    // Without this a second call would leave the page listening to two senders, or to the same one
    // twice.
    if (m_pData && m_pData->m_CommandFunctions)
        disconnect(m_pData->m_CommandFunctions, nullptr, this, nullptr);
    LumoraSubWidget::SetData(data);
    // The camera values come from the data store's profile file, read
    // once here; its existence is tested again on every camera choice.
    m_ProfileIniPath = data ? data->GetProfilePath() : QString();
    // A fresh object per call, so values read from an earlier profile do not linger when the new
    // path is empty or names no file.
    m_ProfileIni = std::make_unique<CIniFile>();
    if (!m_ProfileIniPath.isEmpty() && QFileInfo(m_ProfileIniPath).isFile())
        m_ProfileIni->Read(m_ProfileIniPath);
    if (!data || !data->m_CommandFunctions)
        return;
    // These three end signals are what moves a pending request on. Each carries the target id and
    // the key that MatchEnd compares.
    CCommandFunctions* engine = data->m_CommandFunctions;
    connect(engine, &CCommandFunctions::AckEndReceived, this,
            &AutoAdjustTabWidget::OnAckEndReceived);
    connect(engine, &CCommandFunctions::NackEndReceived, this,
            &AutoAdjustTabWidget::OnNackEndReceived);
    connect(engine, &CCommandFunctions::ErrorEndReceived, this,
            &AutoAdjustTabWidget::OnErrorEndReceived);
}

void AutoAdjustTabWidget::SetDesignStyle(CDesignStyle* style)
{
    LumoraSubWidget::SetDesignStyle(style);
}

void AutoAdjustTabWidget::UpdateView()
{
    try {
        UpdateRunButtons();
    } LUMORA_CATCH_AND_LOG
}

// ---------------------------------------------------------------------------
// Events

void AutoAdjustTabWidget::paintEvent(QPaintEvent*)
{
}

// The preview size is copied into atomics because the engine's thread asks for it through
// GetResultLabelSize and must not read a widget itself.
void AutoAdjustTabWidget::resizeEvent(QResizeEvent* event)
{
    LumoraSubWidget::resizeEvent(event);
    ui->centralWidget->resize(event->size());
    m_ResultLabelWidth.store(ui->lastImagePreview->width());
    m_ResultLabelHeight.store(ui->lastImagePreview->height());
}

// The engines end before the trace closes, so no engine of this page is still tracing when its
// window goes. After this the page can be shown and used again.
void AutoAdjustTabWidget::closeEvent(QCloseEvent* event)
{
    try {
        EndRunsAndWait();
        AutoAdjustDebugClose();
    } LUMORA_CATCH_AND_LOG
    LumoraSubWidget::closeEvent(event);
}

// Does the set-up that needs a visible page, once. A design style has to be set before the first
// show, because ApplyStyles does nothing without one.
void AutoAdjustTabWidget::showEvent(QShowEvent* event)
{
    LumoraSubWidget::showEvent(event);
    if (m_ShownOnce)
        return;
    try {
        // Comes before RefreshCameraList: it gives the sliders their fixed ranges and values,
        // which would otherwise overwrite what the camera reported. The shown-once mark follows
        // it, so a styling that throws is tried again on the next show.
        ApplyStyles();
        m_ShownOnce = true;
        setMouseTracking(true);
        RefreshCameraList();
        m_ResultLabelWidth.store(ui->lastImagePreview->width());
        m_ResultLabelHeight.store(ui->lastImagePreview->height());
    } LUMORA_CATCH_AND_LOG
}

// Gives the controls their look and the sliders their starting ranges. InitCameraControls later
// narrows exposure, zoom and focus to what the camera offers and leaves the other ranges as set
// here.
void AutoAdjustTabWidget::ApplyStyles()
{
    if (!m_pDesignStyle)
        return;
    const CDesignStyle& style = *m_pDesignStyle;
    ApplyLanguageFont();
    ui->centralWidget->setStyleSheet(style[CDesignStyle::CmnCentralBackgroundStyleSheet]);
    ui->lblLineTop->setStyleSheet(style[CDesignStyle::CmnHorizonLineStyleSheet]);
    ui->lblLineTopRight->setStyleSheet(style[CDesignStyle::CmnVerticalLineStyleSheet]);
    for (QLabel* label :
         {ui->labelCameraTitle, ui->labelCameraBrightnessTitle, ui->labelCameraContrastTitle,
          ui->labelCameraWhiteBalanceTitle, ui->labelWhiteBalanceManual, ui->labelWhiteBalanceAuto,
          ui->labelCameraZoomTitle, ui->labelCameraFocusTitle, ui->labelFocusManual,
          ui->labelFocusAuto, ui->labelAutoAdjust, ui->labelExecuteItem, ui->labelExecutingNum,
          ui->labelExecutingSlash, ui->labelExecutingTotal, ui->labelExposeDetect,
          ui->labelTestPatternMode})
        label->setStyleSheet(style[CDesignStyle::CmnLabelStyle]);
    for (CustomStylePushButton* button :
         {static_cast<CustomStylePushButton*>(ui->pushButtonCameraUpdate),
          ui->pushButtonAutoAdjustSettings, ui->pushButtonFrameTest, ui->pushButtonGetColorValue})
        button->SetStyleSheets(style[CDesignStyle::CmnPushButtonStyleSheet], QString(), QString(),
                               QString(), QString());
    for (CustomStylePushButton* button :
         {ui->pushButtonAutoAdjustExecution, ui->pushButtonUndo, ui->pushButtonRedo})
        button->SetStyleSheets(style[CDesignStyle::AutoAdjustPushButtonExecuteStyle], QString(),
                               QString(), QString(), QString());
    ui->pushButtonExecuteCancel->SetStyleSheets(
        style[CDesignStyle::AutoAdjustPushButtonCancelStyle], QString(), QString(), QString(),
        QString());
    for (QCheckBoxEx* box : {ui->checkBoxWhiteBalanceMode, ui->checkBoxExposeDetect,
                             ui->checkBoxFocusMode, ui->checkBoxTestPatternMode})
        box->SetStyleSheets(style[CDesignStyle::CmnCheckBoxToggleSwitchStyleSheet],
                            style[CDesignStyle::CmnCheckBoxToggleSwitchStyleSheetFocused]);
    ui->comboBoxCamera->SetStyleSheets(style[CDesignStyle::CmnComboboxStyleSheet],
                                       style[CDesignStyle::CmnComboboxStyleSheetFocused],
                                       style[CDesignStyle::CmnComboboxStyleSheetDisable]);
    struct Range
    {
        AdjustmentSliderWidget* slider;
        int minimum;
        int maximum;
        int value;
    };
    // Minimum, maximum and starting value. Gain, brightness, contrast and zoom are whole-number
    // forms of fractions: gain 255 stands for 1.0, brightness -100 for -1.0 and zoom 150 for a
    // factor of 1.5.
    const Range ranges[] = {
        {ui->widgetAdjustmentExposure, -11, -3, -7},
        {ui->widgetAdjustmentGain, 0, 255, 0},
        {ui->widgetAdjustmentBrightness, -100, 100, 0},
        {ui->widgetAdjustmentContrast, -100, 100, 0},
        {ui->widgetAdjustmentWhiteBalance, 2000, 6500, 4000},
        {ui->widgetAdjustmentZoom, 100, 500, 100},
        {ui->widgetAdjustmentFocus, 0, 250, 0},
    };
    for (const Range& range : ranges) {
        AdjustmentSliderWidget* slider = range.slider;
        ApplyAutoAdjustSliderStyle(slider, style);
        slider->SetMinimum(range.minimum);
        slider->SetMaximum(range.maximum);
        slider->SetReferenceValue(range.value, true);
        slider->SetValue(range.value);
        slider->SetRelativeMode(false);
        // The first refresh moves the slider into its new range, which
        // clamps the value; the second shows the value asked for.
        slider->UpdateControls();
        slider->SetValue(range.value);
        slider->UpdateControls();
    }
    // The debug controls start hidden; InitCameraControls shows them again when the command line
    // asks for debugging.
    ui->pushButtonGetColorValue->hide();
    ui->checkBoxExposeDetect->hide();
    ui->checkBoxTestPatternMode->hide();
    ui->labelExposeDetect->hide();
    ui->labelTestPatternMode->hide();
    for (QCheckBoxEx* box : {ui->checkBoxWhiteBalanceMode, ui->checkBoxExposeDetect,
                             ui->checkBoxFocusMode, ui->checkBoxTestPatternMode})
        box->SetArrowKeySwitch(true);
    // The engine's progress values are handed to the bar unchanged, so they are percentages.
    ui->progressBarAutoAdjust->setRange(0, 100);
}

// ---------------------------------------------------------------------------
// Camera list, camera and camera controls

void AutoAdjustTabWidget::RefreshCameraList()
{
    // Demo mode makes no camera object, so m_Camera stays null and the controls get fixed example
    // values.
    if (IsDemoMode()) {
        InitCameraControls();
        return;
    }
    // The camera object is made once and kept over later refreshes, so its signals are connected a
    // single time and one picture does not arrive twice.
    if (!m_Camera) {
        m_Camera = CAutoAdjustCamera::Create();
        if (!m_Camera)
            return;
        using P = AutoAdjustTabWidget;
        connect(m_Camera, &CAutoAdjustCamera::ReadyChanged, this, &P::readyForCapture);
        connect(m_Camera, &CAutoAdjustCamera::FrameCaptured, this,
                [this](const QImage& image) { processCapturedImage(0, image); });
        connect(m_Camera, &CAutoAdjustCamera::CaptureError, this, &P::displayCaptureError);
        connect(m_Camera, &CAutoAdjustCamera::CameraError, this, &P::displayCameraError);
    }
    // The name is saved before the list is cleared, so a refresh keeps the user's camera when it
    // is still there.
    const QString remembered = ui->comboBoxCamera->currentText();
    ui->comboBoxCamera->clear();
    const QString defaultId = m_Camera->DefaultCameraId();
    int defaultIndex = -1;
    for (const CAutoAdjustCameraInfo& camera : m_Camera->AvailableCameras()) {
        // The system's virtual capture device never sees the wall.
        if (camera.description == QLatin1String("Virtual Capture"))
            continue;
        // The index is the place in the combo box, not in the camera's own list. With "Virtual
        // Capture", A and B reported and B the default, B gets index 1, because the skipped device
        // takes no place.
        if (defaultIndex < 0 && !defaultId.isEmpty() && camera.id == defaultId)
            defaultIndex = ui->comboBoxCamera->count();
        ui->comboBoxCamera->addItem(camera.description, QVariant::fromValue(camera));
    }
    if (defaultIndex < 0)
        defaultIndex = 0;
    // A remembered name wins over the system's default camera; without either, the first entry is
    // taken. The match is by exact description, so of two cameras with the same description the
    // first one found is chosen.
    const int rememberedIndex =
        remembered.isEmpty() ? -1 : ui->comboBoxCamera->findText(remembered, Qt::MatchExactly);
    if (rememberedIndex >= 0)
        defaultIndex = rememberedIndex;
    // Set before the activation below, because InitCameraControls ends in UpdateCameraView, which
    // would show the no-camera page for a count of 0.
    m_CameraCount = ui->comboBoxCamera->count();
    if (m_CameraCount > 0)
        on_comboBoxCamera_activated(defaultIndex);
    // Needed for the empty list, where no camera is activated and nothing else would switch the
    // page to its "No camera found." state.
    UpdateCameraView();
}

void AutoAdjustTabWidget::on_pushButtonCameraUpdate_clicked()
{
    try {
        RefreshCameraList();
    } LUMORA_CATCH_AND_LOG
}

// Also called by RefreshCameraList, so a refresh opens the chosen camera anew. The name is stored
// first because ReadCameraValues looks the values up by it, and they are in place before the
// camera opens.
void AutoAdjustTabWidget::on_comboBoxCamera_activated(int index)
{
    try {
        if (IsDemoMode()) {
            InitCameraControls();
            return;
        }
        if (index < 0 || index >= ui->comboBoxCamera->count())
            return;
        ui->comboBoxCamera->setCurrentIndex(index);
        cameraName = ui->comboBoxCamera->itemText(index);
        ReadCameraValues();
        setCamera(ui->comboBoxCamera->itemData(index).value<CAutoAdjustCameraInfo>());
    } LUMORA_CATCH_AND_LOG
}

void AutoAdjustTabWidget::ReadCameraValues()
{
    // The profile may have been removed since SetData read it. In that case the fixed thresholds
    // apply rather than the values still held in memory.
    if (m_ProfileIniPath.isEmpty() || !QFileInfo(m_ProfileIniPath).isFile() || !m_ProfileIni) {
        histogramThreshExposeGreen = 160;
        histogramThreshGainBlue = 180;
        blendAreaRangeLimit = 200;
        autoAdjustMultiplier = 80;
        return;
    }
    const CAutoAdjustCameraValues values = ReadAutoAdjustCameraValues(*m_ProfileIni, cameraName);
    histogramThreshExposeGreen = values.histogramThreshExposeGreen;
    histogramThreshGainBlue = values.histogramThreshGainBlue;
    blendAreaRangeLimit = values.blendAreaRangeLimit;
    autoAdjustMultiplier = values.autoAdjustMultiplier;
    autoAdjustMultiplierText = values.autoAdjustMultiplierText;
    xDiff = values.xDiff;
    yDiff = values.yDiff;
}

// Marks the capture as not ready before opening, so that a ready signal sent while the camera
// opens is not overwritten afterwards. The controls are filled last, from the opened camera.
void AutoAdjustTabWidget::setCamera(const CAutoAdjustCameraInfo& camera)
{
    try {
        if (!m_Camera)
            return;
        SetCaptureNotReady(1);
        m_Camera->Open(camera, ui->viewCamera);
        InitCameraControls();
    } LUMORA_CATCH_AND_LOG
}

// Prefers the resolution the camera reports and falls back to the size of a delivered frame. When
// both are empty the last known size stays, so the engine does not get 0 for a size it already
// had.
void AutoAdjustTabWidget::UpdateViewfinderSize(const QSize& frameSize)
{
    if (!m_Camera)
        return;
    QSize size = m_Camera->ViewfinderResolution();
    if (size.isEmpty())
        size = frameSize;
    if (size.isEmpty())
        return;
    viewfinderWidth.store(size.width());
    viewfinderHeight.store(size.height());
}

// Brings the exposure and gain sliders back in line after a run, which sets both on the camera
// without moving the sliders. Controls the camera lacks keep their value.
void AutoAdjustTabWidget::RefreshCameraControlsFromCamera()
{
    if (IsDemoMode() || !m_Camera || !m_Camera->IsOpen())
        return;
    if (m_ShutterSpeedsSupported) {
        ui->widgetAdjustmentExposure->SetValue(m_Camera->ShutterSpeed());
        ui->widgetAdjustmentExposure->UpdateControls();
    }
    if (m_GainSupported) {
        // Rounded, because a gain sent as 100 / 255.0 may come back as a product slightly below
        // 100, which plain truncation would show as 99.
        ui->widgetAdjustmentGain->SetValue(int(std::lround(m_Camera->Gain() * 255)));
        ui->widgetAdjustmentGain->UpdateControls();
    }
}

// Fills the controls from the opened camera, or with fixed values in demo mode, and records which
// controls the camera supports. The support flags must be settled before UpdateCameraView at the
// end, which enables or disables the controls by them.
void AutoAdjustTabWidget::InitCameraControls()
{
    AdjustmentSliderWidget* exposure = ui->widgetAdjustmentExposure;
    AdjustmentSliderWidget* gain = ui->widgetAdjustmentGain;
    AdjustmentSliderWidget* whiteBalance = ui->widgetAdjustmentWhiteBalance;
    AdjustmentSliderWidget* zoom = ui->widgetAdjustmentZoom;
    AdjustmentSliderWidget* focus = ui->widgetAdjustmentFocus;
    if (IsDemoMode() || !m_Camera) {
        exposure->SetValue(-7);
        gain->SetValue(0);
        ui->widgetAdjustmentBrightness->SetValue(0);
        ui->widgetAdjustmentContrast->SetValue(0);
        whiteBalance->SetValue(4000);
        zoom->SetValue(100);
        whiteBalanceAutoSupported = true;
        whiteBalanceManualSupported = true;
        ui->checkBoxWhiteBalanceMode->setEnabled(true);
        whiteBalance->setEnabled(true);
        ui->checkBoxWhiteBalanceMode->setChecked(true);
        focusAutoSupported = true;
        focusManualSupported = true;
        ui->checkBoxFocusMode->setEnabled(true);
        focus->setEnabled(true);
        ui->checkBoxFocusMode->setChecked(false);
        focusPosition = 0;
        // 1 stands for automatic and 2 for manual focus, as in on_checkBoxFocusMode_clicked; the
        // cleared box above matches 2.
        focusMode = 2;
        focus->SetValue(0);
    } else {
        CAutoAdjustCamera& camera = *m_Camera;
        UpdateViewfinderSize();
        camera.SetExposureMode(1);
        const QList<int> speeds = camera.SupportedShutterSpeeds();
        m_ShutterSpeedsSupported = !speeds.isEmpty();
        if (speeds.isEmpty()) {
            // Not settled: the engine reads (0, -1) and skips its sweep.
            m_ShutterFirst.store(0);
            m_ShutterLast.store(-1);
            exposure->SetControlsEnabled(false);
        } else {
            // The first and last entries are used as the lower and upper limit, which needs a list
            // in rising order. The engine gets the same pair through GetShutterSpeedRange.
            m_ShutterFirst.store(speeds.first());
            m_ShutterLast.store(speeds.last());
            exposure->SetMinimum(speeds.first());
            exposure->SetMaximum(speeds.last());
            exposure->SetReferenceValue(speeds.first(), true);
            exposure->SetValue(camera.ShutterSpeed());
        }
        // A control the camera lacks keeps its slider at the fixed value
        // and disabled, rather than looking as if it worked.
        m_GainSupported = camera.HasGain();
        gain->SetValue(m_GainSupported ? int(camera.Gain() * 255) : 0);
        // Turns a fraction into hundredths, rounded away from the cut: 0.57 * 100 comes out a
        // little below 57 and would be cut to 56, while 0.575 * 100 is cut to 57. Negative values
        // are shifted the other way, so -0.57 gives -57.
        auto level = [](double value) {
            return int((value >= 0 ? value + 0.005 : value - 0.005) * 100);
        };
        m_BrightnessSupported = camera.HasBrightness();
        ui->widgetAdjustmentBrightness->SetValue(m_BrightnessSupported ? level(camera.Brightness())
                                                                       : 0);
        m_ContrastSupported = camera.HasContrast();
        ui->widgetAdjustmentContrast->SetValue(m_ContrastSupported ? level(camera.Contrast()) : 0);

        whiteBalanceAutoSupported = camera.IsWhiteBalanceModeSupported(true);
        whiteBalanceManualSupported = camera.IsWhiteBalanceModeSupported(false);
        QCheckBox* wbBox = ui->checkBoxWhiteBalanceMode;
        // The box can be changed only when both modes exist. With one mode it shows that mode and
        // is locked; with none both the box and the slider are off.
        if (whiteBalanceAutoSupported && whiteBalanceManualSupported) {
            wbBox->setChecked(camera.IsWhiteBalanceAutomatic());
            wbBox->setEnabled(true);
            whiteBalance->setEnabled(true);
        } else if (whiteBalanceAutoSupported) {
            wbBox->setChecked(true);
            wbBox->setEnabled(false);
            whiteBalance->setEnabled(false);
        } else if (whiteBalanceManualSupported) {
            wbBox->setChecked(false);
            wbBox->setEnabled(false);
            whiteBalance->setEnabled(true);
        } else {
            wbBox->setChecked(false);
            wbBox->setEnabled(false);
            whiteBalance->setEnabled(false);
        }
        if (whiteBalanceAutoSupported || whiteBalanceManualSupported)
            whiteBalance->SetValue(camera.ManualWhiteBalance());

        // An optical zoom of 3.0 gives a limit of 300. A limit of 100 or less means there is
        // nothing to zoom, so the slider is switched off and keeps its old value.
        m_ZoomLimit = int(camera.MaximumOpticalZoom() * 100);
        if (m_ZoomLimit > 100) {
            zoom->SetControlsEnabled(true);
            zoom->SetMaximum(m_ZoomLimit);
            zoom->SetValue(level(camera.OpticalZoom()));
        } else {
            zoom->SetControlsEnabled(false);
        }

        long maximum = 0;
        long minimum = 0;
        long unused = 0;
        long defaultPosition = 0;
        // The answer works like two bits: 1 offers automatic focus, 2 manual focus, 3 both and 0
        // neither. The range is taken over before the position is set, so that the slider can hold
        // it.
        const int capability = camera.GetFocus(&maximum, &minimum, &unused, &defaultPosition);
        focus->SetMaximum(int(maximum));
        focus->SetMinimum(int(minimum));
        focus->SetReferenceValue(int(defaultPosition), true);
        QCheckBox* focusBox = ui->checkBoxFocusMode;
        switch (capability) {
        case 0:
            focusAutoSupported = false;
            focusManualSupported = false;
            focusBox->setEnabled(false);
            focus->setEnabled(false);
            break;
        case 1:
            focusAutoSupported = true;
            focusManualSupported = false;
            focusBox->setEnabled(true);
            focus->setEnabled(false);
            focusBox->setChecked(true);
            // With automatic focus alone the remembered position has no use, so 0 is sent with
            // mode 1. The box enabled here is locked again by SetCameraControlsEnabled, which
            // wants both modes.
            camera.FocusTo(0, 1);
            break;
        case 2:
            focusAutoSupported = false;
            focusManualSupported = true;
            focusBox->setEnabled(false);
            focus->setEnabled(true);
            // The position the user set last is sent to the camera again, so it survives a refresh
            // or a change of camera.
            camera.FocusTo(focusPosition, 2);
            focus->SetValue(focusPosition);
            break;
        case 3:
            focusAutoSupported = true;
            focusManualSupported = true;
            focusBox->setEnabled(true);
            focus->setEnabled(true);
            // The camera gets the mode the user chose last, and the box shows that same mode, so
            // the two agree after a refresh.
            focusBox->setChecked(focusMode == 1);
            camera.FocusTo(focusPosition, focusMode);
            focus->SetValue(focusPosition);
            break;
        default: break;
        }
    }
    const CCommandLine* line = m_pData ? m_pData->m_CommandLine : nullptr;
    const bool debug = line && line->m_bDebug;
    ui->pushButtonGetColorValue->setVisible(debug);
    ui->checkBoxExposeDetect->setVisible(debug);
    ui->checkBoxTestPatternMode->setVisible(debug);
    // The debug switches say what they switch.
    ui->labelExposeDetect->setVisible(debug);
    ui->labelTestPatternMode->setVisible(debug);
    ui->checkBoxExposeDetect->setChecked(exposureDetectEnabled);
    ui->checkBoxTestPatternMode->setChecked(testPatternMode);
    // historyIndex runs from 0 to historyCount. With three entries, index 3 allows undo alone,
    // index 0 redo alone, and 1 or 2 allow both.
    ui->pushButtonUndo->setEnabled(historyCount > 0 && historyIndex != 0);
    ui->pushButtonRedo->setEnabled(historyCount > 0 && historyIndex != historyCount);
    if (line && line->m_bLog)
        logOptionEnabled = true;
    // The sliders are redrawn after all ranges and values are set, so that none is drawn with a
    // new value in its old range.
    for (AdjustmentSliderWidget* slider : {exposure, gain, ui->widgetAdjustmentBrightness,
                                           ui->widgetAdjustmentContrast, whiteBalance, zoom, focus})
        slider->UpdateControls();
    // Comes after the support flags and the check boxes are set, since it derives the final
    // enabled state of the controls from them.
    UpdateCameraView();
    UpdateRunButtons();
}

// Chooses between three views: the empty preview in demo mode, the viewfinder when a camera is
// listed, and the black preview with its message otherwise. It is repeatable, as it sets the whole
// state from the mode and the camera count.
void AutoAdjustTabWidget::UpdateCameraView()
{
    const bool demo = IsDemoMode();
    if (demo) {
        SetExecuteButtonsEnabled(true);
        SetCameraControlsEnabled(true);
        ui->lastImagePreview->clear();
        ui->stackedWidget->setCurrentWidget(ui->previewPage);
    } else if (m_CameraCount > 0) {
        // Takes back the black background that the no-camera view puts on the stack, for a camera
        // plugged in later.
        if (m_pDesignStyle)
            ui->stackedWidget->setStyleSheet(
                (*m_pDesignStyle)[CDesignStyle::CmnCentralBackgroundStyleSheet]);
        SetExecuteButtonsEnabled(true);
        SetCameraControlsEnabled(true);
        ui->stackedWidget->setCurrentWidget(ui->viewfinderPage);
    } else {
        ui->stackedWidget->setStyleSheet(QStringLiteral("background-color: rgb(0, 0, 0);"));
        // The same values as the demo defaults for these sliders, so readings of a camera that is
        // gone do not stay on show.
        ui->widgetAdjustmentExposure->SetValue(-7);
        ui->widgetAdjustmentGain->SetValue(0);
        ui->widgetAdjustmentBrightness->SetValue(0);
        ui->widgetAdjustmentContrast->SetValue(0);
        ui->widgetAdjustmentZoom->SetValue(100);
        ui->widgetAdjustmentWhiteBalance->SetValue(4000);
        ui->checkBoxWhiteBalanceMode->setChecked(false);
        ui->checkBoxFocusMode->setChecked(false);
        SetExecuteButtonsEnabled(false);
        SetCameraControlsEnabled(false);
        ui->lastImagePreview->clear();
        // Without this the black preview would not tell why it is black.
        ui->lastImagePreview->setStyleSheet(QStringLiteral("color: rgb(255, 255, 255);"));
        ui->lastImagePreview->setText(tr("No camera found."));
        ui->stackedWidget->setCurrentWidget(ui->previewPage);
    }
}

// Undo and redo do not follow the argument: they depend on the history alone, because stepping
// back through old settings needs no camera.
void AutoAdjustTabWidget::SetExecuteButtonsEnabled(bool enabled)
{
    ui->pushButtonAutoAdjustSettings->setEnabled(enabled);
    ui->pushButtonAutoAdjustExecution->setEnabled(enabled);
    ui->pushButtonUndo->setEnabled(historyCount > 0 && historyIndex != 0);
    ui->pushButtonRedo->setEnabled(historyCount > 0 && historyIndex != historyCount);
}

// Sets the enabled state from three things together: the caller's wish, what the camera supports
// and the mode boxes. Run it again after one of these changes.
void AutoAdjustTabWidget::SetCameraControlsEnabled(bool enable)
{
    const bool demo = IsDemoMode();
    const bool camera = !demo && m_Camera && m_Camera->IsOpen();
    ui->pushButtonFrameTest->setEnabled(enable);
    // Without an open camera the support flags say nothing yet, so they are ignored and the
    // caller's wish alone counts.
    ui->widgetAdjustmentGain->setEnabled(enable && (demo || !camera || m_GainSupported));
    ui->widgetAdjustmentBrightness->SetControlsEnabled(enable &&
                                                       (demo || !camera || m_BrightnessSupported));
    ui->widgetAdjustmentContrast->SetControlsEnabled(enable &&
                                                     (demo || !camera || m_ContrastSupported));
    if (!enable) {
        ui->widgetAdjustmentExposure->SetControlsEnabled(false);
        ui->widgetAdjustmentZoom->SetControlsEnabled(false);
    } else if (demo) {
        ui->widgetAdjustmentZoom->SetControlsEnabled(true);
    } else {
        ui->widgetAdjustmentExposure->SetControlsEnabled(m_ShutterSpeedsSupported);
        ui->widgetAdjustmentZoom->SetControlsEnabled(m_ZoomLimit > 100);
    }
    // The box has to be settled before the slider below, because manualEnabled asks whether the
    // box is enabled. A box with a single mode has nothing to switch and stays locked.
    ui->checkBoxWhiteBalanceMode->setEnabled(enable && whiteBalanceAutoSupported &&
                                             whiteBalanceManualSupported);
    // A manual slider works when its camera offers manual setting and the
    // mode box (when both modes are offered) is on manual; a camera with
    // only manual setting keeps its box disabled but its slider usable.
    auto manualEnabled = [enable](bool automatic, bool manual, const QCheckBox* box) {
        // With both modes and the box on automatic this gives false, and on manual true. With
        // manual mode alone the box is not asked, so the slider works although its box is locked;
        // with automatic alone the result is false.
        return enable && manual && (!automatic || (box->isEnabled() && !box->isChecked()));
    };
    ui->widgetAdjustmentWhiteBalance->SetControlsEnabled(manualEnabled(
        whiteBalanceAutoSupported, whiteBalanceManualSupported, ui->checkBoxWhiteBalanceMode));
    ui->checkBoxFocusMode->setEnabled(enable && focusAutoSupported && focusManualSupported);
    ui->widgetAdjustmentFocus->SetControlsEnabled(
        manualEnabled(focusAutoSupported, focusManualSupported, ui->checkBoxFocusMode));
}

// The user's camera controls: in demo mode they reach no camera.
void AutoAdjustTabWidget::OnExposureControlConfirmed(int value)
{
    if (!IsDemoMode() && m_Camera)
        m_Camera->SetManualShutterSpeed(value);
}

void AutoAdjustTabWidget::OnGainControlConfirmed(int value)
{
    // The slider's 0 to 255 becomes 0.0 to 1.0: 51 gives 0.2. slotSetGainValue uses the same scale
    // for the engine's values.
    if (!IsDemoMode() && m_Camera)
        m_Camera->SetGain(value / 255.0);
}

void AutoAdjustTabWidget::OnBrightnessControlConfirmed(int value)
{
    if (IsDemoMode() || !m_Camera)
        return;
    // -100 to 100 becomes -1.0 to 1.0, the reverse of the conversion in InitCameraControls.
    m_Camera->SetBrightness(value / 100.0);
    ui->widgetAdjustmentBrightness->SetValue(value);
}

void AutoAdjustTabWidget::OnContrastControlConfirmed(int value)
{
    if (IsDemoMode() || !m_Camera)
        return;
    m_Camera->SetContrast(value / 100.0);
    ui->widgetAdjustmentContrast->SetValue(value);
}

void AutoAdjustTabWidget::OnWhiteBalanceControlConfirmed(int value)
{
    if (IsDemoMode() || !m_Camera)
        return;
    m_Camera->SetManualWhiteBalance(value);
    ui->widgetAdjustmentWhiteBalance->SetValue(value);
}

void AutoAdjustTabWidget::OnZoomControlConfirmed(int value)
{
    if (!IsDemoMode() && m_Camera)
        m_Camera->ZoomTo(value / 100.0);
}

void AutoAdjustTabWidget::OnFocusControlConfirmed(int value)
{
    if (IsDemoMode() || !m_Camera)
        return;
    // A position set by hand goes out in manual mode, 2. It is remembered so that
    // InitCameraControls and the focus mode box can send it again.
    m_Camera->FocusTo(value, 2);
    focusPosition = value;
    ui->widgetAdjustmentFocus->SetValue(value);
}

void AutoAdjustTabWidget::on_checkBoxWhiteBalanceMode_clicked(bool checked)
{
    if (!IsDemoMode() && m_Camera)
        m_Camera->SetWhiteBalanceAutomatic(checked);
    // The slider is usable only in manual mode. This runs in demo mode too, so that the page
    // behaves alike there.
    ui->widgetAdjustmentWhiteBalance->SetControlsEnabled(!checked);
}

void AutoAdjustTabWidget::on_checkBoxFocusMode_clicked(bool checked)
{
    if (!IsDemoMode()) {
        // The mode is remembered for the next InitCameraControls, and the stored position goes out
        // with it, so a return to manual focus restores the last manual position. Demo mode leaves
        // the remembered mode as it is.
        focusMode = checked ? 1 : 2;
        if (m_Camera)
            m_Camera->FocusTo(focusPosition, focusMode);
    }
    ui->widgetAdjustmentFocus->SetControlsEnabled(!checked);
}

void AutoAdjustTabWidget::on_checkBoxExposeDetect_clicked(bool checked)
{
    exposureDetectEnabled = checked;
}

void AutoAdjustTabWidget::on_checkBoxTestPatternMode_clicked(bool checked)
{
    testPatternMode = checked;
}

// The stored flag has the opposite sense: 1 means that a picture cannot be asked for yet, 0 that
// it can.
void AutoAdjustTabWidget::readyForCapture(bool ready)
{
    SetCaptureNotReady(ready ? 0 : 1);
}

void AutoAdjustTabWidget::processCapturedImage(int, const QImage& img)
{
    // Only a picture asked for through the buffer capture is taken. A late one, arriving after a
    // cancel or an error changed the state, is dropped and cannot overwrite that state.
    if (GetUIState() != kStateCaptureBuffer)
        return;
    // Before the engine reads the capture, so that a camera that reports
    // no resolution has its frames' size for the histogram.
    UpdateViewfinderSize(img.size());
    // Encoded outside the lock, which then covers just the assignment and does not hold up the
    // engine's thread during the conversion.
    const QByteArray bytes = EncodeCaptureBmp(ToCaptureFrame(img));
    {
        QMutexLocker lock(&m_CaptureMutex);
        m_CaptureData = bytes;
    }
    // Comes last: the engine may read the bytes as soon as it sees this state, so they must
    // already be stored.
    SetUIState(kStateCaptured);
}

void AutoAdjustTabWidget::displayCaptureError(const QString&)
{
    // The capture is over: the camera is as ready as it was when it was
    // asked, so that nothing after it waits for a frame that will not come.
    SetCaptureNotReady(0);
    SetUIState(kStateCaptureError);
}

// May also come outside a run. The state is then reset by the next StartEngine, and MatchEnd
// respects it only while a run is active.
void AutoAdjustTabWidget::displayCameraError()
{
    SetUIState(kStateCameraError);
}

// ---------------------------------------------------------------------------
// Host getters and setters

bool AutoAdjustTabWidget::IsDemoMode() const
{
    return m_pData && m_pData->m_CommandLine && m_pData->m_CommandLine->m_bDemo;
}

QList<int> AutoAdjustTabWidget::GetTargetIds() const
{
    return m_TargetIds;
}

void AutoAdjustTabWidget::GetViewfinderResolution(int* width, int* height) const
{
    if (width)
        *width = viewfinderWidth;
    if (height)
        *height = viewfinderHeight;
}

QString AutoAdjustTabWidget::GetAutoAdjustMultiplierText() const
{
    return autoAdjustMultiplierText;
}

QString AutoAdjustTabWidget::GetCameraName() const
{
    return cameraName;
}

void AutoAdjustTabWidget::GetShutterSpeedRange(int* first, int* last) const
{
    // An empty list of shutter speeds gives (0, -1): nothing to sweep.
    if (first)
        *first = m_ShutterFirst.load();
    if (last)
        *last = m_ShutterLast.load();
}

// Returns a copy taken under the lock, so the engine can work on it while the next capture clears
// or replaces the page's bytes.
QByteArray AutoAdjustTabWidget::GetCaptureData() const
{
    QMutexLocker lock(&m_CaptureMutex);
    return m_CaptureData;
}

void AutoAdjustTabWidget::GetResultLabelSize(int* width, int* height) const
{
    if (width)
        *width = m_ResultLabelWidth.load();
    if (height)
        *height = m_ResultLabelHeight.load();
}

// Gives the engine a copy of one projector's values. The records belong to the GUI thread, so a
// call from another thread is carried out there while the caller waits. During shut-down, or
// without data, the result is an empty set of values.
CAutoAdjustTargetValues AutoAdjustTabWidget::ReadTarget(int id)
{
    auto copy = [this, id]() {
        if (m_Closing.load() || !m_pData)
            return CAutoAdjustTargetValues();
        return CopyTargetValues(m_pData->GetProjector(id));
    };
    // A blocking queued call to the own thread would wait for itself, so the GUI thread copies
    // directly.
    if (QThread::currentThread() == thread())
        return copy();
    // The GUI thread never blocks on the engine without running its events,
    // so this call is always served.
    CAutoAdjustTargetValues values;
    // The references to the two locals stay valid because this call returns only after the
    // function has run.
    QMetaObject::invokeMethod(
        this, [&values, &copy]() { values = copy(); }, Qt::BlockingQueuedConnection);
    return values;
}

void AutoAdjustTabWidget::SetReferenceChanged(bool changed)
{
    referenceChanged.store(changed);
}

// Both arrays must hold five entries. The lock keeps the x and y values of one set together, so
// that PassMeasurePoints does not copy half of an old set.
void AutoAdjustTabWidget::SetMeasurePoints(const int x[5], const int y[5])
{
    QMutexLocker lock(&m_PointsMutex);
    std::copy(x, x + 5, measureX);
    std::copy(y, y + 5, measureY);
}

void AutoAdjustTabWidget::SetRunResult(int result)
{
    m_RunResult.store(result);
}

void AutoAdjustTabWidget::SetProgressStep(int number, int kind)
{
    // The values are captured by copy, because the queued call may run after this method has
    // returned. A kind outside the table changes the number but leaves the old step text.
    auto show = [this, number, kind]() {
        // The three labels read together as one text: step 2 of 6 is "( 2", the slash and "6 )".
        ui->labelExecutingNum->setText(QStringLiteral("( ") + QString::number(number));
        if (kind >= 0 && kind < int(sizeof(kStepTexts) / sizeof(kStepTexts[0])))
            ui->labelExecuteItem->setText(tr(kStepTexts[kind]));
    };
    // Labels may be changed on the GUI thread only. Queued and not blocking, so the engine does
    // not wait for the display.
    if (QThread::currentThread() == thread())
        show();
    else
        QMetaObject::invokeMethod(this, show, Qt::QueuedConnection);
}

void AutoAdjustTabWidget::SetResultPixmap(const QImage& image)
{
    // Scaled into the result label whole and undistorted; a label not laid
    // out yet takes the picture as it is.
    auto show = [this, image]() {
        QPixmap pixmap = QPixmap::fromImage(image);
        const QSize size = ui->lastImagePreview->size();
        if (!size.isEmpty() && !pixmap.isNull())
            pixmap = pixmap.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        ui->lastImagePreview->setPixmap(pixmap);
    };
    if (QThread::currentThread() == thread())
        show();
    else
        QMetaObject::invokeMethod(this, show, Qt::QueuedConnection);
}

void AutoAdjustTabWidget::ShowImageFile(const QString& path)
{
    // The picture is read when the function runs, on the GUI thread, so the file must still exist
    // then. One that cannot be loaded leaves the previous picture in place.
    auto show = [this, path]() {
        const QImage image(path);
        if (image.isNull())
            return;
        ui->lastImagePreview->setPixmap(QPixmap::fromImage(image).scaled(
            ui->lastImagePreview->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    };
    if (QThread::currentThread() == thread())
        show();
    else
        QMetaObject::invokeMethod(this, show, Qt::QueuedConnection);
}

void AutoAdjustTabWidget::SetAdjustSteps(bool lightAdjust, bool whiteBalance, bool blackLevel,
                                         bool gammaTone, bool uniformity)
{
    // The steps are fixed for the length of a run; a change during one is ignored and not kept for
    // later.
    if (runActive)
        return;
    lightAdjustEnabled = lightAdjust;
    whiteBalanceEnabled = whiteBalance;
    blackLevelEnabled = blackLevel;
    gammaToneEnabled = gammaTone;
    uniformityEnabled = uniformity;
    // Light adjustment is not counted as a step of its own: with all five switched on the count is
    // 4.
    stepCount = int(whiteBalance) + int(blackLevel) + int(gammaTone) + int(uniformity);
}

// ---------------------------------------------------------------------------
// Targets and checks

void AutoAdjustTabWidget::BuildTargetList()
{
    targetList.clear();
    if (!m_pData)
        return;
    for (const PJ_LIST_SELECTION_INFO& entry : m_pData->m_ProjectorListSelection) {
        if (entry.kind != ProjectorTree::KindProjector)
            continue;
        if (CProjectorData* record = m_pData->GetProjector(entry.id))
            targetList << record;
    }
    // The order decides the roles: with projectors 7 and 3 selected, 3 becomes the first target.
    // execErrorCheck takes the tone level and the shutter wait from the first.
    std::stable_sort(targetList.begin(), targetList.end(),
                     [](const CProjectorData* a, const CProjectorData* b) {
                         return a->m_SettingNumber < b->m_SettingNumber;
                     });
}

// Tells the user why no run starts and restores the idle buttons. It returns -1 so that a check
// can report and fail in one statement.
int AutoAdjustTabWidget::CheckFailed(const QString& message)
{
    ShowMessage(message, QMessageBox::Warning);
    ui->pushButtonAutoAdjustSettings->show();
    ui->pushButtonAutoAdjustExecution->show();
    SetProgressVisible(false);
    return -1;
}

// Returns 0 when the two targets can be used and -1 after a message. As a side effect it stores
// the tone level and the shutter wait for the run, so it has to come before StartEngine.
int AutoAdjustTabWidget::execErrorCheck()
{
    // Has to come first, since the checks below read entries 0 and 1 of the list.
    if (targetList.size() != 2)
        return CheckFailed(tr("Select two projectors."));
    if (IsDemoMode())
        return 0;
    const CAutoAdjustTargetValues pj1 = CopyTargetValues(targetList.at(0));
    const CAutoAdjustTargetValues pj2 = CopyTargetValues(targetList.at(1));
    // Tested before the support flag, so that a projector whose model is still unknown is reported
    // as such and not as unsupported.
    if (!pj1.hasProfile || !pj2.hasProfile)
        return CheckFailed(tr("Failed to get the model information."));
    if (!pj1.autoAdjustSupported || !pj2.autoAdjustSupported)
        return CheckFailed(tr("The connected projector is not supported."));
    gammaToneLevel = pj1.gammaToneLevel;
    // The whole model code as the adjustment file's "Model" key holds it:
    // its last byte alone is the same for every model of the family.
    const CProjectorData* first = targetList.at(0);
    const CProjectorData* second = targetList.at(1);
    // All three bytes of the code must agree; one that differs is enough to refuse the pair.
    if (first->m_ModelCode1.GetUChar() != second->m_ModelCode1.GetUChar() ||
        first->m_ModelCode2.GetUChar() != second->m_ModelCode2.GetUChar() ||
        first->m_ModelCode3.GetUChar() != second->m_ModelCode3.GetUChar())
        return CheckFailed(tr("Auto adjustment cannot be performed when the models differs "
                              "between the projectors."));
    shutterOnAfterWait = pj1.shutterOnAfterWait;
    return 0;
}

// The second check, for an execution but not for a frame test. It needs the list that
// BuildTargetList made.
int AutoAdjustTabWidget::execErrorCheck2()
{
    // Uniformity on its own is the one choice that runs without edge blending. Uniformity with
    // white balance needs it, and so does a choice with no step switched on.
    const bool needsBlending =
        whiteBalanceEnabled || blackLevelEnabled || gammaToneEnabled || !uniformityEnabled;
    if (needsBlending && targetList.size() != 1 && !IsEdgeBlendingModeAllOn())
        return CheckFailed(
            tr("For Auto Adjust, please turn on the Edge Blending setting of the selected "
               "projectors."));
    return 0;
}

// A mode of 0 counts as off and every other value as on. An empty list gives true, so the number
// of targets has to be checked elsewhere.
bool AutoAdjustTabWidget::IsEdgeBlendingModeAllOn() const
{
    for (const CProjectorData* record : targetList) {
        if (record->m_EdgeBlendingMode.GetInt() == 0)
            return false;
    }
    return true;
}

// Gives a notice to put before the question when a target was switched on recently, or an empty
// text. One such target is enough.
QString AutoAdjustTabWidget::WarmUpNotice() const
{
    const QDateTime now = platform::Clock::Instance().CurrentDateTime();
    for (const CProjectorData* record : targetList) {
        const QDateTime stamp = record->m_PowerOnTime;
        if (!stamp.isValid())
            continue;
        const qint64 since = stamp.secsTo(now);
        // The limits are inclusive: 299 seconds after power-on still gives the notice, 300 does
        // not. A power-on time ahead of the clock gives a negative number and no notice.
        if (since >= 0 && since <= kWarmUpSeconds)
            return tr("The projector has not yet been powered on continuously for at least xx "
                      "minutes and may not yet be fully warmed up and stabilized. The accuracy "
                      "of the Auto Adjust may be reduced.") +
                   QStringLiteral("\n \n");
    }
    return QString();
}

// ---------------------------------------------------------------------------
// Starting a run

void AutoAdjustTabWidget::on_pushButtonAutoAdjustExecution_clicked()
{
    try {
        if (IsRunBusy())
            return;
        BuildTargetList();
        if (execErrorCheck() != 0 || execErrorCheck2() != 0)
            return;
        CMessageRequest request;
        request.parent = this;
        request.title = tr("Lumora");
        request.message = WarmUpNotice() + tr("Execute auto adjustment of the projector. Proceed?");
        request.buttons = QMessageBox::Ok | QMessageBox::Cancel;
        // Cancel is the default, so pressing Enter by accident does not start a run.
        request.defaultButton = QMessageBox::Cancel;
        request.icon = QMessageBox::Warning;
        request.language = m_pData ? m_pData->m_LanguageInfo.m_nLanguage : 0;
        request.style = m_pDesignStyle;
        // The run flag is tested again because the page may have started a run while the question
        // was open. In that case the buttons belong to that run and are left alone.
        if (f_PromptMessage(request) != QMessageBox::Ok || runActive) {
            if (!runActive) {
                ui->pushButtonAutoAdjustSettings->show();
                ui->pushButtonAutoAdjustExecution->show();
                SetProgressVisible(false);
            }
            return;
        }
        frameTestMode = false;
        undoRedoMode = false;
        // Set before the controls change and the engine starts, so that SetAdjustSteps and
        // UpdateRunButtons already see the run.
        SetRunActive(true);
        ui->pushButtonFrameTest->setEnabled(false);
        // The total is the number of chosen steps plus 2: four steps show "6 )".
        ui->labelExecutingTotal->setText(QString::number(stepCount + 2) + QStringLiteral(" )"));
        ui->pushButtonAutoAdjustSettings->hide();
        ui->pushButtonAutoAdjustExecution->hide();
        SetProgressVisible(true);
        SetPageControlsEnabled(false);
        StartEngine(RunKind::Execution);
    } LUMORA_CATCH_AND_LOG
}

void AutoAdjustTabWidget::on_pushButtonFrameTest_clicked()
{
    try {
        if (IsRunBusy())
            return;
        BuildTargetList();
        // Edge blending is not checked here, unlike for an execution; the frame test asks for two
        // fitting projectors alone.
        if (execErrorCheck() != 0)
            return;
        BuildTargetList();
        frameTestMode = true;
        undoRedoMode = false;
        SetRunActive(true);
        ui->pushButtonFrameTest->setEnabled(false);
        // A frame test is a single step, so the labels read "( 1", the slash and "1 )".
        ui->labelExecutingTotal->setText(QString::number(1) + QStringLiteral(" )"));
        ui->pushButtonAutoAdjustSettings->hide();
        ui->pushButtonAutoAdjustExecution->hide();
        SetProgressVisible(true);
        SetPageControlsEnabled(false);
        StartEngine(RunKind::FrameTest);
    } LUMORA_CATCH_AND_LOG
}

void AutoAdjustTabWidget::on_pushButtonGetColorValue_clicked()
{
    try {
        if (IsRunBusy())
            return;
        // Set before the run becomes active, because UpdateRunButtons treats a colour reading as
        // idle and shows no progress for it.
        colorValueMode = true;
        SetRunActive(true);
        StartEngine(RunKind::ColorValue);
    } LUMORA_CATCH_AND_LOG
}

// The one place that keeps the page's flag, its copy in the shared data and the signal to
// listeners in step. Change the flag through it, or the others keep the old value.
void AutoAdjustTabWidget::SetRunActive(bool active)
{
    runActive = active;
    if (m_pData)
        m_pData->m_AutoAdjustRunActive = active;
    emit RunActiveChanged(active);
}

// The requests that change or save an adjustment: an execution and an undo
// or redo both send them.
void AutoAdjustTabWidget::ConnectAdjustmentWrites(AutoAdjustThread* engine)
{
    using T = AutoAdjustThread;
    using P = AutoAdjustTabWidget;
    connect(engine, &T::sigPJSetGainRefWhiteBalanceAdjust, this,
            &P::slotPJSetGainRefWhiteBalanceAdjust);
    connect(engine, &T::sigPJSetLightAdjust, this, &P::slotPJSetLightAdjust);
    connect(engine, &T::sigPJSetEdgeBlendingBlackLevel, this, &P::slotPJSetEdgeBlendingBlackLevel);
    connect(engine, &T::sigPJSetGammaToneMode, this, &P::slotPJSetGammaToneMode);
    connect(engine, &T::sigPJSetGammaToneValue, this, &P::slotPJSetGammaToneValue);
    connect(engine, &T::sigPJSaveGammaTone, this, &P::slotPJSaveGammaTone);
    connect(engine, &T::sigPJSetLightMode, this, &P::slotPJSetLightMode);
    connect(engine, &T::sigPJSetUniformityMode, this, &P::slotPJSetUniformityMode);
    connect(engine, &T::sigPJSetUniformityParamRequest, this, &P::slotPJSetUniformityParamRequest);
    connect(engine, &T::sigPJSaveUniformityRequest, this, &P::slotPJSaveUniformityRequest);
    connect(engine, &T::sigPJSetGainPresetRequest, this, &P::slotPJSetGainPresetRequest);
    connect(engine, &T::sigPJSetGainGammaCorrectionRequest, this,
            &P::slotPJSetGainGammaCorrectionRequest);
    connect(engine, &T::sigPJSetGainGammaSettingsRequest, this,
            &P::slotPJSetGainGammaSettingsRequest);
}

// The engine's copy of the measuring points, taken under the page's lock.
void AutoAdjustTabWidget::PassMeasurePoints(AutoAdjustThread* engine)
{
    // The points are copied out first and handed over after the lock is released, so the lock is
    // not held during a call into the engine.
    int x[5];
    int y[5];
    {
        QMutexLocker lock(&m_PointsMutex);
        std::copy(measureX, measureX + 5, x);
        std::copy(measureY, measureY + 5, y);
    }
    engine->SetMeasurePoints(x, y);
}

// Sets up one engine and starts it. The order matters: the ids, the flags, the connections and the
// state must be in place before start, because the engine may ask for them at once.
void AutoAdjustTabWidget::StartEngine(RunKind kind)
{
    // The engine works with these ids and not with the record pointers; ReadTarget turns an id
    // into values on the GUI thread.
    m_TargetIds.clear();
    for (const CProjectorData* record : targetList)
        m_TargetIds << record->m_SettingNumber;
    // Cleared for the new run, so that ResultText does not add a note or a failure left over from
    // the last one.
    referenceChanged.store(false);
    m_RunResult.store(0);

    auto* engine = new AutoAdjustThread(this);
    autoAdjustThread = engine;
    // A list, because an earlier engine may still be ending after its result was shown while this
    // one already runs. EndRunsAndWait stops and waits for the ones in it.
    m_Engines << engine;
    using T = AutoAdjustThread;
    using P = AutoAdjustTabWidget;
    // Deleted by the page once its thread has ended, whoever ended the run.
    // Not a deferred delete of its own: that could run while the thread is
    // still inside its finish, and the page keeps using the pointer until
    // the run's message is closed.
    connect(engine, &QThread::finished, this, &P::DeleteEndedEngines, Qt::QueuedConnection);
    // The end of the run of this very engine only: a run the page already
    // closed does not end twice.
    connect(engine, &T::sigAdjustFinishToUI, this, [this, engine]() {
        if (engine == autoAdjustThread)
            slotAdjustFinishFromThread();
    });
    // The engine object belongs to this thread, so a signal sent from its running thread arrives
    // here queued. The slots may therefore use the controls and the camera directly.
    connect(engine, &T::sigCaptureStartToUI, this, &P::slotCaptureStartFromThread);
    // Each kind gets only the links it uses. A signal left unconnected has no receiver, and an
    // engine that waits for its answer would wait in vain, so a new request needs its link in the
    // right branch.
    if (kind == RunKind::UndoRedo) {
        ConnectUndoRedoSignals(engine);
    } else if (kind == RunKind::ColorValue) {
        // A colour reading uses the marker request beside the capture, and takes its measuring
        // points along before it starts.
        connect(engine, &T::sigPJSetMarkerModeRequest, this, &P::slotPJSetMarkerModeRequest);
        PassMeasurePoints(engine);
    } else {
        connect(engine, &T::sigSetProgressRateToUI, this, &P::slotSetProgressRateFromThread);
        connect(engine, &T::sigSetExposureValue, this, &P::slotSetExposureValue);
        connect(engine, &T::sigSetExposureMode, this, &P::slotSetExposureMode);
        connect(engine, &T::sigSetGainValue, this, &P::slotSetGainValue);
        connect(engine, &T::sigPJGetEdgeBlendingRange, this, &P::slotPJGetEdgeBlendingRange);
        connect(engine, &T::sigPJSetEdgeBlendingMode, this, &P::slotPJSetEdgeBlendingMode);
        connect(engine, &T::sigPJSetEdgeBlendingMarkerRequest, this,
                &P::slotPJSetEdgeBlendingMarkerRequest);
        connect(engine, &T::sigPJSetTestPatternType, this, &P::slotPJSetTestPatternType);
        connect(engine, &T::sigPJGetShutterMode, this, &P::slotPJGetShutterMode);
        connect(engine, &T::sigPJSetShutter, this, &P::slotPJSetShutter);
        connect(engine, &T::sigPJGetInputRequest, this, &P::slotPJGetInputRequest);
        connect(engine, &T::sigPJSetInputRequest, this, &P::slotPJSetInputRequest);
        connect(engine, &T::sigPJSetMarkerModeRequest, this, &P::slotPJSetMarkerModeRequest);
        connect(engine, &T::sigPJSetUniformityGridRequest, this,
                &P::slotPJSetUniformityGridRequest);
        connect(engine, &T::sigPJGetLampMode, this, &P::slotPJGetLampMode);
        connect(engine, &T::sigPJGetDynamicContrast, this, &P::slotPJGetGainParameterRequest);
        connect(engine, &T::sigPJSetDynamicContrast, this, &P::slotPJSetGainParameterRequest);
    }
    if (kind == RunKind::FrameTest) {
        connect(engine, &T::sigFrameDetectionFinishToUI, this, [this, engine]() {
            if (engine == autoAdjustThread)
                slotFrameDetectionFinishFromThread();
        });
    }
    // The requests that read and write adjustment values are linked for an execution alone; a
    // frame test leaves these settings untouched.
    if (kind == RunKind::Execution) {
        connect(engine, &T::sigPJGetRefWhiteBalance, this, &P::slotPJGetRefWhiteBalance);
        connect(engine, &T::sigPJGetEdgeBlendingBlackLevel, this,
                &P::slotPJGetEdgeBlendingBlackLevel);
        connect(engine, &T::sigPJGetGammaToneValue, this, &P::slotPJGetGammaToneValue);
        connect(engine, &T::sigPJGetUniformityParamRequest, this,
                &P::slotPJGetUniformityParamRequest);
        connect(engine, &T::sigPJGetOrientation, this, &P::slotPJGetOrientation);
        ConnectAdjustmentWrites(engine);
    }
    // Both states are reset before start. A cancel left from the previous run would otherwise end
    // the new one as cancelled.
    SetUIState(kStateRunning);
    SetCancelState(0);
    if (kind == RunKind::Execution)
        OpenRunTrace();
    if (kind == RunKind::Execution || kind == RunKind::FrameTest)
        PostInputChange();
    engine->start(QThread::InheritPriority);
}

// Tells the correction tool that the input is about to change, and names this page's top-level
// window as the sender. Without a known tool window nothing is sent.
void AutoAdjustTabWidget::PostInputChange()
{
    if (!m_pData || !m_pData->m_CorrectionToolWindow)
        return;
    // internalWinId does not create a native window, unlike winId; it gives 0 for a window that
    // has none yet.
    platform::winmsg::PostNamed(m_pData->m_CorrectionToolWindow, "WRP4_InputChange", 0, 0,
                                platform::winmsg::WindowHandle(window()->internalWinId()));
}

// ---------------------------------------------------------------------------
// During a run

void AutoAdjustTabWidget::slotSetProgressRateFromThread(int value)
{
    ui->progressBarAutoAdjust->setValue(value);
    // Tells the engine that the value is on the bar, so it comes after the bar is set.
    SetUIState(kStateProgressShown);
}

void AutoAdjustTabWidget::on_pushButtonExecuteCancel_clicked()
{
    // The shared state wakes an engine that waits on it, but an answer still on its way may
    // overwrite it. The cancel state keeps the wish until the run ends, and ResultText asks it
    // first.
    SetUIState(kStateCanceled);
    SetCancelState(kStateCanceled);
}

// Ends the pending request when both the target and the key fit. Answers to other requests sent
// through the same command functions are passed over.
void AutoAdjustTabWidget::MatchEnd(int id, int ackKey, int state)
{
    if (id != GetPendingTargetId() || ackKey != pendingAckKey)
        return;
    // Clears the key, so a second end signal for the same request does not match again and change
    // a later state.
    pendingAckKey = -1;
    // A camera fault that came while the request was out is the run's
    // failure: an answer must not overwrite it before the engine sees it.
    const int now = GetUIState();
    // Example: a camera error during a request leaves state 6, and the acknowledgement that
    // follows would turn it into 8. Outside a run such a state is old and may be replaced.
    if (runActive && (now == kStateCaptureError || now == kStateCameraError))
        return;
    SetUIState(state);
}

void AutoAdjustTabWidget::OnAckEndReceived(int id, int ackKey)
{
    MatchEnd(id, ackKey, kStateAcknowledged);
}

void AutoAdjustTabWidget::OnNackEndReceived(int id, int ackKey)
{
    MatchEnd(id, ackKey, kStateRefused);
}

void AutoAdjustTabWidget::OnErrorEndReceived(int id, int ackKey)
{
    MatchEnd(id, ackKey, kStateRefused);
}

// Starts one capture for the engine. The state is set and the old bytes are cleared before the
// camera is asked, because a picture that arrives at once is dropped in another state, and
// clearing later would erase it.
void AutoAdjustTabWidget::slotCaptureStartFromThread(int mode)
{
    if (mode == kStateCaptureBuffer)
        SetUIState(kStateCaptureBuffer);
    else if (mode == kStateCaptureFile)
        SetUIState(kStateCaptureFile);
    {
        QMutexLocker lock(&m_CaptureMutex);
        m_CaptureData.clear();
    }
    // Stays at 1 until the camera reports that it is ready or the capture fails.
    SetCaptureNotReady(1);
    if (m_Camera && m_Camera->IsOpen() && !IsDemoMode()) {
        m_Camera->RequestFrame();
    } else if (!IsDemoMode()) {
        // No camera to take it: a capture error rather than a wait to the
        // engine's limit.
        displayCaptureError(QString());
    }
}

// Sets the camera for the engine and confirms it. The confirmation comes without a camera too, as
// in demo mode, so that the engine does not wait for it.
void AutoAdjustTabWidget::slotSetExposureValue(int value)
{
    if (m_Camera)
        m_Camera->SetManualShutterSpeed(value);
    SetUIState(kStateCameraApplied);
}

void AutoAdjustTabWidget::slotSetExposureMode(int mode)
{
    if (m_Camera)
        m_Camera->SetExposureMode(mode);
    SetUIState(kStateCameraApplied);
}

void AutoAdjustTabWidget::slotSetGainValue(int value)
{
    if (m_Camera)
        m_Camera->SetGain(value / 255.0);
    SetUIState(kStateCameraApplied);
}

// Shows the detected frames and keeps them on the preview page while the message is open. The
// state is set after the message is closed, so the engine can hold its part of the test until
// then.
void AutoAdjustTabWidget::slotFrameDetectionFinishFromThread()
{
    try {
        ui->stackedWidget->setCurrentWidget(ui->previewPage);
        ShowMessage(tr("Frame Test is complete.\nCheck the result on the camera setting "
                       "screen.\nThe detection results will be deleted when this dialog is "
                       "closed."),
                    QMessageBox::Information);
        ui->stackedWidget->setCurrentWidget(ui->viewfinderPage);
        SetUIState(kStateFrameTestClosed);
    } LUMORA_CATCH_AND_LOG
}

// ---------------------------------------------------------------------------
// The end of a run

QString AutoAdjustTabWidget::ResultText() const
{
    if (GetCancelState() == kStateCanceled)
        return tr("User canceled.");
    const int state = GetUIState();
    switch (state) {
    case kStateFinished: {
        // A frame test has already shown its own message, and an undo or redo ends without one.
        if (frameTestMode || undoRedoMode)
            return QString();
        QString text = tr("Auto adjustment succeeded.");
        if (referenceChanged.load())
            text += QStringLiteral("\n") +
                    tr("The setting of the reference projector has changed since the "
                       "adjustment limit was exceeded.");
        return text;
    }
    case kStateCaptureError: return tr("Capture failed.");
    case kStateCameraError: return tr("Camera startup error.");
    case kStateRefused: return tr("The command execution failed.");
    case kStateFrameNotFound: return tr("Frame detection failed.");
    case kStateImpossible:
    case kStateUniformityRange: return tr("Could not adjust.");
    default: break;
    }
    // A failure that left a state without a text of its own (a time-out
    // most often) still says that the run failed.
    if (m_RunResult.load() == AutoAdjustThread::ResultFailed &&
        (state == kStateRunning || state == kStateRequestPending || state == kStateAcknowledged ||
         (state >= kStateProgressSent && state <= kStateCameraApplied)))
        return tr("The command execution failed.");
    return QString();
}

// Closes a run that ended by itself: it fixes the result, releases the engine, shows the message
// and returns the page to idle.
void AutoAdjustTabWidget::slotAdjustFinishFromThread()
{
    try {
        // The text and the state are read before the message opens, since signals handled while it
        // is open can change the state.
        const QString text = ResultText();
        const int state = GetUIState();
        // The result is told first, with the run still on show behind it;
        // the page turns idle once the message is closed. The engine ends
        // on its own and is handed back before the message, whose modal
        // loop may see its thread end and the engine deleted; nothing
        // waits for it.
        AutoAdjustThread* engine = autoAdjustThread;
        // Cleared before ReleaseEngine, because DeleteEndedEngines leaves the current engine alone
        // and would skip this one.
        autoAdjustThread = nullptr;
        if (engine) {
            // Read before the release, which may delete the engine at once if its thread has
            // already ended.
            m_LastRunNominalMs = engine->NominalMsecs();
            m_LastRunPauses = engine->Pauses();
        }
        ReleaseEngine(engine);
        if (!text.isEmpty())
            ShowMessage(text,
                        state == kStateFinished ? QMessageBox::Information : QMessageBox::Warning);
        colorValueMode = false;
        referenceChanged.store(false);
        ui->pushButtonAutoAdjustSettings->show();
        ui->pushButtonAutoAdjustExecution->show();
        SetProgressVisible(false);
        // The run flag is still set here and falls last, after the controls and the states are
        // back, so listeners of RunActiveChanged find an idle page.
        SetPageControlsEnabled(true);
        ui->pushButtonFrameTest->setEnabled(true);
        SetUIState(kStateIdle);
        SetCancelState(0);
        SetRunActive(false);
        // The run set the camera's exposure and gain behind the sliders.
        RefreshCameraControlsFromCamera();
    } LUMORA_CATCH_AND_LOG
}

// Lets go of an engine without blocking. One that has ended is deleted at once; otherwise its
// finished signal leads to DeleteEndedEngines, and after 3000 ms it is told to stop.
void AutoAdjustTabWidget::ReleaseEngine(AutoAdjustThread* engine)
{
    if (!engine)
        return;
    engine->quit();
    if (engine->isFinished()) {
        DeleteEndedEngines();
        return;
    }
    // The guarded pointer becomes null when the engine is deleted before the timer fires, which is
    // the usual course.
    QPointer<AutoAdjustThread> ending(engine);
    platform::ClockTimer::singleShot(kEngineGraceMs, this, [ending]() {
        if (ending && !ending->isFinished())
            ending->RequestStop();
    });
}

void AutoAdjustTabWidget::DeleteEndedEngines()
{
    // The ended engines are gathered first, because removing entries from the list while walking
    // through it would upset the loop.
    QList<AutoAdjustThread*> ended;
    for (AutoAdjustThread* engine : qAsConst(m_Engines)) {
        if (engine != autoAdjustThread && engine->isFinished())
            ended << engine;
    }
    for (AutoAdjustThread* engine : qAsConst(ended)) {
        m_Engines.removeOne(engine);
        // isFinished is already true inside the thread's own finish; the
        // wait lets that finish complete. The engine left nothing of its
        // own behind on its thread (see AutoAdjustThread::run), so the
        // finish needs nothing from this thread.
        engine->wait();
        delete engine;
    }
}

// Stops the engines of the page and returns after their threads have ended. It is used on closing
// and destruction, and returns at once when there are none. Events are handled meanwhile, so slots
// of the page may run during the wait.
void AutoAdjustTabWidget::EndRunsAndWait()
{
    AutoAdjustThread* current = autoAdjustThread;
    if (current) {
        // Set before the stop request, so an engine waiting for an answer sees the cancel in the
        // state it is watching.
        SetUIState(kStateCanceled);
        SetCancelState(kStateCanceled);
    }
    if (m_Engines.isEmpty())
        return;
    // The run ends here: its finish signal, still on its way, ends nothing.
    autoAdjustThread = nullptr;
    // From here on ReadTarget returns empty values, so a waiting engine gets its answer without
    // the records being read.
    m_Closing.store(true);
    QEventLoop loop;
    for (AutoAdjustThread* engine : qAsConst(m_Engines)) {
        engine->RequestStop();
        // Queued, so a thread that ends before the loop starts still leaves an event that ends it.
        // An engine that had finished earlier sends nothing more, but allEnded counts it.
        connect(engine, &QThread::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    }
    auto allEnded = [this]() {
        for (AutoAdjustThread* engine : qAsConst(m_Engines)) {
            if (!engine->isFinished())
                return false;
        }
        return true;
    };
    // The engine may be waiting for a record copy from this thread, so the
    // wait runs the event loop.
    while (!allEnded())
        loop.exec();
    DeleteEndedEngines();
    // Reset because closing the page does not destroy it; a later run must be able to read its
    // targets again.
    m_Closing.store(false);
    // The page needs its idle state back only if a run was still open. Engines that were merely
    // ending had their page reset by slotAdjustFinishFromThread.
    if (current) {
        colorValueMode = false;
        referenceChanged.store(false);
        ui->pushButtonAutoAdjustSettings->show();
        ui->pushButtonAutoAdjustExecution->show();
        SetProgressVisible(false);
        SetPageControlsEnabled(true);
        ui->pushButtonFrameTest->setEnabled(true);
        SetUIState(kStateIdle);
        SetCancelState(0);
        SetRunActive(false);
    }
}

// ---------------------------------------------------------------------------
// Controls

void AutoAdjustTabWidget::ShowMessage(const QString& message, int icon)
{
    CMessageRequest request;
    request.parent = this;
    request.title = tr("Lumora");
    request.message = message;
    request.buttons = QMessageBox::Ok;
    request.defaultButton = QMessageBox::Ok;
    request.icon = icon;
    request.language = m_pData ? m_pData->m_LanguageInfo.m_nLanguage : 0;
    request.style = m_pDesignStyle;
    f_PromptMessage(request);
}

void AutoAdjustTabWidget::SetProgressVisible(bool visible)
{
    for (QWidget* widget : std::initializer_list<QWidget*>{
             ui->labelExecuteItem, ui->labelExecutingNum, ui->labelExecutingSlash,
             ui->labelExecutingTotal, ui->pushButtonExecuteCancel, ui->progressBarAutoAdjust})
        widget->setVisible(visible);
}

void AutoAdjustTabWidget::UpdateRunButtons()
{
    // A colour-value run shows no progress.
    const bool idle = !runActive || undoRedoMode || colorValueMode;
    ui->pushButtonAutoAdjustSettings->setVisible(idle);
    ui->pushButtonAutoAdjustExecution->setVisible(idle);
    SetProgressVisible(!idle);
}

// Locks the page for a run and unlocks it afterwards. The cancel button is not in the lists, so it
// stays usable during the run.
void AutoAdjustTabWidget::SetPageControlsEnabled(bool enabled)
{
    for (QWidget* widget : std::initializer_list<QWidget*>{
             ui->pushButtonFrameTest, ui->pushButtonCameraUpdate, ui->comboBoxCamera,
             ui->widgetAdjustmentExposure, ui->widgetAdjustmentGain, ui->widgetAdjustmentBrightness,
             ui->widgetAdjustmentContrast, ui->checkBoxWhiteBalanceMode, ui->checkBoxFocusMode,
             ui->pushButtonAutoAdjustSettings, ui->pushButtonAutoAdjustExecution})
        widget->setEnabled(enabled);
    // First everything is enabled, then the two calls below take back what the camera or the
    // history does not allow. In the reverse order a control the camera lacks would end up
    // enabled.
    if (enabled) {
        for (QWidget* widget : std::initializer_list<QWidget*>{ui->widgetAdjustmentZoom,
                                                               ui->widgetAdjustmentWhiteBalance,
                                                               ui->widgetAdjustmentFocus})
            widget->setEnabled(true);
        // The camera's own controls follow what it offers.
        const bool available = IsDemoMode() || m_CameraCount > 0;
        SetExecuteButtonsEnabled(available);
        SetCameraControlsEnabled(available);
    } else {
        for (QWidget* widget : std::initializer_list<QWidget*>{
                 ui->widgetAdjustmentZoom, ui->widgetAdjustmentWhiteBalance,
                 ui->widgetAdjustmentFocus, ui->pushButtonUndo, ui->pushButtonRedo})
            widget->setEnabled(false);
    }
}

// ---------------------------------------------------------------------------
// Request relay. Each request names its one target in a list of its own;
// the key pointer lets the main window write the request's key, which the
// end slots match.

void AutoAdjustTabWidget::MarkPending(int targetID)
{
    SetUIState(kStateRequestPending);
    SetPendingTargetId(targetID);
}

// One keyed request to one target: the page is pending on the target from
// before the request goes out.
template <typename Signal, typename... Args>
void AutoAdjustTabWidget::SendKeyed(int targetID, Signal signal, Args... args)
{
    // The list lives only until this call returns, so the receiver has to finish with it during
    // the emit. The requests whose receiver keeps the list pass one from the heap and do not come
    // through here.
    QList<int> targets{targetID};
    MarkPending(targetID);
    emit(this->*signal)(&targets, args..., &pendingAckKey);
}

// A read request: the engine learns through the state that the answer is in, and fetches the value
// itself through ReadTarget. The arguments are passed on unchanged, as in the other relay slots.
void AutoAdjustTabWidget::slotPJGetRefWhiteBalance(int targetID, int gain, int sub)
{
    SendKeyed(targetID, &LumoraSubWidget::PJGetGainParameter, gain, sub);
}

void AutoAdjustTabWidget::slotPJGetGainParameterRequest(int targetID, int gain, int sub)
{
    SendKeyed(targetID, &LumoraSubWidget::PJGetGainParameter, gain, sub);
}

void AutoAdjustTabWidget::slotPJSetGainRefWhiteBalanceAdjust(int targetID, int category, int value,
                                                             bool isRelative)
{
    SendKeyed(targetID, &LumoraSubWidget::PJSetGainRefWhiteBalAdjustRequest, category, value,
              isRelative);
}

void AutoAdjustTabWidget::slotPJSetGainParameterRequest(int targetID, int gain, int sub, int value)
{
    SendKeyed(targetID, &LumoraSubWidget::PJSetGainRequest, gain, sub, value, false);
}

void AutoAdjustTabWidget::slotPJSetLightAdjust(int targetID, int value, bool isRelative)
{
    SendKeyed(targetID, &LumoraSubWidget::PJSetGainLightAdjustRequest, value, isRelative);
}

void AutoAdjustTabWidget::slotPJGetEdgeBlendingRange(int targetID, int position)
{
    SendKeyed(targetID, &LumoraSubWidget::PJGetEdgeBlendingRange, position);
}

void AutoAdjustTabWidget::slotPJGetEdgeBlendingBlackLevel(int targetID, int position, int param)
{
    SendKeyed(targetID, &LumoraSubWidget::PJGetEdgeBlendingBlackLevel, position, param);
}

void AutoAdjustTabWidget::slotPJSetEdgeBlendingMode(int targetID, int value)
{
    SendKeyed(targetID, &LumoraSubWidget::PJSetEdgeBlendingModeRequest, value);
}

void AutoAdjustTabWidget::slotPJSetEdgeBlendingBlackLevel(int targetID, int position, int param,
                                                          int value)
{
    // The signal has several overloads, so the wanted one must be named; its last int pointer
    // receives the key.
    SendKeyed(targetID,
              qOverload<QList<int>*, int, int, int, int*>(
                  &LumoraSubWidget::PJSetEdgeBlendingBlackLevelRequest),
              position, param, value);
}

void AutoAdjustTabWidget::slotPJSetEdgeBlendingMarkerRequest(int targetID, int value)
{
    SendKeyed(targetID, &LumoraSubWidget::PJSetEdgeBlendingMarkerRequest, value);
}

void AutoAdjustTabWidget::slotPJSetTestPatternType(int targetID, int type, int percent)
{
    // Done by hand because the target list must outlive this call, which the local list of
    // SendKeyed does not.
    MarkPending(targetID);
    // The window takes the list over (its delayed refresh frees it).
    emit PJSetTestPatternTypeRequest(new QList<int>{targetID}, type, percent, &pendingAckKey);
}

void AutoAdjustTabWidget::slotPJSetGammaToneMode(int targetID, int value)
{
    SendKeyed(targetID, &LumoraSubWidget::PJSetGammaToneModeRequest, value);
}

void AutoAdjustTabWidget::slotPJGetGammaToneValue(int targetID, int point, int color)
{
    SendKeyed(targetID, &LumoraSubWidget::PJGetGammaToneValue, point, color);
}

void AutoAdjustTabWidget::slotPJSetGammaToneValue(int targetID, int value, int point, int color)
{
    SendKeyed(
        targetID,
        qOverload<QList<int>*, int, int, int, int*>(&LumoraSubWidget::PJSetGammaToneValueRequest),
        value, point, color);
}

void AutoAdjustTabWidget::slotPJSaveGammaTone(int targetID, int memory)
{
    SendKeyed(targetID, &LumoraSubWidget::PJSaveGammaToneRequest, memory);
}

void AutoAdjustTabWidget::slotPJGetLampMode(int targetID)
{
    SendKeyed(targetID, &LumoraSubWidget::PJGetLampMode);
}

void AutoAdjustTabWidget::slotPJSetLightMode(int targetID, int index)
{
    SendKeyed(targetID, &LumoraSubWidget::PJSetLightModeRequest, index);
}

void AutoAdjustTabWidget::slotPJGetShutterMode(int targetID)
{
    SendKeyed(targetID, &LumoraSubWidget::PJGetShutterMode);
}

void AutoAdjustTabWidget::slotPJSetShutter(int targetID, int value)
{
    SendKeyed(targetID, &LumoraSubWidget::PJSetShutterRequest, value);
}

void AutoAdjustTabWidget::slotPJSetUniformityMode(int targetID, int value)
{
    SendKeyed(targetID, &LumoraSubWidget::PJSetUniformityModeRequest, value);
}

void AutoAdjustTabWidget::slotPJGetUniformityParamRequest(int targetID, int plane, int color, int x,
                                                          int y, int width, int height)
{
    QList<int> targets{targetID};
    MarkPending(targetID);
    // The colour is an index from 0 to 2. Another value is answered as refused at once, since no
    // request goes out and no end signal would ever release the engine.
    if (color < 0 || color > 2) {
        SetUIState(kStateRefused);
        return;
    }
    emit PJGetUniformityParamRequest(&targets, plane, color, x, y, width, height, &pendingAckKey);
}

void AutoAdjustTabWidget::slotPJSetUniformityParamRequest(int targetID, int plane, int color, int x,
                                                          int y, int width, int height,
                                                          QList<int> values)
{
    // Both this list and the values are passed by address and end with this call, so the receiver
    // must copy what it needs while the signal is handled.
    QList<int> targets{targetID};
    MarkPending(targetID);
    // The same limit as for reading. MarkPending has already run, so the refusal replaces the
    // pending state.
    if (color < 0 || color > 2) {
        SetUIState(kStateRefused);
        return;
    }
    emit PJSetUniformityParamRequest(&targets, plane, color, x, y, width, height, &values,
                                     &pendingAckKey);
}

void AutoAdjustTabWidget::slotPJSaveUniformityRequest(int targetID, int memory)
{
    SendKeyed(targetID, &LumoraSubWidget::PJSaveUniformityRequest, memory);
}

void AutoAdjustTabWidget::slotPJSetUniformityGridRequest(int targetID, int gridMode, int gridColor)
{
    QList<int> targets{targetID};
    MarkPending(targetID);
    // No key: the engine does not wait for this one.
    emit PJSetUniformityGridRequest(&targets, gridMode, gridColor);
}

void AutoAdjustTabWidget::slotPJGetOrientation(int targetID)
{
    SendKeyed(targetID, &LumoraSubWidget::PJGetOrientation);
}

void AutoAdjustTabWidget::slotPJSetGainPresetRequest(int targetID, int index)
{
    SendKeyed(targetID, &LumoraSubWidget::PJSetGainPresetRequest, index);
}

void AutoAdjustTabWidget::slotPJSetGainGammaCorrectionRequest(int targetID, int index)
{
    SendKeyed(targetID, &LumoraSubWidget::PJSetGainGammaCorrectionRequest, index);
}

void AutoAdjustTabWidget::slotPJSetGainGammaSettingsRequest(int targetID, int index)
{
    SendKeyed(targetID, &LumoraSubWidget::PJSetGainGammaSettingsRequest, index, false);
}

void AutoAdjustTabWidget::slotPJGetInputRequest(int targetID)
{
    SendKeyed(targetID, &LumoraSubWidget::PJGetInputRequest);
}

void AutoAdjustTabWidget::slotPJSetInputRequest(int targetID, int terminalID)
{
    // As with the test pattern, the target list comes from the heap and changes owner with the
    // signal, so it must not be deleted or used here afterwards.
    MarkPending(targetID);
    // The window takes the list over (its delayed refresh frees it).
    emit PJSetInputRequest(new QList<int>{targetID}, terminalID, &pendingAckKey);
}

// Shared by the adjustment, the frame test and the colour reading, which uses no other projector
// request.
void AutoAdjustTabWidget::slotPJSetMarkerModeRequest(int targetID, int mode)
{
    SendKeyed(targetID, &LumoraSubWidget::PJSetMarkerModeRequest, mode);
}
