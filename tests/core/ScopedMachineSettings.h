#pragma once
// Machine settings read from a file of the test's own (the defaults when the
// text is empty), installed as the program's settings for the object's lifetime.

#include "platform/registry/MachineSettings.h"

#include <QFile>
#include <QTemporaryDir>

#include <memory>

class ScopedMachineSettings {
public:
    explicit ScopedMachineSettings(const QByteArray &fileText = {})
    {
        const QString path = m_dir.filePath(wx::registry::MachineSettings::fileName());
        if (!fileText.isEmpty()) {
            QFile file(path);
            if (file.open(QIODevice::WriteOnly))
                file.write(fileText);
        }
        m_settings = std::make_unique<wx::registry::MachineSettings>(path);
        m_previous = wx::registry::setMachineSettings(m_settings.get());
    }
    ~ScopedMachineSettings() { wx::registry::setMachineSettings(m_previous); }
    ScopedMachineSettings(const ScopedMachineSettings &) = delete;
    ScopedMachineSettings &operator=(const ScopedMachineSettings &) = delete;

    const wx::registry::MachineSettings &settings() const { return *m_settings; }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<wx::registry::MachineSettings> m_settings;
    const wx::registry::MachineSettings *m_previous = nullptr;
};
