// The shared data module against a fresh database: balances, account balances,
// lookup lists, the desk binding, the single-desk test, the quick change of
// cashier and the cash window refresh.
#include "data/CashDataTest.h"

#include "lib/fiscal/FiscalDriverRegistry.h"
#include "src/core/login/HashPassword.h"
#include "src/core/hub/TAppCenter.h"
#include "src/core/settings/TIniOptions.h"
#include "src/core/hub/ReceiptFactoryRegistry.h"
#include "src/core/cashiers/TUprawnienia.h"
#include "src/datamod/TDM.h"
#include "support/ScriptedMessages.h"
#include "support/TemporaryAppLog.h"
#include "support/TemporaryApplicationSupport.h"

#include <gtest/gtest.h>

#include <optional>

using namespace wx;
using namespace wx::test;
using wx::datamod::TDM;

namespace {

const QDate kDay1(2024, 3, 4);
const QDate kDay2(2024, 3, 5);

class FakeCashWindow : public core::ICurrentPLNInfo {
public:
    void SetVisible(bool on) override { visible = on; }
    void SetCashValue(Money amount) override { shown = amount; }
    void ResetFormStyle() override {}

    std::optional<bool> visible;
    std::optional<Money> shown;
};

class TDMTest : public CashDataTest {
protected:
    void SetUp() override
    {
        CashDataTest::SetUp();
        rights.SetDatabase(&service);
        hub.AccessRights = &rights;
        params.Login().SetWorkDate(kDay2);
    }

    TDM &dm()
    {
        if (!module)
            module = std::make_unique<TDM>(hub, service, params, folders.path(QStringLiteral("none/flags.ini")));
        return *module;
    }
    QVariant deskCashier(const QDate &day, int desk)
    {
        return queryValue(attachment, QStringLiteral("select IDKASJERA from DNI_KASY where DATA = :D and NRKASY = :K"),
                          {{"D", day}, {"K", desk}});
    }

    TemporaryAppLog appLog;
    ScriptedMessages messages;
    TemporaryApplicationSupport folders;
    core::TIniOptions iniOptions;
    fiscal::FiscalDriverRegistry fiscalDrivers;
    core::ReceiptFactoryRegistry receiptFactories;
    core::TAppCenter hub{folders.support(), iniOptions, fiscalDrivers, receiptFactories};
    core::TUprawnienia rights;
    std::unique_ptr<TDM> module;
};

} // namespace

TEST_F(TDMTest, BalancesAreTheCashBooksOfTheDeskAndTheOffice)
{
    openDay(kDay1);
    openDay(kDay2);
    office.saveTransaction(kDay1, 1, {{kPurchase, QStringLiteral("USD"), money("100"), money("400.00")}});
    office.saveTransaction(kDay2, 1, {{kSale, QStringLiteral("USD"), money("30"), money("126.00")}});
    office.saveTransaction(kDay2, 2, {{kPurchase, QStringLiteral("USD"), money("20"), money("80.50")}});
    office.saveTransaction(kDay2, 2, {{kPurchase, QStringLiteral("EUR"), money("10"), money("43.00")}});

    // The working date is the second day; desk 1 is this workstation's. Its
    // second day was carried from its first, so it follows the purchase booked
    // there afterwards.
    EXPECT_EQ(dm().GetPlnCash(true), money("-274.00"));
    EXPECT_EQ(dm().GetPlnCash(false), money("-397.50"));
    EXPECT_EQ(dm().GetPlnCashOn(true, kDay1), money("-400.00"));
    EXPECT_EQ(dm().GetPlnCashOn(false, kDay1), money("-400.00"));
    EXPECT_EQ(dm().GetCurrencyStock(QStringLiteral("USD"), kDay2), money("90"));
    EXPECT_EQ(dm().GetCurrencyStock(QStringLiteral("USD"), kDay1), money("100"));
    EXPECT_EQ(dm().GetDeskCurrencyStock(QStringLiteral("USD"), kDay1), money("100"));
    EXPECT_EQ(dm().GetDeskCurrencyStockToday(QStringLiteral("USD")), money("70"));
    EXPECT_EQ(dm().GetDeskCurrencyStockToday(QStringLiteral("EUR")), Money());
    params.Login().SetDeskNo(2);
    EXPECT_EQ(dm().GetDeskCurrencyStockToday(QStringLiteral("EUR")), money("10")) << "the desk of the time of the read";
}

TEST_F(TDMTest, AccountBalanceSumsTheCurrencysAccountsUpToTheDate)
{
    // Two USD accounts: 100 at 4.0 plus a deposit of 50 at 4.3 (average 4.1), then 30 withdrawn;
    // and 10 at 4.2. A cancelled operation counts for nothing.
    exec(QStringLiteral("insert into KONTO (IDKONTA, WALUTA, NAZWA, SALDOP, CENAP) values (1, 'USD', 'A', 100, 4.0)"));
    exec(QStringLiteral("insert into KONTO (IDKONTA, WALUTA, NAZWA, SALDOP, CENAP) values (2, 'USD', 'B', 10, 4.2)"));
    exec(QStringLiteral("insert into KONTO_OPERACJE (IDKONTA, IDOPERACJI, RODZAJ, KWOTA, STATUS, DATA, CENA1)"
                        " values (1, 1, 0, 50, 1, '2024-03-04', 4.3)"));
    exec(QStringLiteral("insert into KONTO_OPERACJE (IDKONTA, IDOPERACJI, RODZAJ, KWOTA, STATUS, DATA, CENA1)"
                        " values (1, 2, 1, 30, 1, '2024-03-05', 0)"));
    exec(QStringLiteral("insert into KONTO_OPERACJE (IDKONTA, IDOPERACJI, RODZAJ, KWOTA, STATUS, DATA, CENA1)"
                        " values (1, 3, 0, 1000, 0, '2024-03-04', 5.0)"));

    struct Case {
        const char *currency;
        QDate date;
        const char *saldo;
        const char *value;
    };
    const Case cases[] = {
        {"USD", kDay1, "160", "657"},
        {"USD", kDay2, "130", "534"},
        {"USD", QDate(2024, 3, 1), "110", "442"},
        {"EUR", kDay2, "0", "0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.currency + c.date.toString(Qt::ISODate).toStdString());
        const datamod::AccountBalance balance = dm().GetAccountBalance(QString::fromLatin1(c.currency), c.date);
        EXPECT_EQ(balance.saldo, money(c.saldo));
        EXPECT_EQ(balance.saldoWart, money(c.value));
    }
}

TEST_F(TDMTest, LookupListsAndEditorItemsShowTheirTexts)
{
    struct Case {
        const datamod::EditorItem &item;
        QVariant value;
        const char *text;
    };
    const Case cases[] = {
        {dm().lkRodzajKPKW(), 2, "KW"},
        {dm().rpiRodzajTrans(), 5, "Wpłata"},
        {dm().rpiRodzajTrans(), 3, ""},
        {dm().rpiGrupyPLN(), 3, "Rozliczenia z bankami"},
        {dm().rpiRodzajKonto(), 2, "Wymiana"},
        {dm().riWalutyBILON(), 0, "Bankonoty"},
        {dm().ribxGoldOrCurrency(), QStringLiteral("T"), "Złoto dewizowe"},
        {dm().rpiNBOP(), 3, "PEP"},
        {dm().rpiGiifImages(), 2, "osoba pawna"},
        {dm().rlbxCashier(), 1, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value.toString().toStdString());
        EXPECT_EQ(c.item.textOf(c.value), QString::fromUtf8(c.text));
    }
    EXPECT_EQ(dm().memStatusGiif().value(3, QStringLiteral("Text")).toString(),
              QStringLiteral("Potwierdzenie - odebrano UPO"));
    EXPECT_EQ(dm().memBank().value(3, QStringLiteral("Text")).toString(), QStringLiteral("Osoba o statusie PEP"));

    // The cashier lookup reads the memory table its window fills.
    dm().mdCashiers().appendRow({1, QStringLiteral("Jan Kowalski")});
    EXPECT_EQ(dm().rlbxCashier().textOf(1), QStringLiteral("Jan Kowalski"));
    EXPECT_EQ(dm().Kurs().decimals, 6);
}

TEST_F(TDMTest, DefaultEditStyleFollowsTheEditFontSize)
{
    EXPECT_EQ(dm().styleDefault().fontSize, params.EditFontSize());
    params.Param(core::param::kEditFontSize).SetAsInteger(21);
    params.ApplySettings();
    EXPECT_EQ(dm().styleDefault().fontSize, 21);
}

TEST_F(TDMTest, MissingFlagsFileLeavesEveryCurrencyWithoutAFlag)
{
    EXPECT_TRUE(dm().imgFlags().isEmpty());
    EXPECT_EQ(dm().FlagIndex(QStringLiteral("USD"), QStringLiteral("N")), -1);
    EXPECT_TRUE(dm().FlagImage(QStringLiteral("USD"), QStringLiteral("N")).isNull());
    EXPECT_EQ(messages.count(), 0) << "a missing flag is no reason to stop the start";
}

TEST_F(TDMTest, SingleDeskIsAskedOncePerRun)
{
    exec(QStringLiteral("insert into TERMINALE (NAZWA, NRKASY, STAN) values ('K1', 1, 1)"));
    EXPECT_TRUE(dm().IsSingleDesk());
    exec(QStringLiteral("insert into TERMINALE (NAZWA, NRKASY, STAN) values ('K2', 2, 1)"));
    EXPECT_TRUE(dm().IsSingleDesk()) << "a workstation registering later changes nothing for this run";

    TDM another(hub, service, params, folders.path(QStringLiteral("none/flags.ini")));
    EXPECT_FALSE(another.IsSingleDesk());
}

TEST_F(TDMTest, BindingTouchesOnlyThisDesksWorkingDay)
{
    openDay(kDay1);
    openDay(kDay2); // both desks, both days, bound to cashier 1
    params.Login().SetCashierId(7);

    dm().AssignCashierToDesk(true);
    EXPECT_EQ(deskCashier(kDay2, 1).toInt(), 7);
    EXPECT_EQ(deskCashier(kDay1, 1).toInt(), 1) << "a past day keeps the cashier who worked it";
    EXPECT_EQ(deskCashier(kDay2, 2).toInt(), 1) << "another desk";

    dm().AssignCashierToDesk(false);
    EXPECT_TRUE(deskCashier(kDay2, 1).isNull());
    EXPECT_EQ(deskCashier(kDay1, 1).toInt(), 1);
    EXPECT_EQ(deskCashier(kDay2, 2).toInt(), 1);
}

TEST_F(TDMTest, CashWindowShowsTheCashOnlyWhenTheSettingIsOn)
{
    openDay(kDay2);
    office.saveTransaction(kDay2, 2, {{kSale, QStringLiteral("USD"), money("10"), money("42.10")}});
    FakeCashWindow window;

    dm().RefreshCashDisplay(); // no window yet: nothing to do
    hub.CurrentPLN = &window;
    params.Param(core::param::kShowCashValueWindow).SetAsBoolean(false);
    dm().RefreshCashDisplay();
    EXPECT_FALSE(window.visible.has_value());
    EXPECT_FALSE(window.shown.has_value());

    params.Param(core::param::kShowCashValueWindow).SetAsBoolean(true);
    dm().RefreshCashDisplay();
    EXPECT_EQ(window.visible, true);
    EXPECT_EQ(window.shown, money("42.10"));
    hub.CurrentPLN = nullptr;
}

TEST_F(TDMTest, CashWindowShowsTheDesksCashWithCashierSettlementElseTheOffices)
{
    openDay(kDay2);
    office.saveTransaction(kDay2, 1, {{kSale, QStringLiteral("USD"), money("30"), money("126.00")}});
    office.saveTransaction(kDay2, 2, {{kSale, QStringLiteral("USD"), money("10"), money("42.10")}});
    FakeCashWindow window;
    hub.CurrentPLN = &window;
    params.Param(core::param::kShowCashValueWindow).SetAsBoolean(true);
    struct Case {
        bool settlement;
        const char *shown;
    };
    for (const Case &c : {Case{true, "126.00"}, Case{false, "168.10"}}) {
        SCOPED_TRACE(c.settlement);
        params.Param(core::param::kCashierSettlementEnabled).SetAsBoolean(c.settlement);
        EXPECT_EQ(dm().GetShownPlnCash(), money(c.shown));
        dm().RefreshCashDisplay();
        EXPECT_EQ(window.shown, money(c.shown));
    }
    hub.CurrentPLN = nullptr;
}

namespace {

// Cashiers by name: Adam (3), Beata (1), Celina (2); the administrator and a
// blocked cashier who must never be chosen.
class CashierChangeTest : public TDMTest {
protected:
    void SetUp() override
    {
        TDMTest::SetUp();
        const QString password = core::HashPassword(QStringLiteral("tajne"));
        exec(QStringLiteral("insert into KASJERZY (IDKASJERA, LOGIN, NAZWA, HASLO, USUNIETY) values "
                            "(0, 'ADMIN', 'Administrator', '%1', 0)")
                 .arg(password));
        exec(QStringLiteral("insert into KASJERZY (IDKASJERA, LOGIN, NAZWA, HASLO, USUNIETY) values "
                            "(1, 'beata', 'Beata', '%1', 0)")
                 .arg(password));
        exec(QStringLiteral("insert into KASJERZY (IDKASJERA, LOGIN, NAZWA, USUNIETY) values (2, 'celina', 'Celina', 0)"));
        exec(QStringLiteral("insert into KASJERZY (IDKASJERA, LOGIN, NAZWA, HASLO, USUNIETY) values "
                            "(3, 'adam', 'Adam', '%1', 0)")
                 .arg(password));
        exec(QStringLiteral("insert into KASJERZY (IDKASJERA, LOGIN, NAZWA, USUNIETY) values (4, 'aaa', 'Aaron', 1)"));
        rights.SaveRights(3, {core::TUprawnienia::kCancelOperation});
        openDay(kDay1);
        openDay(kDay2);
        params.Param(core::param::kCashierChangeNeedsPassword).SetAsBoolean(false);
    }

    void loggedIn(int id, const QString &name)
    {
        params.Login().SetCashierId(id);
        params.Login().SetCashierName(name);
        rights.SetCashier(id);
        dm().AssignCashierToDesk(true);
    }
    // Answers the password question and counts how often it was asked.
    TDM::PasswordPrompt answer(std::optional<QString> typed)
    {
        return [this, typed](const QString &name) {
            askedFor << name;
            return typed;
        };
    }

    QStringList askedFor;
};

} // namespace

TEST_F(CashierChangeTest, GoesToTheNextByNameAndWrapsNeverToTheAdministrator)
{
    struct Case {
        int fromId;
        const char *fromName;
        int toId;
        const char *toName;
    };
    const Case cases[] = {
        {3, "Adam", 1, "Beata"},
        {1, "Beata", 2, "Celina"},
        {2, "Celina", 3, "Adam"},        // past the last: the first
        {0, "Administrator", 3, "Adam"}, // not among them: the first
        {4, "Aaron", 3, "Adam"},         // a blocked cashier is not among them either
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fromName);
        loggedIn(c.fromId, QString::fromUtf8(c.fromName));
        ASSERT_TRUE(dm().SwitchToNextCashier(answer(std::nullopt)));
        EXPECT_EQ(params.Login().CashierId(), c.toId);
        EXPECT_EQ(params.Login().CashierName(), QString::fromUtf8(c.toName));
        EXPECT_EQ(rights.CashierId(), c.toId);
        EXPECT_EQ(deskCashier(kDay2, 1).toInt(), c.toId);
        EXPECT_EQ(deskCashier(kDay1, 1).toInt(), 1) << "a past day keeps its cashier";
    }
    EXPECT_TRUE(askedFor.isEmpty()) << "setting 114 is off";
    EXPECT_TRUE(rights.HasRight(core::TUprawnienia::kCancelOperation)) << "Adam's rights";
}

TEST_F(CashierChangeTest, WithSetting114TheChosenCashiersPasswordIsAsked)
{
    params.Param(core::param::kCashierChangeNeedsPassword).SetAsBoolean(true);
    loggedIn(2, QStringLiteral("Celina"));

    // Cancelled, then a wrong password: nothing changes.
    EXPECT_FALSE(dm().SwitchToNextCashier(answer(std::nullopt)));
    EXPECT_EQ(messages.count(), 0);
    EXPECT_FALSE(dm().SwitchToNextCashier(answer(QStringLiteral("zle"))));
    EXPECT_EQ(messages.last().text, QStringLiteral("Podane hasło jest niepoprawne !"));
    EXPECT_EQ(params.Login().CashierId(), 2);
    EXPECT_EQ(rights.CashierId(), 2);
    EXPECT_EQ(deskCashier(kDay2, 1).toInt(), 2);

    ASSERT_TRUE(dm().SwitchToNextCashier(answer(QStringLiteral("tajne"))));
    EXPECT_EQ(askedFor, QStringList(3, QStringLiteral("Adam")));
    EXPECT_EQ(params.Login().CashierId(), 3);
    EXPECT_EQ(deskCashier(kDay2, 1).toInt(), 3);

    // Celina has no password: an empty answer opens her account, as at the login.
    loggedIn(1, QStringLiteral("Beata"));
    EXPECT_TRUE(dm().SwitchToNextCashier(answer(QString())));
    EXPECT_EQ(params.Login().CashierId(), 2);
}

TEST_F(CashierChangeTest, NoActiveCashierChangesNothing)
{
    exec(QStringLiteral("update KASJERZY set USUNIETY = 1 where IDKASJERA > 0"));
    loggedIn(0, QStringLiteral("Administrator"));
    EXPECT_FALSE(dm().SwitchToNextCashier(answer(std::nullopt)));
    EXPECT_EQ(params.Login().CashierId(), 0);
    EXPECT_EQ(deskCashier(kDay2, 1).toInt(), 0);
}
