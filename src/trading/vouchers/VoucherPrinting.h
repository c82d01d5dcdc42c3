#pragma once
// Printing the vouchers: the two transaction vouchers by the transaction's link
// number on the document printer (setting 74), and the KP/KW and the currency
// supply/withdrawal vouchers from the memory tables of their callers. Each
// shows its preview instead of printing when asked (the DEV switch for the
// transaction vouchers).

#include "platform/db/RowSet.h"
#include "src/printing/IReportForm.h"

namespace wx::core {
class IDatabase;
class TAppCenter;
} // namespace wx::core

namespace wx::trading {

class IVoucherModel;
class IVoucherReport;
struct TransactionPrinting;

// Loads the transaction (from `database`, else the hub's) and prints it as the
// A4 voucher; "Nie znaleziono operacji o podanym Id …" for an unknown link, the
// printer check's message (and a silent abort) for a missing document printer.
void PrintTransactionVoucherB5(qint64 linkId, const TransactionPrinting &printing, core::IDatabase *database = nullptr);
// The same as the 72 mm voucher.
void PrintTransactionVoucherN(qint64 linkId, const TransactionPrinting &printing, core::IDatabase *database = nullptr);

// The KP/KW document of the table's first row; the cashier's name from the hub.
void PrintKPKWDocument(const db::RowSet &document, const core::TAppCenter &hub,
                       const printing::FormPrintSettings &settings, bool preview = false);
// The supply or withdrawal voucher; the value's label follows the client
// setting HidePriceOn56.
void PrintSupplyWithdrawalVoucher(const db::RowSet &header, const db::RowSet &lines, bool duplicate,
                                  const core::TAppCenter &hub, const printing::FormPrintSettings &settings,
                                  bool preview = false);

} // namespace wx::trading
