#pragma once
// An older database with three currencies, one of them flagged as deleted, read
// by the currency import of its own connection.

#include "ScopedMachineSettings.h"

#include "src/core/connection/TDMW10Import.h"
#include "support/DatabaseTest.h"
#include "support/ScriptedMessages.h"

#include <QStringList>

class TDMW10ImportTest : public wx::test::DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        exec("insert into WALUTY (WALUTA, NAZWA, USUNIETA) values ('USD', 'Dolar', 0)");
        exec("insert into WALUTY (WALUTA, NAZWA, USUNIETA) values ('EUR', 'Euro', null)");
        exec("insert into WALUTY (WALUTA, NAZWA, USUNIETA) values ('GBP', 'Funt', 1)");
    }

    QStringList symbols(const wx::db::RowSet &rows) const
    {
        QStringList list;
        for (int row = 0; row < rows.rowCount(); ++row)
            list << rows.value(row, QStringLiteral("WALUTA")).toString();
        return list;
    }

    ScopedMachineSettings machine;
    ScriptedMessages scripted;
};
