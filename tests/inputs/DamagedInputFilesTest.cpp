// Every file the program reads, in damaged versions: cut short, binary, in the
// wrong encoding, empty, deeply nested and far too large. Each is read without a
// crash; one far too large is refused unread (so the work it costs is bounded by
// construction) with a log line naming it, and the readers whose files the user
// must mend say so.

#include "lib/base/CodePage1250.h"
#include "lib/base/IniFile.h"
#include "lib/base/InputFile.h"
#include "lib/widgets/WindowStateStore.h"
#include "lib/base/TPackedLog.h"
#include "lib/fiscal/TFiscalIniOptions.h"
#include "platform/db/RowSet.h"
#include "platform/registry/MachineSettings.h"
#include "src/core/connection/AttachedDatabase.h"
#include "src/core/connection/ConnectionFile.h"
#include "src/core/connection/CredentialCipher.h"
#include "src/core/connection/DatabaseList.h"
#include "src/core/hub/IExportHandler.h"
#include "src/core/mainwindow/THostDataManager.h"
#include "src/core/settings/TIniOptions.h"
#include "src/core/office/OfficeHeaderLines.h"
#include "src/core/login/RememberedLogin.h"
#include "src/core/office/TTRodoHandler.h"
#include "src/core/settings/TAppParams.h"
#include "src/core/sql/TXmlContainer.h"
#include "src/datamod/FlagImages.h"
#include "src/giif/TdmMemory.h"
#include "src/printing/TPrinterCodesHelper.h"
#include "src/trading/rates/RegenerateRatesHtml.h"
#include "support/DatabaseTest.h"
#include "support/ScriptedMessages.h"
#include "support/TemporaryAppLog.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

using namespace wx;

namespace {

// Handler whose three exports do nothing, handed to RegenerateRatesHtml in ratePage so that
// regenerating the rate page exports nothing.
class NoExports : public core::IExportHandler {
public:
    void ExportRatesJson(const db::RowSet &) override {}
    void ExportDayTransactions(const QDate &) override {}
    void WriteChangeFlag(const QString &) override {}
};

// Declared ahead because InputFileCase::read takes the fixture by reference before the fixture is
// defined below, and the fixture in turn builds the list of InputFileCase values.
class DamagedInputFilesTest;

// How a reading answers a file it cannot take.
enum class Answer {
    Logs,          // takes what it can; a refusal is only logged
    Refuses,       // a file it cannot read is refused to the caller or told to the user
    // Only this answer is checked on every damage in the first test; the too-large test checks
    // Refuses and RefusesDamage alike.
    RefusesDamage, // and so is one it cannot parse (XML)
};

// One file the program reads: where it lies, a sound version of it, and the
// program's reading of it. The reading gives the refusal the user or the caller
// gets (empty when the file was taken).
struct InputFileCase {
    QString name;
    QByteArray sound;
    // Called with the fixture so a reading can use its params, service or other paths; the
    // returned text is the refusal, empty meaning the file was taken.
    std::function<QString(DamagedInputFilesTest &, const QString &path)> read;
    Answer answer = Answer::Logs;
    // The element a deeply nested version nests in; empty for files that are not XML.
    QString xmlRoot = {};
};

// One way to spoil a file: a name for the trace and a function that builds the spoiled bytes from
// a case, mostly from its sound version.
struct Damage {
    const char *name;
    std::function<QByteArray(const InputFileCase &)> bytes;
};

// 4096 pseudo-random bytes from a linear congruential step with a fixed seed, so every run writes
// the same bytes; each byte is the top eight bits of the state after a step.
QByteArray binaryBytes()
{
    QByteArray bytes;
    quint32 state = 12345;
    for (int i = 0; i < 4096; ++i) {
        state = state * 1103515245u + 12345u;
        bytes.append(char(state >> 24));
    }
    return bytes;
}

QByteArray flagPicture()
{
    QImage image(16, 11, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return buffer.data();
}

// Sixty thousand elements, each inside the one before.
QByteArray deeplyNested(const InputFileCase &file)
{
    // Files without an XML root still get a wrapper element "a", so every case is nested the same
    // way.
    const QByteArray root = file.xmlRoot.isEmpty() ? QByteArray("a") : file.xmlRoot.toUtf8();
    constexpr int kLevels = 60000;
    // For the root "desktop" this gives <desktop><a><a>…</a></a></desktop>: 60000 opening tags of
    // 3 bytes and 60000 closing tags of 4 bytes, 420000 bytes before the root tags.
    return "<" + root + ">" + QByteArray("<a>").repeated(kLevels) + QByteArray("</a>").repeated(kLevels) + "</"
           + root + ">";
}

// Many sound copies: a file of real lines, not one long one, past the limit.
QByteArray tooLarge(const InputFileCase &file)
{
    // An empty sound version falls back to a three-byte line, so the repeat count never divides by
    // zero.
    const QByteArray unit = file.sound.isEmpty() ? QByteArray("x\r\n") : file.sound + "\r\n";
    // The count floor(limit/size)+2 puts the file more than one whole unit past kInputFileLimit:
    // with a limit of 100 and a 30-byte unit, 5 units give 150 bytes.
    return unit.repeated(int(kInputFileLimit / unit.size()) + 2);
}

// The first test reads each case once per entry here; the too-large version is not among them and
// is tested on its own.
const Damage kDamages[] = {
    {"cut short", [](const InputFileCase &f) { return f.sound.left(f.sound.size() / 2); }},
    {"binary", [](const InputFileCase &) { return binaryBytes(); }},
    {"UTF-16 without a byte-order mark",
     [](const InputFileCase &f) {
         // Reads the sound bytes as code page 1250 and writes them as little-endian UTF-16 with no
         // mark, so each ASCII byte becomes that byte followed by a zero byte.
         QStringEncoder utf16(QStringEncoder::Utf16LE);
         return QByteArray(utf16.encode(fromCp1250(f.sound)));
     }},
    {"empty", [](const InputFileCase &) { return QByteArray(); }},
    {"deeply nested", deeplyNested},
};

class DamagedInputFilesTest : public test::DatabaseTest {
protected:
    void SetUp() override
    {
        // All sound files go down before any test, because some readings depend on neighbours: the
        // flag picture is reached through flags.ini, and the three html templates all feed one
        // rate page.
        DatabaseTest::SetUp();
        for (const InputFileCase &file : files())
            write(file.name, file.sound);
    }

    QString pathOf(const QString &name) const { return appDir.filePath(name); }
    // Creates the parent folders first, since names such as "resource/html/index.html" lie in
    // folders nothing else makes.
    void write(const QString &name, const QByteArray &bytes)
    {
        const QString path = pathOf(name);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    // The reading of the file in the given version; the sound version is put back after.
    QString readDamaged(const InputFileCase &file, const QByteArray &bytes)
    {
        // Only this one file is spoiled; its sound bytes go back afterwards so the next damage and
        // the next case start among sound neighbours.
        write(file.name, bytes);
        const QString refusal = file.read(*this, pathOf(file.name));
        write(file.name, file.sound);
        return refusal;
    }

    // Turns a throwing reading into a refusal: the std::exception text, or empty when nothing was
    // thrown; throws of other types are not caught here.
    static QString thrownBy(const std::function<void()> &read)
    {
        try {
            read();
        } catch (const std::exception &e) {
            return QString::fromUtf8(e.what());
        }
        return {};
    }

    // What the reading told the user; empty when it said nothing.
    static QString toldBy(const std::function<void()> &read)
    {
        // The ScriptedMessages object lives only for the reading, so only messages raised during
        // it are counted.
        ScriptedMessages messages;
        read();
        return messages.count() > 0 ? messages.last().text : QString();
    }

    // The argument is ignored: any of the three templates feeds the same page, so the check is
    // only whether regeneration wrote kursy.html.
    QString ratePage(const QString &)
    {
        const QString page = params.Folders().ResourceFolder() + QStringLiteral("kursy.html");
        // Removed first so a page left by an earlier reading cannot pass as written now.
        QFile::remove(page);
        trading::RegenerateRatesHtml(service, params, exports);
        return QFileInfo::exists(page) ? QString() : QStringLiteral("no rate page");
    }

    // Built afresh on each call; SetUp writes from one list and each test reads from another that
    // holds the same names and sound bytes.
    static std::vector<InputFileCase> files()
    {
        const QByteArray ini = "[Sekcja]\r\nKlucz=Wartość\r\n; uwaga\r\n[Druga]\r\nA=1\r\n";
        // Cases made this way share the sound ini text and keep the defaults: Answer::Logs and no
        // XML root.
        const auto iniFile = [&ini](const char *name, auto read) { return InputFileCase{name, ini, read}; };
        return {
            iniFile("registry.ini",
                    [](DamagedInputFilesTest &, const QString &path) {
                        registry::MachineSettings settings(path);
                        return QString();
                    }),
            {"wexlor10.ini", "Host=\r\nDatabase=\r\nUser=00\r\nPassword=00\r\nStationId=KASA\r\n",
             [](DamagedInputFilesTest &, const QString &path) {
                 return thrownBy([&] { core::ConnectionFile::read(path, core::CredentialCipher("Klucz", "Hex")); });
             },
             Answer::Refuses},
            {"client/multidb.ini", ini,
             [](DamagedInputFilesTest &t, const QString &path) {
                 // The machine settings come from a path "brak" that SetUp never writes.
                 return thrownBy([&] { core::readDatabaseList(path, registry::MachineSettings(t.pathOf("brak"))); });
             },
             Answer::Refuses},
            iniFile("client/client-settings.ini",
                    [](DamagedInputFilesTest &, const QString &path) {
                        core::TIniOptions options;
                        options.LoadFromFile(path);
                        return QString();
                    }),
            iniFile("client/office.ini",
                    [](DamagedInputFilesTest &, const QString &path) {
                        core::OfficeHeaderLines office(path);
                        return QString();
                    }),
            iniFile("support/fiskalna.ini",
                    [](DamagedInputFilesTest &, const QString &path) {
                        fiscal::TFiscalIniOptions options;
                        options.LoadFromFile(path);
                        return QString();
                    }),
            iniFile("host.ini",
                    [](DamagedInputFilesTest &, const QString &path) {
                        core::THostDataManager host(QFileInfo(path).absolutePath());
                        return QString();
                    }),
            iniFile("wexlor10.local",
                    [](DamagedInputFilesTest &, const QString &path) {
                        core::RememberedLogin(path).Read();
                        return QString();
                    }),
            iniFile("logs/log.settings",
                    [](DamagedInputFilesTest &, const QString &path) {
                        TPackedLog log(QFileInfo(path).absolutePath(), QStringLiteral("wexlor10"));
                        return QString();
                    }),
            // The windows keep their own settings in ini files too.
            iniFile("TKursyForm.ini",
                    [](DamagedInputFilesTest &, const QString &path) {
                        IniFile(path).readString(QStringLiteral("Sekcja"), QStringLiteral("Klucz"));
                        return QString();
                    }),
            {"support/flags.ini", "EUR=eur.png\r\nUSD=usd.png\r\n",
             [](DamagedInputFilesTest &, const QString &path) {
                 QList<QImage> images;
                 QStringList map;
                 datamod::LoadFlagImages(path, images, map);
                 return QString();
             }},
            {"support/flags/eur.png", flagPicture(),
             [](DamagedInputFilesTest &t, const QString &) {
                 QList<QImage> images;
                 QStringList map;
                 datamod::LoadFlagImages(t.pathOf(QStringLiteral("support/flags.ini")), images, map);
                 return map.filter(QStringLiteral("EUR=")).isEmpty() ? QStringLiteral("no flag") : QString();
             },
             Answer::Refuses},
            {"support/dowody.csv", toCp1250(QStringLiteral("DO;Dowód osobisty\r\nPA;Paszport\r\n")),
             [](DamagedInputFilesTest &, const QString &path) {
                 db::RowSet table;
                 table.addField(db::FieldInfo{QStringLiteral("NAME"), db::FieldType::String, 50});
                 table.addField(db::FieldInfo{QStringLiteral("CODE"), db::FieldType::String, 2});
                 // A refusal here can only come as an exception out of LoadCsv, since thrownBy is
                 // the only way this reading reports one.
                 return thrownBy([&] { giif::TdmMemory::LoadCsv(table, path); });
             },
             Answer::Refuses},
            {"support/sql.xml", "<sql-container><get-day>select DATA from DNI</get-day></sql-container>",
             [](DamagedInputFilesTest &, const QString &path) {
                 core::TXmlContainer container;
                 container.SetRootName(QStringLiteral("sql-container"));
                 container.LoadFromFile(path);
                 return container.LoadProblem();
             },
             Answer::RefusesDamage, QStringLiteral("sql-container")},
            {"user/desktop.xml", "<desktop><TKursyForm Top=\"1\"><values><A>1</A></values></TKursyForm></desktop>",
             [](DamagedInputFilesTest &, const QString &path) {
                 const QString aside = QFileInfo(path).absolutePath() + QStringLiteral("/desktop.bak");
                 // The reading counts as refused when it leaves desktop.bak beside the file; a
                 // copy left by an earlier reading is removed first so it cannot count.
                 QFile::remove(aside);
                 WindowStateStore store(path);
                 return QFileInfo::exists(aside) ? QStringLiteral("set aside") : QString();
             },
             Answer::RefusesDamage, QStringLiteral("desktop")},
            {"resource/html/index.html", "<html><body>{now}<table>{@data}</table>{@data-gold}</body></html>",
             [](DamagedInputFilesTest &t, const QString &path) { return t.ratePage(path); }, Answer::Refuses},
            {"resource/html/data_template.txt", "<tr class=\"{rowclass}\"><td>{waluta}</td><td>{buy}</td></tr>",
             [](DamagedInputFilesTest &t, const QString &path) { return t.ratePage(path); }, Answer::Refuses},
            {"resource/html/data_template_gold.txt", "<tr><td>{nazwa}</td><td>{sale}</td></tr>",
             [](DamagedInputFilesTest &t, const QString &path) { return t.ratePage(path); }, Answer::Refuses},
            {"client/rodo.txt", toCp1250(QStringLiteral("Administratorem danych jest kantor.\r\n")),
             [](DamagedInputFilesTest &, const QString &path) {
                 return toldBy([&] { core::TTRodoHandler(QFileInfo(path).absolutePath()).GetRodoText(false); });
             },
             Answer::Refuses},
            {"client/rodo.rtf", "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}Administratorem danych jest kantor.\\par}",
             [](DamagedInputFilesTest &, const QString &path) {
                 return toldBy([&] { core::TTRodoHandler(QFileInfo(path).absolutePath()).GetRodoText(true); });
             },
             Answer::Refuses},
            {"resource/drv/printercodes.ini", "FULLPAPERCUT=\\x1dV\\x00\r\nFONTA=\\033M\\000\r\n",
             [](DamagedInputFilesTest &t, const QString &) {
                 // The codes file is found under the resource folder from pathOf, not through the
                 // path argument.
                 return toldBy([&] { printing::TPrinterCodesHelper().ReloadForSettings(t.pathOf("resource"), t.params); });
             },
             Answer::Refuses},
        };
    }

    // Members initialise in this order: service attaches to the base fixture's database, and
    // params needs appDir already made, so appDir must stay above params.
    TemporaryAppLog appLog;
    core::AttachedDatabase service{database.attach()};
    QTemporaryDir appDir;
    core::TAppParams params{appDir.path()};
    NoExports exports;
};

TEST_F(DamagedInputFilesTest, EveryFileIsReadInEachDamagedVersionWithoutHarm)
{
    for (const InputFileCase &file : files()) {
        // Every reading must take the sound version before its damaged versions say anything.
        EXPECT_TRUE(file.read(*this, pathOf(file.name)).isEmpty()) << "the sound " << file.name.toStdString();
        for (const Damage &damage : kDamages) {
            SCOPED_TRACE(file.name.toStdString() + ", " + damage.name);
            const QString refusal = readDamaged(file, damage.bytes(file));
            // XML in another encoding is still XML; other damage breaks it.
            const bool stillXml = QByteArray(damage.name) == "UTF-16 without a byte-order mark";
            if (file.answer == Answer::RefusesDamage && !stillXml) {
                EXPECT_FALSE(refusal.isEmpty());
            }
        }
    }
}

TEST_F(DamagedInputFilesTest, AFileFarTooLargeIsRefusedUnreadAndNamedInTheLog)
{
    for (const InputFileCase &file : files()) {
        SCOPED_TRACE(file.name.toStdString());
        // Log lines pile up across cases, so each case filters them by its own native path and the
        // words "jest za duży".
        const QString refusal = readDamaged(file, tooLarge(file));
        const QString shown = QDir::toNativeSeparators(pathOf(file.name));
        const QStringList lines = appLog.texts().filter(shown).filter(QStringLiteral("jest za duży"));
        EXPECT_FALSE(lines.isEmpty()) << qPrintable(appLog.texts().join('\n'));
        // A Logs reader needs only the log line; the others must also hand back a refusal.
        if (file.answer != Answer::Logs) {
            EXPECT_FALSE(refusal.isEmpty());
        }
    }
}

TEST_F(DamagedInputFilesTest, AnIniFileRefusedAsTooLargeIsNeverWrittenOver)
{
    // Each unit is ten bytes, so floor(limit/10)+1 units exceed the limit: with a limit of 95, 10
    // units make 100 bytes.
    const QByteArray huge = QByteArray("[A]\r\nB=1\r\n").repeated(int(kInputFileLimit / 10) + 1);
    write(QStringLiteral("client/client-settings.ini"), huge);
    IniFile ini(pathOf(QStringLiteral("client/client-settings.ini")));
    EXPECT_FALSE(ini.readProblem().isEmpty());
    // A change is made in memory, yet save must fail and the file on disk must still hold the huge
    // bytes unchanged.
    ini.writeString(QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("2"));
    EXPECT_FALSE(ini.save());
    QFile file(pathOf(QStringLiteral("client/client-settings.ini")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), huge);
}

} // namespace
