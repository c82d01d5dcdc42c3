/*
 * Reads and writes one rate board's section of an ini file. Read stops at once on a file that
 * cannot be read, then reports damaged or sectionless content through the file-notice functions.
 * It then fills BoardIniSettings, starting from the struct's defaults and overriding only what the
 * file holds. Write stores all five keys and saves the file.
 */
#include "src/trading/rates/boards/BoardIniFile.h"

#include "lib/base/DamagedFileNotice.h"
#include "lib/base/IniFile.h"
#include "lib/base/InputFile.h"
#include "lib/base/TextFileReading.h"

namespace wx::trading {

namespace {

const QString kScript = QStringLiteral("Skrypt");
const QString kLines = QStringLiteral("Wiersze");
const QString kFormat = QStringLiteral("Format");
const QString kEmpty = QStringLiteral("Pusty");
const QString kPort = QStringLiteral("Port");

// The lines of the file that are neither blank nor comments.
QList<UnreadLine> settingLines(const QString &path)
{
    QList<UnreadLine> lines;
    const InputFile file = readInputFile(path);
    if (!file.isRead())
        return lines;
    const QStringList text = splitTextLines(decodeTextFile(file.bytes));
    // Line numbers count every line from 1, blank ones included, so the notice points at the line
    // as it stands in the file.
    for (int i = 0; i < text.size(); ++i) {
        const QString line = text[i].trimmed();
        // The test uses the trimmed text, so indented comments are skipped too, but the untrimmed
        // line is what gets reported.
        if (!line.isEmpty() && !line.startsWith(QLatin1Char(';')) && !line.startsWith(QLatin1Char('#')))
            lines.append(UnreadLine{i + 1, text[i]});
    }
    return lines;
}

} // namespace

QString BoardIniFile::HadesIniPath(const QString &appFolder)
{
    return appFolder + QStringLiteral("hades.ini");
}

QString BoardIniFile::NauticaIniPath(const QString &appFolder)
{
    return appFolder + QStringLiteral("nautica.ini");
}

std::optional<BoardIniSettings> BoardIniFile::Read(QString *problem) const
{
    const IniFile ini(m_path);
    // A file that cannot be read returns before any damage notice is given.
    if (!ini.readProblem().isEmpty()) {
        if (problem)
            *problem = ini.readProblem();
        return std::nullopt;
    }
    // Without its section (its header damaged but still bracketed, "[[Hades]",
    // or lost) none of the file's settings is used.
    const QList<UnreadLine> unused = ini.sectionExists(m_section) ? QList<UnreadLine>() : settingLines(m_path);
    // The list is filled only when the section is missing and the file still has setting lines.
    // When neither kind of damage is found, forgetFileNotices is called for the path.
    if (!unused.isEmpty())
        tellDamagedFileOnce(m_path, describeUnreadLines(unused),
                            QStringLiteral("Brak sekcji [%1]: ustawienia tablicy z tego pliku nie są używane.")
                                .arg(m_section));
    else if (!ini.unreadLines().isEmpty())
        tellDamagedFileOnce(m_path, describeUnreadLines(ini.unreadLines()),
                            QStringLiteral("Ustawienia tablicy z tych wierszy nie są używane."));
    else
        forgetFileNotices(m_path);
    BoardIniSettings settings;
    // Missing keys read as empty text here; an empty format is kept as empty.
    settings.script = ini.readString(m_section, kScript);
    settings.format = ini.readString(m_section, kFormat);
    // Only a present key overrides the default, so "Pusty=" with no value really means an empty
    // line text. Port, by contrast, keeps "nie" when its value is empty.
    if (ini.valueExists(m_section, kEmpty))
        settings.emptyLine = ini.readString(m_section, kEmpty);
    const QString port = ini.readString(m_section, kPort);
    if (!port.isEmpty())
        settings.port = port;
    const QString lines = ini.readString(m_section, kLines);
    if (!lines.isEmpty()) {
        bool whole = false;
        // "24" gives 24. "2.5", "abc" and "-1" make the whole read fail and return no settings.
        settings.lines = lines.toInt(&whole);
        if (!whole || settings.lines < 0) {
            if (problem)
                *problem = QStringLiteral("Plik %1 jest uszkodzony: ilość wierszy \"%2\" nie jest liczbą całkowitą.")
                               .arg(m_path, lines);
            return std::nullopt;
        }
    }
    return settings;
}

bool BoardIniFile::Write(const BoardIniSettings &settings, QString *problem) const
{
    IniFile ini(m_path);
    ini.writeString(m_section, kScript, settings.script);
    ini.writeInteger(m_section, kLines, settings.lines);
    ini.writeString(m_section, kFormat, settings.format);
    ini.writeString(m_section, kEmpty, settings.emptyLine);
    ini.writeString(m_section, kPort, settings.port);
    if (ini.save())
        return true;
    // When the save fails without a read problem, a generic "cannot save" message naming the path
    // is given.
    if (problem)
        *problem = ini.readProblem().isEmpty() ? QStringLiteral("Nie mogę zapisać pliku %1.").arg(m_path)
                                               : ini.readProblem();
    return false;
}

} // namespace wx::trading
