/*
 * Builds the behaviour settings window from checkboxes, a wait time and a rate format, each bound
 * to a draft of the Behavior window's codes. Every control is created through the bindings before
 * the single Load. Saving copies the controls back into the draft before SaveSettings stores it,
 * and the result of that call decides whether the window closes.
 */
#include "src/core/options/ui/TBehaviorConfigForm.h"

#include "src/core/options/SettingsSaving.h"
#include "src/core/options/SettingsWindowCodes.h"
#include "src/core/options/ui/SettingsDialogLayout.h"
#include "src/core/options/ui/SettingsHints.h"
#include "src/core/settings/AppParamCodes.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

#include <limits>

namespace wx::core {

TBehaviorConfigForm::TBehaviorConfigForm(const SettingsWindowContext &context, QWidget *parent)
    : QDialog(parent), m_context(context), m_draft(context.params, SettingsWindowCodes(SettingsWindow::Behavior))
{
    setObjectName(QStringLiteral("BehaviorConfigForm"));
    setWindowTitle(QStringLiteral("Ustawienia funkcjonalne"));
    auto *form = new QFormLayout;
    // Creates one bound checkbox, gives it its hint and places it in the form; an empty hint
    // leaves the box without a tooltip.
    const auto check = [&](int code, const QString &caption, const QString &hint = {}) {
        QCheckBox *box = m_controls.Check(code, caption, this);
        box->setToolTip(hint);
        form->addRow(box);
        return box;
    };
    check(param::kAutoCreateNewDay, QStringLiteral("Automatycznie twórz nowy dzień"), AutoCreateDayHint());
    // Shown as it is stored; payment by transfer is not switched here.
    check(param::kTransferPaymentAllowed, QStringLiteral("Zapłata przelewem na konto dozwolona"),
          QStringLiteral("Udostepnia możliwość zapłaty przelewem."))
        ->setEnabled(false);
    check(param::kConfirmTransactionSave, QStringLiteral("Pytaj przed zapisem transakcji (F8)"),
          QStringLiteral("Żądaj potwierdzenia chęci zapisu operacji."));
    check(param::kConfirmAbandonEmptyTransaction, QStringLiteral("Potwierdź przerwanie transakcji z klientem"));
    check(param::kAlwaysShowCustomerSearch, QStringLiteral("Szukanie klienta - zawsze pokaż przed wyborem"),
          QStringLiteral("Jeśli na liście wyboru klientów jest tylko jeden klient pasujący do kryteriów to zostanie "
                         "on pokazany jesli nie zaznaczysz to zostanie wybrany bez potwierdzenia"));
    check(param::kShowChangeAfterSale, QStringLiteral("Pokaż wydawanie reszty po sprzedaży"),
          QStringLiteral("Pokaż dialog wydawanie reszty po operacji sprzedaży."));
    check(param::kSelectCurrencyByNumber, QStringLiteral("Wybór waluty przez numer"),
          QStringLiteral("Preferuje wybór waluty poprzez jej numer a nie nazwę."));
    check(param::kSelectCurrencyFromList, QStringLiteral("Wybór waluty z listy"));
    check(param::kMergeSameCurrencyLines, QStringLiteral("Zamień transakcje w tej samej walucie"));
    auto *waitRow = new QHBoxLayout;
    // The wait may be any non-negative number of milliseconds, up to the largest int.
    waitRow->addWidget(m_controls.Integer(param::kLockWaitTime, 0, std::numeric_limits<int>::max(), this));
    waitRow->addWidget(new QLabel(QStringLiteral("ms"), this));
    form->addRow(QStringLiteral("Czas oczekiwania na inne stanowiska [ms]:"), waitRow);
    form->addRow(QStringLiteral("Format wyświetlania kursu:"), m_controls.Text(param::kRateDisplayFormat, this));
    check(param::kGoldTradingEnabled, QStringLiteral("Handel złotem odblokowany"));
    // Load comes after the last control, because each binding exists only once its control is
    // built. Even the disabled transfer box is loaded and stored, so it writes back the value it
    // was loaded with.
    m_controls.Load();

    LayOutSettingsDialog(*this, form, QStringLiteral("Zapisz"), QStringLiteral("Anuluj"), [this] { return btnSaveClick(); });
}

bool TBehaviorConfigForm::btnSaveClick()
{
    // Store must come first so that the draft holds what the controls show; a false result from
    // SaveSettings keeps the window open.
    m_controls.Store();
    SettingsServices services = ServicesFor(m_context);
    return SaveSettings(services, m_draft, true);
}

} // namespace wx::core
