/*
 * A table model over the rows of a TKursySource, with columns given by a per-view list of
 * ColumnLayout entries. Each view column maps to a Column, and FieldOf maps that to the source
 * field name that data reads by row. displayText pads and formats each value for display, the edit
 * role gives the bare rate, and numeric columns are right-aligned. flags makes rate columns
 * editable unless the source is read-only. setData parses the typed text, may ask for
 * confirmation, hands the rate to SetRate and repaints the whole row. Reload must follow any
 * reopening of the source's rows.
 */
#include "src/trading/rates/ui/KursyGridModel.h"

#include "lib/base/DateTimeFormat.h"
#include "lib/base/ExceptionGuard.h"
#include "lib/base/Exceptions.h"
#include "lib/base/NumberFormat.h"
#include "lib/base/OvMsgBox.h"
#include "lib/base/RegionalSettings.h"
#include "src/core/helpers/DisplayFormats.h"
#include "src/trading/rates/TKursySource.h"

#include <stdexcept>

namespace wx::trading {

namespace {

// One space goes after right-aligned numbers and before left-aligned texts, matching the alignment
// that data picks for each column.
const QString kBlank = QStringLiteral(" ");
const QString kMarginFormat = QStringLiteral("##0.00##");

// Margin columns count as numbers for alignment but are not rates, so they are never editable and
// are formatted with kMarginFormat.
bool isMargin(KursyGridModel::Column column)
{
    using C = KursyGridModel::Column;
    return column == C::MarzaBan || column == C::MarzaBil || column == C::MarzaHurt;
}

// Columns that pass this test are right-aligned in data's TextAlignmentRole; all other columns are
// left-aligned.
bool isNumber(KursyGridModel::Column column)
{
    return KursyGridModel::IsRate(column) || isMargin(column) || column == KursyGridModel::Column::Mnoznik;
}

} // namespace

KursyGridModel::KursyGridModel(TKursySource &source, QList<ColumnLayout> columns, QObject *parent)
    : QAbstractTableModel(parent), m_source(source), m_columns(std::move(columns))
{
}

void KursyGridModel::Reload()
{
    // The begin/end pair has nothing between it, so views drop what they cached and ask rowCount
    // and data again; the source must already hold the new rows when this is called.
    beginResetModel();
    endResetModel();
}

int KursyGridModel::ColumnIndex(Column column) const
{
    // A linear scan that returns the first match; callers pass the result straight to header and
    // hiding calls, so the column must be present in the view's layout.
    for (int index = 0; index < m_columns.size(); ++index) {
        if (m_columns.at(index).column == column)
            return index;
    }
    return -1;
}

QString KursyGridModel::FieldOf(Column column)
{
    // Every enumerator has a case, so the empty string below is reached only by a value outside
    // the enum.
    switch (column) {
    case Column::Gold: return QStringLiteral("GOLD");
    case Column::Waluta: return QStringLiteral("WALUTA");
    case Column::Nazwa: return QStringLiteral("NAZWA");
    case Column::Mnoznik: return QStringLiteral("MNOZNIK");
    case Column::Kursz: return QStringLiteral("KURSZ");
    case Column::Kurss: return QStringLiteral("KURSS");
    case Column::KurszHurt: return QStringLiteral("KURSZ_HURT");
    case Column::KurssHurt: return QStringLiteral("KURSS_HURT");
    case Column::Kurszb: return QStringLiteral("KURSZB");
    case Column::Kurssb: return QStringLiteral("KURSSB");
    case Column::MarzaBan: return QStringLiteral("MARZA_BAN");
    case Column::MarzaBil: return QStringLiteral("MARZA_BIL");
    case Column::MarzaHurt: return QStringLiteral("MARZA_HURT");
    case Column::Datazm: return QStringLiteral("DATAZM");
    case Column::Data: return QStringLiteral("DATA");
    case Column::Nrkasy: return QStringLiteral("NRKASY");
    case Column::Dpe: return QStringLiteral("DPE");
    case Column::Kasjer: return QStringLiteral("KASJER");
    }
    return {};
}

bool KursyGridModel::IsRate(Column column)
{
    // Editability and rate formatting follow the source's list of rate fields rather than a fixed
    // set of enumerators here.
    return TKursySource::RateFields().contains(FieldOf(column));
}

int KursyGridModel::rowCount(const QModelIndex &parent) const
{
    // A flat table: only the invalid root parent has rows, and their count is whatever the source
    // currently holds.
    return parent.isValid() ? 0 : m_source.Kursy().rowCount();
}

int KursyGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QString KursyGridModel::displayText(int row, Column column) const
{
    const QVariant value = m_source.Kursy().value(row, FieldOf(column));
    if (IsRate(column)) {
        if (value.isNull())
            return {};
        // Only rate cells use the row's own DPE field as the first argument to FormatMinDecimals;
        // a null rate shows as an empty cell, not as zero.
        return core::FormatMinDecimals(m_source.Kursy().value(row, QStringLiteral("DPE")).toInt(), value.toDouble())
            + kBlank;
    }
    if (isMargin(column))
        return value.isNull() ? QString() : formatNumber(kMarginFormat, value.toDouble()) + kBlank;
    if (column == Column::Mnoznik)
        return value.toString() + kBlank;
    if (column == Column::Gold)
        return kBlank + (value.toString() == QStringLiteral("T") ? QStringLiteral("Złoto dewizowe") : QStringLiteral("Waluta"));
    if (column == Column::Datazm) {
        // An empty change time shows as a single blank, unlike an empty rate or margin, which
        // shows nothing.
        if (value.isNull())
            return kBlank;
        const RegionalSettings &regional = RegionalSettings::current();
        // The date and the time come from the same field value, read once as a date and once as a
        // date-time.
        return kBlank + formatShortDate(value.toDate()) + kBlank + formatLongTime(value.toDateTime().time(), regional);
    }
    if (column == Column::Data)
        return kBlank + formatShortDate(value.toDate());
    return kBlank + value.toString();
}

QVariant KursyGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return {};
    const Column column = m_columns.at(index.column()).column;
    switch (role) {
    case Qt::DisplayRole: return displayText(index.row(), column);
    case Qt::EditRole: {
        const QVariant value = m_source.Kursy().value(index.row(), FieldOf(column));
        // Editing starts from the rate with a minimum of 0 decimals, without the DPE padding or
        // the trailing blank; non-rate and null cells give an invalid variant.
        return IsRate(column) && !value.isNull() ? core::FormatMinDecimals(0, value.toDouble()) : QVariant();
    }
    case Qt::TextAlignmentRole:
        return isNumber(column) ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    default: return {};
    }
}

QVariant KursyGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Captions come from the layout list; vertical headers and other roles fall back to the base
    // class.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < columnCount())
        return m_columns.at(section).caption;
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags KursyGridModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags result = QAbstractTableModel::flags(index);
    if (index.isValid() && IsRate(m_columns.at(index.column()).column) && !m_source.IsReadOnly())
        result |= Qt::ItemIsEditable;
    return result;
}

bool KursyGridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // Going through flags refuses read-only sources and non-rate columns by the same rule the view
    // uses to open editors.
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    QString text = value.toString().trimmed();
    text.remove(QLatin1Char(' '));
    text.replace(RegionalSettings::current().decimalSeparator, QLatin1Char('.'));
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double rate = text.toDouble(&ok);
    if (!ok)
        return false;
    const QString field = FieldOf(m_columns.at(index.column()).column);
    // A rate typed a thousand times off ("3950" for 3,950) shows as a negative margin.
    if (m_source.BuyAboveSell(index.row(), field, rate)
        && MsgDlg(QStringLiteral("Kurs kupna jest wyższy od kursu sprzedaży. Zapisać?"), MsgDlgType::Confirmation,
                  MsgDlgBtn::Yes | MsgDlgBtn::No, 0, kMrNo)
               != kMrYes)
        return false;
    // Stays false when SetRate throws, so the view learns that nothing was stored.
    bool posted = false;
    try {
        // A false return means the value did not change; the call returns true with no repaint and
        // no error.
        if (!m_source.SetRate(index.row(), field, rate))
            return true; // the same rate: nothing to post
        posted = true;
    } catch (const std::out_of_range &e) {
        // The typed rate does not fit its column; the cell keeps the stored one.
        ErrorBox(QString::fromStdString(e.what()));
    } catch (const std::exception &e) {
        // The cashier must learn that the rate was not stored.
        handleApplicationException(this, QStringLiteral("TKursyGridModel.setData"));
        ErrorBox(exceptionMessage(e));
    }
    // The changed time and cashier and the margins are on the same row.
    emit dataChanged(this->index(index.row(), 0), this->index(index.row(), columnCount() - 1));
    return posted;
}

} // namespace wx::trading
