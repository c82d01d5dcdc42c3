#pragma once
// Regenerates the rate page "kursy.html" (and "kursy.json" with it) from the
// rates of the newest working day: what the rate window's F8 with the board
// "Monitor (HTML)", the board setup, the login and a "RATE_REFRESH" datagram run.
//
//     listener.SetRateRefreshHandler([&] { trading::RegenerateRatesHtml(database, params, exportHandler); });

namespace wx::core {
class IDatabase;
class IExportHandler;
class TAppParams;
}

namespace wx::trading {

// Database and file errors pass to the caller.
void RegenerateRatesHtml(core::IDatabase &database, const core::TAppParams &params,
                         core::IExportHandler &exportHandler);

} // namespace wx::trading
