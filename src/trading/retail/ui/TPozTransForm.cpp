/*
 * Builds and runs the modal dialog for one retail line. The cashier picks a currency from the
 * list, by its table number or through the picker, then types quantity and price while the value
 * and stock figures update. PozTransChecks holds the dialog's state and rules: it takes the kind,
 * date and chosen currency, supplies the currency list, decimals, proposed price and figures, and
 * runs the final check on OK. The event filter steers Enter, Delete, clicks and focus, opening the
 * picker through a queued call. The "show more" choice is read from and written back to the ini
 * options.
 */
#include "src/trading/retail/ui/TPozTransForm.h"

#include "lib/base/ExceptionGuard.h"
#include "lib/base/NumberFormat.h"
#include "src/core/settings/TAppParams.h"
#include "src/core/settings/TIniOptions.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScopeGuard>
#include <QTimer>
#include <QVBoxLayout>

namespace wx::trading {

namespace {

// The focus arrives in the currency list because the cashier moved there, not
// because the window became active again or a popup (the picker itself) closed.
bool entersTheList(Qt::FocusReason reason)
{
    // Focus that comes back when the window is reactivated or a popup closes must not reopen the
    // picker.
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

// The title's colours: black on orange for a purchase, yellow on light blue for a sale.
const QString kPurchaseStyle = QStringLiteral("background-color: rgb(255, 190, 55); color: black;");
const QString kSaleStyle = QStringLiteral("background-color: rgb(108, 182, 255); color: rgb(255, 255, 0);");

const QString kStockMask = QStringLiteral(",0.00;-,0.00");
const QString kRateMask = QStringLiteral(",0.######;-,0.######");
const QString kValueMask = QStringLiteral("###,###,##0.00");

// Digits with blanks between the thousands and up to `decimals` places.
QRegularExpression quantityPattern(int decimals)
{
    // With no decimal places the pattern has no decimal part at all, so a separator is refused.
    // With 2 places it accepts "1 000,5" but not "1,505".
    if (decimals == 0)
        return QRegularExpression(QStringLiteral("[0-9 \u00a0]*"));
    return QRegularExpression(QStringLiteral("[0-9 \u00a0]*([.,][0-9]{0,%1})?").arg(decimals));
}

QLineEdit *readOnlyFigure(QWidget *parent, const char *name)
{
    // Read-only, unfocusable and right-aligned: the figures are shown, never typed, and Tab skips
    // them.
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::NoFocus);
    edit->setAlignment(Qt::AlignRight);
    return edit;
}

QString priceText(double price)
{
    return formatNumber(kRateMask, price);
}

} // namespace

// The checks are built from the database, settings, lines and threshold rule before any control
// exists. SetKind and SetDate at the end set the purchase and work-date defaults, which a caller
// may replace.
TPozTransForm::TPozTransForm(core::IDatabase &database, const core::TAppParams &params, ITransLines &lines,
                             PozTransChecks::ThresholdRule threshold, core::TIniOptions *ini,
                             TWyborWalutyForm::FlagLookup flags, QWidget *parent)
    : TDefDlgForm(parent), m_params(params), m_checks(database, params, lines, std::move(threshold)), m_ini(ini),
      m_flags(std::move(flags))
{
    setObjectName(QStringLiteral("TPozTransForm"));
    buildControls();
    QFont font = this->font();
    // The whole dialog takes its font size from the settings' edit font size.
    font.setPointSize(params.EditFontSize());
    setFont(font);

    const bool byNumber = params.Param(core::param::kSelectCurrencyByNumber).GetAsBoolean();
    m_lciByNumber->setVisible(byNumber);
    // With selection by number, Tab goes from the number field to the currency list.
    if (byNumber)
        setTabOrder(m_edWyborNum, m_lbxWal);
    // Without ini options the extra figures start hidden.
    m_cbShowMore->setChecked(m_ini && m_ini->ShowMore);
    m_lgMore->setVisible(m_cbShowMore->isChecked());

    SetKind(LineKind::Purchase);
    SetDate(params.Login().WorkDate());
}

TPozTransForm::~TPozTransForm()
{
    // The "show more" state is written back on close; the result of the file save is ignored.
    if (m_ini) {
        m_ini->ShowMore = m_cbShowMore->isChecked();
        (void)m_ini->SaveToFile();
    }
}

void TPozTransForm::buildControls()
{
    m_panTitle = new QLabel(this);
    m_panTitle->setObjectName(QStringLiteral("panTitle"));
    m_panTitle->setAlignment(Qt::AlignCenter);
    m_panTitle->setAutoFillBackground(true);
    QFont titleFont = m_panTitle->font();
    titleFont.setBold(true);
    titleFont.setPointSize(titleFont.pointSize() + 6);
    m_panTitle->setFont(titleFont);

    m_lciByNumber = new QWidget(this);
    m_lciByNumber->setObjectName(QStringLiteral("lciByNumber"));
    m_edWyborNum = new QLineEdit(m_lciByNumber);
    m_edWyborNum->setObjectName(QStringLiteral("edWyborNum"));
    m_edWyborNum->setValidator(new QIntValidator(0, 999999, m_edWyborNum));
    // The number field, quantity, price, the chosen-currency labels and the list all pass through
    // eventFilter for their keys, clicks and focus.
    m_edWyborNum->installEventFilter(this);
    auto *byNumber = new QFormLayout(m_lciByNumber);
    byNumber->setContentsMargins(0, 0, 0, 0);
    byNumber->addRow(QStringLiteral("Numer waluty:"), m_edWyborNum);

    m_lbxWal = new QComboBox(this);
    m_lbxWal->setObjectName(QStringLiteral("lbxWal"));
    m_lbxWal->setMaxVisibleItems(10);
    m_edIle = new QLineEdit(this);
    m_edIle->setObjectName(QStringLiteral("edIle"));
    m_edIle->setAlignment(Qt::AlignRight);
    m_edIle->installEventFilter(this);
    m_edCena = new QLineEdit(this);
    m_edCena->setObjectName(QStringLiteral("edCena"));
    m_edCena->setAlignment(Qt::AlignRight);
    // The price accepts digits with blank thousands separators and up to six decimal places, with
    // either separator.
    m_edCena->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9 \u00a0]*([.,][0-9]{0,6})?")), m_edCena));
    m_edCena->installEventFilter(this);
    m_lbCena = new QLabel(QStringLiteral("&Cena:"), this);
    m_lbCena->setBuddy(m_edCena);
    m_lbWart = new QLabel(QStringLiteral("0,00"), this);
    m_lbWart->setObjectName(QStringLiteral("lbWart"));
    m_lbWart->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    auto *walLabel = new QLabel(QStringLiteral("&Waluta:"), this);
    walLabel->setBuddy(m_lbxWal);
    auto *ileLabel = new QLabel(QStringLiteral("&Ilość:"), this);
    ileLabel->setBuddy(m_edIle);
    auto *entry = new QFormLayout;
    entry->addRow(walLabel, m_lbxWal);
    entry->addRow(ileLabel, m_edIle);
    entry->addRow(m_lbCena, m_edCena);
    entry->addRow(QStringLiteral("Wartość:"), m_lbWart);

    m_lciImage = new QLabel(QStringLiteral("Waluta:"), this);
    m_lciImage->setObjectName(QStringLiteral("lciImage"));
    m_lbWALUTA = new QLabel(this);
    m_lbWALUTA->setObjectName(QStringLiteral("lbWALUTA"));
    m_lbNazwa = new QLabel(this);
    m_lbNazwa->setObjectName(QStringLiteral("lbNazwa"));
    m_imgFlag = new QLabel(this);
    m_imgFlag->setObjectName(QStringLiteral("imgFlag"));
    // The flag picture is scaled into this fixed 64×48 box.
    m_imgFlag->setFixedSize(64, 48);
    for (QLabel *label : {m_lbWALUTA, m_lbNazwa, m_imgFlag})
        label->installEventFilter(this); // a click opens the picker
    auto *chosen = new QVBoxLayout;
    chosen->addWidget(m_lciImage);
    chosen->addWidget(m_imgFlag);
    chosen->addWidget(m_lbWALUTA);
    chosen->addWidget(m_lbNazwa);
    chosen->addStretch();

    auto *middle = new QHBoxLayout;
    middle->addLayout(entry, 1);
    middle->addLayout(chosen);

    m_cbShowMore = new QCheckBox(QStringLiteral("&Pokaż więcej"), this);
    m_cbShowMore->setObjectName(QStringLiteral("cbShowMore"));
    m_lgMore = new QGroupBox(this);
    m_lgMore->setObjectName(QStringLiteral("lgMore"));
    m_edBZ = readOnlyFigure(m_lgMore, "edBZ");
    m_edZAK = readOnlyFigure(m_lgMore, "edZAK");
    m_edSPR = readOnlyFigure(m_lgMore, "edSPR");
    m_edKursSr = readOnlyFigure(m_lgMore, "edKursSr");
    auto *more = new QFormLayout(m_lgMore);
    more->addRow(QStringLiteral("W kasie"), m_edBZ);
    more->addRow(QStringLiteral("Zakupiono"), m_edZAK);
    more->addRow(QStringLiteral("Sprzedano"), m_edSPR);
    more->addRow(QStringLiteral("Kurs średni"), m_edKursSr);

    m_btnOK = new QPushButton(QStringLiteral("Gotowe"), this);
    m_btnOK->setObjectName(QStringLiteral("btnOK"));
    m_btnCancel = new QPushButton(QStringLiteral("Anuluj"), this);
    m_btnCancel->setObjectName(QStringLiteral("btnCancel"));
    // Neither button takes Enter by default; eventFilter makes OK the default only while the price
    // field has focus.
    m_btnOK->setAutoDefault(false);
    m_btnCancel->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_cbShowMore);
    buttons->addStretch();
    buttons->addWidget(m_btnOK);
    buttons->addWidget(m_btnCancel);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_panTitle);
    layout->addWidget(m_lciByNumber);
    layout->addLayout(middle);
    layout->addWidget(m_lgMore);
    layout->addLayout(buttons);

    setTabOrder(m_lbxWal, m_edIle);
    setTabOrder(m_edIle, m_edCena);
    setTabOrder(m_edCena, m_btnOK);
    setTabOrder(m_btnOK, m_btnCancel);

    connect(m_lbxWal, &QComboBox::currentIndexChanged, this, [this](int index) {
        // Clearing the list emits index -1, which selects nothing.
        if (index >= 0)
            SelectCurrency(index);
    });
    connect(m_edWyborNum, &QLineEdit::editingFinished, this, &TPozTransForm::tableNumberEntered);
    // Every change to quantity or price recomputes the value shown.
    connect(m_edIle, &QLineEdit::textChanged, this, &TPozTransForm::updateValue);
    connect(m_edCena, &QLineEdit::textChanged, this, &TPozTransForm::updateValue);
    connectGuarded(m_btnOK, &QPushButton::clicked, this, &TPozTransForm::OkClick, QStringLiteral("Gotowe"));
    connect(m_btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // The extra figures show and hide with the checkbox.
    connect(m_cbShowMore, &QCheckBox::toggled, m_lgMore, &QWidget::setVisible);
    m_lbxWal->installEventFilter(this);
}

void TPozTransForm::SetKind(LineKind kind)
{
    m_checks.SetKind(kind);
    const bool purchase = kind == LineKind::Purchase;
    m_panTitle->setText(purchase ? QStringLiteral("Kupno") : QStringLiteral("Sprzedaż"));
    m_panTitle->setStyleSheet(purchase ? kPurchaseStyle : kSaleStyle);
    // Whether the price may be typed is decided by the checks once they know the kind.
    m_edCena->setEnabled(m_checks.PriceEditable());
}

void TPozTransForm::SetDate(const QDate &date)
{
    // A new date refills the currency list and the stock figures, since both are read for that
    // date.
    m_checks.SetDate(date);
    fillCurrencyList();
    showStockInfo();
}

void TPozTransForm::fillCurrencyList()
{
    // Signals are blocked so that clearing and refilling do not run SelectCurrency on each index
    // change.
    const QSignalBlocker block(m_lbxWal);
    m_lbxWal->clear();
    for (const TKurs &rate : m_checks.Currencies())
        m_lbxWal->addItem(rate.currency);
    // No currency is preselected; the cashier must pick one.
    m_lbxWal->setCurrentIndex(-1);
    // A long currency name beside them must not squeeze the fields.
    for (QWidget *field : std::initializer_list<QWidget *>{m_lbxWal, m_edIle, m_edCena, m_edWyborNum})
        field->setMinimumWidth(field->sizeHint().width());
}

void TPozTransForm::SelectCurrency(int index)
{
    // setCurrentIndex below emits currentIndexChanged again, which would call back here. The flag
    // stops that recursion, and the scope guard clears it even on an exception.
    if (m_selecting)
        return;
    m_selecting = true;
    const auto done = qScopeGuard([this] { m_selecting = false; });
    m_checks.SelectCurrency(index);
    const TKurs &rate = *m_checks.Chosen();

    m_lciImage->setText(m_checks.IsGold() ? QStringLiteral("Złoto:") : QStringLiteral("Waluta:"));
    // Without a lookup, or with no image for the currency, the flag is cleared.
    const QImage flag = m_flags ? m_flags(rate) : QImage();
    if (flag.isNull())
        m_imgFlag->clear();
    else
        m_imgFlag->setPixmap(QPixmap::fromImage(flag).scaled(m_imgFlag->size(), Qt::KeepAspectRatio));
    // Decimals are set first, so a quantity that is invalid for this currency is cleared before
    // the value is recomputed.
    setQuantityDecimals(m_checks.QuantityDecimals());
    m_lbWALUTA->setText(rate.currency);
    m_lbNazwa->setText(rate.name);
    // Set only when the list shows another currency, as when the choice came from the picker.
    if (m_lbxWal->currentText() != rate.currency)
        m_lbxWal->setCurrentIndex(index);
    // A proposed price fills the field and the label names the number of units it is for; without
    // one the field is emptied.
    if (const std::optional<double> price = m_checks.ProposedPrice()) {
        m_lbCena->setText(QStringLiteral("Cena za %1 szt.").arg(m_checks.Multiplier()));
        m_edCena->setText(priceText(*price));
    } else {
        m_edCena->clear();
    }
    showStockInfo();
    updateValue();
}

void TPozTransForm::setQuantityDecimals(int decimals)
{
    // The old validator is deleted before the new one is set, so validators do not pile up as
    // children of the field.
    delete m_edIle->validator();
    m_edIle->setValidator(new QRegularExpressionValidator(quantityPattern(decimals), m_edIle));
    // A quantity typed for the previous currency may have too many places now.
    if (!m_edIle->hasAcceptableInput())
        m_edIle->clear();
}

void TPozTransForm::tableNumberEntered()
{
    bool ok = false;
    const int number = m_edWyborNum->text().toInt(&ok);
    // Text that does not parse, or a number with no currency, gives -1.
    const int index = ok ? m_checks.FindByTableNumber(number) : -1;
    if (index < 0) {
        // An empty field fails silently; anything else beeps.
        if (!m_edWyborNum->text().isEmpty())
            QApplication::beep();
        return;
    }
    // Setting the index normally runs SelectCurrency through the signal. The direct call covers an
    // index the list already showed, which emits nothing.
    m_lbxWal->setCurrentIndex(index);
    if (m_checks.ChosenIndex() != index)
        SelectCurrency(index);
    // This focus change counts as entering the list, so with selection from the list on, the
    // picker opens as well.
    m_lbxWal->setFocus();
}

std::optional<Money> TPozTransForm::Quantity() const
{
    // A blank quantity is absent rather than zero, so the checks can tell that the field is
    // missing.
    if (m_edIle->text().trimmed().isEmpty())
        return std::nullopt;
    return Money::parse(m_edIle->text());
}

std::optional<double> TPozTransForm::Price() const
{
    QString text = m_edCena->text();
    // Blanks and no-break spaces are removed and a comma becomes a dot, so "1 234,56" becomes
    // "1234.56" and parses as 1234.56.
    text.remove(QChar(u' ')).remove(QChar(u'\u00a0')).replace(QChar(u','), QChar(u'.'));
    if (text.isEmpty())
        return std::nullopt;
    bool ok = false;
    const double price = text.toDouble(&ok);
    // Text that still does not parse, such as a lone ".", counts as no price.
    return ok ? std::optional<double>(price) : std::nullopt;
}

void TPozTransForm::updateValue()
{
    // The checks compute the value from whichever of quantity and price are present.
    m_lbWart->setText(FormatFloatDot(kValueMask, m_checks.Value(Quantity(), Price())));
}

void TPozTransForm::showStockInfo()
{
    // The three stock figures come from the shown stock; the average rate always comes from the
    // office stock.
    const data::TTransactionInfo &shown = m_checks.ShownStock();
    m_edBZ->setText(formatNumber(kStockMask, shown.Balance));
    m_edZAK->setText(formatNumber(kStockMask, shown.Zak));
    m_edSPR->setText(formatNumber(kStockMask, shown.Spr));
    m_edKursSr->setText(formatNumber(kRateMask, m_checks.OfficeStock().AvgRate));
}

void TPozTransForm::ShowPicker()
{
    // A picker that is already open is not opened again, as when both a click and a focus change
    // have queued ShowPicker.
    if (m_pickerOpen)
        return;
    m_pickerOpen = true;
    const auto done = qScopeGuard([this] { m_pickerOpen = false; });
    TWyborWalutyForm picker(this);
    picker.SetCurrencies(m_checks.Currencies(), m_flags);
    // Only an accepted picker with a selection changes the currency.
    if (picker.exec() == QDialog::Accepted && picker.SelectedIndex() >= 0)
        SelectCurrency(picker.SelectedIndex());
}

void TPozTransForm::OkClick()
{
    // Each press reruns all the checks on the current text. A refusal moves the focus to the field
    // it names.
    const PozTransChecks::Outcome outcome = m_checks.Check(Quantity(), Price());
    if (outcome.accepted) {
        accept();
        return;
    }
    focusField(outcome.focus);
}

void TPozTransForm::focusField(PozTransChecks::Field field)
{
    switch (field) {
    case PozTransChecks::Field::Currency:
        m_lbxWal->setFocus();
        break;
    case PozTransChecks::Field::Quantity:
        m_edIle->setFocus();
        // Selecting the text lets the cashier type over it.
        m_edIle->selectAll();
        break;
    case PozTransChecks::Field::Price:
        m_edCena->setFocus();
        m_edCena->selectAll();
        break;
    case PozTransChecks::Field::None:
        break;
    }
}

void TPozTransForm::showEvent(QShowEvent *event)
{
    TDefDlgForm::showEvent(event);
    // The number field takes the first focus only when selection by number is on. Otherwise the
    // list takes it, which may open the picker under its setting.
    if (m_lciByNumber->isVisible())
        m_edWyborNum->setFocus();
    else
        m_lbxWal->setFocus();
}

bool TPozTransForm::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    // OK is the default only while the price field is focused, so Enter there runs the checks. The
    // picker is queued with a zero-delay timer, so it opens after the focus event has finished.
    case QEvent::FocusIn:
        // Enter in the price field runs the checks; elsewhere it moves on.
        if (watched == m_edCena)
            m_btnOK->setDefault(true);
        else if (watched == m_lbxWal && m_params.Param(core::param::kSelectCurrencyFromList).GetAsBoolean()
                 && entersTheList(static_cast<QFocusEvent *>(event)->reason()))
            QTimer::singleShot(0, this, &TPozTransForm::ShowPicker);
        break;
    case QEvent::FocusOut:
        if (watched == m_edCena)
            m_btnOK->setDefault(false);
        break;
    case QEvent::KeyPress:
        // Enter after a table number goes to the currency list, not further.
        if (watched == m_edWyborNum
            && (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Return
                || static_cast<QKeyEvent *>(event)->key() == Qt::Key_Enter)) {
            tableNumberEntered();
            // Consumed, so the key neither moves the focus on nor presses a button.
            return true;
        }
        // Delete clears the whole quantity.
        if (watched == m_edIle && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
            m_edIle->clear();
            // Consumed, so the field's own Delete handling does not run.
            return true;
        }
        break;
    case QEvent::MouseButtonPress:
        if (watched == m_lbWALUTA || watched == m_lbNazwa || watched == m_imgFlag) {
            // A click on the chosen currency's code, name or flag opens the picker, and the click
            // is consumed.
            QTimer::singleShot(0, this, &TPozTransForm::ShowPicker);
            return true;
        }
        break;
    default:
        break;
    }
    // Events not handled above go to the base filter.
    return TDefDlgForm::eventFilter(watched, event);
}

} // namespace wx::trading
