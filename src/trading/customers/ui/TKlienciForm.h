#pragma once
// "Wybór klienta": search and choice of a customer of the register. The list
// only reads: nothing here posts or deletes a row (the customer register edits
// customers), so there is nothing to repeat after a lock conflict either.
//
// Enter in the search field searches; one hit is taken at once unless setting
// 48 asks to show the search always; Enter in the grid (where "&Wybierz" is the
// default button) or a double click takes the focused customer; Esc cancels.

#include "lib/widgets/TDefDlgForm.h"
#include "src/trading/customers/CustomerChoice.h"
#include "src/trading/customers/KlienciDb.h"

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;

namespace wx::core {
class TAppParams;
}

namespace wx::trading {

class KlienciGridModel;

class TKlienciForm : public TDefDlgForm {
    Q_OBJECT
public:
    TKlienciForm(core::IDatabase &database, const core::TAppParams &params, QWidget *parent = nullptr);

    // Lists only banks (true) or only customers that are not banks (false).
    void SetBankFilter(bool banks);

    // The customer taken, once the dialog closed with OK.
    const CustomerChoice &Choice() const { return m_choice; }

    // Enter in "Podaj fragment nazwy lub NIP".
    void Search();
    // "&Wybierz", Enter in the grid and a double click: takes the focused row.
    void ChooseClick();

    KlienciGridModel *Model() const { return m_model; }
    QLineEdit *edSzukaj() const { return m_edSzukaj; }
    QCheckBox *cbTylkoAktywni() const { return m_cbTylkoAktywni; }
    QTableView *grdKlienci() const { return m_grid; }
    QPlainTextEdit *memNazwa() const { return m_memNazwa; }
    QCheckBox *cbAktywny() const { return m_cbAktywny; }
    QLineEdit *edTypKlienta() const { return m_edTypKlienta; }
    QPushButton *btnWybierz() const { return m_btnWybierz; }
    QPushButton *btnRezygnacja() const { return m_btnRezygnacja; }

protected:
    bool FormKeyPress(QKeyEvent &event) override;
    // Tells the cashier that the search found no customer to take.
    virtual void Beep();

private:
    // Reads the list again under the current filter, the grid's updates held.
    void reopen();
    // The views below the grid follow the focused row.
    void showFocused();

    KlienciDb m_db;
    const bool m_alwaysShowSearch;
    KlienciDb::Filter m_filter;
    CustomerChoice m_choice;

    KlienciGridModel *m_model;
    QLineEdit *m_edSzukaj;
    QCheckBox *m_cbTylkoAktywni;
    QTableView *m_grid;
    QPlainTextEdit *m_memNazwa;
    QCheckBox *m_cbAktywny;
    QLineEdit *m_edTypKlienta;
    QPushButton *m_btnWybierz;
    QPushButton *m_btnRezygnacja;
};

} // namespace wx::trading
