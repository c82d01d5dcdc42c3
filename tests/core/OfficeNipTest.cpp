#include "src/core/office/OfficeNip.h"
#include "src/core/office/OfficeHeaderLines.h"

#include "lib/base/IniFile.h"
#include "support/QtPrinters.h"
#include "support/TemporaryApplicationSupport.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace wx;
using namespace wx::core;

namespace {

TEST(OfficeNip, ExtractNipDigitsTakesTheDigitsAfterTheFirstNip)
{
    const struct {
        const char *text;
        const char *digits;
    } cases[] = {
        {"NIP: 526-000-12-46", "5260001246"},
        {"nip 5260001246", "5260001246"},
        {"Tel. 22 111 22 33, NIP:526-00-01-246 REGON 1234", "5260001246"},
        {"NIP 526 000 12 46", "526"},       // a blank after a digit ends the number
        {"NIP:  : 123", "123"},             // leading blanks and colons
        {"NIP -12-3x45", "123"},
        {"NIP PL5260001246", "5260001246"}, // letters before the first digit are passed over
        {"NIP: PL 526-000-12-46", "5260001246"},
        {"NIP: PL", ""},
        {"NIP", ""},
        {"Kantor Pod Zegarem", ""},
        {"NIP 111 NIP 222", "111"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ExtractNipDigits(QString::fromLatin1(c.text)), QString::fromLatin1(c.digits)) << c.text;
}

TEST(OfficeNip, TheNumberComesFromTheFirstHeaderLineThatHoldsNip)
{
    const OfficeHeaderLines office({QStringLiteral("Kantor Pod Zegarem"), QStringLiteral("ul. Długa 5"),
                                        QStringLiteral("Nip: 111-222-33-44"), QStringLiteral("NIP 999")},
                                       {});
    EXPECT_EQ(office.Nip(), "1112223344");

    const OfficeHeaderLines without({QStringLiteral("Kantor"), {}, {}, {}}, {});
    EXPECT_EQ(without.Nip(), "");
}

TEST(OfficeNip, LinesAreReadFromOfficeIniInTheClientFolder)
{
    TemporaryApplicationSupport folders;
    IniFile ini(folders.support().ClientFile(QStringLiteral("office.ini")));
    ini.writeString(QStringLiteral("Office"), QStringLiteral("Header1"), QStringLiteral("Kantor Pod Zegarem s.c."));
    ini.writeString(QStringLiteral("Office"), QStringLiteral("Header2"), QStringLiteral("NIP: 526-000-12-46"));
    ini.writeString(QStringLiteral("Office"), QStringLiteral("ReportHeader2"), QStringLiteral("Warszawa, ul. Długa 5"));
    ASSERT_TRUE(ini.save());

    const OfficeHeaderLines office(folders.support().ClientFile(QStringLiteral("office.ini")));
    EXPECT_EQ(office.HeaderLines()[0], "Kantor Pod Zegarem s.c.");
    EXPECT_EQ(office.HeaderLines()[3], "");
    EXPECT_EQ(office.ReportHeaderLines()[0], "");
    EXPECT_EQ(office.ReportHeaderLines()[1], "Warszawa, ul. Długa 5");
    EXPECT_EQ(office.Nip(), "5260001246");

    const OfficeHeaderLines missing(folders.path(QStringLiteral("none.ini")));
    EXPECT_EQ(missing.HeaderLines()[0], "");
}

TEST(OfficeNip, GetOfficeNipReadsTheInstalledLines)
{
    const OfficeHeaderLines office({QStringLiteral("NIP 7777777777"), {}, {}, {}}, {});
    const OfficeHeaderLines *previous = setOfficeIdentification(&office);
    EXPECT_EQ(GetOfficeNip(), "7777777777");
    setOfficeIdentification(previous);
}

} // namespace
