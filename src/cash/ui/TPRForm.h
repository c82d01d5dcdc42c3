#pragma once
// The KP/KW entry window ("Nowa transakcja"): PLN paid into the desk (KP, kind
// 1) or out of it (KW, kind 2). The checks and the save are CashDocumentEntry's;
// the window shows, forwards and puts the focus on the field a check names.
// "Data operacji" opens on the day it is given (the working date when the field
// cannot hold that day) and accepts the working date whatever the computer's
// clock says; "Do dyspozycji" follows it.
//
// Drawing the amount from or paying it onto a PLN bank account (cbNaKonto) is
// offered while the program has installed the accounts' booking. The printout
// of the saved document comes with the reports: "Zapisz i wydrukuj" is disabled.

#include "src/cash/CashDocumentEntry.h"
#include "src/cash/ui/CashWindowContext.h"

#include <QDialog>

#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

namespace wx::cash {

class TKPKWTextRepository;

class TPRForm : public QDialog {
    Q_OBJECT
public:
    explicit TPRForm(const CashWindowContext &context, QWidget *parent = nullptr);
    ~TPRForm() override;

    // Kind 1 (KP) or 2 (KW) and the document's first date.
    void Prepare(std::int16_t kind, const QDate &date);

    // "Zapisz": checks, saves, remembers the description and closes with OK.
    void btnOKClick();
    // Saves like "Zapisz", then prints the stored document.
    void btnSavePrintClick();
    // The work-day picker; its day becomes the document's date.
    void btnDayClick();
    // Double click on the available amount: copied into the amount.
    void CopyAvailable();

    std::int16_t Kind() const { return m_kind; }
    const data::TOperacjaKasowa &Document() const { return m_entry.Document(); }
    TKPKWTextRepository &Descriptions() const { return *m_descriptions; }

    QLabel *Panel1() const { return m_panel1; }
    QDateEdit *edOperationDate() const { return m_edOperationDate; }
    QPushButton *btnDay() const { return m_btnDay; }
    QLineEdit *edOperationText() const { return m_edOperationText; }
    QCheckBox *cbSaveDescription() const { return m_cbSaveDescription; }
    QLineEdit *edAmount() const { return m_edAmount; }
    QLabel *lbMax0() const { return m_lbMax0; }
    QLabel *lbMax1() const { return m_lbMax1; }
    QCheckBox *cbNaKonto() const { return m_cbNaKonto; }
    QComboBox *edKonto() const { return m_edKonto; }
    QLineEdit *edSaldoKonta() const { return m_edSaldoKonta; }
    QPushButton *btnOK() const { return m_btnOK; }
    QPushButton *btnSavePrint() const { return m_btnSavePrint; }
    QPushButton *btnCancel() const { return m_btnCancel; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void save(bool print);
    void refreshHeading();
    // Whether the date field can hold the day as it is.
    bool acceptsDate(const QDate &date) const;
    CashDocumentInput input() const;
    QWidget *fieldOf(CashDocumentFailure::Field field) const;

    CashWindowContext m_context;
    CashDocumentEntry m_entry;
    std::unique_ptr<TKPKWTextRepository> m_descriptions;
    std::int16_t m_kind = data::kKpKind;
    Money m_available;

    QLabel *m_panel1;
    QDateEdit *m_edOperationDate;
    QPushButton *m_btnDay;
    QLineEdit *m_edOperationText;
    QCheckBox *m_cbSaveDescription;
    QLineEdit *m_edAmount;
    QLabel *m_lbMax0;
    QLabel *m_lbMax1;
    QCheckBox *m_cbNaKonto;
    QComboBox *m_edKonto;
    QLineEdit *m_edSaldoKonta;
    QPushButton *m_btnOK;
    QPushButton *m_btnSavePrint;
    QPushButton *m_btnCancel;
};

} // namespace wx::cash
