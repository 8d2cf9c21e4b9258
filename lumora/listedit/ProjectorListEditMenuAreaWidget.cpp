/*
 * Builds the editor's top strip and turns its button clicks into signals for the owner. The
 * buttons reach their slots by object name, so the names given at construction and the slot names
 * form one contract. Import and Export fill a file request, run the prompt and emit the path if
 * there is one; Back emits directly. Styling waits for the first show, because the design style is
 * not yet available in the constructor.
 */
#include "listedit/ProjectorListEditMenuAreaWidget.h"

#include <QDir>
#include <QFont>
#include <QLabel>
#include <QShowEvent>

#include "base/ExceptionLog.h"
#include "widgets/AdjustmentControls.h"
#include "widgets/ApplyStyleSheet.h"
#include "widgets/CustomStylePushButton.h"
#include "widgets/DesignStyle.h"
#include "widgets/Prompt.h"

namespace {

constexpr int kAreaWidth = 1280;
constexpr int kAreaHeight = 41;

// The form's design font; the language font replaces the family at the
// first show.
QFont DesignFont(int pointSize)
{
    QFont font(QStringLiteral("Meiryo UI"));
    font.setPointSize(pointSize);
    font.setBold(true);
    return font;
}

// The name becomes the object name, by which connectSlotsByName finds the matching slot. The
// parent owns the button.
CustomStylePushButton* MakeButton(QWidget* parent, const char* name, const QString& text,
                                  const QRect& geometry)
{
    auto* button = new CustomStylePushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(geometry);
    button->setFont(DesignFont(11));
    button->setFocusPolicy(Qt::StrongFocus);
    return button;
}

} // namespace

ProjectorListEditMenuAreaWidget::ProjectorListEditMenuAreaWidget(QWidget* parent)
    : LumoraSubWidget(parent)
{
    try {
        setObjectName(QStringLiteral("ProjectorListEditMenuAreaWidget"));
        resize(kAreaWidth, kAreaHeight);

        // Made first so that it lies beneath the title and buttons, which are its siblings and not
        // its children.
        m_pCentralWidget = new QWidget(this);
        m_pCentralWidget->setObjectName(QStringLiteral("centralWidget"));
        m_pCentralWidget->setGeometry(0, 0, kAreaWidth, kAreaHeight);

        m_pLabelTitle = new QLabel(tr("  Projector List Editor"), this);
        m_pLabelTitle->setObjectName(QStringLiteral("labelGamenTitle"));
        m_pLabelTitle->setGeometry(0, 0, 400, kAreaHeight);
        m_pLabelTitle->setFont(DesignFont(12));
        m_pLabelTitle->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

        m_pButtonImport =
            MakeButton(this, "pushButtonImport", tr("Import..."), QRect(500, 5, 130, 31));
        m_pButtonExport =
            MakeButton(this, "pushButtonExport", tr("Export..."), QRect(640, 5, 130, 31));
        // Placed from the right edge: 1280 - 140 = 1140, and with a width of 130 it leaves 10 px
        // free, the same gap as between Import and Export.
        m_pButtonBack =
            MakeButton(this, "pushButtonBack", tr("Back"), QRect(kAreaWidth - 140, 5, 130, 31));
        setTabOrder(m_pButtonImport, m_pButtonExport);
        setTabOrder(m_pButtonExport, m_pButtonBack);

        // Connects each slot named on_<object name>_<signal>, such as on_pushButtonBack_clicked.
        // It has to run after the buttons exist and are named. Renaming a button or slot alone
        // still compiles, but the click no longer arrives.
        QMetaObject::connectSlotsByName(this);
    } LUMORA_CATCH_LOG_RETHROW
}

ProjectorListEditMenuAreaWidget::~ProjectorListEditMenuAreaWidget()
{
    // The buttons are deleted by the base class after this body, so their connections are dealt
    // with while this object is still whole.
    if (m_pButtonImport)
        f_DisconnectChildren(this, {m_pButtonImport, m_pButtonExport, m_pButtonBack});
}

QString ProjectorListEditMenuAreaWidget::StartPath()
{
    return QDir::homePath() + QStringLiteral("/layout.lst");
}

void ProjectorListEditMenuAreaWidget::UpdateView()
{
    // The area shows nothing of the data store.
}

void ProjectorListEditMenuAreaWidget::on_pushButtonBack_clicked()
{
    try {
        emit ClickBackButton();
    } LUMORA_CATCH_AND_LOG
}

void ProjectorListEditMenuAreaWidget::on_pushButtonImport_clicked()
{
    try {
        // Kept in one variable because selectedFilter has to equal one of the entries in filter,
        // which are separated by ";;"; translating it in two places could let them drift apart.
        const QString listFilter = tr("List files(*.lst)");
        CFileRequest request;
        request.parent = this;
        request.caption = tr("Import");
        request.path = StartPath();
        request.filter = listFilter + QStringLiteral(";;") + tr("All files(*.*)");
        request.selectedFilter = listFilter;
        request.options = QFileDialog::DontUseCustomDirectoryIcons;
        const QString path = f_PromptOpenFileName(request);
        if (!path.isEmpty())
            emit ImportRequest(path);
    } LUMORA_CATCH_AND_LOG
}

void ProjectorListEditMenuAreaWidget::on_pushButtonExport_clicked()
{
    try {
        CFileRequest request;
        request.parent = this;
        request.caption = tr("Export");
        request.path = StartPath();
        // Unlike the import, this offers a single filter, so none has to be preselected.
        request.filter = tr("List files(*.lst)");
        // No DontConfirmOverwrite: the dialog asks before it replaces a file.
        request.options = QFileDialog::DontUseCustomDirectoryIcons;
        const QString path = f_PromptSaveFileName(request);
        if (!path.isEmpty())
            emit ExportRequest(path);
    } LUMORA_CATCH_AND_LOG
}

// Dereferences the design style without a check; showEvent calls this only when one is set.
void ProjectorListEditMenuAreaWidget::f_ApplyStyles()
{
    const CDesignStyle& style = *m_pDesignStyle;
    ApplyLanguageFont();
    f_ApplyStyleSheet(m_pLabelTitle, style[CDesignStyle::LayoutEditTitleStyle]);
    for (CustomStylePushButton* button : {m_pButtonImport, m_pButtonExport, m_pButtonBack}) {
        button->SetStyleSheets(style[CDesignStyle::SubWindowButtonStyle],
                               style[CDesignStyle::SubWindowButtonPressedStyle],
                               style[CDesignStyle::SubWindowButtonFocusedStyle],
                               style[CDesignStyle::SubWindowButtonFloatingStyle],
                               style[CDesignStyle::SubWindowButtonDisabledStyle]);
    }
    f_ApplyStyleSheet(m_pCentralWidget, style[CDesignStyle::LayoutEditMenuAreaCentralWidgetStyle]);
}

void ProjectorListEditMenuAreaWidget::showEvent(QShowEvent* event)
{
    try {
        // Runs for the first show only, even if no design style was set by then. The flag is set
        // after f_ApplyStyles, so if that throws, the next show tries again.
        if (!m_bStyled) {
            if (m_pDesignStyle)
                f_ApplyStyles();
            m_bStyled = true;
            setMouseTracking(true);
        }
        LumoraSubWidget::showEvent(event);
    } LUMORA_CATCH_AND_LOG
}

void ProjectorListEditMenuAreaWidget::paintEvent(QPaintEvent* /*event*/)
{
    // The central widget and the children draw the area.
}
