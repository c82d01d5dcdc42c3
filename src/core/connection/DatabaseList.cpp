/*
 * Reads the database list file and builds the texts the user is told about it. Every section
 * except "default" becomes one TDatabaseInfo. readDatabaseList throws when the file cannot be
 * read, and otherwise reports unread lines and sections without a path through optional
 * out-parameters. databaseListNotice turns those two reports into one message, and
 * emptyDatabaseListQuestion words the question asked when the list yields no database.
 */
#include "src/core/connection/DatabaseList.h"

#include "lib/base/Exceptions.h"
#include "lib/base/IniFile.h"
#include "platform/registry/MachineSettings.h"

#include <QDir>

namespace wx::core {

QString databaseListFileName()
{
    return QStringLiteral("multidb.ini");
}

DatabaseList readDatabaseList(const QString &path, const registry::MachineSettings &settings,
                              QList<UnreadLine> *unread, QStringList *withoutPath)
{
    const IniFile ini(path);
    // A read problem throws before either out-parameter is written.
    if (!ini.readProblem().isEmpty())
        throw InOutError(ini.readProblem());
    // Either pointer may be null when the caller does not need that report.
    if (unread)
        *unread = ini.unreadLines();
    if (withoutPath)
        withoutPath->clear();
    DatabaseList list;
    for (const QString &section : ini.sections()) {
        if (section.compare(QStringLiteral("default"), Qt::CaseInsensitive) == 0)
            continue;
        const QString databasePath = ini.readString(section, QStringLiteral("path"));
        // A path of only spaces counts as missing, so the section is reported and left off the
        // list.
        if (databasePath.trimmed().isEmpty()) {
            if (withoutPath)
                withoutPath->append(section);
            continue;
        }
        auto info = std::make_shared<TDatabaseInfo>();
        info->SetName(section);
        info->SetHost(ini.readString(section, QStringLiteral("host")));
        info->SetPath(databasePath);
        // A missing user or password falls back to the machine settings' server account, and the
        // text falls back to the section name.
        info->SetUserName(ini.readString(section, QStringLiteral("user"), settings.serverUser()));
        info->SetPassword(ini.readString(section, QStringLiteral("passwrod"), settings.serverPassword()));
        info->SetText(ini.readString(section, QStringLiteral("text"), section));
        info->SetReadOnly(ini.readBool(section, QStringLiteral("readonly"), false));
        list.append(info);
    }
    return list;
}

QString databaseListNotice(const QString &path, const QList<UnreadLine> &unread, const QStringList &withoutPath)
{
    QStringList sections;
    for (const QString &section : withoutPath)
        sections << QLatin1Char('[') + section + QLatin1Char(']');
    const QString named = sections.join(QStringLiteral(", "));
    // Unread lines take precedence; any sections without a path are then folded into the
    // damaged-file text. With no unread lines and withoutPath {"A","B"}, the second message names
    // "[A], [B]".
    if (!unread.isEmpty())
        return damagedFileText(
            path, describeUnreadLines(unread),
            (sections.isEmpty() ? QString()
                                : QStringLiteral("Bez ścieżki bazy danych (path=), więc nie do wyboru: %1. ").arg(named))
                + QStringLiteral("Lista baz danych do wyboru może być niepełna. Popraw ten plik."));
    if (!sections.isEmpty())
        return QStringLiteral("W pliku %1 nie podano ścieżki bazy danych (path=) w: %2; tych baz nie ma na liście do "
                              "wyboru. Popraw ten plik.")
            .arg(QDir::toNativeSeparators(path), named);
    // An empty result means there is nothing to tell, which LoadConnectionSettings treats as a
    // clean read.
    return {};
}

QString emptyDatabaseListQuestion(const QString &path, const TDatabaseInfo &fallback)
{
    return QStringLiteral("Plik listy baz danych %1 nie zawiera żadnej bazy danych (może być uszkodzony).\r\n\r\n"
                          "Czy mimo to otworzyć bazę %2?\r\nWybierz „Nie”, aby zamknąć program.")
        .arg(QDir::toNativeSeparators(path), fallback.GetConnectString());
}

} // namespace wx::core
