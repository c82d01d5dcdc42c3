/*
 * Loads three code lists from CSV files in the support folder into in-memory row sets with NAME
 * and CODE fields, and looks up an identity document's name by its code. The constructor builds
 * each table with its own name width and fills it through LoadCsv in a fixed order. A file that
 * cannot be read aborts construction, while a line too long for a field is only logged and
 * skipped.
 */
#include "src/giif/TdmMemory.h"

#include "lib/base/AppLog.h"
#include "lib/base/Exceptions.h"
#include "lib/base/TApplicationSupport.h"
#include "lib/base/InputFile.h"
#include "lib/base/TextFileReading.h"
#include "src/giif/CsvLine.h"


#include <stdexcept>

namespace wx::giif {

namespace {

const QString kName = QStringLiteral("NAME");
const QString kCode = QStringLiteral("CODE");
// checkFits refuses any code longer than two characters.
constexpr int kCodeSize = 2;

db::RowSet makeTable(int nameSize)
{
    db::RowSet table;
    table.addField(db::FieldInfo{kName, db::FieldType::String, nameSize});
    table.addField(db::FieldInfo{kCode, db::FieldType::String, kCodeSize});
    return table;
}

// The check a field of the memory table makes when a row is posted.
void checkFits(const db::RowSet &table, const QString &field, const QString &value)
{
    // Reads the width from the table's own field definition, so this check always follows
    // makeTable; a 51-character name fails for memDowody, whose names hold 50.
    const int size = table.fields().at(table.fieldIndex(field)).size;
    if (value.size() > size)
        throw std::length_error(QStringLiteral("Wartość \"%1\" jest za długa dla pola %2 (najwyżej %3 znaków)")
                                    .arg(value, field)
                                    .arg(size)
                                    .toStdString());
}

} // namespace

TdmMemory::TdmMemory(const TApplicationSupport &support)
    : memDowody(makeTable(50))
    , memFormy(makeTable(50))
    , memCountry(makeTable(100))
{
    LoadCsv(memDowody, support.SupportFile(QStringLiteral("dowody.csv")));
    LoadCsv(memFormy, support.SupportFile(QStringLiteral("formy.csv")));
    LoadCsv(memCountry, support.SupportFile(QStringLiteral("country-ansi.csv")));
}

void TdmMemory::LoadCsv(db::RowSet &table, const QString &filePath)
{
    const InputFile file = readInputFile(filePath);
    if (!file.isRead())
        throw InOutError(file.problem);
    const QStringList lines = splitTextLines(decodeTextFile(file.bytes));
    for (const QString &line : lines) {
        const QStringList parts = splitCsvLine(line);
        // QStringList::value gives an empty string for a missing part, so a line that splits into
        // fewer than two parts becomes a row with an empty name instead of throwing.
        const QString code = parts.value(0);
        const QString name = parts.value(1);
        // The code is checked before the name, and the row is appended only when both fit. Values
        // go in field order, NAME then CODE, which is the reverse of their order in the file.
        try {
            checkFits(table, kCode, code);
            checkFits(table, kName, name);
            table.appendRow({name, code});
        } catch (const std::exception &e) {
            LogException(nullptr, e, QStringLiteral("LoadCsv"));
        }
    }
}

QString TdmMemory::GetIdDocumentName(const QString &code) const
{
    // An unknown code gives an empty name rather than an error.
    const int row = memDowody.locate(kCode, code);
    return row < 0 ? QString() : memDowody.value(row, kName).toString();
}

} // namespace wx::giif
