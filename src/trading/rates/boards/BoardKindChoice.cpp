/*
 * Builds the list shown for the board kind, keeps track of which entry the stored setting picks,
 * maps list entries to kind constants, and stores a chosen entry back into the settings.
 */
#include "src/trading/rates/boards/BoardKindChoice.h"

#include "lib/base/SharedTypes.h"
#include "src/core/settings/AppParamCodes.h"
#include "src/core/settings/TAppParams.h"
#include "src/trading/rates/boards/BoardSetupSettings.h"

#include <vector>

namespace wx::trading {

BoardKindChoice::BoardKindChoice(const QString &stored)
{
    // The known names come first, in BoardKindNames order, so their list index equals their kind
    // constant.
    for (int kind = 0; kind <= BoardKindNames.lastIndex(); ++kind)
        m_items << BoardKindNames[kind];
    if (stored.isEmpty()) {
        m_storedIndex = 0;
    } else {
        // The match must be exact. For example, "Tablica ELAND" matches none of the six names and
        // becomes entry 6, for which KindOf gives -1.
        m_storedIndex = int(m_items.indexOf(stored));
        if (m_storedIndex < 0) {
            m_items << stored;
            m_storedIndex = int(m_items.size()) - 1;
        }
    }
}

int BoardKindChoice::KindOf(int index) const
{
    return index >= 0 && index <= BoardKindNames.lastIndex() ? index : -1;
}

bool BoardKindChoice::HasSetup(int index) const
{
    return KindOf(index) > kNone;
}

bool BoardKindChoice::Store(int index, core::TAppParams &params, const std::function<void()> &regenerateHtml) const
{
    // The bound is the list size, so an appended stored text can be chosen and saved back
    // unchanged.
    if (index < 0 || index >= m_items.size())
        return false;
    params.Param(core::param::kRateBoardKind).SetAsString(m_items.at(index));
    // The HTML monitor's settings wait for this save.
    std::vector<int> codes{core::param::kRateBoardKind};
    codes.insert(codes.end(), HtmlSetup::Codes().begin(), HtmlSetup::Codes().end());
    if (!params.Save(codes, core::kSettingsKeptInWindow))
        return false;
    // The page is remade only after a successful save, and only when a callback was given.
    if (KindOf(index) == kHtml && regenerateHtml)
        regenerateHtml();
    return true;
}

} // namespace wx::trading
