/*
 * Copies TWaluta fields to and from the fields of a TNowaWalutaForm. Both directions first check
 * that the given widget is that form and throw AssertionFailed when it is not. The multiplier goes
 * through combo indices in both directions, and each other field maps to one widget.
 */
#include "src/trading/currencies/ui/WalutaFormBinding.h"

#include "lib/base/Exceptions.h"
#include "src/trading/currencies/TWaluta.h"
#include "src/trading/currencies/ui/TNowaWalutaForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>

namespace wx::trading {

namespace {

// qobject_cast gives null for any other widget type, which turns into the thrown assertion.
const TNowaWalutaForm &editForm(const QWidget &form)
{
    const auto *edit = qobject_cast<const TNowaWalutaForm *>(&form);
    if (!edit)
        throw AssertionFailed(QStringLiteral("TWaluta: the edit window is not a TNowaWalutaForm"));
    return *edit;
}

} // namespace

void LoadFromForm(TWaluta &waluta, const QWidget &form)
{
    const TNowaWalutaForm &edit = editForm(form);
    // Cleared first, so fields that have no widget here keep their cleared values instead of
    // earlier ones.
    waluta.Clear();
    // Example: " USD " becomes "USD"; a longer symbol keeps only its first kSymbolLength
    // characters.
    waluta.symbol = edit.edWal()->text().trimmed().left(kSymbolLength);
    waluta.alternativeSymbol = edit.edKod()->text();
    waluta.name = edit.edNazwa()->text();
    waluta.country = edit.edKraj()->text();
    // Spin box values are narrowed to 16 bits.
    waluta.boardPosition = std::int16_t(edit.edDispOrd()->value());
    waluta.tablePosition = std::int16_t(edit.edTabOrd()->value());
    waluta.multiplier = TWaluta::MultiplierFromIndex(edit.edMult()->currentIndex());
    waluta.gold = edit.cbGold()->isChecked();
    waluta.boardDecimals = edit.edDPT()->value();
    waluta.screenDecimals = edit.edDPE()->value();
}

void ShowInForm(const TWaluta &waluta, QWidget &form)
{
    const TNowaWalutaForm &edit = editForm(form);
    edit.edWal()->setText(waluta.symbol);
    edit.edKod()->setText(waluta.alternativeSymbol);
    edit.edNazwa()->setText(waluta.name);
    edit.edKraj()->setText(waluta.country);
    edit.edDispOrd()->setValue(waluta.boardPosition);
    edit.edTabOrd()->setValue(waluta.tablePosition);
    edit.edMult()->setCurrentIndex(TWaluta::IndexFromMultiplier(waluta.multiplier));
    edit.cbGold()->setChecked(waluta.gold);
    edit.edDPT()->setValue(waluta.boardDecimals);
    edit.edDPE()->setValue(waluta.screenDecimals);
}

} // namespace wx::trading
