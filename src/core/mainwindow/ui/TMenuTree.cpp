/*
 * Walks a fixed table of page, action and gap entries and looks each action up by name in the
 * window's actions (IGlobalActions). Each visible action found is handed to the window's menu
 * pages (IMenuTab). Each page gets its buttons in the table's order, so reordering kMenu reorders
 * the buttons.
 */
#include "src/core/mainwindow/ui/TMenuTree.h"

#include "src/core/mainwindow/ActionId.h"
#include "src/core/hub/commoninft.h"

#include <QAction>

namespace wx::core {

namespace {

// One button: its menu page (0 to 4), the action it triggers and the gap in pixels above it. In
// the table only Koniec has a gap, 30, which sets it apart at the foot of page 4.
struct MenuEntry {
    int page;
    ActionId action;
    int gap;
};

// Page 0: cash state, transactions and history; 1: supplies, withdrawals and
// accounts; 2: reports; 3: GIIF; 4: basic data and settings.
constexpr MenuEntry kMenu[] = {
    {0, ActionId::KursyWalut, 0},   {0, ActionId::NbpTables, 0},       {0, ActionId::StanKasy, 0},
    {0, ActionId::KursySr, 0},      {0, ActionId::RozlKasjera, 0},     {0, ActionId::NoweTransakcje, 0},
    {0, ActionId::Trans56, 0},      {0, ActionId::Transakcje, 0},      {1, ActionId::KP, 0},
    {1, ActionId::KW, 0},           {1, ActionId::DewOut, 0},          {1, ActionId::DewIn, 0},
    {1, ActionId::BankAccounts, 0}, {1, ActionId::OperacjeBankowe, 0}, {2, ActionId::RK, 0},
    {2, ActionId::RAPDZ, 0},        {3, ActionId::RejestrGiif, 0},     {3, ActionId::GiifOsoby, 0},
    {3, ActionId::GiifPrawne, 0},   {3, ActionId::Clients, 0},         {4, ActionId::Cashiers, 0},
    {4, ActionId::Currencies, 0},   {4, ActionId::Stanowiska, 0},      {4, ActionId::HeadersAndRODO, 0},
    {4, ActionId::Settings, 0},     {4, ActionId::Drukarka, 0},        {4, ActionId::Balances, 0},
    {4, ActionId::Displays, 0},     {4, ActionId::Archive, 0},         {4, ActionId::SysTools, 0},
    {4, ActionId::Koniec, 30},
};

} // namespace

TMenuTree::TMenuTree(IMenuTab &menuTab, const IGlobalActions &actions) : m_menuTab(menuTab), m_actions(actions)
{
}

void TMenuTree::FillTabs()
{
    // The table's order is the order of the AddAction calls, so within a page the earlier entry
    // gets the higher button.
    for (const MenuEntry &entry : kMenu)
        AddAction(entry.page, ActionName(entry.action), entry.gap);
}

void TMenuTree::AddAction(int page, const QString &actionName, int gap)
{
    QAction *action = m_actions.FindAction(actionName);
    // An unknown name (null action) or a hidden action is skipped without a message, leaving that
    // page one button shorter. Visibility is read only at this call.
    if (action && action->isVisible())
        m_menuTab.AddAction(page, action, gap);
}

} // namespace wx::core
