/*
 * Checks that the library file exists, loads it and resolves the four ELAND entry points by name.
 * The caller gets either all four pointers or an empty ElandEntries whose isComplete() is false,
 * with the reason in `problem` when one is given.
 */
#include "platform/boards/ElandLibrary.h"

#include <QFileInfo>
#include <QLibrary>

namespace wx::boardio {

ElandEntries LoadElandLibrary(const QString &path, QString *problem)
{
    if (!QFileInfo(path).isFile()) {
        if (problem)
            *problem = QStringLiteral("brak pliku %1").arg(path);
        return {};
    }
    // Never unloaded: the library object only counts the loads of the same file.
    QLibrary library(path);
    if (!library.load()) {
        if (problem)
            *problem = library.errorString();
        return {};
    }
    ElandEntries entries;
    entries.init = reinterpret_cast<ElandInitFunction>(library.resolve(ELAND_INIT_NAME));
    entries.start = reinterpret_cast<ElandStartFunction>(library.resolve(ELAND_START_NAME));
    entries.stop = reinterpret_cast<ElandStopFunction>(library.resolve(ELAND_STOP_NAME));
    entries.sendRates = reinterpret_cast<ElandSendRatesFunction>(library.resolve(ELAND_SEND_RATES_NAME));
    // One unresolved name discards the whole set, so a caller never holds a partly filled
    // ElandEntries.
    if (!entries.isComplete()) {
        if (problem)
            *problem = QStringLiteral("w bibliotece %1 brakuje funkcji").arg(path);
        return {};
    }
    return entries;
}

} // namespace wx::boardio
