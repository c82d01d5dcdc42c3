/*
 * Turns the downloader's command-line words and its environment into DownloaderArguments, throwing
 * std::invalid_argument with a Polish message at the first thing out of shape.
 * ParseDownloaderArguments checks the word count and builds the connection. It reads the optional
 * period through dateArgument, then takes the folder, the API address and both time limits from
 * the environment.
 */
#include "src/nbp/DownloaderArguments.h"

#include <stdexcept>

namespace wx::nbp {

namespace {

[[noreturn]] void invalid(const QString &text)
{
    throw std::invalid_argument(text.toStdString());
}

QDate dateArgument(const QStringList &arguments, int index, const QString &option)
{
    // The option must sit exactly at `index` with a word after it. For "-t" at 5 in a list of 7
    // words, words 5 and 6 are read.
    if (index + 1 >= arguments.size() || arguments.at(index) != option)
        invalid(QStringLiteral("Brak argumentu %1.").arg(option));
    const QDate date = QDate::fromString(arguments.at(index + 1), QStringLiteral("yyyy-MM-dd"));
    if (!date.isValid())
        invalid(QStringLiteral("Niepoprawna data %1: %2").arg(option, arguments.at(index + 1)));
    return date;
}

// A positive number of milliseconds; `fallback` when the variable is not set.
int millisecondsVariable(const QProcessEnvironment &environment, const char *name, int fallback)
{
    const QString text = environment.value(QLatin1String(name));
    // An empty value counts as unset, so the default from the struct stays.
    if (text.isEmpty())
        return fallback;
    bool ok = false;
    const int value = text.toInt(&ok);
    // A value of "0", a negative one or one with letters throws instead of falling back to the
    // default.
    if (!ok || value <= 0)
        invalid(QStringLiteral("Niepoprawna wartość %1.").arg(QLatin1String(name)));
    return value;
}

} // namespace

DownloaderArguments ParseDownloaderArguments(const QStringList &arguments, const QProcessEnvironment &environment)
{
    // 3 words carry no period and 7 carry "-f date -t date"; any other count, such as 5, gets the
    // usage text.
    if (arguments.size() != 3 && arguments.size() != 7)
        invalid(QStringLiteral("Użycie: nbp-downloader host ścieżka użytkownik [-f RRRR-MM-DD -t RRRR-MM-DD]"));
    DownloaderArguments result;
    const QString &host = arguments.at(0);
    // An empty host means a local database path; otherwise host and path are joined with a colon.
    result.connection.database = host.isEmpty() ? arguments.at(1) : host + QLatin1Char(':') + arguments.at(1);
    result.connection.user = arguments.at(2);
    result.connection.password = environment.value(QLatin1String(kPasswordVariable));
    if (arguments.size() == 7) {
        const QDate from = dateArgument(arguments, 3, QStringLiteral("-f"));
        const QDate to = dateArgument(arguments, 5, QStringLiteral("-t"));
        // Equal dates are allowed: a period of one day.
        if (to < from)
            invalid(QStringLiteral("Data końcowa okresu jest wcześniejsza niż początkowa."));
        result.period = DatePeriod{from, to};
    }
    result.resultFolder = environment.value(QLatin1String(kResultFolderVariable));
    result.apiAddress = environment.value(QLatin1String(kApiAddressVariable));
    if (result.resultFolder.isEmpty() || result.apiAddress.isEmpty())
        invalid(QStringLiteral("Brak zmiennej %1 lub %2.")
                    .arg(QLatin1String(kResultFolderVariable), QLatin1String(kApiAddressVariable)));
    // The struct's defaults are passed as fallbacks, so an unset variable keeps 30000 or 120000.
    result.timeoutMs = millisecondsVariable(environment, kTimeoutVariable, result.timeoutMs);
    result.runDeadlineMs = millisecondsVariable(environment, kDeadlineVariable, result.runDeadlineMs);
    return result;
}

} // namespace wx::nbp
