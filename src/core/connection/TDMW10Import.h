#pragma once
// Reading from a database of the older program generation over a second
// connection of its own, opened for one read and closed again: the
// currencies that are not flagged deleted, which the currency list imports,
// and a year's closing stocks, which the yearly stocktaking takes.

#include "platform/db/Attachment.h"
#include "platform/db/RowSet.h"

#include <functional>
#include <optional>

namespace wx::core {

class TDMW10Import {
public:
    // Opens the older database: the open connection, or nothing when the user
    // gave up.
    using Connector = std::function<std::optional<db::Attachment>()>;

    // The window passes the dialog "Połączenie z bazą" (W10ConnectDialog::Connect);
    // tests pass a connection of their own.
    explicit TDMW10Import(Connector connector);

    // Connects; when connected, copies every column of the older WALUTY rows
    // whose USUNIETA is Null or 0 into memWaluty (by symbol) and disconnects.
    // False, with nothing loaded, when no connection was opened.
    bool LoadCurrencies();

    const db::RowSet &memWaluty() const { return m_memWaluty; }

    // Year := year, then LoadYearEndStocks.
    bool LoadStocksOfYear(int year);
    // Connects; when connected, copies WALUTA, BZ and BZW of the older STANY
    // rows of the last stock day within Year, by currency, into memReman and
    // disconnects. False, with nothing loaded, when no connection was opened.
    bool LoadYearEndStocks();
    const db::RowSet &memReman() const { return m_memReman; }
    int Year = 0;

private:
    Connector m_connector;
    db::RowSet m_memWaluty;
    db::RowSet m_memReman;
};

} // namespace wx::core
