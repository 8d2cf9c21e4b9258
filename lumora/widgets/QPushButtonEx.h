#pragma once

#include <QPushButton>

// The push button base of Lumora's forms. It adds nothing of its own: the
// styled button derived from it replaces every event handler.
class QPushButtonEx : public QPushButton
{
    Q_OBJECT

public:
    explicit QPushButtonEx(QWidget* parent = nullptr);
    QPushButtonEx(const QString& text, QWidget* parent = nullptr);
};
