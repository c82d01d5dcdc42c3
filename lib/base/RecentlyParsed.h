#pragma once
// The last few texts read into a parsed form, kept per thread and found again
// by their text: formats and masks are few and constant, and reading one is
// dearer than using it. `Parsed` has a `QString text` and a `parse(const
// QString &)` that keeps its own copy of the text in `text`. What it returns
// stays good until the next call for the same `Parsed` on the same thread.

#include <QString>

#include <array>
#include <cstring>

namespace wx {

template <typename Parsed, int kKept = 8>
const Parsed &recentlyParsed(const QString &text)
{
    thread_local std::array<Parsed, kKept> kept;
    thread_local int used = 0;
    thread_local int next = 0;
    thread_local int last = -1;
    const auto holds = [&text](const Parsed &parsed) {
        return parsed.text.size() == text.size()
            && std::memcmp(parsed.text.constData(), text.constData(), std::size_t(text.size()) * sizeof(QChar)) == 0;
    };
    if (last >= 0 && holds(kept[std::size_t(last)]))
        return kept[std::size_t(last)];
    for (int i = 0; i < used; ++i) {
        if (holds(kept[std::size_t(i)])) {
            last = i;
            return kept[std::size_t(i)];
        }
    }
    last = next;
    next = (next + 1) % kKept;
    if (used < kKept)
        ++used;
    Parsed &entry = kept[std::size_t(last)];
    entry.parse(text);
    return entry;
}

} // namespace wx
