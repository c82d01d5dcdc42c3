#pragma once
// What the system tools window runs: it checks the choice, and after the user's
// yes runs the recalculation (a failed one is told), the generator repair, the
// removal of the last day or the clearing of settlements, then refreshes the
// cash display.

#include <QDate>
#include <QString>

#include <functional>

namespace wx::core {
class IDatabase;
class ISystemTools;
} // namespace wx::core

namespace wx::tools {

enum class SysToolsOperation { Recalculate, CheckGenerators, RemoveLastDay, RemoveSettlements };

struct SysToolsChoice {
    SysToolsOperation operation = SysToolsOperation::Recalculate;
    QDate from;
    bool onlyOneCurrency = false;
    QString currency;
    bool plnOnly = false;
};

class SysToolsRunner {
public:
    enum class Check { Ok, MissingDate, MissingCurrency };

    struct Hooks {
        std::function<void(const QString &)> showInfo;
        std::function<void()> hideInfo;
        // The cash window gets the office's PLN cash again.
        std::function<void()> refreshCash;
        std::function<QDate()> today;
    };

    SysToolsRunner(core::IDatabase &database, core::ISystemTools &tools, Hooks hooks);

    static Check Validate(const SysToolsChoice &choice);
    // Asks "Czy wykonać wybraną operację ?" and runs on yes; false on no.
    bool AskAndRun(const SysToolsChoice &choice);
    void Run(const SysToolsChoice &choice);

private:
    core::IDatabase &m_database;
    core::ISystemTools &m_tools;
    Hooks m_hooks;
};

} // namespace wx::tools
