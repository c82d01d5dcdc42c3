#pragma once
// Printing a transaction as the text document of the width of setting 34, and
// printing it by its link number.

#include <QStringList>

#include <memory>

namespace wx::core {
class IDatabase;
}

namespace wx::trading {

class TTextDocumentBase;
class TTransakcjaModel;
struct TransactionPrinting;

// Up to 30 columns the 30 layout, up to 40 the 40 layout, above 50 the wide
// layout in that width, otherwise the 50 layout.
std::unique_ptr<TTextDocumentBase> ChooseTextDocument(const TTransakcjaModel &model, const TransactionPrinting &printing);
// The whole printout: font code first, the margin of setting 61 on every line,
// then the feed lines of setting 23 and the cut code of setting 97. Empty for a
// transaction without lines.
QStringList DocumentLines(const TTransakcjaModel &model, const TransactionPrinting &printing);
// Prints a loaded transaction (the preview with the DEV switch).
void PrintDocument(const TTransakcjaModel &model, const TransactionPrinting &printing);
// Loads (from `database`, else the hub's) and prints; "Nie znaleziono operacji o
// podanym Id …" for an unknown link.
void PrintTransactionDocument(qint64 linkId, const TransactionPrinting &printing, core::IDatabase *database = nullptr);

} // namespace wx::trading
