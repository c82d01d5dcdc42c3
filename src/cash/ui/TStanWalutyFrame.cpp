/*
 * Builds a panel of right-aligned figure labels, each kept in m_figures under a short name, and
 * fills them from one TStanWaluty. The constructor lays the labels out in a grid: a caption row,
 * seven lines that each have a quantity figure and a value figure, then the average rate and three
 * commission lines in the quantity column. Show writes every figure by its name and hides the
 * value column whenever the state is local. Clear empties the texts and leaves visibility as the
 * last Show set it.
 */
#include "src/cash/ui/TStanWalutyFrame.h"

#include "lib/base/NumberFormat.h"

#include <QGridLayout>
#include <QLabel>

namespace wx::cash {

namespace {

// KSR uses the rate mask; every other figure uses the amount mask.
const QString kAmountMask = QStringLiteral("###,###,###,##0.00");
const QString kRateMask = QStringLiteral(",##0.000000");

} // namespace

// The label is named "lb" plus the figure name. QHash::insert replaces an earlier entry with the
// same name, so Figure would then return only the newest label, while the older one stays in the
// layout.
QLabel *TStanWalutyFrame::addFigure(const QString &name)
{
    auto *label = new QLabel(this);
    label->setObjectName(QStringLiteral("lb") + name);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setMinimumWidth(110);
    m_figures.insert(name, label);
    return label;
}

TStanWalutyFrame::TStanWalutyFrame(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("frmStany"));
    setFrameShape(QFrame::StyledPanel);
    auto *grid = new QGridLayout(this);
    auto *quantityCaption = new QLabel(QStringLiteral("Ilość"), this);
    auto *valueCaption = new QLabel(QStringLiteral("Wartość w PLN"), this);
    grid->addWidget(quantityCaption, 0, 1);
    grid->addWidget(valueCaption, 0, 2);
    // The value caption is collected with the value labels, so the whole "Wartość w PLN" column
    // hides together.
    m_valueItems << valueCaption;
    // Each entry gives a caption, a quantity figure name and a value figure name, for example
    // "Zakup" with ZAK and ZAKW. The rows start at 1, below the column captions.
    const QList<std::tuple<QString, QString, QString>> lines = {
        {QStringLiteral("Stan początkowy"), QStringLiteral("BO"), QStringLiteral("BOW")},
        {QStringLiteral("Zakup"), QStringLiteral("ZAK"), QStringLiteral("ZAKW")},
        {QStringLiteral("Sprzedaż"), QStringLiteral("SPR"), QStringLiteral("SPRW")},
        {QStringLiteral("Wpłaty"), QStringLiteral("PRZ"), QStringLiteral("PRZW")},
        {QStringLiteral("Wypłaty"), QStringLiteral("ROZ"), QStringLiteral("ROZW")},
        {QStringLiteral("Stan w kasie"), QStringLiteral("BZ"), QStringLiteral("BZW")},
        {QStringLiteral("Razem"), QStringLiteral("RAZEM"), QStringLiteral("RAZEMW")},
    };
    int row = 1;
    for (const auto &[caption, quantity, value] : lines) {
        grid->addWidget(new QLabel(caption, this), row, 0);
        grid->addWidget(addFigure(quantity), row, 1);
        QLabel *valueLabel = addFigure(value);
        grid->addWidget(valueLabel, row, 2);
        m_valueItems << valueLabel;
        ++row;
    }
    // The average rate sits in the quantity column but is collected with the value items, so it
    // also hides for the local currency. The commission lines below it are never hidden.
    auto *rateCaption = new QLabel(QStringLiteral("Kurs średni"), this);
    grid->addWidget(rateCaption, row, 0);
    QLabel *rate = addFigure(QStringLiteral("KSR"));
    grid->addWidget(rate, row++, 1);
    m_valueItems << rateCaption << rate;
    grid->addWidget(new QLabel(QStringLiteral("Prowizja sprzedaż"), this), row, 0);
    grid->addWidget(addFigure(QStringLiteral("PROWIZJA_SPRZEDAZ")), row++, 1);
    grid->addWidget(new QLabel(QStringLiteral("Prowizja inne"), this), row, 0);
    grid->addWidget(addFigure(QStringLiteral("PROWIZJA_INNE")), row++, 1);
    grid->addWidget(new QLabel(QStringLiteral("Prowizja razem"), this), row, 0);
    grid->addWidget(addFigure(QStringLiteral("PROWIZJA")), row++, 1);
    // The stretch below the last row keeps the figures packed at the top.
    grid->setRowStretch(row, 1);
}

// Every name written here is registered in the constructor, so m_figures.value never returns null.
// "Stan w kasie" and "Razem" show the same ClosingQuantity and ClosingValue, and the opening value
// comes from OpeningValueShown rather than from a raw field.
void TStanWalutyFrame::Show(const TStanWaluty &s)
{
    const auto set = [this](const char *name, Money value) {
        m_figures.value(QString::fromLatin1(name))->setText(formatNumber(kAmountMask, value));
    };
    set("BO", s.BO);
    set("BOW", s.OpeningValueShown());
    set("ZAK", s.ZAK);
    set("ZAKW", s.ZAKW);
    set("SPR", s.SPR);
    set("SPRW", s.SPRW);
    set("PRZ", s.PRZ);
    set("PRZW", s.PRZW);
    set("ROZ", s.ROZ);
    set("ROZW", s.ROZW);
    set("BZ", s.ClosingQuantity());
    set("BZW", s.ClosingValue());
    set("RAZEM", s.ClosingQuantity());
    set("RAZEMW", s.ClosingValue());
    set("PROWIZJA_SPRZEDAZ", s.PROWIZJA_SPRZEDAZ);
    set("PROWIZJA_INNE", s.PROWIZJA_INNE);
    set("PROWIZJA", s.CommissionTotal());
    m_figures.value(QStringLiteral("KSR"))->setText(formatNumber(kRateMask, s.KSR));
    // Visibility is set again on every call, so moving from the local currency to a foreign one
    // shows the values again.
    for (QWidget *item : m_valueItems)
        item->setVisible(!s.Lokalna);
}

void TStanWalutyFrame::Clear()
{
    for (QLabel *label : m_figures)
        label->clear();
}

} // namespace wx::cash
