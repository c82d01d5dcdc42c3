#include "platform/registry/DBClientLibrary.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace wx::registry {

QString GetDBClientLibrary(const MachineSettings &settings, const QString &exeFolder)
{
    if (settings.programKeyExists())
        return settings.dbClientLib();
    const QString besideExe = QDir(exeFolder).filePath(QStringLiteral("fbclient.dll"));
    if (QFileInfo::exists(besideExe))
        return besideExe;
    return QStringLiteral("fbclient.dll");
}

QString GetDBClientLibrary()
{
    return GetDBClientLibrary(machineSettings(), QCoreApplication::applicationDirPath());
}

} // namespace wx::registry
