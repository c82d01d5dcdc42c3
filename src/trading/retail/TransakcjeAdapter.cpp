/*
 * Holds the retail window's decisions over a TdmTrans. It gates and merges new lines, tracks the
 * focused, merged and last accepted rows, turns the balance into texts, applies the customer
 * choice, keeps the GIIF tick in step with the transaction, and runs the save. AddLine opens the
 * dialog the window supplies, with the date Start set, and hands it MergeLine as its callback.
 * MergeLine reports a merge back through m_mergedRow. FinishTransaction asks its questions, then
 * saves with m_saving set for the duration, and ActionStates reads that flag to disable the
 * actions.
 */
#include "src/trading/retail/TransakcjeAdapter.h"

#include "lib/base/NumberFormat.h"
#include "lib/base/OvMsgBox.h"
#include "src/core/settings/AppParamCodes.h"
#include "src/core/settings/TAppParams.h"
#include "src/printing/TextWrap.h"
#include "src/trading/retail/TdmTrans.h"

#include <algorithm>

namespace wx::trading {

namespace {

const QString kNothingToSave = QStringLiteral("Nie wprowadzono żadnej transakcji. Nie ma co zapisać !");

} // namespace

TransakcjeAdapter::TransakcjeAdapter(TdmTrans &trans, core::TAppParams &params, bool fiscalPrinterInUse)
    : m_trans(trans), m_params(params), m_fiscalPrinterInUse(fiscalPrinterInUse)
{
}

void TransakcjeAdapter::Start()
{
    // Every later line dialog uses this date, taken once from the login's work date.
    m_date = m_params.Login().WorkDate();
    m_trans.SetDate(m_date);
    m_trans.SetCustomerId(kBearerCustomerId);
    // Always deletes row 0 until nothing is left, so each pass shrinks the list by one.
    while (!m_trans.Lines().IsEmpty())
        m_trans.DeleteLine(0);
    m_trans.SetLastKind(LineKind::None);
}

bool TransakcjeAdapter::CanAddKind(LineKind kind) const
{
    const TransLineList &lines = m_trans.Lines();
    // Mixing is allowed when there are no lines yet, when there is no fiscal printer, or when the
    // setting for non-fiscal sale vouchers is on.
    if (lines.IsEmpty() || !m_fiscalPrinterInUse
        || m_params.Param(core::param::kPrintNonFiscalSaleVouchers).GetAsBoolean())
        return true;
    // A sale may not join a purchase, nor a purchase a sale.
    const LineKind other = kind == LineKind::Sale ? LineKind::Purchase : LineKind::Sale;
    // Any kind but Sale is checked against sales. With a fiscal printer and one purchase entered,
    // adding a Sale finds that purchase and is refused.
    return std::none_of(lines.begin(), lines.end(), [other](const TransLine &line) { return line.kind == other; });
}

bool TransakcjeAdapter::AddLine(LineKind kind, const LineDialog &dialog)
{
    if (!CanAddKind(kind)) {
        MsgDlg(QStringLiteral("Nie można mieszać transakcji w trybie fiskalnym !"), MsgDlgType::Information,
               MsgDlgBtn::Cancel, 0);
        return false;
    }
    // With the merge setting on, the focused row is offered as the row a same-currency line
    // replaces, so the dialog's checks leave it out of the totals.
    const bool replaceFocused = m_params.Param(core::param::kMergeSameCurrencyLines).GetAsBoolean();
    const int replacedRow = replaceFocused ? m_focusedRow : -1;
    // Cleared before the dialog runs, so a merge from an earlier line cannot be taken as this
    // line's.
    m_mergedRow = -1;
    // An empty dialog function counts as not accepted.
    const bool accepted =
        dialog && dialog(m_trans, kind, m_date, replacedRow, [this](LineKind k, const QString &c, Money q, double p) {
            return MergeLine(k, c, q, p);
        });
    // The accepted line is the merged row, or else the one the dialog appended.
    m_lastLineRow = !accepted ? -1 : m_mergedRow >= 0 ? m_mergedRow : m_trans.Lines().Count() - 1;
    if (accepted) {
        m_trans.SetLastKind(kind);
        // The tick follows whether the transaction now requires GIIF. When it does not,
        // SetGiifRegistration also drops any attached person.
        SetGiifRegistration(m_trans.GiifRequired());
    }
    return accepted;
}

int TransakcjeAdapter::MergeLine(LineKind kind, const QString &currency, Money quantity, double unitPrice)
{
    // Only the first line of the currency can lead to a refusal or a replacement, since both
    // return at once. A price mismatch moves on to the next line. Example: with a purchase of EUR
    // 100 at 4.30, a new purchase of 50 at 4.30 turns that row into 150; at 4.31 the new line is
    // appended instead.
    const bool replaceFocused = m_params.Param(core::param::kMergeSameCurrencyLines).GetAsBoolean();
    for (const TransLine &line : m_trans.GetLinesOfCurrency(currency)) {
        if (line.kind != kind) {
            // One currency may not hold both purchases and sales, so the dialog stays open.
            MsgDlg(QStringLiteral("Przeciwne operacje dla tej samej waluty są nie dozwolone."), MsgDlgType::Error,
                   MsgDlgBtn::OK, 0);
            return kLineStays;
        }
        // Replacing needs a focused row inside the list with the same currency. That row is
        // removed, and the dialog then appends the new line at the end.
        if (replaceFocused && m_focusedRow >= 0 && m_focusedRow < m_trans.Lines().Count()
            && m_trans.Lines().At(m_focusedRow).currency == currency) {
            DeleteLine(m_focusedRow);
            return kLineAppend;
        }
        if (line.price != unitPrice) // the same price only, compared exactly
            continue;
        // The row is looked up by id because GetLinesOfCurrency yields lines, not row numbers.
        const int row = m_trans.Lines().RowOfLine(line.lineId);
        m_trans.SetLineQuantity(row, line.quantity + quantity);
        m_mergedRow = row;
        return kLineMerged;
    }
    return kLineAppend;
}

void TransakcjeAdapter::DeleteLine(int row)
{
    // Rows outside the list are ignored.
    if (row < 0 || row >= m_trans.Lines().Count())
        return;
    m_trans.DeleteLine(row);
    if (m_trans.Lines().IsEmpty())
        m_trans.SetLastKind(LineKind::None);
    // Focus moves to the new last row when it fell past the end, or to -1 once the list is empty.
    if (m_focusedRow >= m_trans.Lines().Count())
        m_focusedRow = m_trans.Lines().Count() - 1;
}

TransakcjeAdapter::Balance TransakcjeAdapter::BalanceTexts() const
{
    const Money balance = m_trans.Balance();
    // Nothing is shown when there are no lines or the balance is zero.
    if (m_trans.Lines().IsEmpty() || balance == Money())
        return {};
    const QString amount = FormatFloatDot(QStringLiteral("###,###,##0.00 zł"), balance.abs());
    // A negative balance means the office pays out, captioned "Wypłać: " with the absolute amount.
    // One purchase worth 430.00 gives −430.00 and shows "Wypłać: " with 430.00.
    return {balance < Money() ? QStringLiteral("Wypłać: ") : QStringLiteral("Przyjmij: "), amount};
}

QString TransakcjeAdapter::ApplyCustomer(int result, const CustomerChoice &choice)
{
    if (result == kMrOk) {
        m_trans.SetVatId(choice.vatId);
        m_trans.SetCustomerName(choice.name);
        m_trans.SetCustomerId(choice.id);
        m_customerKind = choice.kind;
        // The memo breaks lines with LF alone; JoinLines joins CR LF.
        QString name = choice.name;
        // CR LF is first folded to LF so that the second step does not double the CR: "A\r\nB\nC"
        // becomes "A\nB\nC" and then "A\r\nB\r\nC".
        name.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\n', QStringLiteral("\r\n"));
        m_customerLabel = core::JoinLines(name);
    } else if (result == kMrYes) {
        m_trans.SetVatId(QString());
        m_trans.SetCustomerName(kBearerCustomerName);
        m_trans.SetCustomerId(kBearerCustomerId);
        m_customerLabel = kBearerCustomerName;
    }
    return m_customerLabel;
}

void TransakcjeAdapter::SetGiifRegistration(bool ticked)
{
    m_giifRegistration = ticked;
    // Clearing the tick drops the reported person; ticking it keeps whatever kind is already set.
    if (!ticked)
        m_trans.SetGiifKind(kGiifNone);
}

void TransakcjeAdapter::AttachGiifPerson(int kind)
{
    m_trans.SetGiifKind(kind);
    // Reapplies the current tick, so when registration is cleared the person just set drops
    // straight back to kGiifNone.
    SetGiifRegistration(m_giifRegistration);
}

bool TransakcjeAdapter::GiifWarningShown() const
{
    // The warning shows while registration is ticked and no person has been attached.
    return m_giifRegistration && m_trans.GiifKind() == kGiifNone;
}

TransakcjeAdapter::Actions TransakcjeAdapter::ActionStates() const
{
    Actions actions;
    // While a save runs, these actions are off. Choosing a customer is also off while GIIF
    // registration is ticked, and saving without printing is offered only when there is no fiscal
    // printer.
    actions.buy = actions.sale = actions.endSale = actions.cancel = !m_saving;
    actions.customer = !m_saving && !m_giifRegistration;
    actions.endSaleNoPrint = !m_fiscalPrinterInUse;
    return actions;
}

TransakcjeAdapter::Outcome TransakcjeAdapter::FinishTransaction(Finish mode, const ChangeDialog &change,
                                                                  const std::function<void(bool)> &onSaving)
{
    if (m_trans.Lines().IsEmpty()) {
        MsgDlg(kNothingToSave, MsgDlgType::Error, MsgDlgBtn::Cancel, 0);
        return Outcome::Stopped;
    }
    if (mode == Finish::Confirmed) {
        // Only F8 asks questions. It shows the confirmation when that setting is on, and the
        // change dialog when its setting is on and the office receives money (a positive balance).
        // A missing change callback, or closing the change dialog without OK, stops the finish.
        if (m_params.Param(core::param::kConfirmTransactionSave).GetAsBoolean()
            && MsgDlg(QStringLiteral("Czy chcesz zapisać transakcję ?"), MsgDlgType::Confirmation,
                      MsgDlgBtn::Yes | MsgDlgBtn::No, 0)
                   != kMrYes)
            return Outcome::Stopped;
        if (m_params.Param(core::param::kShowChangeAfterSale).GetAsBoolean() && m_trans.Balance() > Money()
            && !(change && change(m_trans.Balance())))
            return Outcome::Stopped;
    }

    // The actions come back whatever the save raises.
    struct SavingState {
        TransakcjeAdapter &self;
        const std::function<void(bool)> &notify;
        // The destructor runs on every return and during unwinding. notify refers to the caller's
        // onSaving, which outlives this object.
        SavingState(TransakcjeAdapter &s, const std::function<void(bool)> &n) : self(s), notify(n)
        {
            self.m_saving = true;
            if (notify)
                notify(true);
        }
        ~SavingState()
        {
            self.m_saving = false;
            if (notify)
                notify(false);
        }
    } saving(*this, onSaving);

    const bool noPrint = mode == Finish::NoPrint;
    // Ctrl+W saves and prints without asking; F5 saves without printing.
    switch (m_trans.Save(noPrint)) {
    case TdmTrans::SaveResult::LockConflict: return Outcome::Conflict; // logged; the lines stay for another try
    case TdmTrans::SaveResult::Refused: return Outcome::Refused;
    case TdmTrans::SaveResult::Saved: break;
    }
    // Printing follows only a stored save, so a conflict or a refusal prints nothing.
    if (!noPrint)
        m_trans.PrintAfterSave();
    return Outcome::Saved;
}

bool TransakcjeAdapter::ConfirmCancel() const
{
    // An empty transaction closes without a question unless the setting asks to confirm abandoning
    // it.
    if (m_trans.Lines().IsEmpty() && !m_params.Param(core::param::kConfirmAbandonEmptyTransaction).GetAsBoolean())
        return true;
    return MsgDlg(QStringLiteral("Czy chcesz przerwać transakcję ?"), MsgDlgType::Confirmation,
                  MsgDlgBtn::Yes | MsgDlgBtn::No, 0)
           == kMrYes;
}

} // namespace wx::trading
