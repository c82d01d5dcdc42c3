#include "src/giif/CsvLine.h"

#include <gtest/gtest.h>

#include <ostream>

namespace wx::giif {
namespace {

struct SplitCase {
    const char *line;
    QStringList fields;
};

// Names the case by its line in test lists.
void PrintTo(const SplitCase &c, std::ostream *out)
{
    *out << '[' << c.line << ']';
}

class SplitCsvLineTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitCsvLineTest, GivesTheFieldsBetweenSemicolons)
{
    EXPECT_EQ(splitCsvLine(QString::fromUtf8(GetParam().line)), GetParam().fields);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, SplitCsvLineTest,
    ::testing::Values(
        SplitCase{"DO;Dowód osobisty", {"DO", "Dowód osobisty"}},
        SplitCase{"PL;Polska;extra", {"PL", "Polska", "extra"}},
        SplitCase{"PL", {"PL"}},
        SplitCase{"", {""}},
        SplitCase{"XX;", {"XX", ""}},
        SplitCase{" A ; B c ", {" A ", " B c "}},
        SplitCase{R"(KR;"Korea; Republika")", {"KR", "Korea; Republika"}},
        SplitCase{R"(ZZ;"Nazwa ""w cudzysłowie""";x)", {"ZZ", R"(Nazwa "w cudzysłowie")", "x"}},
        SplitCase{R"(ZZ;Firma "Kowalski")", {"ZZ", R"(Firma "Kowalski")"}},
        SplitCase{R"(ZZ;"niedomknięty; cudzysłów)", {"ZZ", "niedomknięty; cudzysłów"}}));

} // namespace
} // namespace wx::giif
