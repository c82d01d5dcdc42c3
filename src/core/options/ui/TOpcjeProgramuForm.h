#pragma once
// "Funkjonalność aplikacji": every other option, in eight tabs (rates, export,
// reports, cashiers, alarms, NBP, server, fiscal printer).

#include "lib/widgets/TDefDlgForm.h"
#include "src/core/options/SettingsDraft.h"
#include "src/core/options/SettingsWindowContext.h"
#include "src/core/options/VatRateList.h"
#include "src/core/options/ui/DraftControls.h"

class QComboBox;
class QPushButton;
class QTabWidget;

namespace wx::core {

class TOpcjeProgramuForm : public TDefDlgForm {
    Q_OBJECT
public:
    explicit TOpcjeProgramuForm(const SettingsWindowContext &context, QWidget *parent = nullptr);

    QTabWidget *pcOptions() const { return m_tabs; }
    QComboBox *cbVat() const { return m_vat; }
    QPushButton *btnGetVat() const { return m_getVat; }
    QPushButton *btnOrvilPath() const { return m_browse; }

    // "Pobierz listę stawek": the printer's rates replace the list and its file.
    void btnGetVatClick();
    // Checks, writes and stores; false (the window stays) when refused or not stored.
    bool btnOKClick();

private:
    QWidget *ratesTab();
    QWidget *exportTab();
    QWidget *reportsTab();
    QWidget *cashiersTab();
    QWidget *alarmsTab();
    QWidget *nbpTab();
    QWidget *serverTab();
    QWidget *fiscalTab();
    void showVatRates(const std::vector<VatRateRow> &rows);
    QString vatFilePath() const;

    const SettingsWindowContext &m_context;
    SettingsDraft m_draft;
    DraftControls m_controls{m_draft};
    QTabWidget *m_tabs;
    QComboBox *m_vat = nullptr;
    QPushButton *m_getVat = nullptr;
    QPushButton *m_browse = nullptr;
};

} // namespace wx::core
