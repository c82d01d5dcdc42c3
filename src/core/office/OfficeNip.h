#pragma once
// The office's own tax number (NIP) as the GIIF export and the documents need it.

#include <QString>

namespace wx::core {

// The digits of the tax number in a text: the text upper-cased, the part after its
// first "NIP", and from it the digits in order ("-" skipped, leading blanks and
// colons skipped) up to the first other character. "Tel. 22 111, NIP: 526-000-12-46"
// gives "5260001246"; a text without "NIP" gives an empty text.
QString ExtractNipDigits(const QString &text);

// The tax number from the office identification lines (OfficeHeaderLines::Nip
// of OfficeIdentification()).
QString GetOfficeNip();

} // namespace wx::core
