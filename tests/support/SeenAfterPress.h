#pragma once
// What the cashier saw after one press of each save the multi-desk tests
// press: stored, told to try again because another desk held the rows, or
// refused for a reason of its own (too little cash, a closed day, …).

#include "support/ServerDesks.h"

#include "src/bank/BankOperationStore.h"
#include "src/bank/TRozliczeniaDb.h"
#include "src/bank/supplies/SupplyStore.h"
#include "src/cash/CashDocumentEntry.h"
#include "src/cash/TransferStore.h"
#include "src/core/sql/NumberClash.h"
#include "src/trading/retail/TdmTrans.h"

namespace wx::test {

inline Seen seenOf(trading::TdmTrans::SaveResult result)
{
    switch (result) {
    case trading::TdmTrans::SaveResult::Saved: return Seen::Stored;
    case trading::TdmTrans::SaveResult::LockConflict: return Seen::ToldToRetry;
    default: return Seen::Refused;
    }
}

inline Seen seenOf(cash::CashDocumentSaved saved)
{
    switch (saved) {
    case cash::CashDocumentSaved::Saved: return Seen::Stored;
    case cash::CashDocumentSaved::LockConflict: return Seen::ToldToRetry;
    default: return Seen::Refused;
    }
}

inline Seen seenOf(cash::TransferStored stored)
{
    switch (stored) {
    case cash::TransferStored::Stored: return Seen::Stored;
    case cash::TransferStored::LockConflict: return Seen::ToldToRetry;
    default: return Seen::Refused;
    }
}

inline Seen seenOf(const bank::OperationResult &result)
{
    if (result.saved)
        return Seen::Stored;
    return result.message == core::kSaveMetAnotherDesk ? Seen::ToldToRetry : Seen::Refused;
}

inline Seen seenOf(const bank::SupplySaved &saved)
{
    switch (saved.outcome) {
    case bank::SupplySaved::Outcome::Saved: return Seen::Stored;
    case bank::SupplySaved::Outcome::LockConflict: return Seen::ToldToRetry;
    default: return Seen::Refused;
    }
}

inline Seen seenOf(const bank::SettlementSaved &saved)
{
    switch (saved.outcome) {
    case bank::SettlementSaved::Outcome::Saved: return Seen::Stored;
    case bank::SettlementSaved::Outcome::AnotherDesk: return Seen::ToldToRetry;
    default: return Seen::Refused;
    }
}

} // namespace wx::test
