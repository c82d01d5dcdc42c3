// The files of the KP/KW documents: the remembered descriptions and the JSON
// payload of one document, against its golden file.
#include "src/cash/OrderedJsonWriter.h"
#include "src/cash/TKPKWPayloadProducer.h"
#include "src/cash/TKPKWTextRepository.h"
#include "src/cash/TStanyViewModel.h"

#include "platform/db/RowSet.h"
#include "support/FileSizeLimit.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace wx;
using namespace wx::cash;

namespace {

// A failed open is recorded without stopping the test, so the comparison that follows also fails
// and the path is shown in the message.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(path);
    return file.readAll();
}

// Golden files are found in the source tree through the WX_SOURCE_DIR macro, under
// tests/cash/expected.
QString expected(const char *name)
{
    return QStringLiteral(WX_SOURCE_DIR "/tests/cash/expected/") + QString::fromLatin1(name);
}

// A KW document whose description holds a double quote, a tab and non-ASCII letters, so the JSON
// dump has to escape all three; the state export test below types the same figures into a row and
// expects the same golden file.
data::TOperacjaKasowa sampleDocument()
{
    data::TOperacjaKasowa document;
    document.Data = QDate(2024, 3, 5);
    document.NrKasy = 2;
    document.NrTrans = 7;
    document.Rodzaj = data::kKwKind;
    document.Kwota = *Money::parse(QStringLiteral("1234.5"));
    document.Opis = QStringLiteral("Opłata za \"światło\"\tżółć");
    document.Status = 1;
    document.NrKasjera = 3;
    document.Id = 41;
    return document;
}

TEST(KPKWTextRepositoryTest, RemembersEachDescriptionOnceSortedInTheSupportFolder)
{
    QTemporaryDir folder;
    {
        QFile file(folder.filePath(QStringLiteral("kpkw-opisy.txt")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The seeded file has a duplicate and an empty line; the repository drops both and sorts
        // the rest.
        file.write("Zasilenie kasy\nOpłata\n\nOpłata\n");
    }
    {
        TKPKWTextRepository repository(folder.path());
        EXPECT_EQ(repository.Texts(), (QStringList{QStringLiteral("Opłata"), QStringLiteral("Zasilenie kasy")}));
        // A text already in the list does not mark it modified.
        repository.Add(QStringLiteral("Opłata"));
        EXPECT_FALSE(repository.Modified());
        // Surrounding spaces are trimmed, so the second Bank is a duplicate and the blank text
        // adds nothing; the file written at the end holds Bank once.
        repository.Add(QStringLiteral("  Bank  "));
        repository.Add(QStringLiteral("Bank"));
        repository.Add(QStringLiteral("   "));
        EXPECT_TRUE(repository.Modified());
    }
    // The repository's destruction at the end of the inner scope writes the modified list, with a
    // newline after every text.
    EXPECT_EQ(readFile(folder.filePath(QStringLiteral("kpkw-opisy.txt"))),
              QByteArray("Bank\nOpłata\nZasilenie kasy\n"));
}

TEST(KPKWTextRepositoryTest, AnUnchangedListLeavesTheFileAlone)
{
    QTemporaryDir folder;
    { TKPKWTextRepository repository(folder.path()); }
    // A repository that was never modified writes no file when destroyed, even when none existed
    // before.
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("kpkw-opisy.txt"))));
}

// A disk that cannot take the list (its files limited in a child process of
// the test, as the end of a full disk stops them): the reason comes back in
// Polish for the window to tell, the older list stays, and the list stays
// modified for another try.
TEST(KPKWTextRepositoryTest, AListTheDiskCannotTakeSaysWhyAndKeepsTheOlderFile)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("kpkw-opisy.txt"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("Zasilenie kasy\n");
    }
    // The file size limit holds only in the child, so the parent can still read the file
    // afterwards; the child hands back the reason and the modified flag as one byte string.
    const QByteArray seen = test::runInChild([&] {
        TKPKWTextRepository repository(folder.path());
        repository.Add(QStringLiteral("Wpłata własna"));
        // The limit is set after the repository has read the file, so only the save meets the
        // 8-byte cap, which the new two-line list exceeds.
        test::limitFileSizes(8);
        const QString reason = repository.Save();
        return reason.toUtf8() + (repository.Modified() ? " / modified" : " / saved");
    });
    EXPECT_EQ(QString::fromUtf8(seen), QStringLiteral("plik jest za duży / modified"));
    // The file still holds the old list, so the failed save left it as it was.
    EXPECT_EQ(readFile(path), QByteArray("Zasilenie kasy\n"));
}

TEST(KPKWTextRepositoryTest, TheShippedListIsSortedAndWithoutDuplicates)
{
    TKPKWTextRepository shipped(QStringLiteral(WX_SOURCE_DIR "/resources/support"));
    ASSERT_FALSE(shipped.Texts().isEmpty());
    QStringList lines = QString::fromUtf8(readFile(shipped.FileName())).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The shipped file's non-empty lines, in file order, must equal Texts(), so the file itself
    // must already be sorted and free of duplicates.
    EXPECT_EQ(lines, shipped.Texts());
}

TEST(OrderedJsonWriterTest, EscapesEverythingOutsideAsciiAndControlCharacters)
{
    EXPECT_EQ(OrderedJsonWriter::Quoted(QStringLiteral("a\"b\\c\n\x01ż€")),
              QByteArray("\"a\\\"b\\\\c\\n\\u0001\\u017c\\u20ac\""));
    EXPECT_EQ(OrderedJsonWriter::Quoted(QString::fromUtf8("\xF0\x9F\x92\xB6")), QByteArray("\"\\ud83d\\udcb6\""));
    // A writer with no fields gives an empty object.
    EXPECT_EQ(OrderedJsonWriter().Text(), QByteArray("{}"));
}

TEST(KPKWPayloadTest, TheDumpInTheExportFolderMatchesTheGoldenFile)
{
    QTemporaryDir folder;
    // The export folder does not exist yet, so Produce has to create it before writing kpkw.json.
    const QString exportFolder = folder.filePath(QStringLiteral("eksport"));
    const QDateTime now(QDate(2024, 3, 6), QTime(10, 0));
    TJournalEntry entry;
    // A fixed clock is passed in so the entry's timestamp can be compared exactly.
    TKPKWPayloadProducer(sampleDocument(), exportFolder, [now] { return now; }).Produce(entry);
    EXPECT_EQ(entry.Kind, QStringLiteral("KW"));
    EXPECT_EQ(entry.Timestamp, now);
    const QByteArray written = readFile(QDir(exportFolder).filePath(QStringLiteral("kpkw.json")));
    EXPECT_EQ(written, readFile(expected("kpkw-plain.json")));
    // The journal payload read as Latin-1 equals the file byte for byte, which holds because the
    // writer emits only ASCII.
    EXPECT_EQ(entry.Payload.toLatin1(), written);
    // The description may name a person: only the file's owner reads it.
    EXPECT_EQ(QFile::permissions(QDir(exportFolder).filePath(QStringLiteral("kpkw.json"))),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
}

TEST(KPKWPayloadTest, TheRelatedNumbersAreWrittenOnlyWhenTheDocumentHasThem)
{
    data::TOperacjaKasowa document = sampleDocument();
    document.Rodzaj = data::kKpKind;
    document.NrTransR = 12;
    document.TrId = 3456;
    document.IdOperacji = 78;
    // The plain golden file has none of NrTransR, TrId and IdOperacji, so these keys appear only
    // when the document sets them; Payload gives the bytes without writing a file.
    EXPECT_EQ(TKPKWPayloadProducer::Payload(document), readFile(expected("kpkw-related.json")));
}

TEST(KPKWPayloadTest, TheCashStateExportReadsTheFocusedRowWithItsBankOperation)
{
    db::RowSet rows;
    using db::FieldType;
    for (const auto &[name, type] : std::vector<std::pair<const char *, FieldType>>{
             {"ID", FieldType::BigInt}, {"DATA", FieldType::Date}, {"NRKASY", FieldType::Integer},
             {"NRTRANS", FieldType::Integer}, {"RODZAJ", FieldType::Integer}, {"KWOTA", FieldType::Money},
             {"OPIS", FieldType::String}, {"STATUS", FieldType::Integer}, {"NRKASJERA", FieldType::Integer},
             {"DEPOZYT", FieldType::Integer}, {"NRTRANSR", FieldType::Integer}, {"TRID", FieldType::BigInt},
             {"IDOPERACJI", FieldType::BigInt}})
        rows.addField({QString::fromLatin1(name), type});
    // The same figures as sampleDocument, with the three related-number columns null as for a
    // document that has none.
    rows.appendRow({qint64(41), QDate(2024, 3, 5), 2, 7, 2, QVariant::fromValue(*Money::parse(QStringLiteral("1234.5"))),
                    sampleDocument().Opis, 1, 3, 0, QVariant(), QVariant(), QVariant()});
    QTemporaryDir folder;
    // Export turns the focused row into a payload that must match the one the producer makes from
    // the document.
    const TJournalEntry entry = TStanyViewModel(folder.path()).Export(rows.row(0));
    EXPECT_EQ(entry.Payload.toLatin1(), readFile(expected("kpkw-plain.json")));
}

} // namespace
