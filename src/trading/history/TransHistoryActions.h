#pragma once
// The transaction history's actions on its focused row, without a window:
// cancelling (right 1 and a question first), deleting a cancelled transaction
// (right 2 and a question), printing a duplicate through the receipt layout of
// the settings, fiscalising afterwards or printing a fiscal copy, changing the
// register customer. Each returns true when the list must be read again.
// Notices and questions go through the message seam.

#include "src/core/helpers/OperationChecks.h"
#include "src/trading/CustomerChoice.h"
#include "src/trading/history/TdmTransView.h"
#include "src/trading/history/TransHistoryDb.h"
#include "src/trading/history/TransHistoryRows.h"

#include <functional>
#include <memory>
#include <optional>

namespace wx::core {
class IReceiptManager;
} // namespace wx::core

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

    TransHistoryActions(core::IDatabase &database, Services services);

    bool ReadOnly() const;
    bool HasFiscalPrinter() const { return m_services.fiscalizer != nullptr; }
    bool HasRight(int right) const { return m_services.hasRight && m_services.hasRight(right); }

    bool Cancel(const TransHistoryRow &row);
    bool Delete(const TransHistoryRow &row);
    void Duplicate(const TransHistoryRow &row);
    bool Fiscalize(const TransHistoryRow &row);
    // The chooser returns the customer taken, or nothing when cancelled.
    bool ChangeCustomer(const TransHistoryRow &row,
                        const std::function<std::optional<CustomerChoice>()> &chooseCustomer);

    TransHistoryDb &Db() { return m_db; }

private:
    core::IDatabase &m_database;
    Services m_services;
    TdmTransView m_view;
    TransHistoryDb m_db;
};

} // namespace wx::trading
