#pragma once
// The start of work after a login, step by step, each step written to the log
// before and after it: the accounting year, the working day, the cashier's desk
// binding, the desk's PLN cash, the last-transaction view, the HTML rate file
// (when the rate board is the HTML monitor), and the cached working days.
//
// A step that fails stops the sequence. Its error has been shown to the user: the
// day steps show their own (and end with a SilentAbort), any other error is
// written to the log and shown here after "Błąd rozpoczęcia pracy.". Main
// thread only.

#include <QString>

#include <functional>

namespace wx::core {

class ICachedData;
class IDayStartup;
class ILastTransactionInfo;
class TAppParams;

class StartOfWork {
public:
    struct Steps {
        IDayStartup *dayStartup = nullptr;
        // The command-line switch f: a new working day without offering to continue.
        bool forceNewDay = false;
        // Binds the logged-in cashier to this desk; skipped when empty.
        std::function<void()> bindCashierToDesk;
        // Reads the desk's PLN cash into the cash window; skipped when empty.
        std::function<void()> showPlnCash;
        ILastTransactionInfo *lastTransaction = nullptr;
        // Regenerates "kursy.html"; skipped when empty.
        std::function<void()> regenerateRatesHtml;
        // Hands the hub its cached data again and returns it.
        std::function<ICachedData *()> cachedData;
    };

    StartOfWork(const TAppParams &params, Steps steps);

    // Runs the steps; true when every one ran to its end.
    bool Run();

    // Whether setting 30 names the HTML monitor as the rate board.
    static bool RatesShownAsHtml(const TAppParams &params);

private:
    void logged(const QString &name, const std::function<void()> &step);

    const TAppParams &m_params;
    Steps m_steps;
};

} // namespace wx::core
