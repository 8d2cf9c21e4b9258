// A stand-in for the correction tool in Lumora's tests: a top-level window
// titled "<Warpline 4 Lumora>" that takes the link's secret from its
// standard input as the tool does, names its window on its standard output
// when it has one, and records every window message it gets, one line
// each, in the file named by FAKETOOL_LOG:
//   args <arguments separated by spaces>       (at start)
//   secret yes|no                               (at start)
//   window <its window id>                      (once shown)
//   msg <name> <wParam> <lParam> <sender>       (a message with the secret)
//   ignored <name> <wParam> <lParam> <sender>   (a "WRP4" message without it)
//   close                                       (a close request)
// A message "FAKETOOL_ReportState" (wParam an IPv4 number, lParam a state;
// the test's own, no secret needed) makes it post WRP4_CommunicationState
// with those values and the secret to the window named by the lParam of the
// last WRP4, with its own window as sender. "FAKETOOL_OpenMenu" opens its
// File menu as a click on the title would and records where it opened:
//   menu <x> <y> <width> <height>               (screen coordinates)
// "FAKETOOL_Exit" chooses File > Exit, which ends it. It exits on a close
// request unless FAKETOOL_IGNORE_CLOSE is set; with FAKETOOL_SILENT set it
// never names its window; with FAKETOOL_EXIT set it ends at once after the
// args line.
#include "platform/winmsg/WinMsg.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QLabel>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QShowEvent>
#include <QVBoxLayout>
#include <QWidget>

#include <poll.h>
#include <unistd.h>

using namespace platform::winmsg;

namespace {

void Record(const QByteArray& line)
{
    const QByteArray path = qgetenv("FAKETOOL_LOG");
    if (path.isEmpty())
        return;
    QFile file(QString::fromLocal8Bit(path));
    if (file.open(QIODevice::WriteOnly | QIODevice::Append))
        file.write(line + '\n');
}

// The secret line on the standard input, as the tool reads it.
quint64 ReadSecret()
{
    if (isatty(STDIN_FILENO))
        return 0;
    QByteArray line;
    while (line.size() < 64 && !line.contains('\n')) {
        pollfd ready{STDIN_FILENO, POLLIN, 0};
        char c = 0;
        if (poll(&ready, 1, 2000) <= 0 || read(STDIN_FILENO, &c, 1) != 1)
            break;
        line += c;
    }
    quint64 secret = 0;
    return ParseLinkSecretLine(line, &secret) ? secret : 0;
}

class ToolWindow : public QWidget
{
public:
    ToolWindow()
    {
        setWindowTitle(QStringLiteral("<Warpline 4 Lumora>"));
        auto* layout = new QVBoxLayout(this);
        m_MenuBar = new QMenuBar(this);
        // The menu bar of the tool's own window, never a global one.
        m_MenuBar->setNativeMenuBar(false);
        m_File = m_MenuBar->addMenu(QStringLiteral("File"));
        m_Exit = m_File->addAction(QStringLiteral("Exit"));
        connect(m_Exit, &QAction::triggered, qApp, &QCoreApplication::quit);
        m_File->installEventFilter(this);
        layout->setMenuBar(m_MenuBar);
        layout->addWidget(new QLabel(QStringLiteral("Fake correction tool"), this));
        resize(400, 300);
        // Until it is embedded, away from the top-left corner that other
        // tests on the same display grab.
        move(1500, 750);
    }

    void OpenFileMenu()
    {
        m_File->hide();
        m_MenuBar->setActiveAction(nullptr);
        m_MenuBar->setActiveAction(m_File->menuAction());
    }
    void Exit() { m_Exit->trigger(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_File && event->type() == QEvent::Show) {
            const QRect r = m_File->geometry();
            Record("menu " + QByteArray::number(r.x()) + ' ' + QByteArray::number(r.y()) + ' ' +
                   QByteArray::number(r.width()) + ' ' + QByteArray::number(r.height()));
        }
        return QWidget::eventFilter(watched, event);
    }

    void closeEvent(QCloseEvent* event) override
    {
        Record("close");
        if (qEnvironmentVariableIsSet("FAKETOOL_IGNORE_CLOSE"))
            event->ignore();
        else
            event->accept();
    }

private:
    QMenuBar* m_MenuBar = nullptr;
    QMenu* m_File = nullptr;
    QAction* m_Exit = nullptr;
};

class Filter : public QAbstractNativeEventFilter
{
public:
    Filter(ToolWindow* window, quint64 secret)
        : m_Window(window),
          m_Secret(secret)
    {
        for (const char* name : {"WRP4", "WRP4_VisibleState", "WRP4_InputChange", "WRP4_PowerOff",
                                 "WRP4_CloseDialog", "WRP4_CommunicationState",
                                 "FAKETOOL_ReportState", "FAKETOOL_OpenMenu", "FAKETOOL_Exit"})
            m_Names.insert(RegisterMessage(name), QByteArray(name));
        m_Protocols = RegisterMessage("WM_PROTOCOLS");
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, long*) override
    {
        Message m;
        if (!DecodeNativeEvent(eventType, message, &m) || m.message == m_Protocols)
            return false;
        const QByteArray name = m_Names.value(m.message);
        if (name.isEmpty())
            return false;
        const bool proven = name.startsWith("FAKETOOL_") || (m_Secret && m.secret == m_Secret);
        Record((proven ? "msg " : "ignored ") + name + ' ' + QByteArray::number(m.wParam) + ' ' +
               QByteArray::number(m.lParam) + ' ' + QByteArray::number(quint64(m.sender)));
        if (!proven)
            return true;
        if (name == "WRP4")
            m_Lumora = m.lParam;
        else if (name == "FAKETOOL_ReportState")
            PostNamed(m_Lumora, "WRP4_CommunicationState", m.wParam, m.lParam, m_Window->winId(),
                      m_Secret);
        else if (name == "FAKETOOL_OpenMenu")
            m_Window->OpenFileMenu();
        else if (name == "FAKETOOL_Exit")
            m_Window->Exit();
        // Our own messages are handled here; the toolkit has nothing to do
        // with them.
        return true;
    }

private:
    ToolWindow* m_Window;
    quint64 m_Secret;
    QMap<quint32, QByteArray> m_Names;
    quint32 m_Protocols = 0;
    WindowHandle m_Lumora = 0;
};

} // namespace

int main(int argc, char** argv)
{
    const quint64 secret = ReadSecret();
    QApplication app(argc, argv);
    Record("args " + QCoreApplication::arguments().mid(1).join(QLatin1Char(' ')).toUtf8());
    Record(secret ? "secret yes" : "secret no");
    if (qEnvironmentVariableIsSet("FAKETOOL_EXIT"))
        return 1;
    ToolWindow window;
    Filter filter(&window, secret);
    app.installNativeEventFilter(&filter);
    window.show();
    Record("window " + QByteArray::number(quint64(window.winId())));
    if (secret && !qEnvironmentVariableIsSet("FAKETOOL_SILENT")) {
        const QByteArray line = WindowAnnouncementLine(window.winId());
        if (write(STDOUT_FILENO, line.constData(), size_t(line.size())) != line.size())
            return 1;
    }
    return app.exec();
}
