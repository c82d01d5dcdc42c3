#pragma once
// "Reszta do wydania": the amount due, the payment the cashier types and the
// change to give. "Dalej" closes with OK only when the payment covers the
// amount; "Zamknij" closes with Cancel.

#include "lib/base/Money.h"
#include "lib/widgets/TDefDlgForm.h"

#include <optional>

class QLineEdit;
class QPushButton;

namespace wx::trading {

class TWplataResztaForm : public TDefDlgForm {
    Q_OBJECT
public:
    explicit TWplataResztaForm(QWidget *parent = nullptr);

    Money Amount() const { return m_amount; }
    void SetAmount(Money amount);
    // The typed payment; nothing while the text is no amount.
    std::optional<Money> Payment() const;

    // "Dalej".
    void NextClick();

    QLineEdit *edKwota() const { return m_edKwota; }
    QLineEdit *edWplata() const { return m_edWplata; }
    QLineEdit *edReszta() const { return m_edReszta; }
    QPushButton *btnDalej() const { return m_btnDalej; }
    QPushButton *btnZamknij() const { return m_btnZamknij; }

private:
    void showChange();

    Money m_amount;
    QLineEdit *m_edKwota;
    QLineEdit *m_edWplata;
    QLineEdit *m_edReszta;
    QPushButton *m_btnDalej;
    QPushButton *m_btnZamknij;
};

} // namespace wx::trading
