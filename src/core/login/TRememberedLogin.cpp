#include "src/core/login/TRememberedLogin.h"

#include "lib/base/IniFile.h"
#include "lib/base/TApplicationSupport.h"

#include <utility>

namespace wx::core {

namespace {
const QString kSection = QStringLiteral("Login");
const QString kKey = QStringLiteral("Id");
} // namespace

TRememberedLogin::TRememberedLogin(QString filePath) : m_filePath(std::move(filePath)) {}

QString TRememberedLogin::DefaultFile()
{
    const TApplicationSupport &folders = ApplicationSupport();
    return folders.ExeFolder() + folders.ExeName() + QStringLiteral(".local");
}

QString TRememberedLogin::Read() const
{
    return IniFile(m_filePath).readString(kSection, kKey);
}

bool TRememberedLogin::Write(const QString &login) const
{
    // Read again so that other sections of the file stay as they are.
    IniFile file(m_filePath);
    file.writeString(kSection, kKey, login);
    return file.save();
}

} // namespace wx::core
