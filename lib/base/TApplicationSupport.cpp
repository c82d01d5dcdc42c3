/*
 * Builds the program's folder layout and provides the process-wide TApplicationSupport. The
 * constructor takes the program name and folder from the executable path in Locations. It then
 * creates fixed subfolders beside the executable and program-named folders under the shared and
 * user data locations, throwing InOutError when one cannot be made. ApplicationSupport asks
 * g_override for its instance and passes in a function-local static instance as the default.
 * setApplicationSupport hands a new instance to g_override.replace and returns what that call
 * gives.
 */
#include "lib/base/TApplicationSupport.h"

#include "lib/base/Exceptions.h"
#include "lib/base/ReplaceableGlobal.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace wx {

namespace {

QString withDelimiter(const QString &path)
{
    // Only '/' is checked, because createFolder has already run the path through cleanPath, which
    // turns native separators into '/'.
    return path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
}

// Forms, creates (with all missing parents) and returns the folder with a trailing "/".
QString createFolder(const QString &path)
{
    const QString folder = withDelimiter(QDir::cleanPath(path));
    // mkpath also returns true when the folder already exists, so building the object again over
    // an existing layout succeeds.
    if (!QDir().mkpath(folder))
        throw InOutError(QStringLiteral("Cannot create the folder %1").arg(folder));
    return folder;
}

// The file name with every occurrence of its extension text (".exe") removed.
QString exeNameOf(const QString &exeFilePath)
{
    const QFileInfo info(exeFilePath);
    QString name = info.fileName();
    // Example: "wx.exe" gives "wx", and "a.exe.exe" loses both occurrences and gives "a". A name
    // without an extension stays as it is.
    if (!info.suffix().isEmpty())
        name.remove(QLatin1Char('.') + info.suffix());
    return name;
}

constinit ReplaceableGlobal<TApplicationSupport> g_override;

} // namespace

TApplicationSupport::Locations TApplicationSupport::Locations::standard()
{
    return Locations{
        QCoreApplication::applicationFilePath(),
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation),
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation),
    };
}

TApplicationSupport::TApplicationSupport(const Locations &locations)
{
    m_exeName = exeNameOf(locations.exeFilePath);
    // absolutePath is the folder holding the executable, without the file name.
    m_exeFolder = withDelimiter(QFileInfo(locations.exeFilePath).absolutePath());

    m_toolsFolder = createFolder(m_exeFolder + "tools");
    m_tempFolder = createFolder(m_exeFolder + "temp");
    m_reportsFolder = createFolder(m_exeFolder + "reports");
    m_clientFolder = createFolder(m_exeFolder + "client");
    m_exportFolder = createFolder(m_exeFolder + "export");
    m_supportFolder = createFolder(m_exeFolder + "support");
    m_resourceFolder = createFolder(m_exeFolder + "resource");
    // mkpath would create the resource folder as a parent here even if the line above had not.
    m_driverFolder = createFolder(m_exeFolder + "resource/drv");

    // The shared and user folders are named after the executable, so an executable with another
    // name gets separate folders.
    m_commonAppFolder = createFolder(withDelimiter(locations.commonAppData) + m_exeName);
    m_commonDataFolder = createFolder(m_commonAppFolder + "data");
    m_userDataFolder = createFolder(withDelimiter(locations.userAppData) + m_exeName);
}

QString TApplicationSupport::ToolFile(const QString &subfolder, const QString &name) const
{
    // The subfolder is joined as given, without a check and without creating it. An empty
    // subfolder gives a doubled '/'.
    return m_toolsFolder + subfolder + QLatin1Char('/') + name;
}

TApplicationSupport &ApplicationSupport()
{
    return g_override.orDefault([]() -> TApplicationSupport & {
        // The static is constructed on the first call that needs it, and the folders are created
        // then. If construction throws, it is attempted again on the next call.
        static TApplicationSupport standardInstance;
        return standardInstance;
    });
}

TApplicationSupport *setApplicationSupport(TApplicationSupport *instance)
{
    return g_override.replace(instance);
}

} // namespace wx
