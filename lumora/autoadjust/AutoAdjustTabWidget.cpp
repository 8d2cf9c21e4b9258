#include "autoadjust/AutoAdjustTabWidget.h"

#include "ui_AutoAdjustTabWidget.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QImage>
#include <QMessageBox>
#include <QPixmap>
#include <QResizeEvent>
#include <QShowEvent>
#include <QThread>

#include <algorithm>
#include <initializer_list>

#include "autoadjust/AutoAdjustDebug.h"
#include "autoadjust/AutoAdjustTargetCopy.h"
#include "autoadjust/AutoAdjustThread.h"
#include "base/ExceptionLog.h"
#include "core/CommandFunctions.h"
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
constexpr int kStateRunning = 1;
constexpr int kStateCaptureBuffer = 2;
constexpr int kStateCaptureFile = 3;
constexpr int kStateCaptureError = 5;
constexpr int kStateCameraError = 6;
constexpr int kStateRequestPending = 7;
constexpr int kStateAcknowledged = 8;
constexpr int kStateRefused = 9;
constexpr int kStateProgressSent = 10;
constexpr int kStateProgressShown = 11;
constexpr int kStateCameraSent = 12;
constexpr int kStateCameraApplied = 13;
constexpr int kStateFrameNotFound = 15;
constexpr int kStateUniformityRange = 16;
constexpr int kStateImpossible = 17;
constexpr int kStateCanceled = 18;
constexpr int kStateFrameTestClosed = 19;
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

AutoAdjustTabWidget::AutoAdjustTabWidget(QWidget* parent)
    : LumoraSubWidget(parent)
{
    try {
        ui = new Ui::AutoAdjustTabWidget;
        ui->setupUi(this);
        setObjectName(QStringLiteral("AutoAdjustTabWidget"));
        for (QWidget* slider : std::initializer_list<QWidget*>{
                 ui->widgetAdjustmentExposure, ui->widgetAdjustmentGain,
                 ui->widgetAdjustmentBrightness, ui->widgetAdjustmentContrast,
                 ui->widgetAdjustmentWhiteBalance, ui->widgetAdjustmentZoom,
                 ui->widgetAdjustmentFocus})
            slider->setFocusPolicy(Qt::StrongFocus);
    } LUMORA_CATCH_LOG_RETHROW
}

AutoAdjustTabWidget::~AutoAdjustTabWidget()
{
    try {
        EndRunsAndWait();
    } LUMORA_CATCH_AND_LOG
    delete ui;
}

void AutoAdjustTabWidget::SetData(CLumoraData* data)
{
    if (m_pData && m_pData->m_CommandFunctions)
        disconnect(m_pData->m_CommandFunctions, nullptr, this, nullptr);
    LumoraSubWidget::SetData(data);
    if (!data || !data->m_CommandFunctions)
        return;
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

void AutoAdjustTabWidget::resizeEvent(QResizeEvent* event)
{
    LumoraSubWidget::resizeEvent(event);
    ui->centralWidget->resize(event->size());
    m_ResultLabelWidth.store(ui->lastImagePreview->width());
    m_ResultLabelHeight.store(ui->lastImagePreview->height());
}

void AutoAdjustTabWidget::closeEvent(QCloseEvent* event)
{
    try {
        EndRunsAndWait();
    } LUMORA_CATCH_AND_LOG
    LumoraSubWidget::closeEvent(event);
}

void AutoAdjustTabWidget::showEvent(QShowEvent* event)
{
    LumoraSubWidget::showEvent(event);
    if (m_ShownOnce)
        return;
    try {
        ApplyStyles();
        m_ShownOnce = true;
        setMouseTracking(true);
        // The camera list: no camera is opened yet, so outside demo mode the
        // page shows the view without a camera.
        const bool demo = IsDemoMode();
        if (demo) {
            ui->widgetAdjustmentExposure->SetValue(-7);
            ui->widgetAdjustmentGain->SetValue(0);
            ui->widgetAdjustmentBrightness->SetValue(0);
            ui->widgetAdjustmentContrast->SetValue(0);
            ui->widgetAdjustmentWhiteBalance->SetValue(4000);
            ui->widgetAdjustmentZoom->SetValue(100);
            ui->checkBoxWhiteBalanceMode->setEnabled(true);
            ui->widgetAdjustmentWhiteBalance->setEnabled(true);
            ui->checkBoxWhiteBalanceMode->setChecked(true);
            ui->checkBoxFocusMode->setEnabled(true);
            ui->widgetAdjustmentFocus->setEnabled(true);
            ui->checkBoxFocusMode->setChecked(false);
            focusPosition = 0;
            focusMode = 2;
            ui->widgetAdjustmentFocus->SetValue(0);
        }
        const CCommandLine* line = m_pData ? m_pData->m_CommandLine : nullptr;
        const bool debug = line && line->m_bDebug;
        ui->pushButtonGetColorValue->setVisible(debug);
        ui->checkBoxExposeDetect->setVisible(debug);
        ui->checkBoxTestPatternMode->setVisible(debug);
        ui->checkBoxExposeDetect->setChecked(exposureDetectEnabled);
        ui->checkBoxTestPatternMode->setChecked(testPatternMode);
        ui->pushButtonUndo->setEnabled(historyCount > 0 && historyIndex != 0);
        ui->pushButtonRedo->setEnabled(historyCount > 0 && historyIndex != historyCount);
        if (line && line->m_bLog)
            logOptionEnabled = true;
        for (AdjustmentSliderWidget* slider :
             {ui->widgetAdjustmentExposure, ui->widgetAdjustmentGain,
              ui->widgetAdjustmentBrightness, ui->widgetAdjustmentContrast,
              ui->widgetAdjustmentWhiteBalance, ui->widgetAdjustmentZoom,
              ui->widgetAdjustmentFocus})
            slider->UpdateControls();
        UpdateCameraView();
        UpdateRunButtons();
        m_ResultLabelWidth.store(ui->lastImagePreview->width());
        m_ResultLabelHeight.store(ui->lastImagePreview->height());
    } LUMORA_CATCH_AND_LOG
}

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
          ui->labelExecutingSlash, ui->labelExecutingTotal})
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
        slider->SetLeftButtonStyleSheets(style[CDesignStyle::PictureButtonLeftStyle],
                                         style[CDesignStyle::PictureButtonLeftPressedStyle],
                                         style[CDesignStyle::PictureButtonLeftFocusedStyle],
                                         style[CDesignStyle::PictureButtonLeftFloatingStyle],
                                         style[CDesignStyle::PictureButtonLeftFloatingStyle],
                                         style[CDesignStyle::PictureButtonLeftHighLightSytle]);
        slider->SetRightButtonStyleSheets(style[CDesignStyle::PictureButtonRightStyle],
                                          style[CDesignStyle::PictureButtonRightPressedStyle],
                                          style[CDesignStyle::PictureButtonRightFocusedStyle],
                                          style[CDesignStyle::PictureButtonRightFloatingStyle],
                                          style[CDesignStyle::PictureButtonRightFloatingStyle],
                                          style[CDesignStyle::PictureButtonRightHighLightSytle]);
        slider->SetLineEditStyleSheets(style[CDesignStyle::CmnTextboxStyleSheet],
                                       style[CDesignStyle::CmnTextboxStyleSheet]);
        slider->SetSliderStyleSheets(style[CDesignStyle::PictureSliderStyle],
                                     style[CDesignStyle::PictureSliderStyle],
                                     style[CDesignStyle::PictureSliderCenterStyle],
                                     style[CDesignStyle::PictureSliderCenterStyle]);
        slider->SetMinimum(range.minimum);
        slider->SetMaximum(range.maximum);
        slider->SetReferenceValue(range.value, true);
        slider->SetValue(range.value);
        slider->SetRelativeMode(false);
        slider->UpdateControls();
    }
    ui->pushButtonGetColorValue->hide();
    ui->checkBoxExposeDetect->hide();
    ui->checkBoxTestPatternMode->hide();
    for (QCheckBoxEx* box : {ui->checkBoxWhiteBalanceMode, ui->checkBoxExposeDetect,
                             ui->checkBoxFocusMode, ui->checkBoxTestPatternMode})
        box->SetArrowKeySwitch(true);
    ui->progressBarAutoAdjust->setRange(0, 100);
}

// ---------------------------------------------------------------------------
// Camera view (no camera is opened yet: demo mode, or the view without one)

void AutoAdjustTabWidget::UpdateCameraView()
{
    const bool demo = IsDemoMode();
    const bool enable = demo;
    if (!demo) {
        ui->stackedWidget->setStyleSheet(QStringLiteral("background-color: rgb(0, 0, 0);"));
        ui->widgetAdjustmentExposure->SetValue(-7);
        ui->widgetAdjustmentGain->SetValue(0);
        ui->widgetAdjustmentBrightness->SetValue(0);
        ui->widgetAdjustmentContrast->SetValue(0);
        ui->widgetAdjustmentZoom->SetValue(100);
        ui->widgetAdjustmentWhiteBalance->SetValue(4000);
        ui->checkBoxWhiteBalanceMode->setChecked(false);
        ui->checkBoxFocusMode->setChecked(false);
    }
    // Execute buttons; Undo and Redo follow the history.
    ui->pushButtonAutoAdjustSettings->setEnabled(enable);
    ui->pushButtonAutoAdjustExecution->setEnabled(enable);
    ui->pushButtonUndo->setEnabled(historyCount > 0 && historyIndex != 0);
    ui->pushButtonRedo->setEnabled(historyCount > 0 && historyIndex != historyCount);
    // Camera controls.
    ui->pushButtonFrameTest->setEnabled(enable);
    ui->widgetAdjustmentGain->setEnabled(enable);
    ui->widgetAdjustmentBrightness->SetControlsEnabled(enable);
    ui->widgetAdjustmentContrast->SetControlsEnabled(enable);
    if (!enable) {
        ui->widgetAdjustmentExposure->SetControlsEnabled(false);
        ui->widgetAdjustmentZoom->SetControlsEnabled(false);
    } else {
        ui->widgetAdjustmentZoom->SetControlsEnabled(true);
    }
    ui->checkBoxWhiteBalanceMode->setEnabled(enable);
    ui->widgetAdjustmentWhiteBalance->SetControlsEnabled(
        !ui->checkBoxWhiteBalanceMode->isChecked() && ui->checkBoxWhiteBalanceMode->isEnabled());
    ui->checkBoxFocusMode->setEnabled(enable);
    ui->widgetAdjustmentFocus->SetControlsEnabled(!ui->checkBoxFocusMode->isChecked() &&
                                                  ui->checkBoxFocusMode->isEnabled());
    ui->lastImagePreview->clear();
    if (!demo) {
        ui->lastImagePreview->setStyleSheet(QStringLiteral("color: rgb(255, 255, 255);"));
        ui->lastImagePreview->setText(tr("No camera found."));
    }
    ui->stackedWidget->setCurrentWidget(ui->previewPage);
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
    // No camera: no supported shutter speeds.
    if (first)
        *first = 0;
    if (last)
        *last = -1;
}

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

CAutoAdjustTargetValues AutoAdjustTabWidget::ReadTarget(int id)
{
    auto copy = [this, id]() {
        if (m_Closing.load() || !m_pData)
            return CAutoAdjustTargetValues();
        return CopyTargetValues(m_pData->GetProjector(id));
    };
    if (QThread::currentThread() == thread())
        return copy();
    // The GUI thread never blocks on the engine without running its events,
    // so this call is always served.
    CAutoAdjustTargetValues values;
    QMetaObject::invokeMethod(
        this, [&values, &copy]() { values = copy(); }, Qt::BlockingQueuedConnection);
    return values;
}

void AutoAdjustTabWidget::SetReferenceChanged(bool changed)
{
    referenceChanged.store(changed);
}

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
    auto show = [this, number, kind]() {
        ui->labelExecutingNum->setText(QStringLiteral("( ") + QString::number(number));
        if (kind >= 0 && kind < int(sizeof(kStepTexts) / sizeof(kStepTexts[0])))
            ui->labelExecuteItem->setText(tr(kStepTexts[kind]));
    };
    if (QThread::currentThread() == thread())
        show();
    else
        QMetaObject::invokeMethod(this, show, Qt::QueuedConnection);
}

void AutoAdjustTabWidget::SetResultPixmap(const QImage& image)
{
    auto show = [this, image]() { ui->lastImagePreview->setPixmap(QPixmap::fromImage(image)); };
    if (QThread::currentThread() == thread())
        show();
    else
        QMetaObject::invokeMethod(this, show, Qt::QueuedConnection);
}

void AutoAdjustTabWidget::ShowImageFile(const QString& path)
{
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
    if (runActive)
        return;
    lightAdjustEnabled = lightAdjust;
    whiteBalanceEnabled = whiteBalance;
    blackLevelEnabled = blackLevel;
    gammaToneEnabled = gammaTone;
    uniformityEnabled = uniformity;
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
    std::stable_sort(targetList.begin(), targetList.end(),
                     [](const CProjectorData* a, const CProjectorData* b) {
                         return a->m_SettingNumber < b->m_SettingNumber;
                     });
}

int AutoAdjustTabWidget::CheckFailed(const QString& message)
{
    ShowMessage(message, QMessageBox::Warning);
    ui->pushButtonAutoAdjustSettings->show();
    ui->pushButtonAutoAdjustExecution->show();
    SetProgressVisible(false);
    return -1;
}

int AutoAdjustTabWidget::execErrorCheck()
{
    if (targetList.size() != 2)
        return CheckFailed(tr("Select two projectors."));
    if (IsDemoMode())
        return 0;
    const CAutoAdjustTargetValues pj1 = CopyTargetValues(targetList.at(0));
    const CAutoAdjustTargetValues pj2 = CopyTargetValues(targetList.at(1));
    if (!pj1.hasProfile || !pj2.hasProfile)
        return CheckFailed(tr("Failed to get the model information."));
    if (!pj1.autoAdjustSupported || !pj2.autoAdjustSupported)
        return CheckFailed(tr("The connected projector is not supported."));
    gammaToneLevel = pj1.gammaToneLevel;
    // The whole model code as the adjustment file's "Model" key holds it:
    // its last byte alone is the same for every model of the family.
    const CProjectorData* first = targetList.at(0);
    const CProjectorData* second = targetList.at(1);
    if (first->m_ModelCode1.GetUChar() != second->m_ModelCode1.GetUChar() ||
        first->m_ModelCode2.GetUChar() != second->m_ModelCode2.GetUChar() ||
        first->m_ModelCode3.GetUChar() != second->m_ModelCode3.GetUChar())
        return CheckFailed(tr("Auto adjustment cannot be performed when the models differs "
                              "between the projectors."));
    shutterOnAfterWait = pj1.shutterOnAfterWait;
    return 0;
}

int AutoAdjustTabWidget::execErrorCheck2()
{
    const bool needsBlending =
        whiteBalanceEnabled || blackLevelEnabled || gammaToneEnabled || !uniformityEnabled;
    if (needsBlending && targetList.size() != 1 && !IsEdgeBlendingModeAllOn())
        return CheckFailed(
            tr("For Auto Adjust, please turn on the Edge Blending setting of the selected "
               "projectors."));
    return 0;
}

bool AutoAdjustTabWidget::IsEdgeBlendingModeAllOn() const
{
    for (const CProjectorData* record : targetList) {
        if (record->m_EdgeBlendingMode.GetInt() == 0)
            return false;
    }
    return true;
}

QString AutoAdjustTabWidget::WarmUpNotice() const
{
    const QDateTime now = platform::Clock::Instance().CurrentDateTime();
    for (const CProjectorData* record : targetList) {
        const QDateTime stamp = record->m_PowerOnTime;
        if (!stamp.isValid())
            continue;
        const qint64 since = stamp.secsTo(now);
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
        if (runActive || autoAdjustThread || m_Closing.load())
            return;
        BuildTargetList();
        if (execErrorCheck() != 0 || execErrorCheck2() != 0)
            return;
        CMessageRequest request;
        request.parent = this;
        request.title = tr("Lumora");
        request.message = WarmUpNotice() + tr("Execute auto adjustment of the projector. Proceed?");
        request.buttons = QMessageBox::Ok | QMessageBox::Cancel;
        request.defaultButton = QMessageBox::Cancel;
        request.icon = QMessageBox::Warning;
        request.language = m_pData ? m_pData->m_LanguageInfo.m_nLanguage : 0;
        request.style = m_pDesignStyle;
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
        SetRunActive(true);
        ui->pushButtonFrameTest->setEnabled(false);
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
        if (runActive || autoAdjustThread || m_Closing.load())
            return;
        BuildTargetList();
        if (execErrorCheck() != 0)
            return;
        BuildTargetList();
        frameTestMode = true;
        undoRedoMode = false;
        SetRunActive(true);
        ui->pushButtonFrameTest->setEnabled(false);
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
        if (runActive || autoAdjustThread || m_Closing.load())
            return;
        colorValueMode = true;
        SetRunActive(true);
        StartEngine(RunKind::ColorValue);
    } LUMORA_CATCH_AND_LOG
}

void AutoAdjustTabWidget::SetRunActive(bool active)
{
    runActive = active;
    if (m_pData)
        m_pData->m_AutoAdjustRunActive = active;
    emit RunActiveChanged(active);
}

void AutoAdjustTabWidget::StartEngine(RunKind kind)
{
    m_TargetIds.clear();
    for (const CProjectorData* record : targetList)
        m_TargetIds << record->m_SettingNumber;
    referenceChanged.store(false);
    m_RunResult.store(0);

    auto* engine = new AutoAdjustThread(this);
    autoAdjustThread = engine;
    using T = AutoAdjustThread;
    using P = AutoAdjustTabWidget;
    // Deleted once its thread has ended, whoever ends the run.
    connect(engine, &QThread::finished, engine, &QObject::deleteLater);
    // The end of the run of this very engine only: a run the page already
    // closed does not end twice.
    connect(engine, &T::sigAdjustFinishToUI, this, [this, engine]() {
        if (engine == autoAdjustThread)
            slotAdjustFinishFromThread();
    });
    connect(engine, &T::sigCaptureStartToUI, this, &P::slotCaptureStartFromThread);
    if (kind == RunKind::UndoRedo) {
        ConnectUndoRedoSignals(engine);
    } else if (kind == RunKind::ColorValue) {
        connect(engine, &T::sigPJSetMarkerModeRequest, this, &P::slotPJSetMarkerModeRequest);
        int x[5];
        int y[5];
        {
            QMutexLocker lock(&m_PointsMutex);
            std::copy(measureX, measureX + 5, x);
            std::copy(measureY, measureY + 5, y);
        }
        engine->SetMeasurePoints(x, y);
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
    if (kind == RunKind::Execution) {
        connect(engine, &T::sigPJGetRefWhiteBalance, this, &P::slotPJGetRefWhiteBalance);
        connect(engine, &T::sigPJSetGainRefWhiteBalanceAdjust, this,
                &P::slotPJSetGainRefWhiteBalanceAdjust);
        connect(engine, &T::sigPJSetLightAdjust, this, &P::slotPJSetLightAdjust);
        connect(engine, &T::sigPJGetEdgeBlendingBlackLevel, this,
                &P::slotPJGetEdgeBlendingBlackLevel);
        connect(engine, &T::sigPJSetEdgeBlendingBlackLevel, this,
                &P::slotPJSetEdgeBlendingBlackLevel);
        connect(engine, &T::sigPJSetGammaToneMode, this, &P::slotPJSetGammaToneMode);
        connect(engine, &T::sigPJGetGammaToneValue, this, &P::slotPJGetGammaToneValue);
        connect(engine, &T::sigPJSetGammaToneValue, this, &P::slotPJSetGammaToneValue);
        connect(engine, &T::sigPJSaveGammaTone, this, &P::slotPJSaveGammaTone);
        connect(engine, &T::sigPJSetLightMode, this, &P::slotPJSetLightMode);
        connect(engine, &T::sigPJSetUniformityMode, this, &P::slotPJSetUniformityMode);
        connect(engine, &T::sigPJGetUniformityParamRequest, this,
                &P::slotPJGetUniformityParamRequest);
        connect(engine, &T::sigPJSetUniformityParamRequest, this,
                &P::slotPJSetUniformityParamRequest);
        connect(engine, &T::sigPJSaveUniformityRequest, this, &P::slotPJSaveUniformityRequest);
        connect(engine, &T::sigPJGetOrientation, this, &P::slotPJGetOrientation);
        connect(engine, &T::sigPJSetGainPresetRequest, this, &P::slotPJSetGainPresetRequest);
        connect(engine, &T::sigPJSetGainGammaCorrectionRequest, this,
                &P::slotPJSetGainGammaCorrectionRequest);
        connect(engine, &T::sigPJSetGainGammaSettingsRequest, this,
                &P::slotPJSetGainGammaSettingsRequest);
    }
    SetUIState(kStateRunning);
    SetCancelState(0);
    if (kind == RunKind::Execution)
        OpenRunTrace();
    if (kind == RunKind::Execution || kind == RunKind::FrameTest)
        PostInputChange();
    engine->start(QThread::InheritPriority);
}

void AutoAdjustTabWidget::PostInputChange()
{
    if (!m_pData || !m_pData->m_CorrectionToolWindow)
        return;
    platform::winmsg::PostNamed(m_pData->m_CorrectionToolWindow, "WRP4_InputChange", 0, 0,
                                platform::winmsg::WindowHandle(window()->internalWinId()));
}

// ---------------------------------------------------------------------------
// During a run

void AutoAdjustTabWidget::slotSetProgressRateFromThread(int value)
{
    ui->progressBarAutoAdjust->setValue(value);
    SetUIState(kStateProgressShown);
}

void AutoAdjustTabWidget::on_pushButtonExecuteCancel_clicked()
{
    SetUIState(kStateCanceled);
    SetCancelState(kStateCanceled);
}

void AutoAdjustTabWidget::MatchEnd(int id, int ackKey, int state)
{
    if (id != GetPendingTargetId() || ackKey != pendingAckKey)
        return;
    SetUIState(state);
    pendingAckKey = -1;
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
    SetCaptureNotReady(1);
    // The camera takes the picture once it is opened by the page; until
    // then the engine's capture wait runs to its limit.
}

void AutoAdjustTabWidget::slotSetExposureValue(int)
{
    SetUIState(kStateCameraApplied);
}

void AutoAdjustTabWidget::slotSetExposureMode(int)
{
    SetUIState(kStateCameraApplied);
}

void AutoAdjustTabWidget::slotSetGainValue(int)
{
    SetUIState(kStateCameraApplied);
}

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

void AutoAdjustTabWidget::slotAdjustFinishFromThread()
{
    try {
        const QString text = ResultText();
        const int state = GetUIState();
        // The engine ends on its own: the page is idle from here on.
        AutoAdjustThread* engine = autoAdjustThread;
        autoAdjustThread = nullptr;
        if (!text.isEmpty())
            ShowMessage(text,
                        state == kStateFinished ? QMessageBox::Information : QMessageBox::Warning);
        ReleaseEngine(engine);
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
    } LUMORA_CATCH_AND_LOG
}

void AutoAdjustTabWidget::ReleaseEngine(AutoAdjustThread* engine)
{
    if (!engine)
        return;
    engine->quit();
    if (engine->isFinished()) {
        engine->wait();
        delete engine;
        return;
    }
    m_EndingEngines.erase(std::remove_if(m_EndingEngines.begin(), m_EndingEngines.end(),
                                         [](const QPointer<AutoAdjustThread>& e) { return !e; }),
                          m_EndingEngines.end());
    m_EndingEngines << QPointer<AutoAdjustThread>(engine);
    QPointer<AutoAdjustThread> ending(engine);
    platform::ClockTimer::singleShot(kEngineGraceMs, this, [ending]() {
        if (ending && !ending->isFinished())
            ending->RequestStop();
    });
}

void AutoAdjustTabWidget::EndRunsAndWait()
{
    QList<QPointer<AutoAdjustThread>> engines = m_EndingEngines;
    m_EndingEngines.clear();
    AutoAdjustThread* current = autoAdjustThread;
    if (current) {
        SetUIState(kStateCanceled);
        SetCancelState(kStateCanceled);
        engines << QPointer<AutoAdjustThread>(current);
    }
    engines.erase(std::remove_if(engines.begin(), engines.end(),
                                 [](const QPointer<AutoAdjustThread>& e) { return !e; }),
                  engines.end());
    if (engines.isEmpty())
        return;
    // The run ends here: its finish signal, still on its way, ends nothing.
    autoAdjustThread = nullptr;
    m_Closing.store(true);
    QEventLoop loop;
    for (const QPointer<AutoAdjustThread>& engine : engines) {
        engine->RequestStop();
        connect(engine.data(), &QThread::finished, &loop, &QEventLoop::quit);
    }
    auto allEnded = [&engines]() {
        for (const QPointer<AutoAdjustThread>& engine : engines) {
            if (engine && !engine->isFinished())
                return false;
        }
        return true;
    };
    // The engine may be waiting for a record copy from this thread, so the
    // wait runs the event loop.
    while (!allEnded())
        loop.exec();
    for (const QPointer<AutoAdjustThread>& engine : engines) {
        if (engine) {
            engine->wait();
            delete engine.data();
        }
    }
    m_Closing.store(false);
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

void AutoAdjustTabWidget::SetPageControlsEnabled(bool enabled)
{
    for (QWidget* widget : std::initializer_list<QWidget*>{
             ui->pushButtonFrameTest, ui->pushButtonCameraUpdate, ui->comboBoxCamera,
             ui->widgetAdjustmentExposure, ui->widgetAdjustmentGain, ui->widgetAdjustmentBrightness,
             ui->widgetAdjustmentContrast, ui->checkBoxWhiteBalanceMode, ui->checkBoxFocusMode,
             ui->pushButtonAutoAdjustSettings, ui->pushButtonAutoAdjustExecution})
        widget->setEnabled(enabled);
    if (enabled) {
        // No camera is opened yet: its zoom is enabled only in demo mode.
        ui->widgetAdjustmentZoom->setEnabled(IsDemoMode());
        ui->widgetAdjustmentWhiteBalance->setEnabled(!ui->checkBoxWhiteBalanceMode->isChecked());
        ui->widgetAdjustmentFocus->setEnabled(!ui->checkBoxFocusMode->isChecked());
        ui->pushButtonUndo->setEnabled(historyCount >= 1 && historyIndex != 0);
        ui->pushButtonRedo->setEnabled(historyCount >= 1 && historyIndex != historyCount);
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

void AutoAdjustTabWidget::slotPJGetRefWhiteBalance(int targetID, int gain, int sub)
{
    QList<int> targets{targetID};
    MarkPending(targetID);
    emit PJGetGainParameter(&targets, gain, sub, &pendingAckKey);
}

void AutoAdjustTabWidget::slotPJGetGainParameterRequest(int targetID, int gain, int sub)
{
    QList<int> targets{targetID};
    MarkPending(targetID);
    emit PJGetGainParameter(&targets, gain, sub, &pendingAckKey);
}

void AutoAdjustTabWidget::slotPJSetGainRefWhiteBalanceAdjust(int targetID, int category, int value,
                                                             bool isRelative)
{
    QList<int> targets{targetID};
    MarkPending(targetID);
    emit PJSetGainRefWhiteBalAdjustRequest(&targets, category, value, isRelative, &pendingAckKey);
}

void AutoAdjustTabWidget::slotPJSetGainParameterRequest(int targetID, int gain, int sub, int value)
{
    QList<int> targets{targetID};
    MarkPending(targetID);
    emit PJSetGainRequest(&targets, gain, sub, value, false, &pendingAckKey);
}

void AutoAdjustTabWidget::slotPJSetLightAdjust(int targetID, int value, bool isRelative)
{
    QList<int> targets{targetID};
    MarkPending(targetID);
    emit PJSetGainLightAdjustRequest(&targets, value, isRelative, &pendingAckKey);
}

void AutoAdjustTabWidget::slotPJGetEdgeBlendingRange(int targetID, int position)
{
    QList<int> targets{targetID};
    MarkPending(targetID);
    emit PJGetEdgeBlendingRange(&targets, position, &pendingAckKey);
}

void AutoAdjustTabWidget::slotPJGetEdgeBlendingBlackLevel(int targetID, int position, int param)
{
    QList<int> targets{targetID};
    MarkPending(targetID);
    emit PJGetEdgeBlendingBlackLevel(&targets, position, param, &pendingAckKey);
}

void AutoAdjustTabWidget::slotPJSetEdgeBlendingMode(int targetID, int value)
{
    QList<int> targets{targetID};
    MarkPending(targetID);
    emit PJSetEdgeBlendingModeRequest(&targets, value, &pendingAckKey);
}

void AutoAdjustTabWidget::slotPJSetEdgeBlendingBlackLevel(int targetID, int position, int param,
                                                          int value)
{
    QList<int> targets{targetID};
    MarkPending(targetID);
    emit PJSetEdgeBlendingBlackLevelRequest(&targets, position, param, value, &pendingAckKey);
}

void AutoAdjustTabWidget::slotPJSetEdgeBlendingMarkerRequest(int targetID, int value)
{
    QList<int> targets{targetID};
    MarkPending(targetID);
    emit PJSetEdgeBlendingMarkerRequest(&targets, value, &pendingAckKey);
}

void AutoAdjustTabWidget::slotPJSetTestPatternType(int targetID, int type, int percent)
{
    MarkPending(targetID);
    // The window takes the list over (its delayed refresh frees it).
    emit PJSetTestPatternTypeRequest(new QList<int>{targetID}, type, percent, &pendingAckKey);
}

void AutoAdjustTabWidget::slotPJSetGammaToneMode(int targetID, int value)
{
    QList<int> targets{targetID};
    MarkPending(targetID);
    emit PJSetGammaToneModeRequest(&targets, value, &pendingAckKey);
}

void AutoAdjustTabWidget::slotPJGetGammaToneValue(int targetID, int point, int color)
{
    QList<int> targets{targetID};
    MarkPending(targetID);
    emit PJGetGammaToneValue(&targets, point, color, &pendingAckKey);
}

void AutoAdjustTabWidget::slotPJSetGammaToneValue(int targetID, int value, int point, int color)
{
    QList<int> targets{targetID};
    MarkPending(targetID);
    emit PJSetGammaToneValueRequest(&targets, value, point, color, &pendingAckKey);
}

void AutoAdjustTabWidget::slotPJSaveGammaTone(int targetID, int memory)
{
    QList<int> targets{targetID};
    MarkPending(targetID);
    emit PJSaveGammaToneRequest(&targets, memory, &pendingAckKey);
}

void AutoAdjustTabWidget::slotPJGetLampMode(int targetID)
{
    QList<int> targets{targetID};
    MarkPending(targetID);
    emit PJGetLampMode(&targets, &pendingAckKey);
}

void AutoAdjustTabWidget::slotPJSetLightMode(int targetID, int index)
{
    QList<int> targets{targetID};
    MarkPending(targetID);
    emit PJSetLightModeRequest(&targets, index, &pendingAckKey);
}

void AutoAdjustTabWidget::slotPJGetShutterMode(int targetID)
{
    QList<int> targets{targetID};
    MarkPending(targetID);
    emit PJGetShutterMode(&targets, &pendingAckKey);
}

void AutoAdjustTabWidget::slotPJSetShutter(int targetID, int value)
{
    QList<int> targets{targetID};
    MarkPending(targetID);
    emit PJSetShutterRequest(&targets, value, &pendingAckKey);
}

void AutoAdjustTabWidget::slotPJSetUniformityMode(int targetID, int value)
{
    QList<int> targets{targetID};
    MarkPending(targetID);
    emit PJSetUniformityModeRequest(&targets, value, &pendingAckKey);
}

void AutoAdjustTabWidget::slotPJGetUniformityParamRequest(int targetID, int plane, int color, int x,
                                                          int y, int width, int height)
{
    QList<int> targets{targetID};
    MarkPending(targetID);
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
    QList<int> targets{targetID};
    MarkPending(targetID);
    if (color < 0 || color > 2) {
        SetUIState(kStateRefused);
        return;
    }
    emit PJSetUniformityParamRequest(&targets, plane, color, x, y, width, height, &values,
                                     &pendingAckKey);
}

void AutoAdjustTabWidget::slotPJSaveUniformityRequest(int targetID, int memory)
{
    QList<int> targets{targetID};
    MarkPending(targetID);
    emit PJSaveUniformityRequest(&targets, memory, &pendingAckKey);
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
    QList<int> targets{targetID};
    MarkPending(targetID);
    emit PJGetOrientation(&targets, &pendingAckKey);
}

void AutoAdjustTabWidget::slotPJSetGainPresetRequest(int targetID, int index)
{
    QList<int> targets{targetID};
    MarkPending(targetID);
    emit PJSetGainPresetRequest(&targets, index, &pendingAckKey);
}

void AutoAdjustTabWidget::slotPJSetGainGammaCorrectionRequest(int targetID, int index)
{
    QList<int> targets{targetID};
    MarkPending(targetID);
    emit PJSetGainGammaCorrectionRequest(&targets, index, &pendingAckKey);
}

void AutoAdjustTabWidget::slotPJSetGainGammaSettingsRequest(int targetID, int index)
{
    QList<int> targets{targetID};
    MarkPending(targetID);
    emit PJSetGainGammaSettingsRequest(&targets, index, false, &pendingAckKey);
}

void AutoAdjustTabWidget::slotPJGetInputRequest(int targetID)
{
    QList<int> targets{targetID};
    MarkPending(targetID);
    emit PJGetInputRequest(&targets, &pendingAckKey);
}

void AutoAdjustTabWidget::slotPJSetInputRequest(int targetID, int terminalID)
{
    MarkPending(targetID);
    // The window takes the list over (its delayed refresh frees it).
    emit PJSetInputRequest(new QList<int>{targetID}, terminalID, &pendingAckKey);
}

void AutoAdjustTabWidget::slotPJSetMarkerModeRequest(int targetID, int mode)
{
    QList<int> targets{targetID};
    MarkPending(targetID);
    emit PJSetMarkerModeRequest(&targets, mode, &pendingAckKey);
}
