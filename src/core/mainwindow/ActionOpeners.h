#pragma once
// What the main window's actions open, by action. The windows of the other
// parts of the program register their openers here when the program starts; an
// action without an opener stays disabled, so a window that does not exist yet
// is never offered.
//
//     openers.Register(ActionId::KursyWalut, [&] { TKursyForm form(...); form.exec(); return true; });

#include "src/core/mainwindow/ActionId.h"

#include <functional>
#include <map>

namespace wx::core {

class ActionOpeners {
public:
    // Opens the window modally; returns whether the user saved or confirmed it
    // (the fiscal settings window's answer is used, the others' is not).
    using Opener = std::function<bool()>;

    void Register(ActionId action, Opener opener);
    bool Has(ActionId action) const;
    // Runs the opener; false when none is registered.
    bool Open(ActionId action) const;

private:
    std::map<ActionId, Opener> m_openers;
};

} // namespace wx::core
