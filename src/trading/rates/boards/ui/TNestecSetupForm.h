#pragma once
// "Konfiguracja tablicy NESTEC": the control program and the serial port
// number (NestecSetup); a program that does not exist is refused.

#include "lib/widgets/TDefDlgForm.h"

class QLineEdit;
class QPushButton;
class QSpinBox;

namespace wx::core {
class TAppParams;
}

namespace wx::trading {

class TNestecSetupForm : public TDefDlgForm {
    Q_OBJECT
public:
    explicit TNestecSetupForm(core::TAppParams &params, QWidget *parent = nullptr);

    // "&Zapisz": refuses a missing program with "Plik <path> nie istnieje.",
    // else stores both settings, saves them and closes.
    void btnSaveClick();

    QLineEdit *edProgram() const { return m_edProgram; }
    QSpinBox *edPort() const { return m_edPort; }
    QPushButton *btnSave() const { return m_btnSave; }

private:
    core::TAppParams &m_params;
    QLineEdit *m_edProgram;
    QSpinBox *m_edPort;
    QPushButton *m_btnSave;
};

} // namespace wx::trading
