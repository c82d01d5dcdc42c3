#pragma once
// The program's folders under a temporary executable folder, for tests of code
// that reads files from the client or support folder.

#include "lib/base/TApplicationSupport.h"

#include <QFile>
#include <QTemporaryDir>

#include <memory>

class AppFolders {
public:
    AppFolders()
        : m_folders(std::make_unique<wx::TApplicationSupport>(wx::TApplicationSupport::Locations{
              m_dir.filePath(QStringLiteral("bin/wexlor10")), m_dir.filePath(QStringLiteral("common")),
              m_dir.filePath(QStringLiteral("user"))}))
    {
    }

    const wx::TApplicationSupport &folders() const { return *m_folders; }

    // Writes the text as a file of the program's (UTF-8 source text, so keep it ASCII
    // unless the test is about the code page).
    static void write(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
    }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<wx::TApplicationSupport> m_folders;
};
