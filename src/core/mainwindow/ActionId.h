#pragma once
// The main window's actions as typed ids. Each id keeps the action's object name
// (the name other parts find an action by, and the name stored with the window's
// state); the main window, the menu pages and the window openers use the ids.

#include <QString>

#include <cstddef>
#include <iterator>

namespace wx::core {

enum class ActionId {
    KursyWalut,
    NbpTables,
    StanKasy,
    KursySr,
    RozlKasjera,
    NoweTransakcje,
    Trans56,
    Transakcje,
    KP,
    KW,
    DewOut,
    DewIn,
    BankAccounts,
    OperacjeBankowe,
    RK,
    RAPDZ,
    RejestrGiif,
    GiifOsoby,
    GiifPrawne,
    Clients,
    Cashiers,
    Currencies,
    Stanowiska,
    HeadersAndRODO,
    Settings,
    Drukarka,
    Balances,
    Displays,
    Archive,
    SysTools,
    Koniec,
    ZakupDewiz,
    SprzedazDewiz,
    PrzezKonta,
    QuickUserChange,
    KopiaTrans,
    Backup,
    HostUpload,
    DrukarkaFiskalna,
    SettingsF10,
    // Alt+1 to Alt+5: show menu page 0 to 4.
    Page1,
    Page2,
    Page3,
    Page4,
    Page5,
};

struct ActionNameEntry {
    ActionId id;
    const char *name;
};

// In the order of the ids.
inline constexpr ActionNameEntry kActionNames[] = {
    {ActionId::KursyWalut, "KursyWalut"},
    {ActionId::NbpTables, "actNbpTables"},
    {ActionId::StanKasy, "StanKasy"},
    {ActionId::KursySr, "acKursySr"},
    {ActionId::RozlKasjera, "acRozlKasjera"},
    {ActionId::NoweTransakcje, "NoweTransakcje"},
    {ActionId::Trans56, "actTrans56"},
    {ActionId::Transakcje, "Transakcje"},
    {ActionId::KP, "acKP"},
    {ActionId::KW, "acKW"},
    {ActionId::DewOut, "acDewOut"},
    {ActionId::DewIn, "acDewIn"},
    {ActionId::BankAccounts, "actBankAccounts"},
    {ActionId::OperacjeBankowe, "actOperacjeBankowe"},
    {ActionId::RK, "RK"},
    {ActionId::RAPDZ, "RAPDZ"},
    {ActionId::RejestrGiif, "actRejestrGiif"},
    {ActionId::GiifOsoby, "actGiifOsoby"},
    {ActionId::GiifPrawne, "actGiifPrawne"},
    {ActionId::Clients, "acClients"},
    {ActionId::Cashiers, "acCashiers"},
    {ActionId::Currencies, "acCurrencies"},
    {ActionId::Stanowiska, "acStanowiska"},
    {ActionId::HeadersAndRODO, "actHeadersAndRODO"},
    {ActionId::Settings, "actSettings"},
    {ActionId::Drukarka, "acDrukarka"},
    {ActionId::Balances, "acBalances"},
    {ActionId::Displays, "acDisplays"},
    {ActionId::Archive, "acArchive"},
    {ActionId::SysTools, "acSysTools"},
    {ActionId::Koniec, "Koniec"},
    {ActionId::ZakupDewiz, "ZakupDewiz"},
    {ActionId::SprzedazDewiz, "SprzedazDewiz"},
    {ActionId::PrzezKonta, "actPrzezKonta"},
    {ActionId::QuickUserChange, "acQuickUserChange"},
    {ActionId::KopiaTrans, "acKopiaTrans"},
    {ActionId::Backup, "acBackup"},
    {ActionId::HostUpload, "acHostUpload"},
    {ActionId::DrukarkaFiskalna, "actDrukarkaFiskalna"},
    {ActionId::SettingsF10, "acSettingsF10"},
    {ActionId::Page1, "tab1"},
    {ActionId::Page2, "Action1"},
    {ActionId::Page3, "Action2"},
    {ActionId::Page4, "Action3"},
    {ActionId::Page5, "Action4"},
};

namespace detail {
constexpr bool actionNamesInIdOrder()
{
    for (std::size_t i = 0; i < std::size(kActionNames); ++i)
        if (static_cast<std::size_t>(kActionNames[i].id) != i)
            return false;
    return std::size(kActionNames) == static_cast<std::size_t>(ActionId::Page5) + 1;
}
} // namespace detail
static_assert(detail::actionNamesInIdOrder(), "every action id has its name, in the order of the ids");

// The action's object name.
QString ActionName(ActionId id);

} // namespace wx::core
