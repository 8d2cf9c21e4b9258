#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <map>

class QWindow;

// Keeps every box of the tool (message boxes, file dialogs, the tool's own
// dialogs and the search dialog) in front of the top-level window it
// blocks, whatever the user clicks. Qt names the box's owner window to the
// window manager (WM_TRANSIENT_FOR); embedded in Lumora the owner is the
// tool's window inside Lumora's page, which the window manager does not
// manage, so a click on Lumora's window would put the box behind it. Before
// a box maps, its owner becomes the managed top-level window above the
// window it blocks (Lumora's main window when embedded, the tool's window
// when alone); a box without an owner is given the tool's main window.
class BoxStacking : public QObject
{
public:
    explicit BoxStacking(QWidget* mainWindow, QObject* parent = nullptr);
    ~BoxStacking() override;

    // The managed top-level X window that holds `window` (itself when the
    // window manager manages it; without a window manager the child of the
    // root above it); 0 when the server knows no such window.
    static quint32 ManagedTopLevel(quint32 window);

    // The X window a box's owner is named as, 0 when none (tests).
    static quint32 TransientFor(quint32 window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void PlaceBox(QWidget* box);
    QWindow* ForeignWindow(quint32 window);

    QPointer<QWidget> m_Main;
    std::map<quint32, QWindow*> m_Foreign;
};
