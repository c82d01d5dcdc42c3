#include "lib/base/AppDefaults.h"

#include "lib/base/Exceptions.h"
#include "lib/base/OvMsgBox.h"

#include <QCoreApplication>
#include <QDir>
#include <QDebug>
#include <QStringList>

namespace wx {

namespace {

void createFolder(const QString &path)
{
    if (!QDir().mkpath(path))
        throw InOutError(QStringLiteral("Nie można utworzyć folderu %1.").arg(QDir::toNativeSeparators(path)));
}

} // namespace

void InitAppDefaults()
{
    InitAppDefaults(QCoreApplication::applicationDirPath());
}

void InitAppDefaults(const QString &baseFolder)
{
    try {
        const QString base = QDir::cleanPath(baseFolder) + QLatin1Char('/');
        createFolder(base);
        for (const char *sub : {"logs", "local", "resource", "resource/help", "resource/drv", "temp"})
            createFolder(base + QLatin1String(sub));
    } catch (const std::exception &e) {
        // The log does not exist yet: the error type goes to the standard error
        // output, the cashier reads only what failed.
        qWarning("InitAppDefaults %s: %s", qUtf8Printable(exceptionClassName(e)), qUtf8Printable(exceptionMessage(e)));
        MsgDlg(QStringLiteral("Nie można przygotować folderów programu.\r\n") + exceptionMessage(e), MsgDlgType::Error,
               MsgDlgBtn::Cancel, 0);
    }
}

QString fourPartVersion(const QString &version)
{
    const QStringList parts = version.split(QLatin1Char('.'));
    if (version.isEmpty() || parts.size() > 4)
        return {};
    QStringList numbers;
    for (const QString &part : parts) {
        bool ok = false;
        const uint n = part.toUInt(&ok);
        if (!ok)
            return {};
        numbers << QString::number(n);
    }
    while (numbers.size() < 4)
        numbers << QStringLiteral("0");
    return numbers.join(QLatin1Char('.'));
}

QString GetAppFileVersion()
{
#ifdef WX_APP_VERSION
    return fourPartVersion(QStringLiteral(WX_APP_VERSION));
#else
    return {};
#endif
}

} // namespace wx
