/*
 * Shows the average rates of one working day per currency in a table. The rows come from the
 * Loader for the form's Date() into a RowSetModel, whose column list maps each result field to a
 * caption and a formatter. A proxy sets bold on three of those columns, so its column numbers
 * follow the order of setColumns. "Drukuj" passes the same date to the Printer and turns a failure
 * into a message.
 */
#include "src/reports/ui/TKursySrForm.h"

#include "lib/base/Exceptions.h"
#include "lib/base/NumberFormat.h"
#include "lib/base/OvMsgBox.h"
#include "lib/widgets/GridViewSetup.h"
#include "platform/db/RowSetModel.h"
#include "src/reports/AverageRatesData.h"

#include <QFont>
#include <QHBoxLayout>
#include <QIdentityProxyModel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace wx::reports {

namespace {

// One blank before and after every shown text.
QString padded(const QString &text)
{
    // Blanks on both sides keep the text off the grid lines.
    return u' ' + text + u' ';
}

// A null value shows as an empty cell, not as zero; any other value goes through the "#,##0.0000"
// pattern, which asks for four decimals.
std::function<QString(const QVariant &)> rate()
{
    return [](const QVariant &value) {
        return value.isNull() ? QString() : padded(formatNumber(QStringLiteral("#,##0.0000"), value.toDouble()));
    };
}

// Amounts use the model's own display text, padded like the rates.
std::function<QString(const QVariant &)> amount()
{
    return [](const QVariant &value) {
        return value.isNull() ? QString() : padded(db::RowSetModel::displayText(value));
    };
}

// "Śr. kurs zapasu", "Marża [%]" and "Prowizja sprzedaz" stand out in bold.
class BoldColumns : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex &index, int role) const override
    {
        // The numbers are positions in setColumns: 3 is KSR, 5 MARZA and 6 PROWIZJA_SPRZEDAZ;
        // moving a column there means changing these.
        if (role == Qt::FontRole && (index.column() == 3 || index.column() == 5 || index.column() == 6)) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return QIdentityProxyModel::data(index, role);
    }
};

} // namespace

TKursySrForm::TKursySrForm(core::IWorkDayCalendar &calendar, Loader load, Printer print, QWidget *parent)
    : TMDIForm(calendar, parent), m_load(std::move(load)), m_print(std::move(print))
{
    setObjectName(QStringLiteral("KursySrForm"));
    auto *layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    btnDrukuj = new QPushButton(QStringLiteral("Drukuj"), ClientArea());
    connect(btnDrukuj, &QPushButton::clicked, this, [this] {
        try {
            // The date is read when the button is clicked, so after the date bar moves, the day
            // printed is the one shown.
            m_print(Date());
        } catch (const SilentAbort &) { // the user was told already
        } catch (const std::exception &error) {
            ShowErrorMsg(QStringLiteral("Raport nie został wydrukowany: %1").arg(QString::fromUtf8(error.what())));
        }
    });
    Grid = new QTableView(ClientArea());
    m_model = new db::RowSetModel(this);
    m_model->setColumns({{QStringLiteral("WALUTA"), QStringLiteral("Waluta"),
                          [](const QVariant &v) { return padded(v.toString()); }},
                         {QStringLiteral("KURSBO"), QStringLiteral("Kurs początkowy"), rate()},
                         {QStringLiteral("KURSZ_DNIA"), QStringLiteral("Śr. kurs zakupu dnia"), rate()},
                         {QStringLiteral("KSR"), QStringLiteral("Śr. kurs zapasu"), rate()},
                         {QStringLiteral("KURSS_DNIA"), QStringLiteral("Śr. kurs sprzedaży dnia"), rate()},
                         {QStringLiteral("MARZA"), QStringLiteral("Marża [%]"), rate()},
                         {QStringLiteral("PROWIZJA_SPRZEDAZ"), QStringLiteral("Prowizja sprzedaz"), amount()},
                         {QStringLiteral("PROWIZJA_INNE"), QStringLiteral("Prowizja inne"), amount()}});
    // The grid shows the proxy, not the model, so only the font role differs; Model() still
    // returns the plain source model.
    auto *shown = new BoldColumns(this);
    shown->setSourceModel(m_model);
    Grid->setModel(shown);
    SetupGridView(*Grid, true, true, false, false);
    layout->addWidget(Grid, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnDrukuj);
    buttons->addStretch();
    layout->addLayout(buttons);
    resize(900, 400);
}

void TKursySrForm::RefreshData(bool)
{
    // Read anew each time: the figures of a day change while desks work.
    m_model->setRowSet(m_load(Date()));
    // The caption follows the date, so it changes on every refresh.
    setWindowTitle(AverageRatesCaption(Date()));
}

void TKursySrForm::showEvent(QShowEvent *event)
{
    TMDIForm::showEvent(event);
    // Focus goes to the grid so the keyboard works on the rows at once.
    Grid->setFocus();
}

} // namespace wx::reports
