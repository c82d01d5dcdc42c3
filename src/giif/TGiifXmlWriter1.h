#pragma once
// Writes a transaction registered for GIIF as the authority's XML document,
// one file per line of the transaction: "<institution id>_<link number>.xml",
// or "<institution id>_<link number>_<LP>.xml" when the transaction has several
// lines, so that no line's file replaces another's. The institution's id goes
// into the name with file-name characters only. The files are readable by their
// owner only: they carry PESEL and document numbers. Errors are GiifError (a missing
// person, a line neither purchase nor sale) or InOutError (the folder or the file).

#include "src/giif/GiifExportTransaction.h"
#include "src/giif/TInstytucjaObowiazana.h"

#include <QByteArray>
#include <QStringList>

namespace wx::giif {

class TGiifXmlWriter1 {
public:
    TGiifXmlWriter1(const GiifExportTransaction &transaction, const TInstytucjaObowiazana &institution);

    // Every line's file, in line order, into the folder (created with its missing
    // parents); the paths written.
    QStringList WriteAll(const QString &folder) const;
    // The file of one line (0 = the first); its path.
    QString WriteFile(const QString &folder, int line) const;
    // The document of one line, UTF-8.
    QByteArray Document(int line) const;
    // The file's name of one line.
    QString FileName(int line) const;

private:
    const GiifExportTransaction &m_transaction;
    const TInstytucjaObowiazana &m_institution;
};

// The amount as the shortest decimal text: "." as the separator, no grouping,
// no exponent, no trailing zeros ("430", "0.0001").
QString GiifAmountText(Money amount);

} // namespace wx::giif
