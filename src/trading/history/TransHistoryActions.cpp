/*
 * Carries out the history window's actions on one chosen row: cancel, delete, duplicate, fiscal
 * print, customer change and adding a GIIF person. Cancel and delete ask first, hold a save label,
 * run through TdmTransView and show either the lock message or the view's refusal; each returns
 * true only when the change was made. The duplicate and fiscal printing go through callbacks in
 * Services, which may be empty. GIIF persons are picked or entered in the windows of m_giifWindows
 * and attached through m_db with lock retries.
 */
#include "src/trading/history/TransHistoryActions.h"

#include "lib/base/AppLog.h"
#include "lib/base/Exceptions.h"
#include "lib/base/OvMsgBox.h"
#include "src/core/sql/NumberClash.h"
#include "lib/fiscal/FiscalOutcomeUnknown.h"
#include "src/core/connection/IDatabase.h"
#include "src/core/hub/IReceiptManager.h"
#include "src/core/sql/LockRetry.h"
#include "src/core/sql/SaveLabel.h"
#include "src/data/SaveAmountText.h"
#include "src/giif/TGiifFizyczna.h"
#include "src/giif/TGiifPrawna.h"
#include "src/trading/retail/GiifPersonStore.h"
#include "src/trading/receipts/ITransactionFiscalizer.h"
#include "src/trading/retail/TdmTrans.h"
#include "src/trading/receipts/FiscalLogRecording.h"
#include "src/trading/receipts/TFiscalLogDb.h"

namespace wx::trading {

namespace {

bool askYes(const QString &question)
{
    // Any answer other than Yes counts as No.
    return MsgDlg(question, MsgDlgType::Confirmation, MsgDlgBtn::Yes | MsgDlgBtn::No, 0, kMrYes) == kMrYes;
}

void notice(const QString &text)
{
    MsgDlg(text, MsgDlgType::Information, MsgDlgBtn::Cancel, 0);
}

// Runs the engine's operation once, as the cashier pressed it; it tries again
// by itself while another desk holds what it changes for a moment, as the saves
// do. When the desk never lets go the cashier is told that nothing was done.
// True when it ran.
bool runLockedOut(const std::function<void(bool &conflict)> &operation, const QString &notDone)
{
    // The operation sets `conflict` only when the other desk kept its hold through every retry. A
    // refusal is not a conflict; the callers show it themselves.
    bool conflict = false;
    operation(conflict);
    if (conflict)
        MsgDlg(notDone, MsgDlgType::Warning, MsgDlgBtn::OK, 0);
    return !conflict;
}

} // namespace

TransHistoryActions::TransHistoryActions(core::IDatabase &database, const core::TAppParams &params,
                                         Services services)
    : m_database(database), m_services(std::move(services)), m_view(database, params), m_db(database)
{
}

bool TransHistoryActions::ReadOnly() const
{
    return m_database.IsReadOnly();
}

bool TransHistoryActions::Cancel(const TransHistoryRow &row)
{
    // Only an active row can be cancelled, and a read-only database returns before any question is
    // asked.
    if (ReadOnly() || row.status != kTransActive)
        return false;
    // Any cashier may cancel; the rows stay, and only the delete removes them.
    if (!askYes(QStringLiteral("Czy chcesz anulować wskazaną transakcję ?")))
        return false;
    m_view.SetLinkId(row.linkId);
    // The label object lives until the method returns, so it spans the whole cancel and the
    // messages after it.
    const core::SaveLabel saving(QStringLiteral("anulowanie transakcji"), QStringLiteral("Historia kupna/sprzedaży"),
                                 data::StoredLinkText(m_database, row.linkId));
    if (!runLockedOut([this](bool &retry) { m_view.Cancel(retry); },
                      core::NotDoneAnotherDeskHolds(QStringLiteral("Transakcji nie anulowano"))))
        return false;
    // A refusal leaves the row unchanged, because its transaction was rolled back.
    if (m_view.Refusal()) {
        ShowErrorMsg(*m_view.Refusal());
        return false;
    }
    return true;
}

bool TransHistoryActions::Delete(const TransHistoryRow &row)
{
    // Delete applies only to a cancelled row; the right is checked before the question is shown.
    if (ReadOnly() || row.status != kTransCancelled)
        return false;
    core::RequireRight(m_services.hasRight, kRightDeleteTransaction);
    if (!askYes(QStringLiteral("Czy chcesz usunąć wskazaną operację ?")))
        return false;
    m_view.SetLinkId(row.linkId);
    const core::SaveLabel saving(QStringLiteral("usunięcie transakcji"), QStringLiteral("Historia kupna/sprzedaży"),
                                 data::StoredLinkText(m_database, row.linkId));
    if (!runLockedOut([this](bool &retry) { m_view.Delete(retry); },
                      core::NotDoneAnotherDeskHolds(QStringLiteral("Operacji nie usunięto"))))
        return false;
    if (m_view.Refusal()) {
        ShowErrorMsg(*m_view.Refusal());
        return false;
    }
    return true;
}

void TransHistoryActions::Duplicate(const TransHistoryRow &row)
{
    // Without a receipt manager, the duplicate does nothing and shows no message.
    if (!m_services.receiptManager)
        return;
    m_services.receiptManager()->PrintTransaction(true, row.linkId);
}

bool TransHistoryActions::Fiscalize(const TransHistoryRow &row)
{
    if (!m_services.fiscalizer) {
        notice(QStringLiteral("Nie używasz drukarki fiskalnej."));
        return false;
    }
    TFiscalLogDb log(m_database);
    // A log entry for this desk, number and date marks the sale as already fiscalized; without
    // one, a new fiscal print is attempted.
    if (!log.Exists(row.desk, row.number, row.date)) {
        // A new fiscal receipt writes the log: refused where nothing can be written
        // and for a transaction that no longer stands.
        if (ReadOnly()) {
            notice(QStringLiteral("Baza danych jest otwarta tylko do odczytu."));
            return false;
        }
        if (row.status != kTransActive) {
            notice(QStringLiteral("Transakcja jest anulowana: nie można jej zafiskalizować."));
            return false;
        }
        FiscalDocument printed = FiscalDocument::None;
        try {
            // Only FiscalOutcomeUnknown is caught, logged and shown here; any other exception
            // leaves this method with no log entry written.
            printed = m_services.fiscalizer->FiscalizeTransaction(row.linkId);
        } catch (const fiscal::FiscalOutcomeUnknown &e) {
            LogException(nullptr, e, QStringLiteral("Fiskalizacja"));
            notice(exceptionMessage(e));
            return false;
        }
        if (printed == FiscalDocument::None) {
            notice(QStringLiteral("Niepowodzenie wydruku paragonu na drukarce fiskalnej."));
            return false;
        }
        // The log records what the printer made of it, as after a save.
        RecordFiscalPrint(m_database, m_services.supportFolder,
                          {row.date, row.desk, row.number, printed == FiscalDocument::Receipt}, nullptr);
        return true;
    }
    // The copy is a non-fiscal confirmation: the sale is in the printer's fiscal
    // memory once.
    if (askYes(QStringLiteral("Ten rachunek jest już zafiskalizowany.Czy chcesz wydrukować kopie ?"))
        && m_services.fiscalizer->PrintTransactionOnFiscalPrinter(true, row.linkId) == FiscalDocument::None)
        notice(QStringLiteral("Niepowodzenie wydruku kopii na drukarce fiskalnej."));
    return false;
}

bool TransHistoryActions::ChangeCustomer(const TransHistoryRow &row,
                                         const std::function<std::optional<CustomerChoice>()> &chooseCustomer)
{
    if (ReadOnly())
        return false;
    // A row registered for GIIF picks a person in the search window of its kind instead of a
    // customer; chooseCustomer is used only for rows of any other kind.
    if (row.giifKind == kGiifNatural)
        return attachGiifPerson(row, giif::TGiifFizyczna(), m_giifWindows.findNatural, false);
    if (row.giifKind == kGiifLegal)
        return attachGiifPerson(row, giif::TGiifPrawna(), m_giifWindows.findLegal, false);
    if (!chooseCustomer)
        return false;
    // A cancelled choice stores nothing and returns false.
    const std::optional<CustomerChoice> chosen = chooseCustomer();
    if (!chosen)
        return false;
    m_db.SetCustomer(row.linkId, *chosen);
    return true;
}

bool TransHistoryActions::AddGiifPerson(const TransHistoryRow &row)
{
    if (ReadOnly())
        return false;
    // Here a new person is entered and stored (storePerson true), while ChangeCustomer attaches a
    // found one with false; rows without a GIIF kind are left alone.
    if (row.giifKind == kGiifNatural)
        return attachGiifPerson(row, giif::NewNaturalPerson(), m_giifWindows.editNatural, true);
    if (row.giifKind == kGiifLegal)
        return attachGiifPerson(row, giif::NewLegalPerson(), m_giifWindows.editLegal, true);
    return false;
}

template <class Person>
bool TransHistoryActions::attachGiifPerson(const TransHistoryRow &row, Person person,
                                           const std::function<bool(Person &)> &window, bool storePerson)
{
    // An unset window counts as cancelled; the window edits the copy passed in by value.
    if (!window || !window(person))
        return false;
    // The lambda captures the store by reference, so every retry attaches the same entered person.
    GiifPersonStore store(m_database, person);
    // What the cashier entered is worth a few tries while another desk holds the row.
    return core::StoreWithLockRetry(
        [&] { m_db.AttachGiifPerson(row.linkId, row.giifKind, store, storePerson); },
        QStringLiteral("AttachGiifPerson"));
}

} // namespace wx::trading
