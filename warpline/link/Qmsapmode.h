#pragma once

#include <QDialog>

class QPushButton;
class QRadioButton;

// The mode dialog: the projector's geometric correction mode, off or one of
// the three correction memories. Apply writes the choice; OK applies a
// pending one; Cancel leaves the projector and the tool's copy of its mode
// as they were.
class Qmsapmode : public QDialog
{
    Q_OBJECT
public:
    explicit Qmsapmode(QWidget* parent = nullptr);

    bool Pending() const { return m_Pending; }
    void Option1_Click(int index);
    void applybutton_Click();
    void okbutton_Click();

    QRadioButton* Option1[4] = {};
    QPushButton* okbutton = nullptr;
    QPushButton* cancelbutton = nullptr;
    QPushButton* applybutton = nullptr;

protected:
    void done(int result) override;

private:
    void Load();
    bool m_Pending = true;
    // The mode the projector holds as far as the tool knows: read at load,
    // then the last one written.
    qint16 m_Confirmed = 0;
    bool m_Ok = false;
};
