/*
 * Implements the printer choice dialog and connects it to the print routines. The constructor
 * fills the combo with the given printers and preselects the configured one. The match uses
 * MatchFixedString, so case is ignored. SelectPrinter runs the dialog. When it is accepted with a
 * non-empty choice, the choice is written to the report printer parameter and saved.
 * InstallPrinterSelectionWindow registers SelectPrinter through SetPrinterChooser.
 */
#include "src/printing/ui/TPrinterSelectionForm.h"

#include "src/printing/IPrinterList.h"
#include "src/printing/PdfFilePrinter.h"
#include "src/printing/PrinterChoice.h"
#include "src/core/settings/TAppParams.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace wx::core {

TPrinterSelectionForm::TPrinterSelectionForm(const QString &configuredPrinter, const QStringList &installedPrinters,
                                             QWidget *parent)
    : TDefDlgForm(parent),
      m_lblPrinterName(new QLabel(configuredPrinter, this)),
      m_cbxPrinters(new QComboBox(this)),
      m_btnSelectPrinter(new QPushButton(QStringLiteral("Wybierz nową drukarkę i drukuj"), this)),
      m_btnCancel(new QPushButton(QStringLiteral("Anuluj"), this))
{
    setObjectName(QStringLiteral("PrinterSelectionForm"));
    setWindowTitle(QStringLiteral("Wybierz drukarkę"));
    m_lblPrinterName->setObjectName(QStringLiteral("lblPrinterName"));
    m_cbxPrinters->setObjectName(QStringLiteral("cbxPrinters"));
    m_btnSelectPrinter->setObjectName(QStringLiteral("btnSelectPrinter"));

    m_cbxPrinters->addItems(installedPrinters);
    const int configured = m_cbxPrinters->findText(configuredPrinter, Qt::MatchFixedString);
    // Example: a configured "HP" with the list ["A","B"] selects "A". An empty list leaves the
    // index at -1, which disables OK and makes SelectedPrinter empty.
    m_cbxPrinters->setCurrentIndex(configured >= 0 ? configured : (installedPrinters.isEmpty() ? -1 : 0));

    const auto updateButton = [this] { m_btnSelectPrinter->setEnabled(m_cbxPrinters->currentIndex() >= 0); };
    connect(m_cbxPrinters, &QComboBox::currentIndexChanged, this, updateButton);
    // Called once directly because the index was set before the connection existed, so no signal
    // carried that first state.
    updateButton();

    auto *configuredCaption = new QLabel(QStringLiteral("Drukarka z konfiguracji:"), this);
    auto *otherCaption = new QLabel(QStringLiteral("Wybierz inną drukarkę"), this);
    otherCaption->setBuddy(m_cbxPrinters);

    m_btnSelectPrinter->setDefault(true);
    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(m_btnSelectPrinter, QDialogButtonBox::AcceptRole);
    buttons->addButton(m_btnCancel, QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(configuredCaption);
    layout->addWidget(m_lblPrinterName);
    layout->addWidget(otherCaption);
    layout->addWidget(m_cbxPrinters);
    layout->addWidget(buttons);
}

QString TPrinterSelectionForm::SelectedPrinter() const
{
    return m_cbxPrinters->currentIndex() >= 0 ? m_cbxPrinters->currentText() : QString();
}

bool SelectPrinter(TAppParams &params, const QString &printerName, bool graphic)
{
    QStringList offered = printerList().Printers();
    if (graphic && IsPdfFilePrinter(printerName))
        offered.prepend(printerName);
    TPrinterSelectionForm form(printerName, offered);
    // Both a cancel and an accepted but empty selection return false, and neither one touches the
    // parameter.
    if (form.exec() != QDialog::Accepted || form.SelectedPrinter().isEmpty())
        return false;
    params.Param(param::kReportPrinter).SetAsString(form.SelectedPrinter());
    params.SaveByCode(param::kReportPrinter);
    return true;
}

void InstallPrinterSelectionWindow()
{
    SetPrinterChooser(SelectPrinter);
}

} // namespace wx::core
