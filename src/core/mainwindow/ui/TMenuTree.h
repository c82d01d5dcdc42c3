#pragma once
// Fills the main window's five menu pages with buttons for its actions, in a
// fixed order. An action the window lacks, or one that is hidden, gets no button.

#include <QString>

namespace wx::core {

class IGlobalActions;
class IMenuTab;

class TMenuTree {
public:
    TMenuTree(IMenuTab &menuTab, const IGlobalActions &actions);

    void FillTabs();
    // A button for the named action on the page (0 to 4), `gap` pixels below the previous one.
    void AddAction(int page, const QString &actionName, int gap = 0);

private:
    IMenuTab &m_menuTab;
    const IGlobalActions &m_actions;
};

} // namespace wx::core
