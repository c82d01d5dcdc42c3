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
                              QList<UnreadLine> *unread)
{
    const IniFile ini(path);
    if (!ini.readProblem().isEmpty())
        throw InOutError(ini.readProblem());
    if (unread)
        *unread = ini.unreadLines();
    DatabaseList list;
    for (const QString &section : ini.sections()) {
        if (section.compare(QStringLiteral("default"), Qt::CaseInsensitive) == 0)
            continue;
        auto info = std::make_shared<TDatabaseInfo>();
        info->SetName(section);
        info->SetHost(ini.readString(section, QStringLiteral("host")));
        info->SetPath(ini.readString(section, QStringLiteral("path")));
        info->SetUserName(ini.readString(section, QStringLiteral("user"), settings.serverUser()));
        info->SetPassword(ini.readString(section, QStringLiteral("passwrod"), settings.serverPassword()));
        info->SetText(ini.readString(section, QStringLiteral("text"), section));
        info->SetReadOnly(ini.readBool(section, QStringLiteral("readonly"), false));
        list.append(info);
    }
    return list;
}

QString emptyDatabaseListQuestion(const QString &path, const TDatabaseInfo &fallback)
{
    return QStringLiteral("Plik listy baz danych %1 nie zawiera żadnej bazy danych (może być uszkodzony).\r\n\r\n"
                          "Czy mimo to otworzyć bazę %2?\r\nWybierz „Nie”, aby zamknąć program.")
        .arg(QDir::toNativeSeparators(path), fallback.GetConnectString());
}

} // namespace wx::core
