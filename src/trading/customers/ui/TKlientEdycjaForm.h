#pragma once
// One customer of the register: name, tax id, active flag and kind. A customer
// linked to a GIIF person shows the person's name and tax id read-only: they
// come from the person whenever the customer is saved, so nothing typed here
// could be kept. "Dodaj lub zmień dane" opens the person form (of the chosen
// kind for a customer without a person); what it takes is held and saved with
// the customer by "Gotowe" or "Nieaktywny", the customer then linked to the
// person; "Rezygnacja" keeps neither. A refused name keeps the dialog open.

#include "lib/widgets/TDefDlgForm.h"
#include "src/trading/customers/CustomerPerson.h"
#include "src/trading/customers/KlienciRegisterDb.h"

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace wx::trading {

class TKlientEdycjaForm : public TDefDlgForm {
    Q_OBJECT
public:
    TKlientEdycjaForm(KlienciRegisterDb &db, QWidget *parent = nullptr);

    // A new customer (captioned "Dodaj nowego klienta") or a stored one
    // ("Modyfikacja danych klienta").
    void Setup(bool isNew, const KlientRecord &customer);
    const KlientRecord &Customer() const { return m_customer; }

    void GotoweClick();
    void NieaktywnyClick();
    void DaneGiifClick();

    QPlainTextEdit *memNazwa() const { return m_memNazwa; }
    QLineEdit *edVatId() const { return m_edVatId; }
    QCheckBox *cbAktywny() const { return m_cbAktywny; }
    QRadioButton *rbKind(int kind) const;
    QRadioButton *rbFizyczna() const { return m_rbFizyczna; }
    QRadioButton *rbPrawna() const { return m_rbPrawna; }
    QPushButton *btnDaneGiif() const { return m_btnDaneGiif; }
    QPushButton *btnGotowe() const { return m_btnGotowe; }

private:
    // The fields into the record; false (after the message) when refused.
    bool save();
    // Opens the person form on the person; true on OK.
    bool editPerson(CustomerPerson &person);
    // The held person's name and tax id in the fields, which it then owns.
    void showPerson();

    KlienciRegisterDb &m_db;
    KlientRecord m_customer;
    CustomerPerson m_person;
    bool m_personEntered = false;
    QPlainTextEdit *m_memNazwa;
    QLineEdit *m_edVatId;
    QCheckBox *m_cbAktywny;
    QButtonGroup *m_kinds;
    QRadioButton *m_rbFizyczna;
    QRadioButton *m_rbPrawna;
    QPushButton *m_btnDaneGiif;
    QPushButton *m_btnGotowe;
    QPushButton *m_btnNieaktywny;
    QPushButton *m_btnRezygnacja;
};

} // namespace wx::trading
