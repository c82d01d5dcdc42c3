/*
 * Derives the executable's folder and its resource subfolders as slash-terminated paths.
 */
#include "src/core/settings/ProgramFolders.h"

namespace wx::core {

namespace {

QString withTrailingSlash(const QString &folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

} // namespace

// Members are built in declaration order, so each path extends the one before: "C:/app" gives
// "C:/app/resource/html/".
ProgramFolders::ProgramFolders(const QString &appFolder)
    : m_appFolder(withTrailingSlash(appFolder)), m_resourceFolder(m_appFolder + QStringLiteral("resource/")),
      m_htmlFolder(m_resourceFolder + QStringLiteral("html/"))
{
}

} // namespace wx::core
