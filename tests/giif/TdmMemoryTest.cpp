/*
 * Checks how TdmMemory loads the three semicolon-separated dictionaries from the support folder
 * into row sets with CODE and NAME columns. It covers splitting lines, reading CP1250 or UTF-8
 * with a byte order mark, skipping rows that do not fit, failing on a missing file, and looking up
 * document names. The fixture writes the files into a temporary support folder, and rows()
 * flattens a table into CODE|NAME strings for comparison.
 */
#include "TdmMemoryFixture.h"

#include "src/giif/TdmMemory.h"

#include "lib/base/CodePage1250.h"
#include "lib/base/Exceptions.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace wx::giif {
namespace {

TEST_F(TdmMemoryTest, LoadsTheThreeDictionariesFromTheSupportFolder)
{
    writeAll();
    const TdmMemory memory(folders.support());
    EXPECT_EQ(rows(memory.memDowody), QStringList({"DO|Dowód osobisty", "PA|Paszport"}));
    EXPECT_EQ(rows(memory.memFormy), QStringList({"SA|Spółka akcyjna"}));
    EXPECT_EQ(rows(memory.memCountry), QStringList({"PL|Polska", "DE|Niemcy"}));
}

TEST_F(TdmMemoryTest, LinesBecomeRowsAsTheLoaderSplitsThem)
{
    // The first field becomes CODE and the second NAME, and any further field is ignored. A line
    // without a semicolon gets an empty name, a blank line becomes an all-empty row, and a last
    // line with no line break is still read.
    EXPECT_EQ(load(toCp1250(QStringLiteral("DO;Dowód;ignored\nPA\n\nDT;Tymczasowy"))),
              QStringList({"DO|Dowód", "PA|", "|", "DT|Tymczasowy"}));
}

TEST_F(TdmMemoryTest, ReadsCodePage1250AndFilesWithAByteOrderMark)
{
    const QString text = QStringLiteral("ZZ;Zażółć gęślą jaźń");
    EXPECT_EQ(load(toCp1250(text)), QStringList({"ZZ|Zażółć gęślą jaźń"}));
    // The same text saved as UTF-8 with a byte order mark loads to the same row.
    EXPECT_EQ(load(QByteArrayLiteral("\xEF\xBB\xBF") + text.toUtf8()), QStringList({"ZZ|Zażółć gęślą jaźń"}));
}

TEST_F(TdmMemoryTest, ARowThatDoesNotFitIsLoggedAndLoadingGoesOn)
{
    // The three-letter code exceeds the two-character CODE field and the 51 characters exceed the
    // 50 of NAME. Each such row is skipped with its own log entry, and the next row still loads.
    EXPECT_EQ(load(toCp1250(QStringLiteral("POL;Polska\nDO;%1\nPA;Paszport").arg(QString(51, u'x')))),
              QStringList({"PA|Paszport"}));
    const QString log = appLog.texts().join('\n');
    EXPECT_EQ(appLog.texts().filter("LoadCsv").size(), 2) << log.toStdString();
    EXPECT_TRUE(log.contains("POL")) << log.toStdString();
}

TEST_F(TdmMemoryTest, AMissingFileIsAnErrorThatNamesIt)
{
    writeAll();
    QFile::remove(folders.support().SupportFile(kFormy));
    try {
        TdmMemory memory(folders.support());
        FAIL() << "no error";
    } catch (const InOutError &e) {
        // The error has to name the full path of the missing file.
        EXPECT_TRUE(exceptionMessage(e).contains(folders.support().SupportFile(kFormy))) << e.what();
    }
}

TEST_F(TdmMemoryTest, NamesAnIdentityDocumentByItsCode)
{
    writeAll();
    const TdmMemory memory(folders.support());
    EXPECT_EQ(memory.GetIdDocumentName("PA"), "Paszport");
    // An unknown or empty code gives an empty name, not an error.
    EXPECT_EQ(memory.GetIdDocumentName("XX"), "");
    EXPECT_EQ(memory.GetIdDocumentName(""), "");
}

// The dictionaries shipped with the program: every line fits, and the codes
// the person forms rely on are there with their Polish names intact.
TEST_F(TdmMemoryTest, TheShippedDictionariesLoadCompletely)
{
    const QDir shipped(QStringLiteral(WX_SOURCE_DIR "/resources/support"));
    for (const QString &name : {kDowody, kFormy, kCountries}) {
        // QFile::copy does not overwrite an existing file, so the fixture's copy is removed first.
        QFile::remove(folders.support().SupportFile(name));
        ASSERT_TRUE(QFile::copy(shipped.filePath(name), folders.support().SupportFile(name))) << name.toStdString();
    }
    const TdmMemory memory(folders.support());
    // No log entry means no shipped row was skipped as too long.
    EXPECT_TRUE(appLog.texts().filter("LoadCsv").isEmpty()) << appLog.texts().join('\n').toStdString();
    EXPECT_EQ(memory.GetIdDocumentName("DO"), "Dowód osobisty");
    for (const char *code : {"DT", "PA", "00"})
        EXPECT_FALSE(memory.GetIdDocumentName(code).isEmpty()) << code;
    EXPECT_GE(memory.memFormy.rowCount(), 5);
    const int poland = memory.memCountry.locate("CODE", "PL");
    ASSERT_GE(poland, 0);
    EXPECT_EQ(memory.memCountry.value(poland, "NAME").toString(), "Polska");
    EXPECT_GE(memory.memCountry.locate("CODE", "BY"), 0);
    EXPECT_GT(memory.memCountry.rowCount(), 200);
}

} // namespace
} // namespace wx::giif
