#pragma once
// Writing the FISCAL_LOG row of a printout the fiscal printer has made. The
// printer has printed by then: a lost row would let the transaction be
// fiscalised again, so a refused row is tried once more, then kept in the
// backlog file (which the next call brings into the database), logged and told.

#include "src/trading/receipts/FiscalLogBacklog.h"

class QObject;

namespace wx::core {
class IDatabase;
}

namespace wx::trading {

// `supportFolder` empty: no backlog file is kept.
void RecordFiscalPrint(core::IDatabase &database, const QString &supportFolder, const FiscalLogEntry &entry,
                       const QObject *sender);

} // namespace wx::trading
