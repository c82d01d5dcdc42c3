/*
 * Lets the user pick one system operation and run it through SysToolsRunner: a data update from a
 * date, a generator check, removing the last empty day, or removing surplus settlements. choice()
 * reads the widgets into a SysToolsChoice, and execute() has SysToolsRunner::Validate check it
 * before handing it to AskAndRun. updateEnabled keeps the date and the currency options usable
 * only while the update is selected, and the currency list usable only while a single currency is
 * asked for.
 */
#include "src/tools/ui/TSysToolsForm.h"

#include "lib/base/ExceptionGuard.h"
#include "lib/base/OvMsgBox.h"
#include "src/tools/SystemToolsDb.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace wx::tools {

TSysToolsForm::TSysToolsForm(core::IDatabase &database, core::ISystemTools &tools, SysToolsRunner::Hooks hooks,
                             QWidget *parent)
    : TDefDlgForm(parent),
      m_runner(database, tools, hooks),
      m_rbUpdates1(new QRadioButton(QStringLiteral("Aktualizacja danych od dnia"), this)),
      m_rbCheckGenerators(new QRadioButton(QStringLiteral("Sprawdzenie generatorów"), this)),
      m_rbRemoveLastDay(new QRadioButton(QStringLiteral("Usuń ostatni pusty dzień"), this)),
      m_rbRemoveReconciliation(new QRadioButton(QStringLiteral("Usuń zbędne rozliczenia"), this)),
      m_options(new QGroupBox(this)),
      m_edData1(new QDateEdit(this)),
      m_cbOnlyOne(new QCheckBox(QStringLiteral("Tylko jedna walutę"), this)),
      m_edWaluta2(new QComboBox(this)),
      m_cbPLN(new QCheckBox(QStringLiteral("tylko &PLN"), this)),
      m_btnExecute(new QPushButton(QStringLiteral("Wykonaj"), this))
{
    setObjectName(QStringLiteral("SysToolsForm"));
    setWindowTitle(QStringLiteral("Narzędzia systemowe"));
    m_rbUpdates1->setObjectName(QStringLiteral("rbUpdates1"));
    m_rbCheckGenerators->setObjectName(QStringLiteral("rbCheckGenerators"));
    m_rbRemoveLastDay->setObjectName(QStringLiteral("rbRemoveLastDay"));
    m_rbRemoveReconciliation->setObjectName(QStringLiteral("rbRemoveReconciliation"));
    m_edData1->setObjectName(QStringLiteral("edData1"));
    m_edData1->setCalendarPopup(true);
    // The date starts at the hook's today when one is given, otherwise at the system date.
    m_edData1->setDate(hooks.today ? hooks.today() : QDate::currentDate());
    m_cbOnlyOne->setObjectName(QStringLiteral("cbOnlyOne"));
    m_edWaluta2->setObjectName(QStringLiteral("edWaluta2"));
    // The currency list is read once, when the form is built, through a SystemToolsDb made just
    // for this.
    m_edWaluta2->addItems(SystemToolsDb(database).Currencies());
    // No currency is selected at first, so the currency text stays empty until the user picks one.
    m_edWaluta2->setCurrentIndex(-1);
    m_cbPLN->setObjectName(QStringLiteral("cbPLN"));
    m_rbUpdates1->setChecked(true);

    auto *optionsLayout = new QVBoxLayout(m_options);
    auto *currencyRow = new QHBoxLayout;
    currencyRow->addWidget(m_cbOnlyOne);
    currencyRow->addWidget(m_edWaluta2, 1);
    optionsLayout->addLayout(currencyRow);
    optionsLayout->addWidget(m_cbPLN);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_rbUpdates1);
    auto *dateRow = new QFormLayout;
    dateRow->addRow(QStringLiteral("Od dnia"), m_edData1);
    layout->addLayout(dateRow);
    layout->addWidget(m_options);
    layout->addWidget(m_rbCheckGenerators);
    layout->addWidget(m_rbRemoveLastDay);
    layout->addWidget(m_rbRemoveReconciliation);
    auto *buttons = new QHBoxLayout;
    auto *close = new QPushButton(QStringLiteral("Zamknij"), this);
    buttons->addStretch();
    buttons->addWidget(m_btnExecute);
    buttons->addWidget(close);
    layout->addLayout(buttons);

    // Both the button being turned off and the one being turned on fire toggled, so the enabled
    // state is recomputed twice per switch, with the same result.
    for (QRadioButton *radio : {m_rbUpdates1, m_rbCheckGenerators, m_rbRemoveLastDay, m_rbRemoveReconciliation})
        connect(radio, &QRadioButton::toggled, this, &TSysToolsForm::updateEnabled);
    connect(m_cbOnlyOne, &QCheckBox::toggled, this, &TSysToolsForm::updateEnabled);
    connectGuarded(m_btnExecute, &QPushButton::clicked, this, &TSysToolsForm::execute, QStringLiteral("Wykonaj"));
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    // Run once here so the initial state matches the checked update option.
    updateEnabled();
}

void TSysToolsForm::updateEnabled()
{
    const bool update = m_rbUpdates1->isChecked();
    m_options->setEnabled(update);
    m_edData1->setEnabled(update);
    // The combo follows only the checkbox. Both sit inside the options group, so while the update
    // is not selected they are disabled with it.
    m_edWaluta2->setEnabled(m_cbOnlyOne->isChecked());
}

SysToolsChoice TSysToolsForm::choice() const
{
    SysToolsChoice choice;
    // When none of the other three is checked, the operation keeps SysToolsChoice's default.
    if (m_rbCheckGenerators->isChecked())
        choice.operation = SysToolsOperation::CheckGenerators;
    else if (m_rbRemoveLastDay->isChecked())
        choice.operation = SysToolsOperation::RemoveLastDay;
    else if (m_rbRemoveReconciliation->isChecked())
        choice.operation = SysToolsOperation::RemoveSettlements;
    // All fields are filled whatever the operation, so Validate sees the whole form.
    choice.from = m_edData1->date();
    choice.onlyOneCurrency = m_cbOnlyOne->isChecked();
    choice.currency = m_edWaluta2->currentText();
    choice.plnOnly = m_cbPLN->isChecked();
    return choice;
}

void TSysToolsForm::execute()
{
    const SysToolsChoice chosen = choice();
    switch (SysToolsRunner::Validate(chosen)) {
    // A missing date only moves the focus, with no message, while a missing currency shows an
    // error first.
    case SysToolsRunner::Check::MissingDate:
        m_edData1->setFocus();
        return;
    case SysToolsRunner::Check::MissingCurrency:
        ShowErrorMsg(QStringLiteral("Wybierz walutę którą checsz aktualizować !"));
        m_edWaluta2->setFocus();
        return;
    case SysToolsRunner::Check::Ok:
        break;
    }
    // Only a choice that passed Validate reaches the runner.
    m_runner.AskAndRun(chosen);
}

} // namespace wx::tools
