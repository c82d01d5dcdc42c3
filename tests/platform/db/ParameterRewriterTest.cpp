#include "platform/db/ParameterRewriter.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace wx::db {
namespace {

struct RewriteCase {
    const char *label;
    const char *sql;
    const char *expectedSql;
    QStringList expectedNames;
};

void PrintTo(const RewriteCase &c, std::ostream *os)
{
    *os << c.label;
}

class ParameterRewriterCases : public ::testing::TestWithParam<RewriteCase> {};

TEST_P(ParameterRewriterCases, RewritesNamedParametersOnly)
{
    const RewriteCase &c = GetParam();
    const RewrittenSql out = ParameterRewriter::rewrite(QString::fromUtf8(c.sql));
    EXPECT_EQ(out.sql, QString::fromUtf8(c.expectedSql));
    EXPECT_EQ(out.names, c.expectedNames);
}

INSTANTIATE_TEST_SUITE_P(
    Sql, ParameterRewriterCases,
    ::testing::Values(
        RewriteCase{"Plain", "select * from T where A = :A and B = :b", "select * from T where A = ? and B = ?", {"A", "B"}},
        RewriteCase{"RepeatedName", "where A = :X or B = :x", "where A = ? or B = ?", {"X", "X"}},
        RewriteCase{"NameCharacters", "values (:NR_KASY2, :R$1)", "values (?, ?)", {"NR_KASY2", "R$1"}},
        RewriteCase{"StringLiteral", "where A = ':NOT' and B = :P", "where A = ':NOT' and B = ?", {"P"}},
        RewriteCase{"DoubledQuoteInLiteral", "select 'it'':s :no' || :P from X", "select 'it'':s :no' || ? from X", {"P"}},
        RewriteCase{"AlternativeQuoting", "select q'{it's :no}' || :P from X", "select q'{it's :no}' || ? from X", {"P"}},
        RewriteCase{"QuotedIdentifier", "select \"a:b\", \"x\"\":y\" from T where C = :P",
                    "select \"a:b\", \"x\"\":y\" from T where C = ?", {"P"}},
        RewriteCase{"LineComment", "select 1 -- :NO\nfrom T where A = :P", "select 1 -- :NO\nfrom T where A = ?", {"P"}},
        RewriteCase{"BlockComment", "select /* :NO\n:NO2 */ :P from X", "select /* :NO\n:NO2 */ ? from X", {"P"}},
        RewriteCase{"DoubleColon", "select A::B, :P from X", "select A::B, ? from X", {"P"}},
        RewriteCase{"ColonWithoutName", "select : 1, :P from X", "select : 1, ? from X", {"P"}},
        RewriteCase{"PositionalMarks", "where A = ? and B = :B and C = ?", "where A = ? and B = ? and C = ?", {"", "B", ""}},
        RewriteCase{"ColonInTimeLiteral", "where T = '12:30' and D = :D", "where T = '12:30' and D = ?", {"D"}},
        RewriteCase{"UnterminatedLiteral", "select ':P", "select ':P", {}},
        RewriteCase{"UnterminatedComment", "select :P /* :Q", "select ? /* :Q", {"P"}},
        RewriteCase{"DdlKeepsPsqlVariables", "create procedure P (A int) returns (B int) as begin B = :A; suspend; end",
                    "create procedure P (A int) returns (B int) as begin B = :A; suspend; end", {}},
        RewriteCase{"DdlAfterComment", "/* x */ recreate trigger T for X before insert as begin new.A = :B; end",
                    "/* x */ recreate trigger T for X before insert as begin new.A = :B; end", {}},
        RewriteCase{"ExecuteBlockInputsOnly",
                    "execute block (A int = :A, B varchar(5) = :NAME) returns (R int) as begin R = :A; suspend; end",
                    "execute block (A int = ?, B varchar(5) = ?) returns (R int) as begin R = :A; suspend; end", {"A", "NAME"}},
        RewriteCase{"WordsContainingAs", "select CASH, :P as X from BASE", "select CASH, ? as X from BASE", {"P"}},
        RewriteCase{"NoParameters", "select 1 from rdb$database", "select 1 from rdb$database", {}}),
    [](const ::testing::TestParamInfo<RewriteCase> &info) { return std::string(info.param.label); });

} // namespace
} // namespace wx::db
