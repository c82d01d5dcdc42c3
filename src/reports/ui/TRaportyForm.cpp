/*
 * Builds the "Raporty" dialog and keeps its widgets in step: the report kind decides which groups
 * are visible, the start date drives the end date and the currency list, and the year and quarter
 * drive the PZ-KAN start date. Choices reads every widget into ReportChoices, whether or not its
 * group is shown. Print, preview and export all go through runGuarded, which first checks the
 * choices with ValidateChoices and needs launchers in the context. The context also supplies the
 * years, desks, this desk, the date and the currency source.
 */
#include "src/reports/ui/TRaportyForm.h"

#include "lib/base/Exceptions.h"
#include "lib/base/OvMsgBox.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <stdexcept>

namespace wx::reports {

namespace {

// Every date editor opens a calendar popup.
QDateEdit *dateEdit(QWidget *parent, const QDate &date)
{
    auto *edit = new QDateEdit(date, parent);
    edit->setCalendarPopup(true);
    return edit;
}

// Keeps the order of the list; with nothing ticked it returns an empty list.
QStringList checkedTexts(const QListWidget *list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->checkState() == Qt::Checked)
            texts << list->item(i)->text();
    return texts;
}

} // namespace

TRaportyForm::TRaportyForm(ReportSelectionContext context, QWidget *parent)
    : QDialog(parent), m_context(std::move(context))
{
    setObjectName(QStringLiteral("RaportyForm"));
    setWindowTitle(QStringLiteral("Raporty"));
    auto *layout = new QVBoxLayout(this);

    cbxRodzajRaportu = new QComboBox(this);
    cbxRodzajRaportu->setObjectName(QStringLiteral("cbxRodzajRaportu"));
    cbxRodzajRaportu->addItems(ReportKindCaptions());
    layout->addWidget(cbxRodzajRaportu);
    cbRemanV2 = new QCheckBox(QStringLiteral("Remanent wersja 2"), this);
    cbWydatki = new QCheckBox(QStringLiteral("Tylko koszty/wydatki"), this);
    cbWydatki->setObjectName(QStringLiteral("cbWydatki"));
    layout->addWidget(cbRemanV2);
    layout->addWidget(cbWydatki);

    // An invalid context date falls back to the computer's date, and every default date below
    // derives from it.
    const QDate today = m_context.today.isValid() ? m_context.today : QDate::currentDate();
    grpOkres = new QGroupBox(QStringLiteral("Okres raportowania"), this);
    auto *okres = new QFormLayout(grpOkres);
    rbDay = new QRadioButton(QStringLiteral("Raport &dzienny"), grpOkres);
    edD0 = dateEdit(grpOkres, today);
    auto *dayBack = new QPushButton(QStringLiteral("<"), grpOkres);
    auto *dayNext = new QPushButton(QStringLiteral(">"), grpOkres);
    auto *dayRow = new QHBoxLayout;
    dayRow->addWidget(dayBack);
    dayRow->addWidget(edD0);
    dayRow->addWidget(dayNext);
    okres->addRow(rbDay, dayRow);
    rbPeriod = new QRadioButton(QStringLiteral("Raport &okresowy"), grpOkres);
    // The period starts as the whole month of that date: from day 1 to LastDayOfMonth.
    edD1 = dateEdit(grpOkres, QDate(today.year(), today.month(), 1));
    edD2 = dateEdit(grpOkres, LastDayOfMonth(today));
    btnPO = new QPushButton(QStringLiteral("<<"), grpOkres);
    btnNO = new QPushButton(QStringLiteral(">>"), grpOkres);
    auto *periodRow = new QHBoxLayout;
    periodRow->addWidget(btnPO);
    periodRow->addWidget(edD1);
    periodRow->addWidget(edD2);
    periodRow->addWidget(btnNO);
    okres->addRow(rbPeriod, periodRow);
    layout->addWidget(grpOkres);

    grpPzkan = new QGroupBox(QStringLiteral("PZKAN"), this);
    auto *pzkan = new QFormLayout(grpPzkan);
    cbxRok = new QComboBox(grpPzkan);
    // The year travels as item data, which quarterChanged and Choices read back with currentData.
    for (int year : m_context.years)
        cbxRok->addItem(QString::number(year), year);
    cbxQuarter = new QComboBox(grpPzkan);
    cbxQuarter->addItems({QStringLiteral("1 kwartał"), QStringLiteral("2 kwartał"), QStringLiteral("3 kwartał"),
                          QStringLiteral("4 kwartał")});
    // PresetQuarter gets the count of years so its index fits the combo; the quarter is 1 to 4,
    // hence the minus one for the index.
    const QuarterPreset preset = PresetQuarter(today, int(m_context.years.size()));
    cbxRok->setCurrentIndex(preset.yearIndex);
    cbxQuarter->setCurrentIndex(preset.quarter - 1);
    cbD3 = new QCheckBox(QStringLiteral("Policz od dnia:"), grpPzkan);
    edD3 = dateEdit(grpPzkan, today);
    // Stays disabled until cbD3 is ticked, through the toggled connection below.
    edD3->setEnabled(false);
    pzkan->addRow(QStringLiteral("Wybierz rok"), cbxRok);
    pzkan->addRow(QString(), cbxQuarter);
    pzkan->addRow(cbD3, edD3);
    layout->addWidget(grpPzkan);

    grpTrans = new QGroupBox(QStringLiteral("Transakcje"), this);
    auto *trans = new QFormLayout(grpTrans);
    cbxWaluty = new QListWidget(grpTrans);
    cbxWaluty->setToolTip(QStringLiteral("Wybierz waluty (bez wyboru: Wszystkie)"));
    cbxTrans = new QListWidget(grpTrans);
    // Their positions are what Choices reports: 0 is Zakup and 1 is Sprzedaż, and both start
    // unticked.
    for (const QString &name : {QStringLiteral("Zakup"), QStringLiteral("Sprzedaż")}) {
        auto *item = new QListWidgetItem(name, cbxTrans);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    cbAnulowane = new QCheckBox(QStringLiteral("Tylko anulowane"), grpTrans);
    trans->addRow(QStringLiteral("Wybierz waluty"), cbxWaluty);
    trans->addRow(QStringLiteral("Rodzaje operacji"), cbxTrans);
    trans->addRow(cbAnulowane);
    layout->addWidget(grpTrans);

    grpKasy = new QGroupBox(QStringLiteral("Wybór kas"), this);
    auto *kasy = new QHBoxLayout(grpKasy);
    // Alt+W prints and Alt+O chooses the period: these take other letters.
    rbKW = new QRadioButton(QStringLiteral("Wszys&tkie"), grpKasy);
    rbKO = new QRadioButton(QStringLiteral("Oso&bno"), grpKasy);
    rbKWY = new QRadioButton(QStringLiteral("W&ybrana"), grpKasy);
    edKasa = new QLineEdit(grpKasy);
    // Enabled only while "W&ybrana" is chosen, through the toggled handler below.
    edKasa->setEnabled(false);
    for (QWidget *w : {static_cast<QWidget *>(rbKW), static_cast<QWidget *>(rbKO), static_cast<QWidget *>(rbKWY),
                       static_cast<QWidget *>(edKasa)})
        kasy->addWidget(w);
    layout->addWidget(grpKasy);

    cbxStatsType = new QComboBox(this);
    cbxStatsType->addItems({QStringLiteral("Ilość rodzajów transakcji"), QStringLiteral("Ilość rodzajów transakcji wg walut")});
    cbNoCommission = new QCheckBox(QStringLiteral("Bez informacji o prowizji"), this);
    layout->addWidget(cbxStatsType);
    layout->addWidget(cbNoCommission);

    auto *buttons = new QHBoxLayout;
    btnPrint = new QPushButton(QStringLiteral("&Wydruk"), this);
    btnPreview = new QPushButton(QStringLiteral("&Podgląd"), this);
    btnExport = new QPushButton(QStringLiteral("&Eksport"), this);
    btnClose = new QPushButton(QStringLiteral("Zamknij"), this);
    for (QPushButton *b : {btnPrint, btnPreview, btnExport, btnClose})
        buttons->addWidget(b);
    layout->addLayout(buttons);

    connect(cbxRodzajRaportu, &QComboBox::currentIndexChanged, this, [this] { kindChanged(); });
    // Changing the day's date also chooses the daily report.
    connect(edD0, &QDateEdit::dateChanged, this, [this] { rbDay->setChecked(true); });
    connect(edD1, &QDateEdit::dateChanged, this, [this](const QDate &date) {
        rbPeriod->setChecked(true);
        // A new start date resets the end to that month's last day and reloads the currencies,
        // which depend on the date.
        edD2->setDate(LastDayOfMonth(date));
        refillCurrencies();
    });
    connect(rbDay, &QRadioButton::clicked, edD0, qOverload<>(&QWidget::setFocus));
    connect(rbPeriod, &QRadioButton::clicked, edD1, qOverload<>(&QWidget::setFocus));
    connect(dayBack, &QPushButton::clicked, this, [this] { edD0->setDate(edD0->date().addDays(-1)); });
    connect(dayNext, &QPushButton::clicked, this, [this] { edD0->setDate(edD0->date().addDays(1)); });
    // The month is stepped from the current start date, with the starting date passed as a bound.
    connect(btnNO, &QPushButton::clicked, this, [this, today] { setPeriod(NextMonth(edD1->date(), today)); });
    connect(btnPO, &QPushButton::clicked, this, [this, today] { setPeriod(PreviousMonth(edD1->date(), today)); });
    connect(cbxRok, &QComboBox::currentIndexChanged, this, [this] { quarterChanged(); });
    connect(cbxQuarter, &QComboBox::currentIndexChanged, this, [this] { quarterChanged(); });
    connect(cbD3, &QCheckBox::toggled, edD3, &QWidget::setEnabled);
    connect(rbKWY, &QRadioButton::toggled, this, [this](bool chosen) {
        edKasa->setEnabled(chosen);
        if (chosen) {
            // Choosing a single desk fills in this desk's number as the starting value.
            edKasa->setText(QString::number(m_context.thisDesk));
            edKasa->setFocus();
        }
    });
    connect(btnPrint, &QPushButton::clicked, this, [this] { Run(false); });
    connect(btnPreview, &QPushButton::clicked, this, [this] { Run(true); });
    connect(btnExport, &QPushButton::clicked, this, [this] { Export(); });
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);

    // Fills edD3 for the preset year and quarter before any kind is shown.
    quarterChanged();
    SetKind(int(ReportKind::Remanent));
    // Called directly because setCurrentIndex emits nothing when the index is already current,
    // which would leave the visibility of every group unset.
    kindChanged();
}

void TRaportyForm::SetKind(int kind)
{
    cbxRodzajRaportu->setCurrentIndex(kind);
}

void TRaportyForm::setPeriod(const std::pair<QDate, QDate> &period)
{
    // The start goes first because its handler moves the end to the month's last day; setting the
    // end afterwards keeps the pair's own end.
    edD1->setDate(period.first);
    edD2->setDate(period.second);
    rbPeriod->setChecked(true);
}

void TRaportyForm::quarterChanged()
{
    // With no years listed, currentData is invalid and gives 0, so edD3 is left as it is.
    const int year = cbxRok->currentData().toInt();
    if (year > 0)
        edD3->setDate(FirstDayOfQuarter(year, cbxQuarter->currentIndex() + 1));
}

void TRaportyForm::refillCurrencies()
{
    // Skipped while the transactions group is hidden or no source is given; isVisibleTo works even
    // before the dialog is shown.
    if (!grpTrans->isVisibleTo(this) || !m_context.currencies)
        return;
    // Ticks survive a reload by code: a code still listed stays ticked, and a code no longer valid
    // drops out.
    const QStringList chosen = checkedTexts(cbxWaluty);
    cbxWaluty->clear();
    for (const QString &code : m_context.currencies(edD1->date().isValid() ? edD1->date() : QDate::currentDate())) {
        auto *item = new QListWidgetItem(code, cbxWaluty);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(chosen.contains(code) ? Qt::Checked : Qt::Unchecked);
    }
}

void TRaportyForm::kindChanged()
{
    // GroupsForKind alone decides what a kind shows; hidden widgets keep their values.
    const ReportGroups groups = GroupsForKind(cbxRodzajRaportu->currentIndex(), m_context.singleDesk);
    cbRemanV2->setVisible(groups.remanV2);
    cbWydatki->setVisible(groups.expensesOnly);
    grpKasy->setVisible(groups.desks);
    grpOkres->setVisible(groups.period);
    grpPzkan->setVisible(groups.pzkan);
    grpTrans->setVisible(groups.transactions);
    cbxStatsType->setVisible(groups.statisticsType);
    cbNoCommission->setVisible(groups.noCommission);
    // The list is reloaded each time the transactions group appears, since the date may have
    // changed while it was hidden.
    if (groups.transactions)
        refillCurrencies();
}

ReportChoices TRaportyForm::Choices() const
{
    ReportChoices c;
    // The kind is the combo index, so the order of ReportKindCaptions must match the kinds.
    c.kind = cbxRodzajRaportu->currentIndex();
    c.remanV2 = cbRemanV2->isChecked();
    c.expensesOnly = cbWydatki->isChecked();
    c.dayReport = rbDay->isChecked();
    c.periodReport = rbPeriod->isChecked();
    c.d0 = edD0->date();
    c.d1 = edD1->date();
    c.d2 = edD2->date();
    c.pzkanYear = cbxRok->currentData().toInt();
    c.pzkanQuarter = cbxQuarter->currentIndex() + 1;
    c.fromDate = cbD3->isChecked();
    c.d3 = edD3->date();
    c.currencies = checkedTexts(cbxWaluty);
    for (int i = 0; i < cbxTrans->count(); ++i)
        if (cbxTrans->item(i)->checkState() == Qt::Checked)
            c.operationKinds << i;
    c.cancelledOnly = cbAnulowane->isChecked();
    // When no desk button is chosen, the result is None.
    c.desks = rbKW->isChecked()    ? DeskChoice::All
              : rbKO->isChecked()  ? DeskChoice::Separately
              : rbKWY->isChecked() ? DeskChoice::Chosen
                                   : DeskChoice::None;
    c.deskText = edKasa->text();
    c.singleDesk = m_context.singleDesk;
    c.statisticsType = cbxStatsType->currentIndex();
    c.noCommission = cbNoCommission->isChecked();
    return c;
}

bool TRaportyForm::Validate()
{
    // An empty message means the choices pass; any other text is shown as it is.
    const QString message = ValidateChoices(Choices());
    if (message.isEmpty())
        return true;
    ShowErrorMsg(message);
    return false;
}

void TRaportyForm::Run(bool preview)
{
    runGuarded([this, preview] {
        RunReport(Choices(), preview, *m_context.launchers, m_context.desks, m_context.thisDesk);
    });
}

void TRaportyForm::Export()
{
    runGuarded([this] { RunExport(Choices(), *m_context.launchers); });
}

void TRaportyForm::runGuarded(const std::function<void()> &run)
{
    // Without launchers nothing runs and no message is shown.
    if (!Validate() || !m_context.launchers)
        return;
    try {
        run();
    } catch (const SilentAbort &) { // the user was told already
    } catch (const std::exception &error) {
        // The window stays open for another try.
        ShowErrorMsg(QStringLiteral("Raport nie został wydrukowany: %1").arg(QString::fromUtf8(error.what())));
    }
}

} // namespace wx::reports
