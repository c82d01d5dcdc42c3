#pragma once
// The printer control codes (paper cut, font size) of the codes file named by
// setting 107 in resource/drv. The hub owns one helper for the whole run; the
// settings, the printer settings and the program options reload it.

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

namespace wx::core {
class TAppParams;
}

namespace wx::printing {

// The lines "name=value" of a codes file, values decoded from their C-style escapes.
class TCustomPrinterCodes {
public:
    void Load(const QByteArray &fileBytes);
    // The bytes of `name`; empty when the name is missing.
    QByteArray GetCode(const QString &name) const;

private:
    QHash<QString, QByteArray> m_codes;
};

class TPrinterCodesHelper {
public:
    // Reads `path` when it exists and can be read; otherwise the codes stay as they
    // were, the reason is logged and false returned.
    bool Reload(const QString &path);
    // Reload with the file of setting 107; when it cannot be read while settings
    // 97 or 98 ask for a code, the cashier is told that the printer gets none.
    void ReloadForSettings(const QString &resourceFolder, const core::TAppParams &params);
    const TCustomPrinterCodes &Codes() const { return m_codes; }

    // Setting 97: 1 partial, 2 full, anything else none.
    QByteArray PaperCutCode(int paperCutMode) const;
    // Setting 98: 1 FONTC, 2 FONTB, 3 FONTA, anything else none.
    QByteArray FontCode(int fontSizeChoice) const;
    // Appends the paper-cut code as the last line when there is one.
    void AddPaperCutCode(QStringList &lines, int paperCutMode) const;
    // Puts the font code in front of the whole text when there is one.
    void AddFontCode(QStringList &lines, int fontSizeChoice) const;

private:
    TCustomPrinterCodes m_codes;
};

// The codes file of setting 107 in the resource folder.
QString printerCodesPath(const QString &resourceFolder, const QString &fileName);

} // namespace wx::printing
