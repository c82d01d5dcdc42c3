#pragma once
// The printer choice "Wybierz drukarkę": the configured printer's name and a list of
// the installed printers, preset to the configured one when it is installed, else
// to the first. "Wybierz nową drukarkę i drukuj" (OK) is enabled only while a
// printer is selected; "Anuluj" cancels.

#include "lib/widgets/TDefDlgForm.h"

#include <QStringList>

class QComboBox;
class QLabel;
class QPushButton;

namespace wx::core {

class TAppParams;

class TPrinterSelectionForm : public TDefDlgForm {
    Q_OBJECT
public:
    TPrinterSelectionForm(const QString &configuredPrinter, const QStringList &installedPrinters,
                          QWidget *parent = nullptr);

    // The printer selected in the list; empty when none is.
    QString SelectedPrinter() const;

    QLabel *lblPrinterName() const { return m_lblPrinterName; }
    QComboBox *cbxPrinters() const { return m_cbxPrinters; }
    QPushButton *btnSelectPrinter() const { return m_btnSelectPrinter; }
    QPushButton *btnCancel() const { return m_btnCancel; }

private:
    QLabel *m_lblPrinterName;
    QComboBox *m_cbxPrinters;
    QPushButton *m_btnSelectPrinter;
    QPushButton *m_btnCancel;
};

// The printer dialog over the installed printers (printerList()) with the given
// name as the configured one; for a `graphic` report a configured ".pdf" name
// comes first in the list, chosen. On OK the chosen printer becomes setting 19
// (ReportPrinter), which is saved at once. Returns whether a printer was chosen.
bool SelectPrinter(TAppParams &params, const QString &printerName, bool graphic);
// Makes the print routines' printer choice (ChoosePrinter) this dialog.
void InstallPrinterSelectionWindow();

} // namespace wx::core
