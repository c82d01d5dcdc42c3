#pragma once
// "Lista klientów": the customer register. Lists the customers (the bearer
// never), searches names, adds, changes and removes them; a customer that a
// transaction names is only set inactive. The edit dialog saves each change
// at once.

#include "lib/widgets/TDefDlgForm.h"
#include "src/trading/customers/KlienciRegisterDb.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTableView;

namespace wx::trading {

class KlienciGridModel;

class TKlienciListaForm : public TDefDlgForm {
    Q_OBJECT
public:
    explicit TKlienciListaForm(core::IDatabase &database, QWidget *parent = nullptr);

    void Search();
    void DodajClick();
    void ZmienClick();
    void UsunClick();

    KlienciGridModel *Model() const { return m_model; }
    QTableView *grdKlienci() const { return m_grid; }
    QLineEdit *edSzukaj() const { return m_edSzukaj; }
    QCheckBox *cbTylkoAktywni() const { return m_cbTylkoAktywni; }
    QPushButton *btnDodaj() const { return m_btnDodaj; }
    QPushButton *btnZmien() const { return m_btnZmien; }
    QPushButton *btnUsun() const { return m_btnUsun; }

protected:
    bool FormKeyPress(QKeyEvent &event) override;

private:
    void reopen(qint64 focusId = 0);
    std::optional<qint64> focusedId() const;
    void edit(bool isNew, const KlientRecord &customer);

    KlienciRegisterDb m_db;
    std::optional<QString> m_search;
    KlienciGridModel *m_model;
    QLineEdit *m_edSzukaj;
    QCheckBox *m_cbTylkoAktywni;
    QTableView *m_grid;
    QPushButton *m_btnDodaj;
    QPushButton *m_btnZmien;
    QPushButton *m_btnUsun;
    QPushButton *m_btnZamknij;
};

} // namespace wx::trading
