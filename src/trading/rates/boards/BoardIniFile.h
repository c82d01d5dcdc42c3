#pragma once
// The settings of the Hades and Nautica boards, each in its ini file beside
// the executable ("hades.ini" section Hades, "nautica.ini" section Nautica):
// the delivery program, the line count, the rate format, the empty line's text
// and the serial port ("nie" for none).

#include <QString>

#include <optional>

namespace wx::trading {

struct BoardIniSettings {
    static constexpr int kDefaultLines = 24;
    static inline const QString kDefaultFormat = QStringLiteral("##0.0000");
    static inline const QString kDefaultEmptyLine = QStringLiteral("****** ******");
    static inline const QString kNoPort = QStringLiteral("nie");

    QString script;                 // Skrypt
    int lines = kDefaultLines;      // Wiersze
    QString format;                 // Format
    QString emptyLine = kDefaultEmptyLine; // Pusty
    QString port = kNoPort;         // Port

    bool operator==(const BoardIniSettings &) const = default;
};

class BoardIniFile {
public:
    static inline const QString kHadesSection = QStringLiteral("Hades");
    static inline const QString kNauticaSection = QStringLiteral("Nautica");

    // The ini files in the executable's folder (`appFolder` ends with "/").
    static QString HadesIniPath(const QString &appFolder);
    static QString NauticaIniPath(const QString &appFolder);

    BoardIniFile(QString path, QString section) : m_path(std::move(path)), m_section(std::move(section)) {}

    // Missing keys give the defaults above (the line count 24, no format). A
    // file that cannot be read or a line count that is not a whole number of 0
    // or more is damaged: nothing, and `problem` (Polish) says what. Lines that
    // cannot be read are told once (the rest is used); any line ends are read.
    // A file with settings but without the section (its header damaged but
    // still bracketed, "[[Hades]", or lost) is told once as well; its
    // settings are the defaults.
    std::optional<BoardIniSettings> Read(QString *problem) const;
    // Writes the five keys; false with `problem` when the file cannot be written.
    bool Write(const BoardIniSettings &settings, QString *problem) const;

    const QString &Path() const { return m_path; }
    const QString &Section() const { return m_section; }

private:
    QString m_path;
    QString m_section;
};

} // namespace wx::trading
