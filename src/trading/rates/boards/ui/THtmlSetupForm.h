#pragma once
// "Monitor HTML": the rate page's three templates (file names in the template
// folder), the rate format and the monitor that shows the page (HtmlSetup).
// "Gotowe" sets the settings; the board setup's "Gotowe" saves them.

#include "lib/widgets/TDefDlgForm.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace wx::core {
class TAppParams;
}

namespace wx::trading {

class THtmlSetupForm : public TDefDlgForm {
    Q_OBJECT
public:
    THtmlSetupForm(core::TAppParams &params, QString templateFolder, QWidget *parent = nullptr);

    // "Domyślne": the format "#0.00##" and the monitor showing the main window.
    void btnDefaultClick();
    // "Gotowe": refuses no monitor, else sets the five settings and closes.
    void btnOKClick();

    QLineEdit *edPage() const { return m_edPage; }
    QLineEdit *edRow() const { return m_edRow; }
    QLineEdit *edGoldRow() const { return m_edGoldRow; }
    QLineEdit *edFormat() const { return m_edFormat; }
    QComboBox *cbMonitor() const { return m_cbMonitor; }
    QPushButton *btnOK() const { return m_btnOK; }
    QPushButton *btnDefault() const { return m_btnDefault; }

private:
    core::TAppParams &m_params;
    QString m_templateFolder;
    QLineEdit *m_edPage;
    QLineEdit *m_edRow;
    QLineEdit *m_edGoldRow;
    QLineEdit *m_edFormat;
    QComboBox *m_cbMonitor;
    QPushButton *m_btnOK;
    QPushButton *m_btnDefault;
};

} // namespace wx::trading
