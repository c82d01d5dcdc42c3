#include "src/printing/PrinterPortName.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <sys/stat.h>

namespace wx::printing {

namespace {

bool isCharacterDevice(const QString &path)
{
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 && S_ISCHR(info.st_mode);
}

} // namespace

PrinterPortDevice printerPortDevice(const QString &setting, const QString &devFolder)
{
    QString name = setting.trimmed();
    if (name.endsWith(QLatin1Char(':')))
        name.chop(1);
    if (name.isEmpty())
        name = QStringLiteral("LPT1");
    if (name.compare(QStringLiteral("LPT1"), Qt::CaseInsensitive) == 0) {
        const QString usb = devFolder + QStringLiteral("/usb/lp0");
        return {QFileInfo::exists(usb) ? usb : devFolder + QStringLiteral("/lp0"), {}};
    }
    static const QRegularExpression com(QStringLiteral("^COM([1-9][0-9]{0,2})$"),
                                        QRegularExpression::CaseInsensitiveOption);
    if (const auto match = com.match(name); match.hasMatch())
        return {devFolder + QStringLiteral("/ttyS") + QString::number(match.captured(1).toInt() - 1), {}};
    if (isCharacterDevice(name))
        return {name, {}};
    return {{}, QStringLiteral("Port drukarki \"") + setting + QStringLiteral("\" nie jest urządzeniem znakowym.")};
}

} // namespace wx::printing
