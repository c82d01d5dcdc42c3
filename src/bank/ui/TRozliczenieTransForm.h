#pragma once
// "Rozliczenie transakcji": one settlement of an outflow. The rules are
// SettlementChecks', the storing TRozliczeniaDb's; a failed save is shown and
// the window stays open with what was typed. "&Tylko rozliczenie" starts as
// the user last left it (ticked the first time). A correction opens with the
// stored split of cash and money onto the account and keeps it unless the
// user changes the cash part: a changed value moves the account part only.
// An outflow whose earlier settlement was deleted with its KP or bank
// operations left booked shows them, and a new settlement that would book
// money beside them asks first.

#include "lib/base/SharedTypes.h"
#include "src/bank/SettlementRemains.h"
#include "src/cash/ui/CashWindowContext.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace wx::bank {

class TRozliczenieTransForm : public QDialog {
    Q_OBJECT
public:
    explicit TRozliczenieTransForm(const cash::CashWindowContext &context, QWidget *parent = nullptr);
    ~TRozliczenieTransForm() override;

    // "&Tylko rozliczenie" as the window was last left; ticked when never.
    static bool LastOnlySettlement();

    void SetData(const TRozliczenieTransData &data);
    TRozliczenieTransData GetData() const;
    void SetSaveToDatabase(bool save) { m_saveToDatabase = save; }
    void SetEditedQuantity(Money quantity) { m_editedQuantity = quantity; }
    void SetSettledQuantity(Money quantity) { m_settledQuantity = quantity; }
    // "Gotowe".
    void Save();

    QLabel *llbDocNo2() const { return m_llbDocNo2; }
    QDateEdit *edDataR() const { return m_edDataR; }
    QLineEdit *edIlosc() const { return m_edIlosc; }
    QLineEdit *edCena1() const { return m_edCena1; }
    QLineEdit *edWartosc() const { return m_edWartosc; }
    QCheckBox *cbTylkoRozliczenie() const { return m_cbTylkoRozliczenie; }
    QLineEdit *edGotowka() const { return m_edGotowka; }
    QLineEdit *edNaKonto() const { return m_edNaKonto; }
    QComboBox *cbxKonto() const { return m_cbxKonto; }
    QCheckBox *cbKontoWaluty() const { return m_cbKontoWaluty; }
    QComboBox *cbxKontoWaluta() const { return m_cbxKontoWaluta; }
    QTableWidget *gdPowiazane() const { return m_gdPowiazane; }
    // What deleted settlements of the outflow left booked; hidden when nothing.
    QLabel *lbDeletedSettlements() const { return m_lbDeletedSettlements; }

private:
    void quantityOrRateChanged();
    void valueChanged();
    void recalculate();
    void onlySettlementChanged();
    void setTotal(Money total);
    QWidget *fieldOf(int field) const;
    // A new settlement that books money beside what a deleted one left: asked first.
    bool settlesAgainAfterYes(const TRozliczenieTransData &data) const;

    const cash::CashWindowContext &m_context;
    TRozliczenieTransData m_data;
    bool m_saveToDatabase = false;
    Money m_editedQuantity;
    Money m_settledQuantity;
    Money m_total;
    // Editing a stored settlement: its split is kept.
    bool m_keepSplit = false;
    QLabel *m_llbDocNo2;
    QLabel *m_llbZDnia2;
    QLabel *m_llbWaluta2;
    QLabel *m_llbIlosc2;
    QLabel *m_llbCena12;
    QLabel *m_llbWartosc2;
    QDateEdit *m_edDataR;
    QLineEdit *m_edIlosc;
    QLineEdit *m_edCena1;
    QLineEdit *m_edWartosc;
    QCheckBox *m_cbTylkoRozliczenie;
    QGroupBox *m_lgGotowkaKonto;
    QLineEdit *m_edGotowka;
    QLineEdit *m_edNaKonto;
    QComboBox *m_cbxKonto;
    QCheckBox *m_cbKontoWaluty;
    QComboBox *m_cbxKontoWaluta;
    QGroupBox *m_lcgRelated;
    QTableWidget *m_gdPowiazane;
    SettlementRemains m_leftByDeleted;
    QLabel *m_lbDeletedSettlements;
};

} // namespace wx::bank
