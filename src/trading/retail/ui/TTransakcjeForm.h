#pragma once
// "Transakcje detaliczne": the cashier enters the purchase and sale lines of one
// retail transaction for one customer and finishes it with F8. The window owns
// the transaction's data module; the rules live in TransakcjeAdapter, the
// window shows them and opens the dialogs.
//
//     TTransakcjeForm form(database, params, fiscalPrinterInUse, lineDialog, parent);
//     form.SetMode(0);
//     form.acBuyExecute();          // the buy action starts with a purchase line
//     form.exec();                  // Accepted: saved; Rejected: abandoned

#include "lib/widgets/TDefDlgForm.h"
#include "src/trading/retail/TransakcjeAdapter.h"

#include <memory>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTableView;

namespace wx::core {
class IDatabase;
class TAppParams;
} // namespace wx::core

namespace wx::trading {

class TdmTrans;
class TransLinesModel;

class TTransakcjeForm : public TDefDlgForm {
    Q_OBJECT
public:
    // `lineDialog` opens the line dialog; `fiscalPrinterInUse` tells whether the
    // service hub has a fiscal printer; `supportFolder` holds the transaction
    // module's "current-transaction.txt" (empty for none).
    TTransakcjeForm(core::IDatabase &database, core::TAppParams &params, bool fiscalPrinterInUse,
                    TransakcjeAdapter::LineDialog lineDialog, const QString &supportFolder = {},
                    QWidget *parent = nullptr);
    ~TTransakcjeForm() override;

    // Every opener calls it before showing; both modes give the retail window.
    void SetMode(int mode);
    TdmTrans &Trans() const { return *m_trans; }
    const TransakcjeAdapter &Adapter() const { return *m_adapter; }

    void acBuyExecute();
    void acSaleExecute();
    void acCustomerExecute();
    void acEndSaleExecute();
    void acEndSaleNoQuestionExecute();
    void acEndSaleNoPrintExecute();
    void acCancelExecute();
    void DeleteFocusedLine();
    void GiifRegistrationClick(bool ticked);
    // "Osoba fizyczna" and "Firma": the person's form on a copy of the
    // transaction's person; on OK the transaction reports that person.
    void GiifNaturalPersonClick();
    void GiifLegalPersonClick();

    // Esc and the window's close button abandon through acCancelExecute.
    void reject() override;

    QTableView *grdTrans() const { return m_grdTrans; }
    QLabel *lbSum0() const { return m_lbSum0; }
    QLabel *lbSum() const { return m_lbSum; }
    QLabel *lbFooter() const { return m_lbFooter; }
    QLabel *lbDaneKlienta() const { return m_lbDaneKlienta; }
    QCheckBox *cbNR() const { return m_cbNR; }
    QCheckBox *cbPEP() const { return m_cbPEP; }
    QCheckBox *cbRejestracjaGiif() const { return m_cbRejestracjaGiif; }
    QGroupBox *gbGiif() const { return m_gbGiif; }
    QPushButton *btnGiifFizyczna() const { return m_btnGiifFizyczna; }
    QPushButton *btnGiifFirma() const { return m_btnGiifFirma; }
    QLabel *lbiGiifWarning() const { return m_lbiGiifWarning; }
    QPushButton *btnBuy() const { return m_btnBuy; }
    QPushButton *btnSale() const { return m_btnSale; }
    QPushButton *btnKlient() const { return m_btnKlient; }
    QPushButton *btnSave() const { return m_btnSave; }
    QPushButton *btnCancel() const { return m_btnCancel; }

protected:
    bool FormKeyPress(QKeyEvent &event) override;

private:
    void giifPersonEntered(int kind, const QString &htmlLabel);
    void addLine(LineKind kind);
    void finish(TransakcjeAdapter::Finish mode);
    // Shows the lines again with `focusRow` focused (-1: the row focused before).
    void refreshLines(int focusRow = -1);
    void showState();
    void setGridFontSize(int pointSize);

    core::IDatabase &m_database;
    core::TAppParams &m_params;
    std::unique_ptr<TdmTrans> m_trans;
    std::unique_ptr<TransakcjeAdapter> m_adapter;
    TransakcjeAdapter::LineDialog m_lineDialog;
    int m_mode = 1;
    int m_gridFontSize = 13;

    TransLinesModel *m_model;
    QTableView *m_grdTrans;
    QLabel *m_lbFooter;
    QLabel *m_lbSum0;
    QLabel *m_lbSum;
    QLabel *m_lbDaneKlienta;
    QCheckBox *m_cbNR;
    QCheckBox *m_cbPEP;
    QCheckBox *m_cbRejestracjaGiif;
    QGroupBox *m_gbGiif;
    QPushButton *m_btnGiifFizyczna;
    QPushButton *m_btnGiifFirma;
    QLabel *m_lbiGiifWarning;
    QPushButton *m_btnBuy;
    QPushButton *m_btnSale;
    QPushButton *m_btnKlient;
    QPushButton *m_btnSave;
    QPushButton *m_btnCancel;
    QPushButton *m_btnIncFontSize;
    QPushButton *m_btnDecFontSize;
};

} // namespace wx::trading
