#pragma once
// The edit dialog of a currency or gold item, "Nowa waluta". The currency list
// loads a TWaluta into it (ShowInForm) and takes the values back
// (LoadFromForm) after "&Zapisz" has checked them. In edit mode the symbol and
// the gold flag cannot be changed.

#include "lib/widgets/TDefDlgForm.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace wx::core {
class IStorageInterface;
}

namespace wx::trading {

class TNowaWalutaForm : public TDefDlgForm {
    Q_OBJECT
public:
    // `storage` answers whether a symbol is taken already.
    explicit TNowaWalutaForm(core::IStorageInterface &storage, QWidget *parent = nullptr);

    // Before showing: insert mode checks that the symbol is new; edit mode locks
    // the symbol and the gold flag.
    void SetInsertMode(bool insertMode);
    bool InsertMode() const { return m_insertMode; }

    // "&Zapisz": the checks in order, each stopping with its message and the
    // focus on its field; then closes with OK.
    void SaveClick();

    QLineEdit *edWal() const { return m_edWal; }
    QLineEdit *edNazwa() const { return m_edNazwa; }
    QLineEdit *edKraj() const { return m_edKraj; }
    QLineEdit *edKod() const { return m_edKod; }
    QComboBox *edMult() const { return m_edMult; }
    QSpinBox *edDispOrd() const { return m_edDispOrd; }
    QSpinBox *edTabOrd() const { return m_edTabOrd; }
    QCheckBox *cbGold() const { return m_cbGold; }
    QSpinBox *edDPT() const { return m_edDPT; }
    QSpinBox *edDPE() const { return m_edDPE; }
    QPushButton *btnZapisz() const { return m_btnZapisz; }
    QPushButton *btnAnuluj() const { return m_btnAnuluj; }

private:
    // Typed letters of the symbol become capitals.
    void upperCaseSymbol(const QString &text);
    // "&Zapisz" takes Enter while the last field has the focus.
    void followFocus(QWidget *now);

    core::IStorageInterface &m_storage;
    bool m_insertMode = true;

    QLineEdit *m_edWal;
    QLineEdit *m_edNazwa;
    QLineEdit *m_edKraj;
    QLineEdit *m_edKod;
    QComboBox *m_edMult;
    QSpinBox *m_edDispOrd;
    QSpinBox *m_edTabOrd;
    QCheckBox *m_cbGold;
    QSpinBox *m_edDPT;
    QSpinBox *m_edDPE;
    QPushButton *m_btnZapisz;
    QPushButton *m_btnAnuluj;
};

} // namespace wx::trading
