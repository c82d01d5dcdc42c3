#include "lib/base/BareFileName.h"

#include <algorithm>

namespace wx {

bool isBareFileName(const QString &name)
{
    if (name.isEmpty())
        return false;
    // "\" and ":" count too: a setting written on Windows names folders and drives so.
    for (const QChar c : name)
        if (c == u'/' || c == u'\\' || c == u':' || c == QChar::Null)
            return false;
    return !std::all_of(name.begin(), name.end(), [](QChar c) { return c == u'.'; });
}

} // namespace wx
