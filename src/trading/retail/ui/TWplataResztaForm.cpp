/*
 * A payment dialog. The amount due is shown read-only and the cashier types the payment. The
 * change field follows every keystroke as payment minus amount. Dalej checks the payment against
 * the amount before it closes with OK. SetAmount may be called at any time and recomputes the
 * change.
 */
#include "src/trading/retail/ui/TWplataResztaForm.h"

#include "lib/base/ExceptionGuard.h"
#include "lib/base/NumberFormat.h"
#include "lib/base/OvMsgBox.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace wx::trading {

namespace {

// Positive and negative sections, both grouped with two decimals, so a payment short of the amount
// shows its change as a negative figure.
const QString kAmountMask = QStringLiteral(",0.00;-,0.00");

QLineEdit *amountEdit(QWidget *parent, const char *name, bool readOnly)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setAlignment(Qt::AlignRight);
    edit->setReadOnly(readOnly);
    // Read-only fields also leave the tab order, so Tab moves only between the payment and the
    // buttons.
    if (readOnly)
        edit->setFocusPolicy(Qt::NoFocus);
    return edit;
}

} // namespace

TWplataResztaForm::TWplataResztaForm(QWidget *parent)
    : TDefDlgForm(parent),
      m_edKwota(amountEdit(this, "edKwota", true)),
      m_edWplata(amountEdit(this, "edWplata", false)),
      m_edReszta(amountEdit(this, "edReszta", true)),
      m_btnDalej(new QPushButton(QStringLiteral("Dalej"), this)),
      m_btnZamknij(new QPushButton(QStringLiteral("Zamknij"), this))
{
    setObjectName(QStringLiteral("WplataResztaForm"));
    setWindowTitle(QStringLiteral("Reszta do wydania"));
    m_btnDalej->setObjectName(QStringLiteral("btnDalej"));
    m_btnZamknij->setObjectName(QStringLiteral("btnZamknij"));
    // One Enter after the payment is typed goes on.
    m_btnDalej->setDefault(true);

    // The change is recomputed on every edit of the payment, not only when Dalej is pressed.
    connect(m_edWplata, &QLineEdit::textChanged, this, [this] { showChange(); });
    connectGuarded(m_btnDalej, &QPushButton::clicked, this, &TWplataResztaForm::NextClick,
                   QStringLiteral("NextClick"));
    connect(m_btnZamknij, &QPushButton::clicked, this, &QDialog::reject);

    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("Kwota:"), m_edKwota);
    fields->addRow(QStringLiteral("Wpłata:"), m_edWplata);
    fields->addRow(QStringLiteral("Reszta:"), m_edReszta);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_btnDalej);
    buttons->addWidget(m_btnZamknij);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);

    // Starts from a zero amount so the amount and change fields are filled before any SetAmount
    // call.
    SetAmount(Money());
    m_edWplata->setFocus(Qt::OtherFocusReason);
}

void TWplataResztaForm::SetAmount(Money amount)
{
    m_amount = amount;
    m_edKwota->setText(formatNumber(kAmountMask, amount));
    showChange();
}

std::optional<Money> TWplataResztaForm::Payment() const
{
    const QString text = m_edWplata->text().trimmed();
    // An empty field counts as a zero payment, not as no amount. Any other text goes to
    // Money::parse, whose empty result marks text that is no amount.
    return text.isEmpty() ? Money() : Money::parse(text);
}

void TWplataResztaForm::NextClick()
{
    const std::optional<Money> payment = Payment();
    // Example: an amount of 150.00 with a payment of 120 is refused, while 150 or 200 is accepted.
    // Because an empty field is zero, a zero amount is accepted with nothing typed.
    if (!payment || *payment < m_amount) {
        MsgDlg(QStringLiteral("Wpłacasz niewystarczającą ilość pieniędzy !"), MsgDlgType::Error, MsgDlgBtn::Cancel,
               0);
        m_edWplata->setFocus(Qt::OtherFocusReason);
        return;
    }
    accept();
}

void TWplataResztaForm::showChange()
{
    const std::optional<Money> payment = Payment();
    // Text that is no amount clears the change. Otherwise the change is payment minus amount, so
    // 200 against 150.00 gives 50.00.
    m_edReszta->setText(payment ? formatNumber(kAmountMask, *payment - m_amount) : QString());
}

} // namespace wx::trading
