#pragma once
// What the board settings windows show and store, as values: the PeZeT
// board's (settings 39 to 43), the HTML monitor's (112, 113, 128, 99, 106) and
// the NESTEC board's (103, 104). Each window loads its values, edits them and
// stores them; the checks a value must pass are here.

#include <QString>
#include <QStringList>

#include <optional>
#include <span>

namespace wx::core {
class TAppParams;
}

namespace wx::trading {

struct PezetSetup {
    QString port;      // 39
    int lines = 0;     // 40
    int kind = 0;      // 41, the index of PezetKindNames
    bool signalNoBuy = false;  // 42
    bool signalNoSell = false; // 43

    static const QStringList &KindNames();
    static PezetSetup Load(const core::TAppParams &params);
    // Sets the five settings and saves those changed; false when saving failed
    // (shown, the settings back at their stored values).
    bool Store(core::TAppParams &params) const;
};

struct HtmlSetup {
    static inline const QString kDefaultFormat = QStringLiteral("#0.00##");

    QString pageTemplate;     // 112
    QString rowTemplate;      // 113
    QString goldRowTemplate;  // 128
    QString format;           // 99
    int monitor = -1;         // 106; -1 none chosen

    // The five settings, which the board setup's "Gotowe" saves.
    static std::span<const int> Codes();
    static HtmlSetup Load(const core::TAppParams &params);
    // Refuses no monitor with "Wybierz monitor na którym będą wyświetlane
    // kursy." (returned); else sets the five settings, left unsaved for the
    // board setup's "Gotowe".
    std::optional<QString> Apply(core::TAppParams &params) const;
};

struct NestecSetup {
    QString program; // 103
    int port = 1;    // 104, 1 to 20

    static NestecSetup Load(const core::TAppParams &params);
    // Why the values cannot be stored: "Plik <path> nie istnieje." for a program
    // that does not exist; nothing when they can.
    std::optional<QString> Problem() const;
    // Sets and saves both settings; false when saving failed (shown, the
    // settings back at their stored values).
    bool Store(core::TAppParams &params) const;
};

} // namespace wx::trading
