#pragma once
// The printer control codes (paper cut, font size) of the codes file named by
// setting 107 in resource/drv. The hub owns one helper for the whole run; the
// settings, the printer settings and the program options reload it.

#include "lib/base/DamagedFileNotice.h"

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

namespace wx::core {
class TAppParams;
}

namespace wx::printing {

// The lines "name=value" of a codes file, values decoded from their C-style
// escapes. Lines end at CR LF, LF or a lone CR; blank lines and lines starting
// with ";" are passed over.
class TCustomPrinterCodes {
public:
    // False when no line holds a code under a plain name (letters, digits, "_"):
    // the file is damaged (binary, another encoding) or empty.
    bool Load(const QByteArray &fileBytes);
    // The bytes of `name`; empty when the name is missing.
    QByteArray GetCode(const QString &name) const;
    // The lines of the last Load that hold no code under a plain name (no "=",
    // another name, a zero byte).
    const QList<UnreadLine> &Unread() const { return m_unread; }

private:
    QHash<QString, QByteArray> m_codes;
    QList<UnreadLine> m_unread;
};

class TPrinterCodesHelper {
public:
    // Reads `path` when it exists, can be read and holds a code; otherwise the
    // codes stay as they were, the reason is logged and false returned.
    bool Reload(const QString &path);
    // Reload with the file of setting 107. A file that exists but cannot be read
    // or holds no code, and a missing one while settings 97 or 98 ask for a code,
    // are told to the cashier once per file: the printer gets no codes from it.
    // A file read in part (lines it could not read, or without a code that
    // settings 97 or 98 ask for) is told once for each such finding.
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
    enum class Outcome { Read, Missing, Damaged };
    Outcome load(const QString &path);
    // The lines of the file just read that were not taken, and the codes the
    // settings ask for that it lacks.
    void tellWhatWasNotRead(const QString &path, int paperCutMode, int fontSizeChoice) const;

    TCustomPrinterCodes m_codes;
    QSet<QString> m_told; // files the cashier has been told of
};

// The codes file of setting 107 in the resource folder.
QString printerCodesPath(const QString &resourceFolder, const QString &fileName);

} // namespace wx::printing
