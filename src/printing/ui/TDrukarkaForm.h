/*
 * Declares the printer settings dialog, a TDefDlgForm that keeps references to the application
 * parameters and the receipt layout registry, plus a rights check, the printer codes helper and a
 * resource folder. Each control sits in an m_ field and has a public accessor of the same name
 * without the prefix. The public ...Click methods are the handlers of the buttons, checkboxes and
 * the ASCII table action, and can be called directly. Values reads the controls back into a
 * PrinterSettings, and the private showValues takes a PrinterSettings. createDocumentsPage and
 * createReportsPage each return one page widget.
 */
#pragma once
// The printer settings "Opcje drukarki" of the workstation: page "Dokumenty"
// (receipt layout, text printer port or system printer, code page, feeds,
// margin, cut and font codes, codes file) and page "Raporty" (report printer,
// text or graphic printing and their options, what reports show). "Zapisz"
// stores through SavePrinterSettings and closes; "Zrezygnuj" stores nothing.
//
//     TDrukarkaForm form(params, hub.ReceiptFactories(), hasRight, hub.PrinterCodes, resourceFolder, this);
//     form.exec();

#include "lib/widgets/TDefDlgForm.h"
#include "src/core/helpers/OperationChecks.h"
#include "src/printing/PrinterSettings.h"

#include <functional>

// The header only holds pointers to these Qt types, so forward declarations are enough here; code
// that uses the widgets must include their own headers.
class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QToolButton;

namespace wx::printing {

class TDrukarkaForm : public TDefDlgForm {
    Q_OBJECT
public:
    // The file chosen in the codes file dialog opened in `folder`; empty when cancelled.
    using FileChooser = std::function<QString(const QString &folder)>;

    // params and layouts are kept as references, so both objects must outlive the form. hasRight
    // is stored by value in m_hasRight, and codes is kept as a raw pointer.
    TDrukarkaForm(core::TAppParams &params, const core::ReceiptFactoryRegistry &layouts,
                  core::HasRightFunction hasRight, TPrinterCodesHelper *codes, QString resourceFolder,
                  QWidget *parent = nullptr);

    // Test seam: the system's file dialog unless set.
    void SetFileChooser(FileChooser chooser) { m_fileChooser = std::move(chooser); }

    // What the controls hold.
    PrinterSettings Values() const;

    // These handlers are public, so a caller can run the same logic as a click without going
    // through the widget.
    void cbGraphPrnClick();
    void cbUseWinPrinterClick();
    void btnPrinterListClick();
    void btnCustomCodesClick();
    void miAsciiTableClick();
    void btnOKClick();

    // Each accessor returns the pointer held in the matching m_ field. Changes made through it
    // show in the dialog and in what Values reads.
    QTabWidget *pages() const { return m_pages; }
    QComboBox *cbbReceiptsFactories() const { return m_cbbReceiptsFactories; }
    QComboBox *cbxParPort() const { return m_cbxParPort; }
    QCheckBox *cbUseWinPrinter() const { return m_cbUseWinPrinter; }
    QComboBox *cxDokWinPrinter() const { return m_cxDokWinPrinter; }
    QComboBox *rbDocCharset() const { return m_rbDocCharset; }
    // This is a button group rather than a widget, so the cut choice is carried by whichever of
    // its buttons is checked.
    QButtonGroup *rgPaperCut() const { return m_rgPaperCut; }
    QComboBox *cbxFontSize() const { return m_cbxFontSize; }
    QLineEdit *edCustomCodes() const { return m_edCustomCodes; }
    QToolButton *btnCustomCodes() const { return m_btnCustomCodes; }
    QSpinBox *edDocFeed() const { return m_edDocFeed; }
    QSpinBox *edDokWidth() const { return m_edDokWidth; }
    QSpinBox *edDocBack() const { return m_edDocBack; }
    QSpinBox *seLeftMargin() const { return m_seLeftMargin; }
    QCheckBox *cbPrint56OnReceiptPrinter() const { return m_cbPrint56OnReceiptPrinter; }
    QComboBox *cbxPrinters() const { return m_cbxPrinters; }
    QCheckBox *cbGraphPrn() const { return m_cbGraphPrn; }
    QCheckBox *cbShowPrinterDialog() const { return m_cbShowPrinterDialog; }
    QGroupBox *gbTextOptions() const { return m_gbTextOptions; }
    QComboBox *cbxEscapes2() const { return m_cbxEscapes2; }
    QComboBox *cbxRapEncoding() const { return m_cbxRapEncoding; }
    QSpinBox *edRapFeed() const { return m_edRapFeed; }
    QSpinBox *edRapBack() const { return m_edRapBack; }
    QGroupBox *gbGraphicOptions() const { return m_gbGraphicOptions; }
    QLineEdit *edPrinterFont() const { return m_edPrinterFont; }
    QSpinBox *edPrinterFontSize() const { return m_edPrinterFontSize; }
    QCheckBox *cbTimestamp() const { return m_cbTimestamp; }
    QCheckBox *cbPrintUser() const { return m_cbPrintUser; }
    QCheckBox *cbRemanPLN() const { return m_cbRemanPLN; }
    QCheckBox *cbK70Mode() const { return m_cbK70Mode; }
    QPushButton *btnPrinterList() const { return m_btnPrinterList; }
    QPushButton *btnOK() const { return m_btnOK; }
    QPushButton *btnCancel() const { return m_btnCancel; }
    QAction *miAsciiTable() const { return m_miAsciiTable; }

private:
    QWidget *createDocumentsPage();
    QWidget *createReportsPage();
    void fillPrinters(QComboBox *combo, const QString &printer);
    void showValues(const PrinterSettings &values);

    // A reference member: the form cannot be copy-assigned, and the parameters must stay alive as
    // long as the form does.
    core::TAppParams &m_params;
    // The registry is held by const reference, so the form only reads the layouts and the registry
    // must outlive it.
    const core::ReceiptFactoryRegistry &m_layouts;
    core::HasRightFunction m_hasRight;
    TPrinterCodesHelper *m_codes;
    QString m_resourceFolder;
    FileChooser m_fileChooser;

    // Every widget pointer starts as nullptr, so an accessor called before its control exists
    // returns null.
    QTabWidget *m_pages = nullptr;
    QComboBox *m_cbbReceiptsFactories = nullptr;
    QComboBox *m_cbxParPort = nullptr;
    QCheckBox *m_cbUseWinPrinter = nullptr;
    QComboBox *m_cxDokWinPrinter = nullptr;
    QComboBox *m_rbDocCharset = nullptr;
    QButtonGroup *m_rgPaperCut = nullptr;
    QComboBox *m_cbxFontSize = nullptr;
    QLineEdit *m_edCustomCodes = nullptr;
    QToolButton *m_btnCustomCodes = nullptr;
    QSpinBox *m_edDocFeed = nullptr;
    QSpinBox *m_edDokWidth = nullptr;
    QSpinBox *m_edDocBack = nullptr;
    QSpinBox *m_seLeftMargin = nullptr;
    QCheckBox *m_cbPrint56OnReceiptPrinter = nullptr;
    QComboBox *m_cbxPrinters = nullptr;
    QCheckBox *m_cbGraphPrn = nullptr;
    QCheckBox *m_cbShowPrinterDialog = nullptr;
    QGroupBox *m_gbTextOptions = nullptr;
    QComboBox *m_cbxEscapes2 = nullptr;
    QComboBox *m_cbxRapEncoding = nullptr;
    QSpinBox *m_edRapFeed = nullptr;
    QSpinBox *m_edRapBack = nullptr;
    QGroupBox *m_gbGraphicOptions = nullptr;
    QLineEdit *m_edPrinterFont = nullptr;
    QSpinBox *m_edPrinterFontSize = nullptr;
    QCheckBox *m_cbTimestamp = nullptr;
    QCheckBox *m_cbPrintUser = nullptr;
    QCheckBox *m_cbRemanPLN = nullptr;
    QCheckBox *m_cbK70Mode = nullptr;
    QPushButton *m_btnPrinterList = nullptr;
    QPushButton *m_btnOK = nullptr;
    QPushButton *m_btnCancel = nullptr;
    QAction *m_miAsciiTable = nullptr;
};

} // namespace wx::printing
