#pragma once
// The rules of the retail transaction window without the window: which kinds of
// line may be added, how a new line merges into the lines entered, the balance
// texts, the customer and GIIF state, which actions are available, and finishing
// (F8, Ctrl+W, F5) or abandoning (Esc) the transaction. The window shows what
// this class decides and opens the dialogs it asks for.

#include "lib/base/Money.h"
#include "src/trading/customers/CustomerChoice.h"
#include "src/trading/retail/TransLine.h"

#include <QDate>
#include <QString>

#include <functional>

namespace wx::core {
class TAppParams;
}

namespace wx::trading {

class TdmTrans;

class TransakcjeAdapter {
public:
    // What the merge callback tells the line dialog.
    static constexpr int kLineStays = 1;   // refused: the dialog stays open
    static constexpr int kLineAppend = 2;  // the dialog appends the line
    static constexpr int kLineMerged = 3;  // merged into an existing line

    // Asked by the line dialog before it adds a line.
    using LineCallback = std::function<int(LineKind kind, const QString &currency, Money quantity, double unitPrice)>;
    // Opens the line dialog of `kind` for the date over the
    // module; the dialog asks `merge` and appends the line itself when told to.
    // `replacedRow` is the row a new line of its currency would replace (-1 for
    // none), which the dialog's checks leave out. Returns true when the dialog
    // closed with OK.
    using LineDialog = std::function<bool(TdmTrans &trans, LineKind kind, const QDate &date, int replacedRow,
                                          const LineCallback &merge)>;
    // Shows the change dialog for the amount due; true when it closed with OK.
    using ChangeDialog = std::function<bool(Money amountDue)>;

    enum class Finish { Confirmed, NoQuestion, NoPrint }; // F8, Ctrl+W, F5
    // Conflict: another desk held what the save writes; nothing was stored and the
    // lines stay for another try (the window tells the cashier so).
    enum class Outcome { Stopped, Saved, Conflict, Refused };

    struct Balance {
        QString caption; // "Wypłać: ", "Przyjmij: " or empty
        QString amount;
    };

    struct Actions {
        bool buy = true, sale = true, customer = true, endSale = true, cancel = true;
        bool endSaleNoQuestion = true, endSaleNoPrint = true;
    };

    TransakcjeAdapter(TdmTrans &trans, core::TAppParams &params, bool fiscalPrinterInUse);

    // The window's state when it opens: the working date, the bearer, no lines.
    void Start();
    const QDate &Date() const { return m_date; }

    // Mixing purchases and sales is refused only when the transaction would be fiscalised.
    bool CanAddKind(LineKind kind) const;
    // F2/F3: refuses a kind that may not be mixed (with its notice), else opens the
    // line dialog. Returns true when a line was accepted.
    bool AddLine(LineKind kind, const LineDialog &dialog);
    int MergeLine(LineKind kind, const QString &currency, Money quantity, double unitPrice);
    // The row the grid has focused, for merging with setting 156; -1 for none.
    void SetFocusedRow(int row) { m_focusedRow = row; }
    // The row of the line the last AddLine accepted (appended or merged into), which
    // the grid then focuses; -1 when none was accepted.
    int LastLineRow() const { return m_lastLineRow; }
    void DeleteLine(int row);

    Balance BalanceTexts() const;

    // The customer dialog's result: OK takes the choice, the bearer result the
    // bearer, anything else changes nothing. Returns the label text to show.
    QString ApplyCustomer(int result, const CustomerChoice &choice);
    int CustomerKind() const { return m_customerKind; }
    const QString &CustomerLabel() const { return m_customerLabel; }

    // "Rejestracja dla Giif" ticked or cleared; cleared drops the person.
    void SetGiifRegistration(bool ticked);
    bool GiifRegistration() const { return m_giifRegistration; }
    bool GiifWarningShown() const;
    // The person of that kind (kGiifNatural, kGiifLegal) was entered in its form
    // and is the one the transaction reports.
    void AttachGiifPerson(int kind);

    Actions ActionStates() const;
    bool Saving() const { return m_saving; }

    // Runs the finish of `mode`; `change` is asked for the change dialog (F8 only).
    // `onSaving` is told when the save starts (true) and ends (false), so the
    // window can show its information. A refusal by a check of the save is
    // Refused, its notice in the module's RefusalText, for the window to show
    // after the rollback; the window stays open.
    Outcome FinishTransaction(Finish mode, const ChangeDialog &change = {},
                              const std::function<void(bool)> &onSaving = {});
    // Esc: true when the window may close with Cancel.
    bool ConfirmCancel() const;

private:
    TdmTrans &m_trans;
    core::TAppParams &m_params;
    bool m_fiscalPrinterInUse;
    QDate m_date;
    int m_focusedRow = -1;
    int m_mergedRow = -1;
    int m_lastLineRow = -1;
    int m_customerKind = kOrdinaryCustomer;
    QString m_customerLabel;
    bool m_giifRegistration = false;
    bool m_saving = false;
};

} // namespace wx::trading
