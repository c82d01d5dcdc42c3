/*
 * Maps the port names of setting 16 to device nodes. LPT1 and COM<n> become fixed nodes under the
 * device folder, any other value is taken as a path, and stat tells whether a character device is
 * there. printerPortDevice gives a node to open and refuses anything else; printerPortNode only
 * reports what is there.
 */
#include "src/printing/PrinterPortName.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <optional>

#include <sys/stat.h>

namespace wx::printing {

namespace {

// The setting without blanks and a trailing ":".
QString portName(const QString &setting)
{
    QString name = setting.trimmed();
    if (name.endsWith(QLatin1Char(':')))
        name.chop(1);
    return name;
}

// The node of a Windows port name ("LPT1", also an empty name, "COM<n>");
// nothing for any other name.
std::optional<QString> windowsPortNode(QString name, const QString &devFolder)
{
    if (name.isEmpty())
        name = QStringLiteral("LPT1");
    if (name.compare(QStringLiteral("LPT1"), Qt::CaseInsensitive) == 0) {
        const QString usb = devFolder + QStringLiteral("/usb/lp0");
        // The USB node is preferred; the parallel node is returned without checking that it
        // exists.
        return QFileInfo::exists(usb) ? usb : devFolder + QStringLiteral("/lp0");
    }
    static const QRegularExpression com(QStringLiteral("^COM([1-9][0-9]{0,2})$"),
                                        QRegularExpression::CaseInsensitiveOption);
    if (const auto match = com.match(name); match.hasMatch())
        return devFolder + QStringLiteral("/ttyS") + QString::number(match.captured(1).toInt() - 1);
    return std::nullopt;
}

PortPresence presenceOf(const QString &path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return PortPresence::Absent;
    return S_ISCHR(info.st_mode) ? PortPresence::Present : PortPresence::NotADevice;
}

} // namespace

PrinterPortDevice printerPortDevice(const QString &setting, const QString &devFolder)
{
    const QString name = portName(setting);
    if (const std::optional<QString> node = windowsPortNode(name, devFolder))
        return {*node, {}};
    if (presenceOf(name) == PortPresence::Present)
        return {name, {}};
    return {{}, QStringLiteral("Port drukarki \"") + setting + QStringLiteral("\" nie jest urządzeniem znakowym.")};
}

PrinterPortNode printerPortNode(const QString &setting, const QString &devFolder)
{
    const QString name = portName(setting);
    const QString path = windowsPortNode(name, devFolder).value_or(name);
    return {path, presenceOf(path)};
}

} // namespace wx::printing
