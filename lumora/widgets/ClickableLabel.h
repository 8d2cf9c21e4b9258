#pragma once

#include <QLabel>

class QMouseEvent;

// A label that reports a left-button press with itself as the sender, so
// that one slot can serve several labels. The press never reaches the parent
// and starts no text selection or link activation.
class ClickableLabel : public QLabel
{
    Q_OBJECT

public:
    explicit ClickableLabel(QWidget* parent = nullptr);

signals:
    void clicked(ClickableLabel* sender, QMouseEvent* event);

protected:
    void mousePressEvent(QMouseEvent* event) override;
};
