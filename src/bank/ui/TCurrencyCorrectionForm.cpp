/*
 * Lets the cashier pick a replacement currency and confirm it with a check box. Every change to
 * the combo or to the box runs update, which rewrites the box's label with both codes and enables
 * "Zamień" only when the box is ticked and a code is chosen. The caller reads the result through
 * Chosen after exec returns Accepted.
 */
#include "src/bank/ui/TCurrencyCorrectionForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace wx::bank {

TCurrencyCorrectionForm::TCurrencyCorrectionForm(const QString &current, const QStringList &others, QWidget *parent)
    : QDialog(parent),
      m_current(current),
      m_cbZamienNa(new QComboBox(this)),
      m_cbPotwierdz(new QCheckBox(this)),
      m_btnZamien(new QPushButton(QStringLiteral("Zamień"), this))
{
    setObjectName(QStringLiteral("CurrencyCorrectionForm"));
    setWindowTitle(QStringLiteral("Korekta waluty"));
    m_cbZamienNa->addItems(others);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Aktualna waluta"), new QLabel(current, this));
    form->addRow(QStringLiteral("Zamień na"), m_cbZamienNa);
    form->addRow(m_cbPotwierdz);
    auto *cancel = new QPushButton(QStringLiteral("Przerwij"), this);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_btnZamien);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    connect(m_cbZamienNa, &QComboBox::currentTextChanged, this, &TCurrencyCorrectionForm::update);
    connect(m_cbPotwierdz, &QCheckBox::toggled, this, &TCurrencyCorrectionForm::update);
    connect(m_btnZamien, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Runs once before any signal fires, so the label names the first choice and "Zamień" starts
    // disabled because the box is unticked.
    update();
}

QString TCurrencyCorrectionForm::Chosen() const
{
    // Returns an empty string when `others` was empty, which keeps "Zamień" disabled.
    return m_cbZamienNa->currentText();
}

void TCurrencyCorrectionForm::update()
{
    // Example: current "EUR" with "USD" chosen gives "Chcę zamienić walutę EUR na USD". Changing
    // the choice rewrites the label but leaves the box ticked.
    m_cbPotwierdz->setText(QStringLiteral("Chcę zamienić walutę %1 na %2").arg(m_current, Chosen()));
    m_btnZamien->setEnabled(m_cbPotwierdz->isChecked() && !Chosen().isEmpty());
    // Focus moves to "Zamień" as soon as it becomes usable.
    if (m_btnZamien->isEnabled())
        m_btnZamien->setFocus();
}

} // namespace wx::bank
