#pragma once
// The fiscal printer's VAT rates as the program options list them for setting
// 132: fetched from the printer (IFiscalPrinter::VatTaxes) and kept in the
// support folder's file named after the printer with ".txt", which only the
// options window reads back. One rate a line, UTF-8, tab-separated:
// Id, Wartosc (percent, two decimals), Aktywna (1/0), Uwaga.

#include <QString>

#include <optional>
#include <vector>

namespace wx::fiscal {
class IFiscalPrinter;
}

namespace wx::core {

struct VatRateRow {
    int id = 0;
    QString note;   // Uwaga
    QString value;  // Wartosc, as shown
    bool active = false;

    bool operator==(const VatRateRow &) const = default;
};

// The list file's path; empty for a printer name that could leave the folder.
QString VatRateFilePath(const QString &supportFolder, const QString &printerName);
// The rows of the file; none when it is missing or unreadable. Lines that do not
// read as a rate are skipped.
std::vector<VatRateRow> ReadVatRateFile(const QString &path);
// Replaces the file in one step; false with the reason otherwise.
bool WriteVatRateFile(const QString &path, const std::vector<VatRateRow> &rows, QString *problem);
// The printer's rates in its order; nothing when it does not give them.
std::optional<std::vector<VatRateRow>> FetchVatRates(fiscal::IFiscalPrinter &printer);

} // namespace wx::core
