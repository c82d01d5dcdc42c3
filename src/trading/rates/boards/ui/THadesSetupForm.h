#pragma once
// "Ustawienia tablicy Hades" / "Ustawienia tablicy Nautica": the board's ini
// file (BoardIniFile). The empty line's text is shown for Hades only, the
// serial port for Nautica only ("nie" and the system's serial ports; a stored
// port that is not among them shows as "nie").

#include "lib/widgets/TDefDlgForm.h"
#include "src/trading/rates/boards/BoardIniFile.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace wx::trading {

class THadesSetupForm : public TDefDlgForm {
    Q_OBJECT
public:
    THadesSetupForm(const QString &section, const QString &iniPath, QWidget *parent = nullptr);

    // "Gotowe": the five keys into the ini file, then closes.
    void btnOKClick();
    // "Domyślne": 24 lines, "****** ******", "##0.0000".
    void btnDefaultClick();

    QLineEdit *edScript() const { return m_edScript; }
    QSpinBox *edLines() const { return m_edLines; }
    QLineEdit *edFormat() const { return m_edFormat; }
    QLineEdit *edEmpty() const { return m_edEmpty; }
    QComboBox *cbPort() const { return m_cbPort; }
    QPushButton *btnOK() const { return m_btnOK; }
    QPushButton *btnDefault() const { return m_btnDefault; }
    QPushButton *btnCancel() const { return m_btnCancel; }

private:
    BoardIniFile m_ini;
    BoardIniSettings m_loaded;
    QLineEdit *m_edScript;
    QSpinBox *m_edLines;
    QLineEdit *m_edFormat;
    QLineEdit *m_edEmpty;
    QComboBox *m_cbPort;
    QPushButton *m_btnOK;
    QPushButton *m_btnDefault;
    QPushButton *m_btnCancel;
};

} // namespace wx::trading
