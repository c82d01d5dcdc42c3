/*
 * Builds a TKursyToHtml on the given database, settings and export handler, and runs Generate
 * once.
 */
#include "src/trading/rates/RegenerateRatesHtml.h"

#include "src/trading/rates/TKursyToHtml.h"

namespace wx::trading {

void RegenerateRatesHtml(core::IDatabase &database, const core::TAppParams &params,
                         core::IExportHandler &exportHandler)
{
    TKursyToHtml(database, params, exportHandler).Generate();
}

} // namespace wx::trading
