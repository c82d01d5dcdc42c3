/*
 * Dialog for correcting a price. It shows the old price read-only and an editable new price,
 * prefilled with the old one. Every edit of the new price runs validate, which stores the parsed
 * value in m_newPrice and enables Koryguj only when the value is valid and different. Koryguj may
 * ask for confirmation before accepting, after which the caller reads NewPrice.
 */
#include "src/bank/ui/TPriceCorrectionForm.h"

#include "lib/base/NumberFormat.h"
#include "lib/base/OvMsgBox.h"
#include "src/bank/supplies/SupplyHistory.h"
#include "src/bank/ui/BankGrid.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace wx::bank {

TPriceCorrectionForm::TPriceCorrectionForm(const QString &quantityText, double oldPrice, QWidget *parent)
    : QDialog(parent),
      m_oldPrice(oldPrice),
      m_edStara(new QLineEdit(this)),
      m_edNowa(new QLineEdit(this)),
      m_lbError(new QLabel(this)),
      m_btnKoryguj(new QPushButton(QStringLiteral("Koryguj"), this))
{
    setObjectName(QStringLiteral("PriceCorrectionForm"));
    setWindowTitle(QStringLiteral("Korekta ceny wpłaty walut"));
    // Up to six decimals, the same precision validate compares at.
    const QString price = formatNumber(QStringLiteral("#0.######"), oldPrice, kDotSeparators);
    m_edStara->setReadOnly(true);
    m_edStara->setText(price);
    m_edNowa->setObjectName(QStringLiteral("edNowaCena"));
    m_edNowa->setText(price);
    auto *form = new QFormLayout;
    form->addRow(new QLabel(quantityText, this));
    form->addRow(QStringLiteral("Stara cena"), m_edStara);
    form->addRow(QStringLiteral("Nowa cena"), m_edNowa);
    form->addRow(m_lbError);
    auto *cancel = new QPushButton(QStringLiteral("Anuluj"), this);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_btnKoryguj);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    connect(m_edNowa, &QLineEdit::textChanged, this, &TPriceCorrectionForm::validate);
    connect(m_btnKoryguj, &QPushButton::clicked, this, &TPriceCorrectionForm::Koryguj);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Runs once at start. The prefilled text equals the old price, so the button starts disabled
    // with the same-price message, or with the invalid-price message when the old price is not
    // above zero.
    validate();
}

void TPriceCorrectionForm::validate()
{
    const std::optional<double> typed = ParseTypedDouble(m_edNowa->text().trimmed());
    QString error;
    // A failed parse, zero, a negative value or NaN is invalid. Otherwise both prices are compared
    // in millionths: 4.1234561 and 4.123456 both round to 4123456 and count as the same price.
    if (!typed || !(*typed > 0))
        error = QStringLiteral("Podana cena jest nieprawidłowa.");
    else if (std::llround(*typed * 1e6) == std::llround(m_oldPrice * 1e6))
        error = QStringLiteral("Nowa cena jest taka sama.");
    // m_newPrice is set even for invalid text, as 0 when nothing parsed; the button then stays
    // disabled, and Koryguj checks that state before accepting.
    m_newPrice = typed.value_or(0);
    m_lbError->setText(error);
    m_btnKoryguj->setEnabled(error.isEmpty());
}

void TPriceCorrectionForm::Koryguj()
{
    // Koryguj is public and can be called directly, so it repeats the button's enabled check.
    if (!m_btnKoryguj->isEnabled())
        return;
    if (PriceChangeAsks(m_oldPrice, m_newPrice)) {
        const QString question = QStringLiteral("Nowa cena jest różna w od starej o ")
            + formatNumber(QStringLiteral("###,###,##0.00"), PriceChangePercent(m_oldPrice, m_newPrice), kDotSeparators)
            + QStringLiteral("%\nCzy podana cena jest prawidłowa?");
        // Answering No keeps the dialog open and returns focus to the new price.
        if (MsgDlg(question, MsgDlgType::Confirmation, MsgDlgBtn::Yes | MsgDlgBtn::No, 0) != kMrYes) {
            m_edNowa->setFocus();
            return;
        }
    }
    accept();
}

} // namespace wx::bank
