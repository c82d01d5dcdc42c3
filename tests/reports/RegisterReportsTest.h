#pragma once
// The small office of the cash reports with the shipped named statements, for
// the registers and the turnover and rate reports.

#include "reports/CashReportsTest.h"

#include "src/core/sql/TXmlContainer.h"

namespace wx::test {

class RegisterReportsTest : public CashReportsTest {
protected:
    void SetUp() override
    {
        CashReportsTest::SetUp();
        statements.SetRootName(QStringLiteral("sql-container"));
        statements.LoadFromFile(QStringLiteral(WX_SOURCE_DIR "/resources/support/sql.xml"));
    }

    QString sql(const char *key) const { return statements.GetValue(QLatin1String(key)); }

    core::TXmlContainer statements;
};

} // namespace wx::test
