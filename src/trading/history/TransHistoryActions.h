#pragma once
// The transaction history's actions on its focused row, without a window:
// cancelling (right 1 and a question first), deleting a cancelled transaction
// (right 2 and a question), printing a duplicate through the receipt layout of
// the settings, fiscalising afterwards or printing a non-fiscal copy on the
// fiscal printer, changing the
// customer (a register customer, or a stored GIIF person of the transaction's
// GIIF kind) and attaching a new GIIF person. Each returns true when the list
// must be read again. Notices and questions go through the message seam; the
// GIIF person windows come from the window layer.

#include "src/core/helpers/OperationChecks.h"
#include "src/trading/customers/CustomerChoice.h"
#include "src/trading/history/TdmTransView.h"
#include "src/trading/history/TransHistoryDb.h"
#include "src/trading/history/TransHistoryRows.h"

#include <functional>
#include <memory>
#include <optional>

namespace wx::core {
class IReceiptManager;
class TAppParams;
} // namespace wx::core

namespace wx::giif {
class TGiifFizyczna;
class TGiifPrawna;
} // namespace wx::giif

namespace wx::trading {

class ITransactionFiscalizer;

class TransHistoryActions {
public:
    struct Services {
        core::HasRightFunction hasRight;
        // The receipt layout the settings choose.
        std::function<std::unique_ptr<core::IReceiptManager>()> receiptManager;
        // nullptr without a fiscal printer.
        ITransactionFiscalizer *fiscalizer = nullptr;
        // Where the fiscal log's backlog file lives.
        QString supportFolder;
    };

    // The GIIF person windows; each fills the person and returns true when the
    // cashier confirmed. `edit…` is the person form on an empty person (its own
    // search may bring a stored one), `find…` the search window.
    struct GiifPersonWindows {
        std::function<bool(giif::TGiifFizyczna &)> editNatural;
        std::function<bool(giif::TGiifPrawna &)> editLegal;
        std::function<bool(giif::TGiifFizyczna &)> findNatural;
        std::function<bool(giif::TGiifPrawna &)> findLegal;
    };

    TransHistoryActions(core::IDatabase &database, const core::TAppParams &params, Services services);

    bool ReadOnly() const;
    bool HasFiscalPrinter() const { return m_services.fiscalizer != nullptr; }
    bool HasRight(int right) const { return m_services.hasRight && m_services.hasRight(right); }

    // Cancel an active transaction, delete a cancelled one: after the right and
    // the question, through the engine's procedure. Another desk's lock is
    // tried again at once as the saves do; when it persists the cashier is told
    // nothing was done. A transaction of the working day another desk has
    // closed meanwhile is refused as a save on it is, and a cancel that would
    // take more out of a desk's till than it holds is refused, the cashier told
    // which desk and how much it holds. True when the operation ran.
    bool Cancel(const TransHistoryRow &row);
    bool Delete(const TransHistoryRow &row);
    void Duplicate(const TransHistoryRow &row);
    bool Fiscalize(const TransHistoryRow &row);
    // A row of GIIF kind 1 or 2 takes a stored person of that kind from the
    // search window; any other row a register customer from the chooser, which
    // returns the customer taken, or nothing when cancelled.
    bool ChangeCustomer(const TransHistoryRow &row,
                        const std::function<std::optional<CustomerChoice>()> &chooseCustomer);
    // The person entered in the form of the row's GIIF kind is stored and made
    // the transaction's customer; nothing for a row without a GIIF kind.
    bool AddGiifPerson(const TransHistoryRow &row);
    void SetGiifPersonWindows(GiifPersonWindows windows) { m_giifWindows = std::move(windows); }

    TransHistoryDb &Db() { return m_db; }

private:
    // The window fills the person, which then becomes the row's customer.
    template <class Person>
    bool attachGiifPerson(const TransHistoryRow &row, Person person, const std::function<bool(Person &)> &window,
                          bool storePerson);

    core::IDatabase &m_database;
    Services m_services;
    GiifPersonWindows m_giifWindows;
    TdmTransView m_view;
    TransHistoryDb m_db;
};

} // namespace wx::trading
