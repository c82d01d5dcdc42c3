#pragma once
// System tools that only record which operations they were asked for.

#include "src/core/hub/Interfejsy.h"

#include <QStringList>

namespace wx::test {

class RecordingSystemTools : public core::ISystemTools {
public:
    void RemoveLastDay() override { calls << QStringLiteral("RemoveLastDay"); }
    bool BackupDatabase(bool) override { return true; }
    bool SetTerminalNumber(int) override { return true; }
    void ClearBankSettlements() override { calls << QStringLiteral("ClearBankSettlements"); }
    QStringList calls;
};

} // namespace wx::test
