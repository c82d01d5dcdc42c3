#pragma once
// "Lista nominałów": the bank notes and coins of one currency. Additions and
// deletions are made in one open write transaction: "F8 Zapisz" keeps them all,
// "ESC Przerwij" (or closing the window) drops them all.

#include "lib/widgets/TDefDlgForm.h"
#include "src/trading/currencies/WalutyNominalyDb.h"

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace wx::db {
class RowSetModel;
}

namespace wx::trading {

class TWalutyNomiForm : public TDefDlgForm {
    Q_OBJECT
public:
    explicit TWalutyNomiForm(core::IDatabase &database, QWidget *parent = nullptr);

    // Before showing: drops what an earlier currency left open and reads the
    // currency's denominations.
    void SetCurrency(const QString &code);
    const QString &Currency() const { return m_currency; }
    // The denominations shown: WALUTA, BILON, NOMINAL.
    const db::RowSet &Rows() const;

    // "Dodaj": the typed value as a coin ("&Bilon" ticked) or a bank note. An
    // empty value or one below 0.01 only beeps.
    void AddClick();
    // "&Usuń": the highlighted denomination.
    void DeleteClick();
    // "F8 Zapisz": keeps the changes and closes with OK.
    void SaveClick();
    // "ESC Przerwij": drops the changes and closes with Cancel.
    void reject() override;

    QLabel *lbCurrency() const { return m_lbCurrency; }
    QTableView *gdNominaly() const { return m_grid; }
    QGroupBox *gbDodaj() const { return m_gbDodaj; }
    QLineEdit *edNominal() const { return m_edNominal; }
    QCheckBox *cbBilon() const { return m_cbBilon; }
    QPushButton *btnDodaj() const { return m_btnDodaj; }
    QPushButton *btnUsun() const { return m_btnUsun; }
    QPushButton *btnZapisz() const { return m_btnZapisz; }
    QPushButton *btnPrzerwij() const { return m_btnPrzerwij; }
    // Ctrl+Del and F8.
    QAction *actUsun() const { return m_actUsun; }
    QAction *actZapisz() const { return m_actZapisz; }

protected:
    // Tells the user that the value was not taken.
    virtual void Beep();

private:
    // "Dodaj" takes Enter while the group "Dodaj" has the focus.
    void followFocus(QWidget *now);

    WalutyNominalyDb m_db;
    QString m_currency;

    db::RowSetModel *m_model;
    QLabel *m_lbCurrency;
    QTableView *m_grid;
    QGroupBox *m_gbDodaj;
    QLineEdit *m_edNominal;
    QCheckBox *m_cbBilon;
    QPushButton *m_btnDodaj;
    QPushButton *m_btnUsun;
    QPushButton *m_btnZapisz;
    QPushButton *m_btnPrzerwij;
    QAction *m_actUsun;
    QAction *m_actZapisz;
};

} // namespace wx::trading
