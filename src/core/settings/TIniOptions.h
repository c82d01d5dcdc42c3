#pragma once
// The workstation's own options that the database does not hold: section
// [customer] of "client-settings.ini" in the client folder. A missing file or key
// leaves the defaults.

#include <QString>

namespace wx {
class IniFile;
}

namespace wx::core {

class TIniOptions {
public:
    static constexpr auto kFileName = "client-settings.ini";

    // Hide prices and PLN values of foreign-currency deposits and withdrawals.
    bool HidePriceOn56 = false;
    // Initial state of "&Pokaż więcej" in the transaction line dialog.
    bool ShowMore = false;
    // View-only workstation: no transactions and no cash operations.
    bool ViewMode = false;
    // Below 0 the desk is found by the computer name; otherwise this workstation's
    // fixed desk number.
    int UseTerminalNo = -1;
    int PreviewFontSize = 14;
    QString PreviewFontName = QStringLiteral("Courier New");

    bool HasFixedTerminalNo() const { return UseTerminalNo >= 0; }

    const QString &FileName() const { return m_fileName; }
    void SetFileName(const QString &fileName) { m_fileName = fileName; }

    // The given file, or the stored name when none is given.
    void LoadFromFile(const QString &fileName = {});
    // False when the file cannot be written.
    [[nodiscard]] bool SaveToFile(const QString &fileName = {}) const;
    // The reason in Polish why the file was not written, empty when it was.
    [[nodiscard]] QString TrySaveToFile(const QString &fileName = {}) const;
    void ReadFromIni(const IniFile &ini);
    void WriteToIni(IniFile &ini) const;

private:
    QString m_fileName;
};

// The program's one instance.
TIniOptions &IniOptions();

} // namespace wx::core
