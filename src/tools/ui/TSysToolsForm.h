#pragma once
// "Narzędzia systemowe": the recalculation of stocks from a date, the generator
// check, removing the last empty day and clearing needless settlements.

#include "lib/widgets/TDefDlgForm.h"
#include "src/tools/SysToolsRunner.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QPushButton;
class QRadioButton;

namespace wx::tools {

class TSysToolsForm : public TDefDlgForm {
    Q_OBJECT
public:
    TSysToolsForm(core::IDatabase &database, core::ISystemTools &tools, SysToolsRunner::Hooks hooks,
                  QWidget *parent = nullptr);

    QRadioButton *rbUpdates1() const { return m_rbUpdates1; }
    QRadioButton *rbCheckGenerators() const { return m_rbCheckGenerators; }
    QRadioButton *rbRemoveLastDay() const { return m_rbRemoveLastDay; }
    QRadioButton *rbRemoveReconciliation() const { return m_rbRemoveReconciliation; }
    QDateEdit *edData1() const { return m_edData1; }
    QCheckBox *cbOnlyOne() const { return m_cbOnlyOne; }
    QComboBox *edWaluta2() const { return m_edWaluta2; }
    QCheckBox *cbPLN() const { return m_cbPLN; }
    QPushButton *btnExecute() const { return m_btnExecute; }

private:
    void updateEnabled();
    void execute();
    SysToolsChoice choice() const;

    SysToolsRunner m_runner;
    QRadioButton *m_rbUpdates1;
    QRadioButton *m_rbCheckGenerators;
    QRadioButton *m_rbRemoveLastDay;
    QRadioButton *m_rbRemoveReconciliation;
    QGroupBox *m_options;
    QDateEdit *m_edData1;
    QCheckBox *m_cbOnlyOne;
    QComboBox *m_edWaluta2;
    QCheckBox *m_cbPLN;
    QPushButton *m_btnExecute;
};

} // namespace wx::tools
