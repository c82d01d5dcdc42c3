/*
 * Turns a row set of WALUTY into grid lines. setRowSet splits the rows into a currency group and a
 * gold group, each under a heading line, and keeps that mapping in m_lines, which every read
 * method goes through. data sends heading lines to groupData and currency lines to cellData, which
 * reads the source row by the column's field name from kColumns. setData checks the cell, hands
 * the number to the poster and only then writes it into the row set and signals the change.
 */
#include "src/trading/currencies/ui/WalutyGridModel.h"

#include "lib/base/DateTimeFormat.h"
#include "lib/base/ExceptionGuard.h"
#include "src/datamod/TDM.h"
#include "src/trading/currencies/TWaluta.h"

#include <QFont>

namespace wx::trading {

namespace {

constexpr int kMaxDecimals = 6;

struct ColumnInfo {
    const char *field;
    const char16_t *caption;
};

// Indexed by the Column enum, so the entries must stay in its order; fieldOf and headerData both
// rely on it. Column colKraj reads field PANSTWO.
constexpr ColumnInfo kColumns[WalutyGridModel::kColumnCount] = {
    {"WALUTA", u"Waluta"},   {"NAZWA", u"Nazwa"},       {"PANSTWO", u"Kraj"}, {"MNOZNIK", u"Mnożnik"},
    {"TABLICA", u"tablica"}, {"TABELA", u"ekran"},      {"ODDNIA", u"od dnia"}, {"DODNIA", u"do dnia"},
    {"DPT", u"Tablica"},     {"DPE", u"Ekran"},
};

QString fieldOf(int column)
{
    return QString::fromLatin1(kColumns[column].field);
}

// Number columns are right-aligned and read as int; the multiplier is one of them but, unlike the
// others, shows an empty cell when Null.
bool isNumberColumn(int column)
{
    using M = WalutyGridModel;
    return column == M::colMnoznik || column == M::colTablica || column == M::colEkran || column == M::colDpt
        || column == M::colDpe;
}

// Positions and decimals stored as Null count as 0.
bool nullReadsAsZero(int column)
{
    using M = WalutyGridModel;
    return column == M::colTablica || column == M::colEkran || column == M::colDpt || column == M::colDpe;
}

} // namespace

WalutyGridModel::WalutyGridModel(QObject *parent) : QAbstractTableModel(parent) {}

QList<BandedHeaderView::Band> WalutyGridModel::Bands()
{
    // The counts 4, 2, 2 and 2 add up to kColumnCount, with the bands following the enum order
    // from colWaluta, colTablica, colOdDnia and colDpt.
    return {{QStringLiteral("Dane podstawowe"), colWaluta, 4},
            {QStringLiteral("Kolejność"), colTablica, 2},
            {QStringLiteral("Wykorzystanie"), colOdDnia, 2},
            {QStringLiteral("Miejsca dziesiętne"), colDpt, 2}};
}

void WalutyGridModel::setRowSet(db::RowSet rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    m_lines.clear();
    const int goldField = m_rows.fieldIndex(QStringLiteral("GOLD"));
    // Two passes, non-gold first, put the currency group before the gold group while each keeps
    // the row set's order. A heading line is added only when its group has a row, so an empty kind
    // gets no group row. Without a GOLD field every row is a currency. Example: rows A (currency),
    // B (gold), C (currency) give the lines heading, A, C, heading, B, and groupRows then returns
    // 0 and 3.
    for (const bool gold : {false, true}) {
        bool headed = false;
        for (int row = 0; row < m_rows.rowCount(); ++row) {
            const bool rowIsGold = goldField >= 0 && m_rows.value(row, goldField).toString() == kGoldYes;
            if (rowIsGold != gold)
                continue;
            if (!headed) {
                m_lines.append({true, gold, -1});
                headed = true;
            }
            m_lines.append({false, gold, row});
        }
    }
    endResetModel();
}

bool WalutyGridModel::isGroupRow(int gridRow) const
{
    return gridRow >= 0 && gridRow < m_lines.size() && m_lines.at(gridRow).group;
}

QString WalutyGridModel::currencyAt(int gridRow) const
{
    if (gridRow < 0 || gridRow >= m_lines.size() || m_lines.at(gridRow).group)
        return {};
    return m_rows.value(m_lines.at(gridRow).source, QStringLiteral("WALUTA")).toString();
}

int WalutyGridModel::gridRowOf(const QString &currency) const
{
    // Linear scan over the lines; the first row with that symbol wins.
    for (int gridRow = 0; gridRow < m_lines.size(); ++gridRow)
        if (!m_lines.at(gridRow).group && currencyAt(gridRow) == currency)
            return gridRow;
    return -1;
}

QList<int> WalutyGridModel::groupRows() const
{
    QList<int> rows;
    for (int gridRow = 0; gridRow < m_lines.size(); ++gridRow)
        if (m_lines.at(gridRow).group)
            rows << gridRow;
    return rows;
}

int WalutyGridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_lines.size());
}

int WalutyGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : kColumnCount;
}

bool WalutyGridModel::isDeleted(int source) const
{
    // Only a stored 1 marks a deleted row; Null reads as 0 and, like any other value, does not.
    return m_rows.value(source, QStringLiteral("USUNIETA")).toInt() == 1;
}

QVariant WalutyGridModel::groupData(bool gold, int column, int role) const
{
    if (column != colWaluta)
        return {};
    if (role == Qt::DisplayRole)
        return gold ? QStringLiteral("Rodzaj: Złoto dewizowe") : QStringLiteral("Rodzaj: Waluta");
    if (role == Qt::FontRole) {
        QFont font;
        font.setBold(true);
        return font;
    }
    return {};
}

QVariant WalutyGridModel::cellData(int source, int column, int role) const
{
    // The deleted style is checked first, so a deleted row takes its colour and font in every
    // column, number columns included.
    if ((role == Qt::ForegroundRole || role == Qt::FontRole) && isDeleted(source))
        return datamod::TDM::styDeleted().data(role);
    if (role == Qt::TextAlignmentRole)
        return isNumberColumn(column) ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter)) : QVariant();
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    const QVariant value = m_rows.value(source, fieldOf(column));
    // Null is checked before the date and number conversions, so a Null date or multiplier shows
    // an empty cell while a Null position or number of decimals shows 0.
    if (value.isNull())
        return nullReadsAsZero(column) ? QVariant(0) : QVariant();
    // The dates are formatted for display only; the edit role keeps the raw date value.
    if (column == colOdDnia || column == colDoDnia)
        return role == Qt::DisplayRole ? QVariant(formatShortDate(value.toDate())) : value;
    if (isNumberColumn(column))
        return value.toInt();
    return value.toString();
}

QVariant WalutyGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_lines.size())
        return {};
    const Line &line = m_lines.at(index.row());
    return line.group ? groupData(line.gold, index.column(), role) : cellData(line.source, index.column(), role);
}

QVariant WalutyGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= kColumnCount)
        return QAbstractTableModel::headerData(section, orientation, role);
    return QString::fromUtf16(kColumns[section].caption);
}

Qt::ItemFlags WalutyGridModel::flags(const QModelIndex &index) const
{
    if (!index.isValid() || index.row() >= m_lines.size())
        return Qt::NoItemFlags;
    // Heading lines are enabled but neither selectable nor editable; on currency lines only the
    // two decimals columns can be edited.
    if (m_lines.at(index.row()).group)
        return Qt::ItemIsEnabled;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (isDecimalsColumn(index.column()))
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool WalutyGridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // Going through flags also refuses heading lines and indexes outside the grid, since those
    // carry no editable flag.
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable) || !isDecimalsColumn(index.column()))
        return false;
    bool isNumber = false;
    // A value that is no number, or lies outside 0 to kMaxDecimals, is refused before anything is
    // posted: "4" passes, "7" and "x" do not.
    const int decimals = value.toInt(&isNumber);
    if (!isNumber || decimals < 0 || decimals > kMaxDecimals)
        return false;
    const QString currency = currencyAt(index.row());
    const TWalutyDb::Decimals which =
        index.column() == colDpt ? TWalutyDb::Decimals::Board : TWalutyDb::Decimals::Screen;
    // Called from inside the view's editing: a failed post is logged here and the
    // cell keeps its stored value.
    const bool posted = guardedCall(this, QStringLiteral("Miejsca dziesiętne"), [&] {
        // Without a poster set the call does nothing and counts as posted, so the edit is kept in
        // the row set only.
        if (m_poster)
            m_poster(currency, which, decimals);
    });
    if (!posted)
        return false;
    // Written into the row set only after the post succeeded, so a refused or failed post leaves
    // the cell as it was; dataChanged then repaints that single cell.
    m_rows.setValue(m_lines.at(index.row()).source, fieldOf(index.column()), decimals);
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    return true;
}

} // namespace wx::trading
