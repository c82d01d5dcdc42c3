#include "src/core/login/RememberedLogin.h"

#include "lib/base/IniFile.h"
#include "lib/base/TApplicationSupport.h"

#include <utility>

namespace wx::core {

namespace {
const QString kSection = QStringLiteral("Login");
const QString kKey = QStringLiteral("Id");
} // namespace

RememberedLogin::RememberedLogin(QString filePath) : m_filePath(std::move(filePath)) {}

QString RememberedLogin::DefaultFile()
{
    const TApplicationSupport &folders = ApplicationSupport();
    return folders.ExeFolder() + folders.ExeName() + QStringLiteral(".local");
}

QString RememberedLogin::Read() const
{
    return IniFile(m_filePath).readString(kSection, kKey);
}

bool RememberedLogin::Write(const QString &login) const
{
    // Read again so that other sections of the file stay as they are.
    IniFile file(m_filePath);
    file.writeString(kSection, kKey, login);
    return file.save();
}

} // namespace wx::core
