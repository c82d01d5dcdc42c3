#pragma once
// The code lists of the GIIF person data, read at start-up from the support
// folder into memory tables with the fields NAME and CODE: identity document
// kinds ("dowody.csv"), legal forms ("formy.csv") and countries
// ("country-ansi.csv"). One entry per line: the code, a semicolon, the name.
// The lookup lists of the person forms show them (GiifLookups); printouts turn
// a document kind code into its name through ICsvData.

#include "platform/db/RowSet.h"
#include "src/core/hub/Interfejsy.h"

#include <QString>

namespace wx {
class TApplicationSupport;
}

namespace wx::giif {

class TdmMemory : public core::ICsvData {
public:
    // Loads the three files from the support folder; a missing file throws
    // InOutError naming it.
    explicit TdmMemory(const TApplicationSupport &support);

    // Appends one row per line of the file (decoded as the Windows text loader
    // does: a byte-order mark, else code page 1250). A row whose code or name
    // does not fit the table's field is left out and logged under "LoadCsv".
    static void LoadCsv(db::RowSet &table, const QString &filePath);

    QString GetIdDocumentName(const QString &code) const override;

    db::RowSet memDowody;
    db::RowSet memFormy;
    db::RowSet memCountry;
};

} // namespace wx::giif
