#pragma once
// The board setup's list of board kinds: the six of BoardKindNames, and the
// stored text of setting 30 after them when it is none of them ("Tablica
// ELAND", a text of an older program), so that it shows as it is and stays
// when confirmed.

#include <QStringList>

#include <functional>

namespace wx::core {
class TAppParams;
}

namespace wx::trading {

class BoardKindChoice {
public:
    explicit BoardKindChoice(const QString &stored);

    const QStringList &Items() const { return m_items; }
    // The stored text's entry (0 "brak tablicy" for an empty setting).
    int StoredIndex() const { return m_storedIndex; }
    // "&Ustawienia" opens a window for the kinds that have one: all of
    // BoardKindNames but "brak tablicy".
    bool HasSetup(int index) const;
    // The index in BoardKindNames, or -1 for the stored outside text.
    int KindOf(int index) const;

    // "Gotowe": the entry's text into setting 30, saved with the HTML monitor's
    // settings (HtmlSetup::Codes), and for "Monitor (HTML)" the rate page made
    // anew. False when saving failed (shown, the settings back at their stored
    // values).
    bool Store(int index, core::TAppParams &params, const std::function<void()> &regenerateHtml) const;

    static constexpr int kNone = 0;
    static constexpr int kHades = 1;
    static constexpr int kPezet = 2;
    static constexpr int kHtml = 3;
    static constexpr int kNestec = 4;
    static constexpr int kNautica = 5;

private:
    QStringList m_items;
    int m_storedIndex = 0;
};

} // namespace wx::trading
