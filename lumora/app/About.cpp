#include "app/About.h"

#include "ui_About.h"

#include "base/ExceptionLog.h"
#include "model/ProfileList.h"
#include "store/LumoraData.h"
#include "widgets/DesignStyle.h"
#include "widgets/LanguageFont.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGraphicsScene>
#include <QPixmap>
#include <QStringList>

namespace {

// Empty when there is no application object or the property was never set, so callers need no
// check of their own.
QString AppProperty(const char* name)
{
    QCoreApplication* app = QCoreApplication::instance();
    return app ? app->property(name).toString() : QString();
}

void SetAppProperty(const char* name, const QString& value)
{
    if (QCoreApplication* app = QCoreApplication::instance())
        app->setProperty(name, value);
}

} // namespace

// Stands outside the unnamed namespace because Q_INIT_RESOURCE cannot be used inside one. The call
// is needed since the linker may otherwise drop the resource's self-registration from a static
// library.
static void InitAppResources()
{
    // The pictures are compiled into this static library.
    Q_INIT_RESOURCE(lumora_app);
}

About::About(QWidget* parent)
    : QDialog(parent)
{
    try {
        InitAppResources();
        ui = new Ui::About;
        ui->setupUi(this);
        connect(ui->cmdHelp, &QPushButton::pressed, this, &About::on_cmdHelp_pressed);
        connect(ui->btnOK, &QPushButton::clicked, this, &About::on_btnOK_clicked);

        const QPixmap picture(QStringLiteral(":/picture/AppIcon.png"));
        // setScene does not take ownership; the view as parent is what deletes the scene.
        auto* scene = new QGraphicsScene(ui->gvAppIcon);
        ui->gvAppIcon->setScene(scene);
        scene->clear();
        if (!picture.isNull())
            scene->addPixmap(picture);
        ui->gvAppIcon->setFrameShape(QFrame::NoFrame);
        ui->gvAppIcon->setFrameShadow(QFrame::Plain);
    } LUMORA_CATCH_LOG_RETHROW
}

About::~About()
{
    // Frees only the struct of pointers. The widgets are children of the dialog and go with it.
    delete ui;
}

int About::Open(QWidget* opener, CLumoraData* data, CDesignStyle* style)
{
    try {
        About box(opener);
        box.m_pData = data;
        box.m_pStyle = style;
        // CustomizeWindowHint switches off the default title-bar hints, so only the ones listed
        // here apply.
        box.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
        // Has to run before exec, whose show event reads these properties. Without a store it
        // still runs and clears what an earlier profile left.
        f_SetProfileVersionProperties(data ? data->m_ProfileList : nullptr);
        box.setModal(true);
        return box.exec();
    } LUMORA_CATCH_AND_LOG
    return 0;
}

QString About::f_FormatVersion(const QString& version)
{
    return version.isEmpty() ? QStringLiteral("---") : version;
}

QString About::f_FormatApplicationVersion(const QString& version)
{
    // Empty parts are kept so that "1..3.4" counts four parts and fails at the empty one instead
    // of passing for a shorter version.
    const QStringList parts = version.split(QLatin1Char('.'), Qt::KeepEmptyParts);
    if (parts.size() < 4)
        return QString();
    QStringList numbers;
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        const int value = parts[i].toInt(&ok, 10);
        if (!ok)
            return QString();
        numbers << QString::number(value);
    }
    return numbers.join(QLatin1Char('.'));
}

// Fills the box on each show, so the texts are those the properties hold at that moment. Without a
// store the font stays as it is, and without a style so do the sheets.
void About::showEvent(QShowEvent* event)
{
    try {
        const QString copyright = AppProperty("LegalCopyright");
        const QString product = AppProperty("ProductName");
        m_strProfileVersion = AppProperty("ProfileVersion");
        m_strProfileExtraVersion = AppProperty("ProfileExtraVersion");
        m_strProfileCopyrightYear = AppProperty("ProfileCopyrightYear");

        if (m_pData)
            f_ApplyFontFamily(this, m_pData->m_LanguageInfo.GetFontName());

        setWindowTitle(tr("About %1").arg(product));
        ui->lblProductName->setText(product);
        ui->lblCopyright->setText(copyright + QLatin1Char(' ') + m_strProfileCopyrightYear);
        ui->lblSetupVer->setText(f_FormatVersion(AppProperty("SetupVersion")) + QLatin1Char(' ') +
                                 m_strProfileExtraVersion);
        // Unlike the setup and profile versions this one has no dashes as a fallback: a version
        // that is not made of four numbers leaves the label empty.
        ui->lblAppVer->setText(f_FormatApplicationVersion(QCoreApplication::applicationVersion()));
        ui->lblProfileVer->setText(f_FormatVersion(m_strProfileVersion));

        if (m_pStyle) {
            const CDesignStyle& style = *m_pStyle;
            setStyleSheet(style.Sheet(CDesignStyle::SubWindowBackgroundStyle));
            ui->gvAppIcon->setStyleSheet(style.Sheet(CDesignStyle::SubWindowAppIconStyle));
            const QString text = style.Sheet(CDesignStyle::SubWindowTextStyle);
            for (QLabel* label :
                 {ui->lblProductName, ui->lblSetup, ui->lblSetupVer, ui->lblApp, ui->lblAppVer,
                  ui->lblProfile, ui->lblProfileVer, ui->lblHelp, ui->lblCopyright})
                label->setStyleSheet(text);
            ui->btnOK->SetStyleSheets(style.Sheet(CDesignStyle::SubWindowButtonStyle),
                                      style.Sheet(CDesignStyle::SubWindowButtonPressedStyle),
                                      style.Sheet(CDesignStyle::SubWindowButtonFocusedStyle),
                                      style.Sheet(CDesignStyle::SubWindowButtonFloatingStyle),
                                      style.Sheet(CDesignStyle::SubWindowButtonDisabledStyle));
            ui->cmdHelp->setStyleSheet(style.Sheet(CDesignStyle::SubWindowButtonStyle));
            ui->lblLine->setStyleSheet(style.Sheet(CDesignStyle::HorizonLineStyle));
        }

        // The help row has nothing to show: take it out and close the gap.
        if (!m_bCompacted) {
            m_bCompacted = true;
            ui->cmdHelp->hide();
            ui->lblHelp->hide();
            ui->lblLine->move(ui->lblLine->x(), ui->lblLine->y() - 40);
            ui->lblCopyright->move(ui->lblCopyright->x(), ui->lblCopyright->y() - 40);
            resize(width(), height() - 40);
            // Comes after the resize so that the shortened height is the one that is fixed.
            setFixedSize(size());
        }
    } LUMORA_CATCH_AND_LOG
    QDialog::showEvent(event);
}

void About::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    try {
        // Change events can arrive during construction, before the form exists, hence the test of
        // ui.
        if (event && event->type() == QEvent::LanguageChange && ui)
            ui->retranslateUi(this);
    } LUMORA_CATCH_AND_LOG
}

void About::on_cmdHelp_pressed()
{
    try {
        // Only passes on the page's relative path and this box as the parent; nothing is opened
        // here.
        emit on_f_HelpRevision(QStringLiteral("_RESOURCE/html/helpversion.htm"), this);
    } LUMORA_CATCH_AND_LOG
}

void About::on_btnOK_clicked()
{
    try {
        // Closing a dialog rejects it, so exec in About::Open returns 0, the same as for the title
        // bar's close button.
        close();
    } LUMORA_CATCH_AND_LOG
}

// All four properties are written every time, also for a null set, so no value of an earlier
// profile remains. An empty profile version is stored as dashes already, while an empty setup
// version stays empty and gets its dashes in showEvent.
void f_SetProfileVersionProperties(const CProfileList* profiles)
{
    try {
        const QString setup = profiles ? profiles->m_SetupVersion : QString();
        const QString version = profiles ? profiles->m_ProfileVersion : QString();
        const QString extra = profiles ? profiles->m_ExtraVersion : QString();
        const QString year = profiles ? profiles->m_CopyrightYear : QString();
        SetAppProperty("SetupVersion", setup);
        SetAppProperty("ProfileVersion", version.isEmpty() ? QStringLiteral("---") : version);
        SetAppProperty("ProfileExtraVersion", extra);
        SetAppProperty("ProfileCopyrightYear", year);
    } LUMORA_CATCH_AND_LOG
}
