/*
 * Tests wx::IniFile, which reads and writes Windows-style ini files. Text comes from disk, in code
 * page 1250 or in the encoding a byte-order mark names, or from parse(). Sections and keys are
 * then read without regard to case, changed in memory and written back by save(). Lines the parser
 * cannot read are listed by number and kept for writing back.
 */
#include "lib/base/CodePage1250.h"
#include "lib/base/IniFile.h"

#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using wx::IniFile;

TEST(IniFile, ReadsWindowsStyleFilesWithoutRegardToCase)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("a.ini");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // A value runs from the first = to the line's end, with spaces trimmed at both ends, so Name
    // reads Łódź=1. The file carries no mark, so it is written in code page 1250.
    f.write(wx::toCp1250(QStringLiteral("; comment\r\n[Vendor]\r\nName = Łódź=1 \r\nPort=COM1\r\n\r\n[Serial]\r\nBaud=9600\r\nBad=x\r\n")));
    f.close();

    IniFile ini(path);
    EXPECT_EQ(ini.readString("vendor", "NAME"), QStringLiteral("Łódź=1"));
    EXPECT_EQ(ini.readInteger("SERIAL", "baud", 0), 9600);
    // A value that is no number gives the default, here 7; readBool reads 9600 as true and x as
    // false.
    EXPECT_EQ(ini.readInteger("Serial", "Bad", 7), 7);
    EXPECT_EQ(ini.readString("Serial", "Missing", "d"), "d");
    EXPECT_TRUE(ini.readBool("Serial", "Baud", false));
    EXPECT_FALSE(ini.readBool("Serial", "Bad", false));
    // Keys come back in the file's own order and spelling, whatever case the section is asked in.
    EXPECT_EQ(ini.keys("vendor"), (QStringList{"Name", "Port"}));
    EXPECT_FALSE(ini.sectionExists("Network"));
}

TEST(IniFile, SavesChangesKeepingCommentsAndOrder)
{
    QTemporaryDir dir;
    // The folder sub does not exist yet, and save() still succeeds, so it creates the path.
    const QString path = dir.filePath("sub/b.ini");
    IniFile ini(path);
    ini.parse(QStringLiteral(";top\n[A]\nx=1\n\n[B]\ny=2\n"));
    // A key written in another case keeps its place and the file's spelling x. The new key z goes
    // after the section's last key, before the blank line, and C is a new section at the end.
    ini.writeString("a", "X", "9");
    ini.writeString("A", "z", "ż");
    ini.writeBool("C", "flag", true);
    ini.deleteKey("B", "y");
    ASSERT_TRUE(ini.save());

    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // On save every line ends in CR LF and the text is encoded in code page 1250.
    EXPECT_EQ(wx::fromCp1250(f.readAll()), QStringLiteral(";top\r\n[A]\r\nx=9\r\nz=ż\r\n\r\n[B]\r\n[C]\r\nflag=1\r\n"));
    EXPECT_EQ(IniFile(path).readString("a", "z"), QStringLiteral("ż"));
}

TEST(IniFile, SectionsAreFoundByNameThroughMergesErasuresAndAdditions)
{
    IniFile ini(QString{});
    // Sections of the same name in any letter case, Polish letters included, merge into the first
    // one, which keeps its spelling and place. Their keys follow in file order.
    ini.parse(QStringLiteral("[A]\nx=1\n[Łódź]\ny=2\n[a]\nz=3\n[C]\nw=4\n[ŁÓDŹ]\nv=5\n"));
    EXPECT_EQ(ini.sections(), (QStringList{"A", "Łódź", "C"}));
    EXPECT_EQ(ini.keys("a"), (QStringList{"x", "z"}));
    EXPECT_EQ(ini.keys("łódź"), (QStringList{"y", "v"}));

    ini.eraseSection("ŁÓDŹ");
    EXPECT_FALSE(ini.sectionExists("Łódź"));
    EXPECT_EQ(ini.readString("c", "w"), "4");
    // A new section goes to the end of the list.
    ini.writeString("Nowa", "n", "6");
    EXPECT_EQ(ini.sections(), (QStringList{"A", "C", "Nowa"}));
    EXPECT_EQ(ini.readString("NOWA", "n"), "6");
    EXPECT_EQ(ini.readString("A", "z"), "3");
}

// One content in each kind of line end reads the same.
TEST(IniFile, ReadsLinesEndedByCrLfLfOrALoneCr)
{
    for (const char *end : {"\r\n", "\n", "\r"}) {
        SCOPED_TRACE(testing::PrintToString(end));
        IniFile ini(QString{});
        ini.parse(QStringLiteral("[Hades]%1Skrypt=/opt/hades/wyslij%1Wiersze=12%1%1[Inna]%1A=1%1").arg(QString::fromLatin1(end)));
        EXPECT_EQ(ini.sections(), (QStringList{"Hades", "Inna"}));
        EXPECT_EQ(ini.readString("Hades", "Skrypt"), QStringLiteral("/opt/hades/wyslij"));
        EXPECT_EQ(ini.readInteger("Hades", "Wiersze", 0), 12);
        EXPECT_TRUE(ini.unreadLines().isEmpty());
    }
}

// A damaged line is not read and is listed; the lines under a damaged header do
// not fall into the section before it.
TEST(IniFile, ListsTheLinesItCouldNotRead)
{
    using wx::UnreadLine;
    const QString nul(QChar(0));
    const struct {
        const char *what;
        QString text;
        QList<UnreadLine> unread;
        const char *mainText; // what [main] reads as "text"
        bool backupRead;
    } cases[] = {
        {"sound", "[main]\npath=/a.fdb\n; uwaga\n# uwaga\n\n[backup]\ntext=Kopia\n", {}, "", true},
        {"a header without its ]", "[main]\npath=/a.fdb\n[backup\npath=/b.fdb\ntext=Kopia\n",
         {{3, "[backup"}, {4, "path=/b.fdb"}, {5, "text=Kopia"}}, "", false},
        {"a zero byte in a header", "[main]\n[back" + nul + "up]\ntext=Kopia\n",
         {{2, "[back" + nul + "up]"}, {3, "text=Kopia"}}, "", false},
        {"a zero byte in a value", "[main]\npath=/a" + nul + ".fdb\ntext=Baza\n", {{2, "path=/a" + nul + ".fdb"}}, "Baza",
         false},
        {"a line without =", "[main]\npath /a.fdb\ntext=Baza\n", {{2, "path /a.fdb"}}, "Baza", false},
        {"a good header ends the damage", "[main\ntext=Zła\n[backup]\ntext=Kopia\n", {{1, "[main"}, {2, "text=Zła"}}, "",
         true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        IniFile ini(QString{});
        ini.parse(c.text);
        // Line numbers start at 1. After a damaged header every line is unread until a sound
        // header, so [backup] reads nothing when its own header is damaged.
        EXPECT_EQ(ini.unreadLines(), c.unread);
        EXPECT_EQ(ini.readString("main", "text"), QString::fromUtf8(c.mainText));
        // A value holding a zero byte is not read, so path never comes back with one.
        EXPECT_EQ(ini.readString("main", "path").contains(nul), false);
        EXPECT_EQ(ini.readString("backup", "text") == QStringLiteral("Kopia"), c.backupRead);
        // Nothing of the file is lost when it is written back.
        EXPECT_EQ(ini.toText().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts).join('\n'),
                  QString(c.text).split('\n', Qt::SkipEmptyParts).join('\n'));
    }
}

// An editor that saves an ini file as UTF-8 or UTF-16 puts a byte-order mark
// in front: it is no text of the first section's header, and the file is
// written back in its own encoding, the mark in front.
TEST(IniFile, AByteOrderMarkIsSkippedAndTheFileKeepsItsEncoding)
{
    const QString text = QStringLiteral("[srv_ok]\r\nhost=serwer\r\ntext=Kantor Łódź\r\n[kopia]\r\npath=/dane/kopia.fdb\r\n");
    const struct {
        const char *name;
        QStringConverter::Encoding encoding;
    } cases[] = {{"UTF-8", QStringConverter::Utf8}, {"UTF-16LE", QStringConverter::Utf16LE},
                 {"UTF-16BE", QStringConverter::Utf16BE}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath("multidb.ini");
        const auto encoded = [&](const QString &content) {
            QStringEncoder encoder(c.encoding, QStringConverter::Flag::WriteBom);
            return QByteArray(encoder.encode(content));
        };
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(encoded(text));
        f.close();

        IniFile ini(path);
        EXPECT_EQ(ini.sections(), (QStringList{"srv_ok", "kopia"}));
        EXPECT_EQ(ini.readString("srv_ok", "host"), "serwer");
        EXPECT_EQ(ini.readString("srv_ok", "text"), QStringLiteral("Kantor Łódź"));
        EXPECT_TRUE(ini.unreadLines().isEmpty());

        // The new key lands at the end of the last section, which is also the end of the file, so
        // the expected bytes are the old text plus one line.
        ini.writeString("kopia", "readonly", "1");
        ASSERT_TRUE(ini.save());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), encoded(text + QStringLiteral("readonly=1\r\n"))) << "written back with its mark, in its encoding";
        f.close();
    }
}
