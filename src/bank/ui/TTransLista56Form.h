#pragma once
// "Historia zasileń i odprowadzeń dewiz": the supplies and outflows of one
// working day with their settlements, and what is done with them: duplicate
// of the movement document, the day's register, options and customer,
// fiscal confirmation, settlements, price and currency corrections, cancel
// and delete of a cancelled one. The work sits in SupplyHistory and
// TRozliczeniaDb; the window shows and forwards.

#include "src/bank/supplies/SupplyHistory.h"
#include "src/bank/ui/SupplyWindowHooks.h"
#include "src/cash/ui/CashWindowContext.h"
#include "src/core/workdays/ui/TMDIForm.h"

#include <optional>

class QAction;
class QLabel;
class QTableWidget;

namespace wx::bank {

// Rights the history checks.
inline constexpr int kRightDelete = 2;
inline constexpr int kRightCorrect = 4;

// One listed line.
struct SupplyRow {
    QDate date;
    int desk = 0;
    int number = 0;
    int lp = 0;
    int kind = 0;
    QString currency;
    double price = 0;
    Money quantity;
    Money value;
    int status = 0;
    qint64 trid = 0;
    qint64 linkId = 0;
    int shownDesk = 0;
    QString name;       // the header's NAZWA
    int customerKind = 0;
    bool fiscalised = false;

    static SupplyRow From(const db::RowSet &list, int row);
    // "NRKASY2-NRTRANS", with "/LP" for a line number other than 0.
    QString TrNum() const;
};

class TTransLista56Form : public core::TMDIForm {
    Q_OBJECT
public:
    TTransLista56Form(const cash::CashWindowContext &context, SupplyWindowHooks hooks, QWidget *parent = nullptr);

    void DuplikatExecute();
    void RejestrExecute();
    void OpcjeExecute();
    void ZmienKlientaExecute();
    void ZmienExecute();
    void FiskalizacjaExecute();
    void AnulujExecute();
    void UsunExecute();
    void KorektaCenyExecute();
    void KorektaWalutyExecute();
    void DodajRozliczenieExecute();
    void PoprawRozliczenieExecute();
    void UsunRozliczenieExecute();

    QTableWidget *grdTrans() const { return m_grdTrans; }
    QTableWidget *grdFifo() const { return m_grdFifo; }
    QLabel *lbFooter() const { return m_lbFooter; }
    QAction *action(const QString &name) const;
    std::optional<SupplyRow> FocusedRow() const;

protected:
    void RefreshData(bool force) override;

private:
    QAction *makeAction(const QString &text, const char *name, void (TTransLista56Form::*execute)());
    void reload();
    void loadSettlements();
    void updateActions();
    bool writable() const;
    bool hasRight(int right) const;
    // Shows why an action was not done; true when it was.
    bool tell(const HistoryOutcome &outcome);
    void openSettlement(std::optional<qint64> settlementId);

    const cash::CashWindowContext &m_context;
    SupplyWindowHooks m_hooks;
    SupplyHistory m_history;
    db::RowSet m_list;
    db::RowSet m_settlements;
    QDate m_loadedDate;
    QTableWidget *m_grdTrans;
    QTableWidget *m_grdFifo;
    QLabel *m_lbFooter;
    QList<QAction *> m_actions;
};

} // namespace wx::bank
