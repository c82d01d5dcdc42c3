// The way a currency travels between the model and the edit dialog.
#include "trading/currencies/FakeStorage.h"
#include "trading/currencies/WalutaSamples.h"

#include "lib/base/Exceptions.h"
#include "src/trading/currencies/ui/TNowaWalutaForm.h"
#include "src/trading/currencies/ui/WalutaFormBinding.h"
#include "src/trading/currencies/TWaluta.h"
#include "support/QtPrinters.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <gtest/gtest.h>

using namespace wx;
using namespace wx::trading;

TEST(TWaluta, TravelsThroughTheEditDialog)
{
    FakeStorage storage;
    TNowaWalutaForm form(storage);
    // ShowInForm fills the dialog from the gold bar. Its multiplier of 1000 selects the item "1
    // 000".
    ShowInForm(goldBar(), form);
    EXPECT_EQ(form.edWal()->text(), QStringLiteral("001"));
    EXPECT_EQ(form.edMult()->currentText(), QStringLiteral("1 000"));
    EXPECT_TRUE(form.cbGold()->isChecked());
    EXPECT_EQ(form.edDPE()->value(), 5);

    TWaluta read;
    LoadFromForm(read, form);
    // LoadFromForm reads every field back equal to the sample, so nothing is lost on the round
    // trip.
    expectSame(read, goldBar());
}

TEST(TWaluta, AStoredMultiplierThatIsNoPowerOfTenShowsAsItsTrailingZeros)
{
    FakeStorage storage;
    TNowaWalutaForm form(storage);
    TWaluta waluta;
    for (const auto &[stored, item] : {std::pair{2000, "1 000"}, std::pair{0, "1"}, std::pair{-1, "1"},
                                       std::pair{50000000, "1 000 000"}}) {
        waluta.multiplier = stored;
        ShowInForm(waluta, form);
        EXPECT_EQ(form.edMult()->currentText(), QString::fromUtf8(item)) << stored;
    }
}

TEST(TWaluta, TheSymbolIsTakenTrimmedAndAtMostThreeCharacters)
{
    FakeStorage storage;
    TNowaWalutaForm form(storage);
    // Leading and trailing spaces are dropped, and a blank symbol becomes empty.
    for (const auto &[typed, symbol] : {std::pair{" EU", "EU"}, std::pair{"CHF", "CHF"}, std::pair{"  ", ""}}) {
        form.edWal()->setText(QString::fromLatin1(typed));
        TWaluta waluta;
        LoadFromForm(waluta, form);
        EXPECT_EQ(waluta.symbol, QString::fromLatin1(symbol)) << typed;
    }
    // Text put in by code bypasses the field's length limit.
    form.edWal()->setMaxLength(10);
    // " GBPX " is trimmed to "GBPX" and then cut to its first three characters, "GBP".
    form.edWal()->setText(QStringLiteral(" GBPX "));
    TWaluta waluta;
    LoadFromForm(waluta, form);
    EXPECT_EQ(waluta.symbol, QStringLiteral("GBP"));
}

TEST(TWaluta, OnlyTheCurrencyDialogCanBeLoadedFrom)
{
    QWidget other;
    TWaluta waluta;
    // A plain widget is refused in both directions with AssertionFailed.
    EXPECT_THROW(LoadFromForm(waluta, other), AssertionFailed);
    EXPECT_THROW(ShowInForm(waluta, other), AssertionFailed);
}
