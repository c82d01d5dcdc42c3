/*
 * Edits the PeZeT board settings held in params through PezetSetup: line count, board kind, the
 * no-buy and no-sell signals and the serial port. The constructor fills the kind list and the
 * system's serial ports, then loads the stored setup. A stored port the system does not list is
 * added so it stays selectable. Saving builds a fresh PezetSetup from the fields and closes only
 * when Store succeeds. Cancel rejects without storing.
 */
#include "src/trading/rates/boards/ui/TPZParamForm.h"

#include "platform/registry/SerialControllers.h"
#include "src/trading/rates/boards/BoardSetupSettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace wx::trading {

TPZParamForm::TPZParamForm(core::TAppParams &params, QWidget *parent)
    : TDefDlgForm(parent),
      m_params(params),
      m_edLines(new QSpinBox(this)),
      m_cbKind(new QComboBox(this)),
      m_cbNoBuy(new QCheckBox(QStringLiteral("Sygnalizuj brak kupna"), this)),
      m_cbNoSell(new QCheckBox(QStringLiteral("Sygnalizuj brak sprzedazy"), this)),
      m_cbPort(new QComboBox(this)),
      m_btnSave(new QPushButton(QStringLiteral("&Zapisz"), this)),
      m_btnCancel(new QPushButton(QStringLiteral("Przerwij"), this))
{
    setObjectName(QStringLiteral("PZParamForm"));
    setWindowTitle(QStringLiteral("Ustawienia tablicy PZ"));
    // 0..999 keeps stored line counts above QSpinBox's default maximum of 99 from being clamped.
    m_edLines->setRange(0, 999);
    m_cbKind->addItems(PezetSetup::KindNames());
    QStringList ports;
    registry::GetSerialControllerIds(ports);
    m_cbPort->addItems(ports);

    const PezetSetup setup = PezetSetup::Load(params);
    m_edLines->setValue(setup.lines);
    // A stored kind outside the list falls back to the first kind; with three names, a stored 5
    // shows row 0.
    m_cbKind->setCurrentIndex(setup.kind >= 0 && setup.kind < m_cbKind->count() ? setup.kind : 0);
    m_cbNoBuy->setChecked(setup.signalNoBuy);
    m_cbNoSell->setChecked(setup.signalNoSell);
    // A stored port the system does not currently report is appended, so the next line can still
    // select it and a save keeps it.
    if (!setup.port.isEmpty() && m_cbPort->findText(setup.port) < 0)
        m_cbPort->addItem(setup.port);
    // An empty stored port leaves no row selected, so currentText is empty on save unless the user
    // picks a port.
    m_cbPort->setCurrentIndex(setup.port.isEmpty() ? -1 : m_cbPort->findText(setup.port));

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Ilosc wierszy:"), m_edLines);
    form->addRow(QStringLiteral("Rodzaj tablicy:"), m_cbKind);
    form->addRow(m_cbNoBuy);
    form->addRow(m_cbNoSell);
    form->addRow(QStringLiteral("Port COM:"), m_cbPort);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_btnSave);
    buttons->addWidget(m_btnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);

    connect(m_btnSave, &QPushButton::clicked, this, &TPZParamForm::btnSaveClick);
    connect(m_btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TPZParamForm::btnSaveClick()
{
    PezetSetup setup;
    // The port is the combo's text and may be empty. The kind is the row index, which follows the
    // order of KindNames.
    setup.port = m_cbPort->currentText();
    setup.lines = m_edLines->value();
    setup.kind = m_cbKind->currentIndex();
    setup.signalNoBuy = m_cbNoBuy->isChecked();
    setup.signalNoSell = m_cbNoSell->isChecked();
    if (setup.Store(m_params))
        accept();
}

} // namespace wx::trading
