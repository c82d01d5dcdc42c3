/*
 * Builds the eight-tab options window over one SettingsDraft. Each tab creates its controls
 * through DraftControls, which ties each control to a setting code. m_controls.Load, called once
 * all tabs exist, fills the controls from the draft. EnableWhileChecked lets checkboxes and radio
 * buttons enable or disable the widgets that depend on them. The fiscal tab fills the VAT rate
 * combo from a file kept per printer, and it can refresh both the combo and the file from the
 * printer. On save, btnOKClick moves the control values into the draft, checks them, passing the
 * printer's free-printout support when a printer is set, and stores them through
 * SaveProgramOptions.
 */
#include "src/core/options/ui/TOpcjeProgramuForm.h"

#include "lib/base/ExceptionGuard.h"
#include "lib/base/Exceptions.h"
#include "lib/base/OvMsgBox.h"
#include "lib/fiscal/IFiscalPrinter.h"
#include "platform/db/RowSet.h"
#include "src/core/hub/IStorageInterface.h"
#include "src/core/options/SettingsSaving.h"
#include "src/core/options/SettingsWindowCodes.h"
#include "src/core/options/ui/SettingsDialogLayout.h"
#include "src/core/options/ui/SettingsHints.h"
#include "src/core/settings/AppParamCodes.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace wx::core {

namespace {

// Tooltip text shared by three checkboxes on the reports tab.
const QString kReportHint = QStringLiteral("Podsumowanie remanentu 2");
// Upper bound of both rate-tolerance spin boxes, in percent.
constexpr double kLargestPercent = 1000.0;
// Upper bound of the alarm-threshold spin box.
constexpr double kLargestThreshold = 1e12;

// Each tab is one top-aligned column, so a short tab keeps its controls at the top rather than
// spread over the page height.
QVBoxLayout *column(QWidget *page)
{
    auto *layout = new QVBoxLayout(page);
    layout->setAlignment(Qt::AlignTop);
    return layout;
}

} // namespace

TOpcjeProgramuForm::TOpcjeProgramuForm(const SettingsWindowContext &context, QWidget *parent)
    : TDefDlgForm(parent), m_context(context), m_draft(context.params, SettingsWindowCodes(SettingsWindow::Program))
{
    setObjectName(QStringLiteral("OpcjeProgramuForm"));
    setWindowTitle(QStringLiteral("Funkjonalność aplikacji"));
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("pcOptions"));
    // An ampersand in each caption gives the tab an Alt shortcut: the digit for tabs 1 to 7 and
    // the letter D for the eighth.
    m_tabs->addTab(ratesTab(), QStringLiteral("&1. Kursy"));
    m_tabs->addTab(exportTab(), QStringLiteral("&2. Eksport"));
    m_tabs->addTab(reportsTab(), QStringLiteral("&3. Raporty"));
    m_tabs->addTab(cashiersTab(), QStringLiteral("&4. Kasjerzy"));
    m_tabs->addTab(alarmsTab(), QStringLiteral("&5. Alarmy"));
    m_tabs->addTab(nbpTab(), QStringLiteral("&6. NBP"));
    m_tabs->addTab(serverTab(), QStringLiteral("&7. Serwer"));
    m_tabs->addTab(fiscalTab(), QStringLiteral("8. &Drukarka fiskalna"));
    // Load runs after every tab has registered its controls. The combos filled while their tabs
    // were built (cashier, alarm currency, VAT rate) already hold their items at this point.
    m_controls.Load();

    auto *content = new QVBoxLayout;
    content->addWidget(m_tabs);
    // The save button runs btnOKClick; the cancel button gets only an icon here.
    const SettingsDialogButtons buttons = LayOutSettingsDialog(*this, content, QStringLiteral("Zapisz"),
                                                               QStringLiteral("Zrezygnuj"), [this] { return btnOKClick(); });
    buttons.save->setIcon(QIcon::fromTheme(QStringLiteral("dialog-ok")));
    buttons.cancel->setIcon(QIcon::fromTheme(QStringLiteral("dialog-cancel")));
}

QWidget *TOpcjeProgramuForm::ratesTab()
{
    auto *page = new QWidget(this);
    QVBoxLayout *layout = column(page);
    // Builds one group for buying or for selling: a checkbox allowing the rate to be changed
    // during a transaction, and a warning tolerance bounded by 0 and kLargestPercent.
    const auto rateGroup = [&](const QString &title, int allowCode, const QString &allowCaption, int toleranceCode) {
        auto *group = new QGroupBox(title, page);
        auto *form = new QFormLayout(group);
        form->addRow(m_controls.Check(allowCode, allowCaption, group));
        QDoubleSpinBox *tolerance = m_controls.Float(toleranceCode, 2, 0.0, kLargestPercent, group);
        // Group separators make large tolerances readable, for example 1 000,00.
        tolerance->setGroupSeparatorShown(true);
        form->addRow(QStringLiteral("Ostrzegaj gdy kurs różni się od kursu z tabeli o [%]"), tolerance);
        layout->addWidget(group);
    };
    rateGroup(QStringLiteral("Transakcja zakupu"), param::kAllowBuyRateChange,
              QStringLiteral("Możliwość zmiany kursu zakupu podczas transakcji"), param::kBuyRateTolerance);
    rateGroup(QStringLiteral("Sprzedaż dewiz"), param::kAllowSellRateChange,
              QStringLiteral("Możliwość zmiany kursu sprzedaży podczas transakcji"), param::kSellRateTolerance);
    layout->addWidget(
        m_controls.Check(param::kAllowBadRateContinue, QStringLiteral("Możliwość kontynuacji gdy kurs jest uznany za zły"), page));
    QCheckBox *wholesale = m_controls.Check(param::kShowWholesalePrices, QStringLiteral("Pokaż ceny hurtowe"), page);
    wholesale->setToolTip(QStringLiteral("Transakcje depozytowe będą widoczne na liście transakcji"));
    layout->addWidget(wholesale);
    return page;
}

QWidget *TOpcjeProgramuForm::exportTab()
{
    auto *page = new QWidget(this);
    QVBoxLayout *layout = column(page);
    auto *autoSave = new QRadioButton(QStringLiteral("Automatyczny zapis w wybranym katalogu"), page);
    auto *ask = new QRadioButton(QStringLiteral("Pytaj przed zapisem o miejsce eksportu"), page);
    // Both radios share the page as parent, so Qt makes them exclusive. Each one is still bound to
    // its own setting code.
    m_controls.Toggle(param::kExportAutoSave, autoSave);
    m_controls.Toggle(param::kAskExportLocation, ask);
    layout->addWidget(autoSave);
    layout->addWidget(ask);
    layout->addWidget(
        m_controls.Check(param::kExportFileNameWithTime, QStringLiteral("Dołącz czas do nazwy eksportowanego pliku"), page));
    auto *form = new QFormLayout;
    QLineEdit *folder = m_controls.Text(param::kExportTargetFolder, page);
    // The target folder can be edited only while automatic saving in a chosen folder is selected.
    EnableWhileChecked(autoSave, folder);
    form->addRow(QStringLiteral("Eksport do katalogu"), folder);
    form->addRow(QStringLiteral("Prefiks nazyw exportowanej bazy"), m_controls.Text(param::kDatabaseFilePrefix, page));
    layout->addLayout(form);
    return page;
}

QWidget *TOpcjeProgramuForm::reportsTab()
{
    auto *page = new QWidget(this);
    QVBoxLayout *layout = column(page);
    // Creates a checkbox bound to a setting code and gives it a tooltip; an empty hint leaves it
    // without one.
    const auto check = [&](QWidget *parent, int code, const QString &caption, const QString &hint) {
        QCheckBox *box = m_controls.Check(code, caption, parent);
        box->setToolTip(hint);
        return box;
    };
    layout->addWidget(check(page, param::kCashReportCashFirst,
                            QStringLiteral("Raport kasowy - transakcje kasowe na początku"), AutoCreateDayHint()));
    layout->addWidget(check(page, param::kStocktakingSummary2, QStringLiteral("Podsumowanie remanentu 2"), kReportHint));
    layout->addWidget(check(page, param::kCashReportDepositColumn,
                            QStringLiteral("Raport kasowy - kolumna wartość depozytu"), kReportHint));
    auto *stocktaking = new QGroupBox(QStringLiteral("Remanent"), page);
    auto *inner = new QVBoxLayout(stocktaking);
    inner->addWidget(check(stocktaking, param::kValuationByNbpRates, QStringLiteral("Wycena wg kursów NBP"), kReportHint));
    inner->addWidget(check(stocktaking, param::kSettlementsInOutgoingValue,
                           QStringLiteral("Wartość rozchodu wraz z rozliczeniami"), {}));
    layout->addWidget(stocktaking);
    return page;
}

QWidget *TOpcjeProgramuForm::cashiersTab()
{
    auto *page = new QWidget(this);
    QVBoxLayout *layout = column(page);
    QCheckBox *settlement =
        m_controls.Check(param::kCashierSettlementEnabled, QStringLiteral("Używaj rozliczania kasjerów"), page);
    settlement->setToolTip(QStringLiteral("Opcja przydatna gdy wexlor ma więcej niz jedną kase lub występuje praca na "
                                          "zmiany z przekazaniem odpowiedzialności za kasę"));
    layout->addWidget(settlement);
    QCheckBox *carry = m_controls.Check(param::kCarryUnsettledCashierCash,
                                        QStringLiteral("Przenieś stan kasy kasjera na następny dzień nawet bez rozliczenia"), page);
    carry->setToolTip(QStringLiteral("Wymusza przenoszenie danych o stanie kasy kasjera w przypadku gdy nie jest "
                                     "stosowana deklaracja kasjera"));
    layout->addWidget(carry);
    layout->addWidget(
        m_controls.Check(param::kNoDailyCashierSettlement, QStringLiteral("Nie używaj  dziennego rozliczania kasjera"), page));
    layout->addWidget(
        m_controls.Check(param::kCashierChangeNeedsPassword, QStringLiteral("Przy zmianie kasjera wymagaj hasła"), page));
    QCheckBox *autoLogin = m_controls.Check(param::kAutoLogin, QStringLiteral("Automatyczne logowanie"), page);
    layout->addWidget(autoLogin);

    auto *group = new QWidget(page);
    group->setObjectName(QStringLiteral("pnAutoLogin"));
    auto *form = new QFormLayout(group);
    // The cashier combo is bound to the auto-login cashier id; its items carry cashier ids as
    // data.
    QComboBox *cashier = m_controls.Choice(param::kAutoLoginCashierId, -1, group);
    // Without storage the combo stays empty.
    if (m_context.storage) {
        db::RowSet cashiers;
        m_context.storage->LoadActiveCashiers(cashiers);
        for (int row = 0; row < cashiers.rowCount(); ++row) {
            // Rows are read by column name: IDKASJERA gives the item's data and NAZWA its shown
            // text.
            const int id = cashiers.value(row, QStringLiteral("IDKASJERA")).toInt();
            // The administrator is never logged in without a password.
            if (id > 0)
                cashier->addItem(cashiers.value(row, QStringLiteral("NAZWA")).toString(), id);
        }
    }
    form->addRow(QStringLiteral("Kasjer który będzie zalogowany automatycznie:"), cashier);
    form->addRow(m_controls.Check(param::kAutoLoginRestricted,
                                  QStringLiteral("Ograniczenia dostępu po logowaniu automatycznym"), group));
    // The whole pnAutoLogin panel, both the cashier and the restriction checkbox, can be used only
    // while automatic login is checked.
    EnableWhileChecked(autoLogin, group);
    layout->addWidget(group);
    return page;
}

QWidget *TOpcjeProgramuForm::alarmsTab()
{
    auto *page = new QWidget(this);
    QVBoxLayout *layout = column(page);
    auto *box = new QGroupBox(QStringLiteral("Alarmy dotyczące wartości tranksacji"), page);
    auto *radios = new QVBoxLayout(box);
    // The button group's ids carry the setting's value: 0 no alarm, 1 block the transaction, 2
    // register it for GIIF.
    auto *group = new QButtonGroup(box);
    const QString items[] = {QStringLiteral("Brak alarmu"), QStringLiteral("Blokuj mozliwość wykonania transakcji"),
                             QStringLiteral("GIIF rejestracja transakcji")};
    // The count of 3 matches the items array, and each radio's id is its index in it.
    for (int value = 0; value < 3; ++value) {
        auto *radio = new QRadioButton(items[value], box);
        group->addButton(radio, value);
        radios->addWidget(radio);
    }
    // The group is bound only after all three buttons are added, so every value has its button.
    m_controls.Group(param::kValueAlertMode, group);
    layout->addWidget(box);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Wysokość alarmu:"),
                 m_controls.Float(param::kValueAlertThreshold, 2, 0.0, kLargestThreshold, page));
    // Each alarm-currency item uses its currency code as both text and data.
    QComboBox *currency = m_controls.Choice(param::kValueAlertCurrency, QVariant(), page);
    if (m_context.storage) {
        db::RowSet currencies;
        m_context.storage->LoadCurrencies(currencies);
        for (int row = 0; row < currencies.rowCount(); ++row) {
            const QString code = currencies.value(row, QStringLiteral("WALUTA")).toString();
            currency->addItem(code, code);
        }
    }
    form->addRow(QStringLiteral("  wg kursu średniego NBP"), currency);
    layout->addLayout(form);
    return page;
}

QWidget *TOpcjeProgramuForm::nbpTab()
{
    auto *page = new QWidget(this);
    QVBoxLayout *layout = column(page);
    auto *group = new QGroupBox(QStringLiteral("Opcje PZKAN"), page);
    auto *form = new QFormLayout(group);
    form->addRow(QStringLiteral("Nazwa firmy"), m_controls.Text(param::kPzkanCompanyName, group));
    form->addRow(QStringLiteral("Numer REGON"), m_controls.Text(param::kPzkanRegon, group));
    layout->addWidget(group);
    return page;
}

QWidget *TOpcjeProgramuForm::serverTab()
{
    auto *page = new QWidget(this);
    QVBoxLayout *layout = column(page);
    layout->addWidget(m_controls.Check(param::kPublishRatesToServer, QStringLiteral("Wyślij kursy walut na serwer"), page));
    layout->addWidget(m_controls.Check(param::kUseNimboClient, QStringLiteral("Uzywam serwera Nimbo"), page));
    QCheckBox *listen = m_controls.Check(param::kNotifyListenerEnabled, QStringLiteral("Sluchaj powiadomień z Orvil"), page);
    layout->addWidget(listen);
    auto *form = new QFormLayout;
    // The port is limited to 1 through 65535, the range of usable UDP ports.
    QSpinBox *port = m_controls.Integer(param::kNotifyListenerPort, 1, 65535, page);
    // The port can be edited only while listening for notifications is checked.
    EnableWhileChecked(listen, port);
    form->addRow(QStringLiteral("Numer portu UDP"), port);
    layout->addLayout(form);
    QCheckBox *notify = m_controls.Check(param::kNotifyRateChange, QStringLiteral("Powiadamiaj Orvil o zmianie kursów"), page);
    layout->addWidget(notify);
    auto *pathRow = new QWidget(page);
    auto *pathLayout = new QHBoxLayout(pathRow);
    // Zero margins keep the row aligned with the page's other widgets.
    pathLayout->setContentsMargins(0, 0, 0, 0);
    QLineEdit *path = m_controls.Text(param::kNotifyFlagPath, pathRow);
    m_browse = new QPushButton(QStringLiteral("..."), pathRow);
    m_browse->setObjectName(QStringLiteral("btnOrvilPath"));
    // The browser starts at the current path and lists only .exe files. Cancelling returns an
    // empty string, which leaves the path unchanged.
    connectGuarded(m_browse, &QPushButton::clicked, this, [this, path] {
        const QString chosen = QFileDialog::getOpenFileName(this, QStringLiteral("Wybierz lokalizację programu Orvil2"),
                                                            path->text(), QStringLiteral("Programy (*.exe)"));
        if (!chosen.isEmpty())
            path->setText(chosen);
    }, QStringLiteral("btnOrvilPath"));
    pathLayout->addWidget(new QLabel(QStringLiteral("Lokalizacja programu Orvil2"), pathRow));
    pathLayout->addWidget(path);
    pathLayout->addWidget(m_browse);
    // Label, path and button are disabled together while change notification is off.
    EnableWhileChecked(notify, pathRow);
    layout->addWidget(pathRow);
    return page;
}

QWidget *TOpcjeProgramuForm::fiscalTab()
{
    auto *page = new QWidget(this);
    QVBoxLayout *layout = column(page);
    m_getVat = new QPushButton(QStringLiteral("Pobierz listę stawek"), page);
    m_getVat->setObjectName(QStringLiteral("btnGetVat"));
    connectGuarded(m_getVat, &QPushButton::clicked, this, &TOpcjeProgramuForm::btnGetVatClick,
                   QStringLiteral("btnGetVat"));
    layout->addWidget(m_getVat);
    auto *form = new QFormLayout;
    // m_vat is kept as a member because showVatRates refills it, both here and after fetching
    // rates.
    m_vat = m_controls.Choice(param::kFiscalVatIndex, -1, page);
    form->addRow(QStringLiteral("Lista stawek VAT"), m_vat);
    layout->addLayout(form);
    // The saved rate list is read only when a printer is configured. Otherwise the combo stays
    // empty, and btnGetVatClick also refuses to run.
    if (m_context.fiscalPrinter)
        showVatRates(ReadVatRateFile(vatFilePath()));
    layout->addWidget(m_controls.Check(param::kPrintPurchasesOnFiscalPrinter,
                                       QStringLiteral("Drukuj dowody kupna na drukarce fiskalnej"), page));
    layout->addWidget(m_controls.Check(param::kPrintNonFiscalSaleVouchers,
                                       QStringLiteral("Drukuj dowody niefiskalne dowody sprzedaży"), page));
    layout->addWidget(m_controls.Check(param::kFiscalPaper80mm, QStringLiteral("Drukowanie na papierze 80mm"), page));
    layout->addWidget(m_controls.Check(param::kFiscalNoFreeTextForm,
                                       QStringLiteral("Drukarka nie ma formatki z dowolmym tekstem"), page));
    return page;
}

QString TOpcjeProgramuForm::vatFilePath() const
{
    // The file name depends on the support folder and the printer name, so each printer keeps its
    // own list.
    return VatRateFilePath(m_context.supportFolder, m_context.fiscalPrinterName);
}

void TOpcjeProgramuForm::showVatRates(const std::vector<VatRateRow> &rows)
{
    // Keeps the choice across the refill. It uses the selected item's id when one is selected,
    // else the draft's stored value, as during construction before Load. Example: with id 3
    // selected, the refilled combo selects id 3 again if it is among the new rows; otherwise
    // findData gives -1 and nothing is selected.
    const QVariant chosen = m_vat->currentIndex() >= 0 ? m_vat->currentData() : m_draft.Value(param::kFiscalVatIndex);
    // Blocking signals stops listeners from seeing the combo's emptied, half-filled states while
    // it is rebuilt.
    const QSignalBlocker hold(m_vat);
    m_vat->clear();
    for (const VatRateRow &row : rows)
        m_vat->addItem(QStringLiteral("%1  %2  %3  %4")
                           .arg(row.id)
                           .arg(row.note, row.value, row.active ? QStringLiteral("aktywna") : QStringLiteral("nieaktywna")),
                       row.id);
    m_vat->setCurrentIndex(m_vat->findData(chosen));
}

void TOpcjeProgramuForm::btnGetVatClick()
{
    if (!m_context.fiscalPrinter) {
        ShowInfoMsg(QStringLiteral("Skonfigurj najpierw drukarkę fiskalną!"));
        return;
    }
    // An empty optional leaves both the combo and the file untouched.
    const std::optional<std::vector<VatRateRow>> rates = FetchVatRates(*m_context.fiscalPrinter);
    if (!rates)
        return;
    // The combo is refilled before the file is written, so a failed write still leaves the fetched
    // rates on screen, with the error shown.
    showVatRates(*rates);
    QString problem;
    if (!WriteVatRateFile(vatFilePath(), *rates, &problem))
        ShowErrorMsg(QStringLiteral("Nie można zapisać listy stawek VAT: ") + problem);
}

bool TOpcjeProgramuForm::btnOKClick()
{
    // Store comes first so the check and the save see the values as edited.
    m_controls.Store();
    fiscal::IFiscalPrinter *printer = m_context.fiscalPrinter;
    // Stays empty when no printer is set, and CheckProgramOptions receives it that way.
    std::function<bool()> supportsFreePrintouts;
    if (printer)
        supportsFreePrintouts = [printer] { return printer->SupportsFreePrintouts(); };
    const QString problem = CheckProgramOptions(m_draft, supportsFreePrintouts);
    // A non-empty problem refuses the save and keeps the window open.
    if (!problem.isEmpty()) {
        ShowInfoMsg(problem);
        return false;
    }
    SettingsServices services = ServicesFor(m_context);
    // The window closes only when SaveProgramOptions reports success.
    return SaveProgramOptions(services, m_draft);
}

} // namespace wx::core
