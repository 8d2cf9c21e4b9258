#pragma once

#include <QComboBox>

class QEvent;
class QShowEvent;

// A combo box with a built-in dark look that shows a normal, a hover or a
// disabled style sheet. Focus does not change its look.
class QComboBoxEx : public QComboBox
{
    Q_OBJECT

public:
    explicit QComboBoxEx(QWidget* parent = nullptr);

    // Normal, hover, disabled; an empty text keeps the built-in sheet for
    // that state. Also forgets a hover until the next enter.
    void SetStyleSheets(const QString& normal, const QString& hover, const QString& disabled);
    void UpdateStyle();

public slots:
    void setEnabled(bool enabled);

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QString m_strNormalStyle;
    QString m_strHoverStyle;
    QString m_strDisabledStyle;
    bool m_bHovered = false;
};
