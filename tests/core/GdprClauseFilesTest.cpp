// The GDPR clause files the documents print: a clause file that is there but
// cannot be read, or an RTF clause that is damaged, reads as no clause, is
// logged and told once per file, and told again after it was mended and broke.
#include "src/core/office/TTRodoHandler.h"

#include "lib/base/CodePage1250.h"
#include "lib/base/InputFile.h"
#include "lib/base/RtfRichText.h"
#include "support/ScriptedMessages.h"
#include "support/TemporaryAppLog.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class GdprClauseFilesTest : public ::testing::Test {
protected:
    QString path(const char *name) const { return m_dir.filePath(QLatin1String(name)); }
    void put(const char *name, const QByteArray &content, bool folder = false)
    {
        QDir(path(name)).removeRecursively();
        QFile::remove(path(name));
        if (folder) {
            ASSERT_TRUE(QDir().mkpath(path(name)));
            return;
        }
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    QTemporaryDir m_dir;
    wx::core::TTRodoHandler m_clauses{m_dir.path()};
};

const QByteArray kSoundRtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\b Administratorem} danych jest kantor.\\par}";

TEST_F(GdprClauseFilesTest, SoundClausesAreReadWithoutAWord)
{
    const struct {
        const char *what;
        QByteArray content;
    } sound[] = {
        {"RTF", kSoundRtf},
        {"plain text under the RTF name", wx::toCp1250(QStringLiteral("Administratorem danych jest kantor.\r\n"))},
        {"emptied in the headers window", ""},
    };
    ScriptedMessages messages;
    for (const auto &s : sound) {
        SCOPED_TRACE(s.what);
        put("rodo.rtf", s.content);
        EXPECT_EQ(m_clauses.GetRodoText(true), wx::fromCp1250(s.content));
    }
    // No file at all is no clause, and nothing to tell.
    QFile::remove(path("rodo.rtf"));
    EXPECT_TRUE(m_clauses.GetRodoText(true).isEmpty());
    EXPECT_EQ(messages.count(), 0);
}

// Editors save UTF-8 (and some UTF-16) with a byte-order mark in front: the
// mark names the encoding and is no text of the clause, so the clause prints
// its words, never its RTF, and nothing is told.
TEST_F(GdprClauseFilesTest, AClauseSavedWithAByteOrderMarkPrintsItsWords)
{
    const QString polish = QStringLiteral("{\\rtf1\\ansi\\ansicpg1250{\\fonttbl{\\f0 Arial;}}{\\b Administratorem} "
                                          "danych jest kantor \\'84Złoty Grosz\\'94.\\par}");
    const QString html = QStringLiteral("<p><b>Administratorem</b> danych jest kantor „Złoty Grosz”.</p>");
    QByteArray utf16le("\xff\xfe");
    for (const QChar c : polish)
        utf16le += QByteArray(1, char(c.unicode() & 0xff)) + QByteArray(1, char(c.unicode() >> 8));
    const struct {
        const char *what;
        QByteArray content;
    } marked[] = {
        {"UTF-8", QByteArray("\xef\xbb\xbf") + polish.toUtf8()},
        {"UTF-16 little-endian", utf16le},
    };
    ScriptedMessages messages;
    for (const auto &m : marked) {
        SCOPED_TRACE(m.what);
        put("rodo.rtf", m.content);
        const QString clause = m_clauses.GetRodoText(true);
        EXPECT_EQ(wx::RtfToRichText(clause), html);
        EXPECT_EQ(wx::ReadRtfText(clause).damage, QString());
    }
    // The needle printer's clause likewise.
    put("rodo.txt", QByteArray("\xef\xbb\xbf") + QStringLiteral("Administratorem danych jest kantor.\r\n").toUtf8());
    QStringList lines;
    m_clauses.LoadRodoText(lines, false);
    EXPECT_EQ(lines, QStringList{QStringLiteral("Administratorem danych jest kantor.")});
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(GdprClauseFilesTest, ADamagedOrUnreadableClauseIsLoggedAndToldOncePerFile)
{
    QByteArray utf16;
    for (const char c : kSoundRtf)
        utf16 += QByteArray(1, c) + QByteArray(1, '\0');
    const struct {
        const char *what;
        const char *file;
        QByteArray content;
        bool folder = false;
    } damaged[] = {
        {"RTF cut short in its font table", "rodo.rtf", kSoundRtf.left(30)},
        {"RTF in UTF-16 without a byte-order mark", "rodo.rtf", utf16},
        {"binary", "rodo.rtf", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)},
        {"too large", "rodo.rtf", kSoundRtf.repeated(int(wx::kInputFileLimit / kSoundRtf.size()) + 1)},
        {"a folder under the RTF name", "rodo.rtf", {}, true},
        {"a folder under the text name", "rodo.txt", {}, true},
    };
    for (const auto &d : damaged) {
        SCOPED_TRACE(d.what);
        const bool rtf = QByteArray(d.file) == "rodo.rtf";
        put(d.file, rtf ? kSoundRtf : QByteArray("Klauzula\r\n"));
        ScriptedMessages messages;
        ASSERT_FALSE(m_clauses.GetRodoText(rtf).isEmpty());
        put(d.file, d.content, d.folder);
        TemporaryAppLog log;

        // Every document printed reads the clause again.
        QStringList lines{QStringLiteral("bez zmian")};
        EXPECT_TRUE(m_clauses.GetRodoText(rtf).isEmpty());
        m_clauses.LoadRodoText(lines, rtf);
        EXPECT_TRUE(m_clauses.GetRodoText(rtf).isEmpty());
        EXPECT_EQ(lines, QStringList{QStringLiteral("bez zmian")});

        const QString shown = QDir::toNativeSeparators(path(d.file));
        EXPECT_FALSE(log.texts().filter(shown).isEmpty()) << qPrintable(log.texts().join('\n'));
        ASSERT_EQ(messages.count(), 1);
        EXPECT_TRUE(messages.last().text.startsWith(QStringLiteral("Nie można odczytać pliku ") + shown + ": "))
            << qPrintable(messages.last().text);
        EXPECT_TRUE(messages.last().text.endsWith(QStringLiteral(".\r\nDokumenty będą drukowane bez klauzuli RODO.")))
            << qPrintable(messages.last().text);
    }
}

// A clause with a brace lost or doubled still prints its sentences, never its
// RTF; the cashier is told once which file it is and that it was read for its
// text only.
TEST_F(GdprClauseFilesTest, AClauseWithADamagedBracePrintsItsTextAndIsToldOnce)
{
    const struct {
        const char *what;
        QByteArray content;
    } damaged[] = {
        {"the font table's closing brace lost",
         "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}{\\b Administratorem} danych jest kantor.\\par}"},
        {"the opening brace lost", "\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\b Administratorem} danych jest kantor.\\par}"},
        {"a brace doubled", "{\\rtf1\\ansi{\\fonttbl{{\\f0 Arial;}}{\\b Administratorem} danych jest kantor.\\par}"},
    };
    const QString shown = QDir::toNativeSeparators(path("rodo.rtf"));
    for (const auto &d : damaged) {
        SCOPED_TRACE(d.what);
        ScriptedMessages messages;
        // Sound, then damaged: told again though the last damage read the same.
        put("rodo.rtf", kSoundRtf);
        EXPECT_FALSE(m_clauses.GetRodoText(true).isEmpty());
        put("rodo.rtf", d.content);
        TemporaryAppLog log;
        for (int print = 0; print < 3; ++print) {
            const QString html = wx::RtfToRichText(m_clauses.GetRodoText(true));
            // Bold may be lost where the text had to be taken out of a table.
            EXPECT_TRUE(QString(html).remove(QRegularExpression(QStringLiteral("<[^>]*>")))
                            .contains(QStringLiteral("Administratorem danych jest kantor.")))
                << qPrintable(html);
            EXPECT_FALSE(html.contains(QStringLiteral("Arial"))) << qPrintable(html);
            EXPECT_FALSE(html.contains(QStringLiteral("rtf"))) << qPrintable(html);
        }
        ASSERT_EQ(messages.count(), 1);
        EXPECT_EQ(messages.last().type, wx::MsgDlgType::Warning);
        EXPECT_EQ(messages.last().text,
                  QStringLiteral("Plik %1 jest uszkodzony, nie odczytano: podziału tekstu RTF na grupy (nawiasy "
                                 "klamrowe { } nie pasują do siebie).\r\nKlauzula RODO jest drukowana z tekstu, który "
                                 "udało się odczytać; sprawdź ją na wydruku i popraw plik.")
                      .arg(shown));
        EXPECT_FALSE(log.texts().filter(shown).isEmpty());
    }
}

} // namespace
