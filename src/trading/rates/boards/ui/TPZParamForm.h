#pragma once
// "Ustawienia tablicy PZ": the PeZeT board's line count, kind, the two
// signals and its serial port (PezetSetup). A stored port that is not among
// the system's serial ports is listed as it is.

#include "lib/widgets/TDefDlgForm.h"

class QCheckBox;
class QComboBox;
class QPushButton;
class QSpinBox;

namespace wx::core {
class TAppParams;
}

namespace wx::trading {

class TPZParamForm : public TDefDlgForm {
    Q_OBJECT
public:
    explicit TPZParamForm(core::TAppParams &params, QWidget *parent = nullptr);

    // "&Zapisz": stores the five settings, saves them and closes.
    void btnSaveClick();

    QSpinBox *edLines() const { return m_edLines; }
    QComboBox *cbKind() const { return m_cbKind; }
    QCheckBox *cbNoBuy() const { return m_cbNoBuy; }
    QCheckBox *cbNoSell() const { return m_cbNoSell; }
    QComboBox *cbPort() const { return m_cbPort; }
    QPushButton *btnSave() const { return m_btnSave; }
    QPushButton *btnCancel() const { return m_btnCancel; }

private:
    core::TAppParams &m_params;
    QSpinBox *m_edLines;
    QComboBox *m_cbKind;
    QCheckBox *m_cbNoBuy;
    QCheckBox *m_cbNoSell;
    QComboBox *m_cbPort;
    QPushButton *m_btnSave;
    QPushButton *m_btnCancel;
};

} // namespace wx::trading
