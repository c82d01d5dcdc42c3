/*
 * Checks TXmlContainer, which loads an XML file whose root must carry the name given to
 * SetRootName exactly, and whose GetValue returns the text under the root's child named by the
 * key. The load helper writes the given bytes to sql.xml in a fresh temporary directory and sets
 * the root name before calling LoadFromFile. A file that is missing, malformed, cut short, too
 * deeply nested or rooted under another name leaves HasDocument false and every value empty. In
 * that case LoadProblem carries the file's path.
 */
#include "src/core/sql/TXmlContainer.h"

#include "support/QtPrinters.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using wx::core::TXmlContainer;

namespace {

class TXmlContainerTest : public ::testing::Test {
protected:
    TXmlContainer load(const QByteArray &xml)
    {
        const QString path = dir.filePath(QStringLiteral("sql.xml"));
        QFile file(path);
        // EXPECT is used rather than ASSERT because gtest's ASSERT cannot be used in a function
        // that returns a value. A failed open is reported, and the load still goes ahead.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(xml);
        file.close();
        TXmlContainer container;
        container.SetRootName(QStringLiteral("sql-container"));
        container.LoadFromFile(path);
        return container;
    }

    QTemporaryDir dir;
};

// The expected texts show how GetValue works. Surrounding whitespace is trimmed (get-day) and
// CDATA comes back raw. Comments are skipped, and the first of two same-named children wins.
// Nested elements give only their text, so "nested" yields "select 1 from X". An absent key or a
// key in other letter case gives an empty string.
TEST_F(TXmlContainerTest, GivesTheTextOfTheRootsChildNamedByTheKey)
{
    const TXmlContainer container = load("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                         "<sql-container>\n"
                                         "  <!-- a comment -->\n"
                                         "  <get-day>\n    select DATA from DNI where DATA = :DATA\n  </get-day>\n"
                                         "  <kursy><![CDATA[select 1 from KURSY where A < B and C > D]]></kursy>\n"
                                         "  <nazwa>select 'zażółć' from RDB$DATABASE</nazwa>\n"
                                         "  <twice>first</twice><twice>second</twice>\n"
                                         "  <empty/>\n"
                                         "  <nested>select <b>1</b> from <c><d>X</d></c></nested>\n"
                                         "</sql-container>\n");
    ASSERT_TRUE(container.HasDocument());
    EXPECT_TRUE(container.LoadProblem().isEmpty());
    const struct {
        const char *key;
        const char *text;
    } cases[] = {
        {"get-day", "select DATA from DNI where DATA = :DATA"},
        {"kursy", "select 1 from KURSY where A < B and C > D"},
        {"nazwa", "select 'zażółć' from RDB$DATABASE"},
        {"twice", "first"},
        {"empty", ""},
        {"nested", "select 1 from X"},
        {"missing", ""},
        {"GET-DAY", ""}, // keys are compared exactly
    };
    for (const auto &c : cases)
        EXPECT_EQ(container.GetValue(QString::fromUtf8(c.key)), QString::fromUtf8(c.text)) << c.key;
}

TEST_F(TXmlContainerTest, KeepsNoDocumentForAFileItCannotTrust)
{
    // The deep case puts kMaxDepth nested a elements inside get-day, so counting the root and
    // get-day the document is kMaxDepth + 2 levels deep, and the container refuses it.
    const struct {
        const char *what;
        QByteArray xml;
    } cases[] = {
        {"another root", "<statements><get-day>select 1</get-day></statements>"},
        {"root in other letter case", "<SQL-Container><get-day>select 1</get-day></SQL-Container>"},
        {"malformed", "<sql-container><get-day>select 1</get-dy></sql-container>"},
        {"cut short", "<sql-container><get-day>select 1</get-day>"},
        {"no root", "<?xml version=\"1.0\"?>"},
        {"empty file", ""},
        {"nested too deep", "<sql-container><get-day>" + QByteArray("<a>").repeated(TXmlContainer::kMaxDepth)
                                + QByteArray("</a>").repeated(TXmlContainer::kMaxDepth) + "</get-day></sql-container>"},
    };
    for (const auto &c : cases) {
        const TXmlContainer container = load(c.xml);
        EXPECT_FALSE(container.HasDocument()) << c.what;
        // GetValue on a container without a document returns an empty string instead of failing.
        EXPECT_TRUE(container.GetValue(QStringLiteral("get-day")).isEmpty()) << c.what;
        // The user learns which file to mend.
        EXPECT_TRUE(container.LoadProblem().contains(dir.filePath(QStringLiteral("sql.xml")))) << c.what;
    }
}

TEST_F(TXmlContainerTest, AMissingFileLeavesNoDocument)
{
    TXmlContainer container;
    container.SetRootName(QStringLiteral("sql-container"));
    // brak.xml is never written in the temporary directory, so the load meets a missing file.
    container.LoadFromFile(dir.filePath(QStringLiteral("brak.xml")));
    EXPECT_FALSE(container.HasDocument());
    // FileName keeps the requested path even when the load fails.
    EXPECT_EQ(container.FileName(), dir.filePath(QStringLiteral("brak.xml")));
    EXPECT_TRUE(container.LoadProblem().contains(dir.filePath(QStringLiteral("brak.xml"))));
}

} // namespace
