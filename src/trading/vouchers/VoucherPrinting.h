#pragma once
// Printing the two transaction vouchers by the transaction's link number on the
// document printer (setting 74; a ".pdf" name writes that PDF file), or their
// preview with the DEV switch. The KP/KW document (TKPKWReport) and the
// currency supply/withdrawal voucher (TDowodWplataWyplataB5Report) print one
// way only: as the graphic form of their reports (TReportKPKW,
// TCurrencyMovementReport).

#include <QtGlobal>

namespace wx::core {
class IDatabase;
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

} // namespace wx::trading
