#pragma once
// The ELAND board library, loaded from its path when first asked for and kept
// loaded until the program ends (the board keeps its state between sendings).

#include "platform/boards/ElandBoardApi.h"

#include <QString>

namespace wx::boardio {

struct ElandEntries {
    ElandInitFunction init = nullptr;
    ElandStartFunction start = nullptr;
    ElandStopFunction stop = nullptr;
    ElandSendRatesFunction sendRates = nullptr;
    bool isComplete() const { return init && start && stop && sendRates; }
};

// Loads the library and looks up its four entries; nothing when the file is
// missing or an entry is absent (`problem` says why, for the log).
ElandEntries LoadElandLibrary(const QString &path, QString *problem);

} // namespace wx::boardio
