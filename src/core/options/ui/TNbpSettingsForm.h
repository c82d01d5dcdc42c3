#pragma once
// "Ustawienia związane z NBP": the currency list of the PZ-KAN report
// (setting 10), chosen from the office's currencies and stored on OK.

#include "src/core/options/SettingsWindowContext.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace wx::core {

class TNbpSettingsForm : public QDialog {
    Q_OBJECT
public:
    explicit TNbpSettingsForm(const SettingsWindowContext &context, QWidget *parent = nullptr);

    QLineEdit *edPZKAN() const { return m_list; }
    QPushButton *btnChoose() const { return m_choose; }

    // The currency choice "Waluty dla raportu PZKAN", preset from the edit.
    void ChooseCurrencies();
    // Checks the list and stores it; false (the window stays) when refused.
    bool btnOKClick();

private:
    QStringList officeCurrencies() const;

    const SettingsWindowContext &m_context;
    QLineEdit *m_list;
    QPushButton *m_choose;
};

} // namespace wx::core
