#pragma once
// "Lista transakcji": the purchases and sales of one working day, and what the
// cashier does with a saved transaction: cancel it, delete a cancelled one,
// print a duplicate, fiscalise it afterwards or print a fiscal copy, change its
// customer or GIIF person, attach a new GIIF person, change its options. The
// logic sits in TransHistoryActions; the window shows the list and forwards,
// and hands the logic the GIIF person forms and search windows.
//
// "Rejestr" previews the day's transaction register through the printer the
// opener installs.

#include "src/core/workdays/ui/TMDIForm.h"
#include "src/trading/history/TransHistoryActions.h"

class QAction;
class QLabel;
class QTableView;

namespace wx::core {
class TAppParams;
}

namespace wx::trading {

class TransHistoryGridModel;

class TTransListaForm : public core::TMDIForm {
    Q_OBJECT
public:
    struct Context {
        core::IDatabase &database;
        const core::TAppParams &params;
        core::IWorkDayCalendar &calendar;
        TransHistoryActions::Services services;
    };

    explicit TTransListaForm(Context context, QWidget *parent = nullptr);

    void AnulujExecute();
    void UsunExecute();
    void DuplikatExecute();
    void RejestrExecute();
    void FiskalizacjaExecute();
    void ZmienKlientaExecute();
    void DodajKlientaGiifExecute();
    void OpcjeExecute();

    TransHistoryGridModel *Model() const { return m_model; }
    QTableView *Grid() const { return m_grid; }
    QLabel *lbFooter() const { return m_lbFooter; }
    QAction *acAnuluj() const { return m_acAnuluj; }
    QAction *acUsun() const { return m_acUsun; }
    QAction *acDuplikat() const { return m_acDuplikat; }
    QAction *acRejestr() const { return m_acRejestr; }
    QAction *acFiskalizacja() const { return m_acFiskalizacja; }
    QAction *acZmienKlienta() const { return m_acZmienKlienta; }
    QAction *acDodajKlientaGiif() const { return m_acDodajKlientaGiif; }
    QAction *acOpcje() const { return m_acOpcje; }
    QAction *acOdswiez() const { return m_acOdswiez; }

    // The customer chooser of "Zmień klienta"; the register's chooser unless replaced.
    // The day's transaction register of "Rejestr"; the action stays disabled without it.
    void SetRegisterPrinter(std::function<void(const QDate &)> print);
    void SetCustomerChooser(std::function<std::optional<CustomerChoice>()> chooser) { m_chooser = std::move(chooser); }

protected:
    void RefreshData(bool force) override;

private:
    QAction *makeAction(const QString &text, const char *name, void (TTransListaForm::*execute)());
    std::optional<TransHistoryRow> focusedRow() const;
    void updateActions();
    // Runs an action on the focused row and reads the list again when it asks.
    void onFocused(const std::function<bool(const TransHistoryRow &)> &action);
    void reload();

    Context m_context;
    TransHistoryActions m_actions;
    std::function<std::optional<CustomerChoice>()> m_chooser;
    std::function<void(const QDate &)> m_printRegister;
    QDate m_loadedDate;
    TransHistoryGridModel *m_model;
    QTableView *m_grid;
    QLabel *m_lbFooter;
    QAction *m_acAnuluj;
    QAction *m_acUsun;
    QAction *m_acDuplikat;
    QAction *m_acRejestr;
    QAction *m_acFiskalizacja;
    QAction *m_acZmienKlienta;
    QAction *m_acDodajKlientaGiif;
    QAction *m_acOpcje;
    QAction *m_acOdswiez;
};

} // namespace wx::trading
