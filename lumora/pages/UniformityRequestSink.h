#pragma once

#include <QList>

// Where the cell adjustment sends its uniformity sets and asks for a redraw:
// the uniformity page, which turns the calls into its request signals and
// its UpdateView. The lists stay the caller's; the receiver copies them.
class CUniformityRequestSink
{
public:
    virtual ~CUniformityRequestSink() = default;

    // One colour of a rectangle of cells.
    virtual void SendUniformityParam(QList<int>* targetList, int plane, int color, int x, int y,
                                     int width, int height, QList<int>* value) = 0;
    // The one list as red, green and blue.
    virtual void SendUniformityParam(QList<int>* targetList, int plane, int x, int y, int width,
                                     int height, QList<int>* value) = 0;
    // Red, green and blue lists in one set.
    virtual void SendUniformityParam(QList<int>* targetList, int plane, int x, int y, int width,
                                     int height, QList<int>* red, QList<int>* green,
                                     QList<int>* blue) = 0;
    // Redraws the page from the projector record.
    virtual void UpdateView() = 0;
};
