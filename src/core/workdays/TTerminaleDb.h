#pragma once
// The workstations (TERMINALE): one row per computer with its desk number, whether
// the program runs there (STAN 1) and when that last changed. Computer names are
// compared without letter case and stored with at most 40 characters.

#include "src/core/sql/TSqlDataHelper.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>

namespace wx::core {

struct TTerminal {
    QString NAZWA;
    int NRKASY = 0;
    std::optional<int> STAN;
    QDateTime DATACZAS;  // null when not set
};

class TTerminaleDb : public TSqlDataHelper {
public:
    static constexpr int kMaxNameLength = 40;

    using TSqlDataHelper::TSqlDataHelper;

    // The name as it is stored and looked up: its first 40 characters.
    static QString StoredName(const QString &computerName) { return computerName.left(kMaxNameLength); }

    // The row of the computer, found by its stored name in any letter case.
    std::optional<TTerminal> GetTerminal(const QString &computerName);
    // Calls the callback with every row, in no particular order.
    void ForEachTerminal(const std::function<void(const TTerminal &)> &callback);
    // The name of the desk's workstation; empty when no row has that desk.
    QString GetTerminalName(int deskNo);
    // The highest desk number plus one; 1 for an empty table.
    int NextDeskNo();
    // The name is stored with at most 40 characters.
    void Insert(const TTerminal &terminal);
    // Inserts the terminal under the next free desk number and returns that
    // number: NextDeskNo, or, when another workstation registering at the same
    // moment has taken it (stored or still storing it), the next one up, so
    // that no two computers share a desk. When a row of the terminal's own name
    // is stored meanwhile (another program of the same computer starting at the
    // same moment), nothing is inserted and nothing returned: that row is the
    // computer's. Meant for the caller's read-committed transaction
    // (Transaction or StartTransaction), which a refused insert leaves usable.
    std::optional<int> InsertWithNextDeskNo(TTerminal terminal);
    // Updates the row whose NAZWA equals the terminal's exactly: give the name read
    // from the table.
    void Update(const TTerminal &terminal);
};

} // namespace wx::core
