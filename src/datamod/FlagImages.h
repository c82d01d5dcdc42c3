#pragma once
// The currency flag pictures named by "flags.ini" in the support folder: lines of
// a key (a currency code, or "gold" for every gold item), "=" and a picture file
// in the folder "flags" beside the ini file. The pictures go into an image list;
// the map holds one "key=index" line per picture that was read.
//
// A flag is a nicety: a missing file or picture is logged and the currency
// simply shows no flag.

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

namespace wx::datamod {

inline constexpr auto kFlagsIniName = "flags.ini";
inline constexpr auto kGoldFlagKey = "gold";

// Adds the pictures of the file to `images` and their "key=index" lines to `map`.
// Lines without "=" are ignored; a picture name with folder parts is refused.
void LoadFlagImages(const QString &fileName, QList<QImage> &images, QStringList &map);

// The image index of the flag: the key is "gold" for a gold item (gold flag "T"),
// else the currency code; -1 when the key is missing or its value is not an integer.
int GetFlagIndex(const QStringList &map, const QString &currency, const QString &goldFlag);

} // namespace wx::datamod
