#include "src/core/TMenuTree.h"

#include "src/core/commoninft.h"

#include <QAction>

namespace wx::core {

namespace {

struct MenuEntry {
    int page;
    const char *action;
    int gap;
};

// Page 0: cash state, transactions and history; 1: supplies, withdrawals and
// accounts; 2: reports; 3: GIIF; 4: basic data and settings.
constexpr MenuEntry kMenu[] = {
    {0, "KursyWalut", 0},      {0, "actNbpTables", 0},       {0, "StanKasy", 0},
    {0, "acKursySr", 0},       {0, "acRozlKasjera", 0},      {0, "NoweTransakcje", 0},
    {0, "actTrans56", 0},      {0, "Transakcje", 0},         {1, "acKP", 0},
    {1, "acKW", 0},            {1, "acDewOut", 0},           {1, "acDewIn", 0},
    {1, "actBankAccounts", 0}, {1, "actOperacjeBankowe", 0}, {2, "RK", 0},
    {2, "RAPDZ", 0},           {3, "actRejestrGiif", 0},     {3, "actGiifOsoby", 0},
    {3, "actGiifPrawne", 0},   {3, "acClients", 0},          {4, "acCashiers", 0},
    {4, "acCurrencies", 0},    {4, "acStanowiska", 0},       {4, "actHeadersAndRODO", 0},
    {4, "actSettings", 0},     {4, "acDrukarka", 0},         {4, "acBalances", 0},
    {4, "acDisplays", 0},      {4, "acArchive", 0},          {4, "acSysTools", 0},
    {4, "Koniec", 30},
};

} // namespace

TMenuTree::TMenuTree(IMenuTab &menuTab, const IGlobalActions &actions) : m_menuTab(menuTab), m_actions(actions)
{
}

void TMenuTree::FillTabs()
{
    for (const MenuEntry &entry : kMenu)
        AddAction(entry.page, QLatin1String(entry.action), entry.gap);
}

void TMenuTree::AddAction(int page, const QString &actionName, int gap)
{
    QAction *action = m_actions.FindAction(actionName);
    if (action && action->isVisible())
        m_menuTab.AddAction(page, action, gap);
}

} // namespace wx::core
