/*
 * Tests the currency-choice dialog TWyborWalutForm: its title and button labels, how SetChecked
 * ticks the symbols named in a semicolon-ended list, and how CheckedList builds such a list back
 * from the ticked rows. The first two tests build the form directly from a list of symbols. The
 * fixture test fills WALUTY and runs SelectCurrencies under withModalWindow. That helper inspects
 * the dialog, ticks a row and presses a button, and the test then checks the returned flag and the
 * list string passed in by reference.
 */
#include "src/core/helpers/ui/TWyborWalutForm.h"

#include "src/core/connection/AttachedDatabase.h"
#include "src/core/sql/TDataStorage.h"

#include "support/DatabaseTest.h"
#include "support/ModalWindows.h"
#include "support/QtPrinters.h"

#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace wx;
using namespace wx::core;

namespace {

// Gathers the texts of ticked rows in list order, so the ticked set can be checked apart from the
// string CheckedList builds.
QStringList checkedSymbols(const TWyborWalutForm &form)
{
    QStringList symbols;
    for (int row = 0; row < form.clbxWaluty()->count(); ++row)
        if (form.clbxWaluty()->item(row)->checkState() == Qt::Checked)
            symbols << form.clbxWaluty()->item(row)->text();
    return symbols;
}

TEST(WyborWalutForm, IsTheDialogWyborWalutWithItsTwoButtons)
{
    TWyborWalutForm form({QStringLiteral("PLN"), QStringLiteral("USD")});
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Wybór walut"));
    EXPECT_EQ(form.btnOK()->text(), QStringLiteral("Gotowe"));
    EXPECT_TRUE(form.btnOK()->isDefault());
    EXPECT_EQ(form.btnCancel()->text(), QStringLiteral("Rezygnacja"));
    ASSERT_EQ(form.clbxWaluty()->count(), 2);
    EXPECT_EQ(form.clbxWaluty()->item(1)->text(), QStringLiteral("USD"));
    // No row is ticked on construction, so the result is an empty string rather than a lone
    // separator.
    EXPECT_EQ(form.CheckedList(), QString());
}

TEST(WyborWalutForm, PresetChecksTheNamedSymbolsAndTheResultKeepsListOrder)
{
    TWyborWalutForm form({"PLN", "USD", "EUR", "AU", "CHF"});
    const struct {
        const char *list;
        QStringList checked;
        const char *result;
    } cases[] = {
        {"EUR;USD;", {"USD", "EUR"}, "USD;EUR;"},
        {"CHF;GBP;", {"CHF"}, "CHF;"},
        {"XAU;", {}, ""}, // "AU" is not named by "XAU;"
        {"", {}, ""},
        {"PLN;AU;CHF;EUR;USD;", {"PLN", "USD", "EUR", "AU", "CHF"}, "PLN;USD;EUR;AU;CHF;"},
    };
    // The same form serves every case, so SetChecked must clear earlier ticks: after "EUR;USD;"
    // the case "CHF;GBP;" expects CHF alone. GBP is not on the list and is dropped. The result
    // follows the list order PLN, USD, EUR, AU, CHF, not the order in which symbols are named.
    for (const auto &c : cases) {
        form.SetChecked(QString::fromLatin1(c.list));
        EXPECT_EQ(checkedSymbols(form), c.checked) << c.list;
        EXPECT_EQ(form.CheckedList(), QString::fromLatin1(c.result)) << c.list;
    }
}

class SelectCurrenciesTest : public test::DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        service = std::make_unique<AttachedDatabase>(database.attach());
        storage = std::make_unique<TDataStorage>(*service, [] { return 1; },
                                                 QStringLiteral(WX_SOURCE_DIR "/resources/support/sql.xml"));
        // CHF ends on 2024-03-01, the very day passed to SelectCurrencies below, and it is not
        // offered. This shows that a currency whose end date equals the day is left out.
        const char *rows[] = {
            // WALUTA, LOKALNA, TABELA, ODDNIA, DODNIA
            "'PLN', 1, 0, '2000-01-01', null",
            "'EUR', 0, 2, '2000-01-01', null",
            "'USD', 0, 1, '2000-01-01', null",
            "'CHF', 0, 3, '2000-01-01', '2024-03-01'",
        };
        for (const char *r : rows)
            exec(QStringLiteral("insert into WALUTY (WALUTA, LOKALNA, TABELA, ODDNIA, DODNIA) values (%1)").arg(QString::fromLatin1(r)));
    }

    std::unique_ptr<AttachedDatabase> service;
    std::unique_ptr<TDataStorage> storage;
};

TEST_F(SelectCurrenciesTest, OffersTheCurrenciesValidOnTheDayAndReplacesTheListOnGotowe)
{
    // Runs once pressing Gotowe and once Rezygnacja, each starting from the same list "EUR;CHF;".
    for (const bool done : {true, false}) {
        SCOPED_TRACE(done ? "Gotowe" : "Rezygnacja");
        QString list = QStringLiteral("EUR;CHF;");
        const int result = withModalWindow(
            [&](QWidget *window) {
                auto *form = qobject_cast<TWyborWalutForm *>(window);
                ASSERT_NE(form, nullptr);
                EXPECT_EQ(form->windowTitle(), QStringLiteral("Waluty dla raportu PZKAN"));
                QStringList offered;
                for (int row = 0; row < form->clbxWaluty()->count(); ++row)
                    offered << form->clbxWaluty()->item(row)->text();
                // Here the offered order PLN, USD, EUR matches ascending TABELA, not the insertion
                // order PLN, EUR, USD.
                EXPECT_EQ(offered, QStringList({"PLN", "USD", "EUR"}));
                // CHF is named in the incoming list but not offered, so only EUR can be ticked.
                EXPECT_EQ(checkedSymbols(*form), QStringList({"EUR"}));
                // With PLN ticked on top of EUR, the list built on Gotowe is "PLN;EUR;", in
                // offered order.
                form->clbxWaluty()->item(0)->setCheckState(Qt::Checked);
                (done ? form->btnOK() : form->btnCancel())->click();
            },
            [&] { return int(SelectCurrencies(*storage, QStringLiteral("Waluty dla raportu PZKAN"), list, QDate(2024, 3, 1))); });
        // SelectCurrencies returns true only for Gotowe. On Rezygnacja the list keeps its input
        // unchanged, including CHF, which was never offered.
        EXPECT_EQ(result, int(done));
        EXPECT_EQ(list, done ? QStringLiteral("PLN;EUR;") : QStringLiteral("EUR;CHF;"));
    }
}

} // namespace
