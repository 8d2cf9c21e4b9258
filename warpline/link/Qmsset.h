#pragma once

#include <QDialog>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The communication settings dialog: a serial line (port and speed) or the
// LAN (address and port, typed or found by the projector search). It edits
// the tool's settings only; the caller reconnects after OK.
class Qmsset : public QDialog
{
    Q_OBJECT
public:
    explicit Qmsset(QWidget* parent = nullptr);
    ~Qmsset() override;

    // RetValue := 2, the dialog shown modally; RetValue (1 after OK or a
    // chosen projector, else 2).
    qint32 ShowDaialog();
    qint32 RetValue() const { return m_RetValue; }
    void SetRetValue(qint32 value) { m_RetValue = value; }

    void LoadValues();
    void StoreValues();
    bool IsAddressValid() const;

    // The projector search behind Auto Search, shown modally with the
    // typed port (the search host sets the settings and RetValue itself).
    using SearchHost = std::function<void(Qmsset& dialog, const QString& typedPort)>;
    static void SetSearchHost(SearchHost host);

    QRadioButton* com_option = nullptr;
    QRadioButton* lan_option = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* lblLANPort = nullptr;
    QComboBox* Combo1 = nullptr;
    QComboBox* Combo2 = nullptr;
    QLineEdit* Text1 = nullptr;
    QLineEdit* edtLANPort = nullptr;
    QPushButton* cmdLANAutoSearch = nullptr;
    QPushButton* okbutton = nullptr;
    QPushButton* cancelbutton = nullptr;

    void okbutton_Click();
    void cmdLANAutoSearch_Click();

private:
    void SetSerialEnabled(bool serial);
    qint32 m_RetValue = 2;
    bool m_CursorOverridden = false;
};
