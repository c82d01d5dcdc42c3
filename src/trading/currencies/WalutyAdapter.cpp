#include "src/trading/currencies/WalutyAdapter.h"

#include "lib/base/AppLog.h"
#include "lib/base/Exceptions.h"
#include "lib/base/OvMsgBox.h"
#include "src/core/hub/IStorageInterface.h"

namespace wx::trading {

namespace {

const QString kWaluta = QStringLiteral("WALUTA");
const QString kImportContext = QStringLiteral("Import z W10");

bool equalsText(const QVariant &value, const QString &text)
{
    return !value.isNull() && value.toString() == text;
}

} // namespace

WalutyAdapter::WalutyAdapter(core::IDatabase &database, core::IStorageInterface &storage, DateSource workDate,
                               DateSource today)
    : m_db(database), m_storage(storage), m_workDate(std::move(workDate)), m_today(std::move(today))
{
}

void WalutyAdapter::Refresh()
{
    m_db.LoadList(m_list);
}

void WalutyAdapter::ensureLoaded()
{
    if (m_list.fieldIndex(kWaluta) < 0)
        Refresh();
}

int WalutyAdapter::RowOf(const QString &currency) const
{
    if (m_list.fieldIndex(kWaluta) < 0)
        return -1;
    return m_list.locate(kWaluta, currency);
}

int WalutyAdapter::rowOrThrow(const QString &currency) const
{
    const int row = RowOf(currency);
    if (row < 0)
        throw AssertionFailed(QStringLiteral("TWalutyAdapter: %1 is not in the list").arg(currency));
    return row;
}

TWaluta WalutyAdapter::ModelOf(const QString &currency) const
{
    TWaluta waluta;
    waluta.LoadFromDataSet(m_list.row(rowOrThrow(currency)));
    return waluta;
}

bool WalutyAdapter::IsDeleted(int row) const
{
    return m_list.value(row, QStringLiteral("USUNIETA")).toInt() == 1;
}

bool WalutyAdapter::IsGold(int row) const
{
    return equalsText(m_list.value(row, QStringLiteral("GOLD")), kGoldYes);
}

bool WalutyAdapter::HasDenominations(int row) const
{
    return equalsText(m_list.value(row, QStringLiteral("GOLD")), kGoldNo);
}

void WalutyAdapter::ensureDayRows(const QString &currency)
{
    m_storage.EnsureStockRow(currency, m_workDate());
    m_storage.EnsureRateRow(currency, m_workDate());
}

void WalutyAdapter::Add(const TWaluta &waluta)
{
    ensureLoaded();
    const int row = m_list.appendRow();
    waluta.SaveToDataSet(m_list, row);
    m_list.setValue(row, QStringLiteral("ODDNIA"), m_workDate());
    try {
        m_db.InsertCurrency(m_list.row(row));
    } catch (...) {
        m_list.removeRow(row);
        throw;
    }
    ensureDayRows(waluta.symbol);
    Refresh();
}

void WalutyAdapter::Change(const TWaluta &waluta)
{
    const int row = rowOrThrow(waluta.symbol);
    waluta.SaveToDataSet(m_list, row);
    try {
        m_db.UpdateCurrency(m_list.row(row));
    } catch (...) {
        Refresh();
        throw;
    }
    Refresh();
}

WalutyAdapter::DeleteOutcome WalutyAdapter::Delete(const QString &currency)
{
    if (m_db.StockMovement(currency, m_workDate()) != Money()) {
        MsgDlg(QStringLiteral("Nie można usunąć waluty która stany różna od zera."), MsgDlgType::Information,
               MsgDlgBtn::Cancel, 0);
        return DeleteOutcome::Refused;
    }
    if (MsgDlg(QStringLiteral("Czy chcesz usunąć walutę ?"), MsgDlgType::Warning, MsgDlgBtn::Yes | MsgDlgBtn::No, 0)
        != kMrYes)
        return DeleteOutcome::Kept;
    const TWalutyDb::RemoveResult result = m_db.DeleteOrFlag(currency, m_today());
    Refresh();
    return result == TWalutyDb::RemoveResult::Deleted ? DeleteOutcome::Deleted : DeleteOutcome::Flagged;
}

bool WalutyAdapter::ConfirmRestore()
{
    return MsgDlg(QStringLiteral("Czy chcesz przywrócić walutę ?"), MsgDlgType::Warning,
                  MsgDlgBtn::Yes | MsgDlgBtn::No, 0)
        == kMrYes;
}

void WalutyAdapter::Restore(const QString &currency)
{
    m_db.Restore(currency, m_workDate());
    ensureDayRows(currency);
    Refresh();
}

void WalutyAdapter::SetDecimals(const QString &currency, TWalutyDb::Decimals which, int value)
{
    m_db.SetDecimals(currency, which, value);
    if (const int row = RowOf(currency); row >= 0)
        m_list.setValue(row, which == TWalutyDb::Decimals::Board ? QStringLiteral("DPT") : QStringLiteral("DPE"), value);
}

int WalutyAdapter::Import(const db::RowSet &older)
{
    ensureLoaded();
    // The older table's columns that this one has too, named as this one names them.
    QStringList columns;
    for (int i = 0; i < m_list.fieldCount(); ++i) {
        const QString &name = m_list.fields().at(i).name;
        if (older.fieldIndex(name) >= 0)
            columns << name;
    }
    int added = 0;
    for (int row = 0; row < older.rowCount(); ++row) {
        try {
            if (m_db.InsertIfMissing(older.row(row), columns))
                ++added;
        } catch (const std::exception &error) {
            LogException(nullptr, error, kImportContext);
        }
    }
    Refresh();
    return added;
}

} // namespace wx::trading
