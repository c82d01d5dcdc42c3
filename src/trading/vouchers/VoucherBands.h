#pragma once
// Building blocks of the voucher forms: labels fixed or computed, memos, the
// office block and the GDPR clause band.

#include "src/printing/forms/FormBand.h"
#include "src/printing/forms/FormDataField.h"
#include "src/printing/forms/FormLabel.h"
#include "src/printing/forms/FormMemo.h"
#include "platform/db/RowSet.h"

#include <functional>

namespace wx::printing {
class BandedForm;
}

namespace wx::trading::vouchers {

inline const printing::FormFont kBold{QString(), 0, true, false};
inline const printing::FormFont kTitleFont{QString(), 12, true, false};
inline constexpr qreal kLineHeight = 5;

printing::FormLabel &addText(printing::FormBand &band, printing::FormBox box, const QString &caption,
                             printing::FormAlign align = printing::FormAlign::Left, printing::FormFont font = {});
printing::FormLabel &addText(printing::FormBand &band, printing::FormBox box, std::function<QString()> text,
                             printing::FormAlign align = printing::FormAlign::Left, printing::FormFont font = {});
// A data field of the form's rows, right-aligned unless told otherwise.
printing::FormDataField &addField(printing::FormBand &band, printing::FormBox box, const QString &field,
                                  const QString &format = {}, printing::FormAlign align = printing::FormAlign::Right,
                                  printing::FormFont font = {});
printing::FormMemo &addLines(printing::FormBand &band, printing::FormBox box, std::function<QStringList()> lines,
                             printing::FormAlign align = printing::FormAlign::Left, printing::FormFont font = {});

// A cell of a memory table; Null for a missing row or field.
QVariant cellValue(const db::RowSet &table, int row, const QString &field);
// The cell as a form prints it (number and date masks in the regional settings).
QString cellText(const db::RowSet &table, int row, const QString &field, const QString &format = {});

// `banner` when the table's first row has STATUS 0 (cancelled), else nothing.
QString CancelledBanner(const db::RowSet &table, const QString &banner);

// The page header: the office block centred across the page.
void addOfficeBlock(printing::BandedForm &form, std::function<QStringList()> lines, printing::FormFont font = {});
// A summary band of the GDPR clause (Qt rich text) that prints only when `when` says so.
void addRodoBand(printing::BandedForm &form, std::function<QString()> html, std::function<bool()> when);

} // namespace wx::trading::vouchers
