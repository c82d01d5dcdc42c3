#pragma once
// The folders beside the executable that the program's settings and outputs
// refer to. Only paths: nothing here creates a folder; whoever writes into one
// creates it (window states, for instance, through IniFile).

#include <QString>

namespace wx::core {

class ProgramFolders {
public:
    // `appFolder` is the executable's folder, with or without a trailing "/".
    explicit ProgramFolders(const QString &appFolder);

    // Each ends with "/".
    const QString &AppFolder() const { return m_appFolder; }
    // `resource/` and `resource/html/`.
    const QString &ResourceFolder() const { return m_resourceFolder; }
    const QString &HtmlFolder() const { return m_htmlFolder; }
    // `local/`: the workstation's own files (window states).
    QString LocalFolder() const { return m_appFolder + QStringLiteral("local/"); }
    // `raporty/`: the default of the report output folder.
    QString ReportFolder() const { return m_appFolder + QStringLiteral("raporty/"); }

private:
    QString m_appFolder;
    QString m_resourceFolder;
    QString m_htmlFolder;
};

} // namespace wx::core
