#include "src/datamod/TDM.h"

#include "src/datamod/CashReportTable.h"
#include "src/datamod/PzkanTable.h"

#include "lib/base/MessageTypes.h"
#include "lib/base/OvMsgBox.h"
#include "platform/db/ResultSet.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "src/core/hub/Interfejsy.h"
#include "src/core/hub/TAppCenter.h"
#include "src/core/settings/TAppParams.h"
#include "src/core/login/TLoginHelper.h"
#include "src/core/sql/TSqlDataHelper.h"
#include "src/data/NullAsZero.h"
#include "src/datamod/FlagImages.h"
#include "src/datamod/LookupTable.h"

#include <stdexcept>

namespace wx::datamod {

namespace {

const QString kDeskCountSql = QStringLiteral("SELECT count(*) as test FROM terminale");
const QString kAccountBalanceSql = QStringLiteral("select SALDO, SALDO_WART from N_WALUTY_NA_KONTACH(:WALUTA, :DATA)");
// Only this desk's working day: the binding of past days stays as it was worked.
const QString kBindSql =
    QStringLiteral("update dni_kasy set idkasjera = :idkasjera where nrkasy = :nrkasy and data = :data");
const QString kUnbindSql = QStringLiteral("update dni_kasy set idkasjera = null where nrkasy = :nrkasy and data = :data");
const QString kActiveCashiersSql =
    QStringLiteral("SELECT idkasjera,login,nazwa FROM kasjerzy where idkasjera>0 and usuniety=0 order by nazwa");

CellStyle textStyle(QColor textColor, bool bold = false)
{
    CellStyle style;
    style.textColor = textColor;
    style.bold = bold;
    return style;
}

} // namespace

TDM::TDM(core::TAppCenter &hub, core::IDatabase &database, core::TAppParams &params, const QString &flagsFile,
         QObject *parent)
    : QObject(parent)
    , m_hub(hub)
    , m_database(database)
    , m_params(params)
    , m_srodkiDb(database, params)
    , m_stanyDb(database, params)
    , m_sql(core::CreateSqlDataHelper(database))
{
    m_memRodzaj = LookupTable({{1, QStringLiteral("KP")}, {2, QStringLiteral("KW")}});
    m_memRodzajTrans = LookupTable({{1, QStringLiteral("Zakup")},
                                    {2, QStringLiteral("Sprzedaż")},
                                    {5, QStringLiteral("Wpłata")},
                                    {6, QStringLiteral("Wypłata")}});
    m_memGrupyPln = LookupTable({{0, QStringLiteral("brak klasyfikacji")},
                                 {1, QStringLiteral("koszty/wydatki")},
                                 {2, QStringLiteral("Western Union")},
                                 {3, QStringLiteral("Rozliczenia z bankami")}});
    m_memRodzajKonto =
        LookupTable({{0, QStringLiteral("Wpłata")}, {1, QStringLiteral("Wypłata")}, {2, QStringLiteral("Wymiana")}});
    m_memStatusGiif = LookupTable({{0, QStringLiteral("Gotowy")},
                                   {1, QStringLiteral("Wysłany")},
                                   {2, QStringLiteral("Wysłany jako korekta")},
                                   {3, QStringLiteral("Potwierdzenie - odebrano UPO")}});
    m_memBank = LookupTable({{0, QStringLiteral("Zwykły klient")},
                             {1, QStringLiteral("Bank lub wexlor")},
                             {2, QStringLiteral("Nierezydent")},
                             {3, QStringLiteral("Osoba o statusie PEP")}});
    m_mdVat = db::RowSet(db::FieldList({{QStringLiteral("Id"), db::FieldType::Integer},
                                        {QStringLiteral("Wartosc"), db::FieldType::Double},
                                        {QStringLiteral("Uwaga"), db::FieldType::String},
                                        {QStringLiteral("Aktywna"), db::FieldType::Boolean}}));
    m_rapKasowy = NewCashReportTable();
    m_pzkan = NewPzkanTable();
    m_mdCashiers = db::RowSet(db::FieldList(
        {{QStringLiteral("IDKASJERA"), db::FieldType::Integer}, {QStringLiteral("NAZWA"), db::FieldType::String}}));

    m_styleReadOnly.color = QColor(0xF0, 0xF0, 0xF0);
    m_styleDisabled.textColor = QColor(Qt::gray);
    m_styleBigLabel.bold = true;
    m_styleBigLabel.fontSize = 14;
    setEditFontSize(params.EditFontSize());
    connect(&params, &core::TAppParams::EditFontSizeApplied, this, &TDM::setEditFontSize);

    setUpEditorItems();
    LoadFlagImages(flagsFile, m_imgFlags, m_flagMap);
}

TDM::~TDM() = default;

const CellStyle &TDM::styDeleted()
{
    static const CellStyle style = [] {
        CellStyle s = textStyle(QColor(Qt::darkGray));
        s.strikeOut = true;
        return s;
    }();
    return style;
}

const CellStyle &TDM::styLokalna()
{
    static const CellStyle style = textStyle(QColor(Qt::darkBlue), true);
    return style;
}

const CellStyle &TDM::styImage()
{
    static const CellStyle style = [] {
        CellStyle s;
        s.color = QColor(Qt::white);
        return s;
    }();
    return style;
}

const CellStyle &TDM::styNonAvailable()
{
    static const CellStyle style = textStyle(QColor(Qt::red));
    return style;
}

const CellStyle &TDM::styBilon()
{
    static const CellStyle style = textStyle(QColor(Qt::darkGreen));
    return style;
}

void TDM::setEditFontSize(int pointSize)
{
    m_styleDefault.fontSize = pointSize;
}

void TDM::setUpEditorItems()
{
    using Kind = EditorItem::Kind;
    m_kwota.kind = Kind::Money;
    m_kwota.displayFormat = QStringLiteral(",0.00;-,0.00");

    m_kurs.kind = Kind::Money;
    m_kurs.decimals = 6;
    m_kurs.displayFormat = QStringLiteral(",0.######;-,0.######");
    m_kurs.alignWhileEditing = true;
    m_kurs.refuseInvalid = true;

    m_dateItem.kind = Kind::Date;
    m_dateItem.clearOnDelete = true;
    m_dateItem.maskInput = true;
    m_dateItem.weekNumbers = true;

    m_rpiDate1.kind = Kind::Date;
    m_rpiDate1.displayFormat = QStringLiteral("yy/mm/dd ddd");

    const auto combo = [](EditorItem &item, QList<ComboItem> items, bool picturesOnly) {
        item.kind = Kind::ImageCombo;
        item.items = std::move(items);
        item.picturesOnly = picturesOnly;
    };
    combo(m_riWalutyBilon, {{1, QStringLiteral("Bilon")}, {0, QStringLiteral("Bankonoty")}}, false);
    combo(m_goldOrCurrency,
          {{QStringLiteral("N"), QStringLiteral("Waluta")}, {QStringLiteral("T"), QStringLiteral("Złoto dewizowe")}},
          true);
    combo(m_rodzajeIkona, {{1, QStringLiteral("Zakup")}, {2, QStringLiteral("Sprzedaż")}}, false);
    combo(m_nbop,
          {{0, QStringLiteral("Normalna")},
           {1, QStringLiteral("Bank lub wexlor")},
           {2, QStringLiteral("Nierezydent")},
           {3, QStringLiteral("PEP")}},
          true);
    combo(m_giifImages, {{0, QString()}, {1, QStringLiteral("osoba fizyczna")}, {2, QStringLiteral("osoba pawna")}},
          true);
    combo(m_transBank, {{0, QString()}, {1, QString()}, {2, QString()}}, true);
    combo(m_fiscal, {{0, QString()}, {1, QString()}, {2, QString()}}, true);

    const auto lookup = [](EditorItem &item, const db::RowSet &table, const QString &key, const QString &shown) {
        item.kind = Kind::Lookup;
        item.lookup = &table;
        item.keyField = key;
        item.listField = shown;
    };
    lookup(m_lkRodzajKpKw, m_memRodzaj, QStringLiteral("Id"), QStringLiteral("Text"));
    lookup(m_rodzajTrans, m_memRodzajTrans, QStringLiteral("Id"), QStringLiteral("Text"));
    lookup(m_grupyPln, m_memGrupyPln, QStringLiteral("Id"), QStringLiteral("Text"));
    lookup(m_rodzajKonto, m_memRodzajKonto, QStringLiteral("Id"), QStringLiteral("Text"));
    lookup(m_cashier, m_mdCashiers, QStringLiteral("IDKASJERA"), QStringLiteral("NAZWA"));
    m_cashier.readOnly = true;
}

int TDM::FlagIndex(const QString &currency, const QString &goldFlag) const
{
    return GetFlagIndex(m_flagMap, currency, goldFlag);
}

QImage TDM::FlagImage(const QString &currency, const QString &goldFlag) const
{
    const int index = FlagIndex(currency, goldFlag);
    return index >= 0 && index < m_imgFlags.size() ? m_imgFlags.at(index) : QImage();
}

Money TDM::GetPlnCash(bool deskOnly)
{
    return GetPlnCashOn(deskOnly, m_params.Login().WorkDate());
}

Money TDM::GetPlnCashOn(bool deskOnly, const QDate &date)
{
    return deskOnly ? m_srodkiDb.GetDeskCashBalance(date) : m_srodkiDb.GetCashBalance(date);
}

Money TDM::GetCurrencyStock(const QString &currency, const QDate &date)
{
    return m_stanyDb.GetBalance(currency, date);
}

Money TDM::GetDeskCurrencyStock(const QString &currency, const QDate &date)
{
    return m_stanyDb.GetDeskBalance(currency, m_params.Login().DeskNo(), date);
}

Money TDM::GetDeskCurrencyStockToday(const QString &currency)
{
    return GetDeskCurrencyStock(currency, m_params.Login().WorkDate());
}

AccountBalance TDM::GetAccountBalance(const QString &currency, const QDate &date)
{
    const std::optional<db::Row> row =
        m_sql->SelectRow(kAccountBalanceSql, {{QStringLiteral("WALUTA"), currency}, {QStringLiteral("DATA"), date}});
    if (!row)
        return {};
    return {data::MoneyOrZero(row->value(0), QStringLiteral("SALDO")),
            data::MoneyOrZero(row->value(1), QStringLiteral("SALDO_WART"))};
}

bool TDM::IsSingleDesk()
{
    if (m_deskCount == -1) {
        const QVariant count = m_sql->SelectValue(kDeskCountSql);
        m_deskCount = count.isNull() ? -1 : count.toInt();
    }
    return m_deskCount == 1;
}

void TDM::assignCashier(db::Transaction &transaction, bool bind, int cashierId)
{
    db::Statement statement = m_database.NewQuery(transaction, bind ? kBindSql : kUnbindSql);
    if (bind)
        statement.set(QStringLiteral("idkasjera"), cashierId);
    statement.set(QStringLiteral("nrkasy"), m_params.Login().DeskNo()).set(QStringLiteral("data"), m_params.Login().WorkDate());
    statement.execute(transaction);
}

void TDM::AssignCashierToDesk(bool bind)
{
    db::Transaction transaction = m_database.NewTransaction(false);
    assignCashier(transaction, bind, m_params.Login().CashierId());
    transaction.commit();
}

bool TDM::passwordAccepted(int cashierId, const QString &name, const PasswordPrompt &askPassword)
{
    const std::optional<QString> typed = askPassword ? askPassword(name) : std::nullopt;
    if (!typed)
        return false;
    // The same rule as the login: the cashier's stored form of the typed password.
    const std::unique_ptr<core::TUser> user = core::TLoginHelper(m_database).GetUserById(cashierId);
    if (user && user->CheckPassword(*typed))
        return true;
    MsgDlg(QStringLiteral("Podane hasło jest niepoprawne !"), MsgDlgType::Information, MsgDlgBtn::OK, 0);
    return false;
}

bool TDM::SwitchToNextCashier(const PasswordPrompt &askPassword)
{
    core::IAccessRights *rights = m_hub.AccessRights;
    if (!rights)
        throw std::logic_error("the cashier change needs the rights service");

    db::Transaction transaction = m_database.NewTransaction(false);
    db::Statement query = m_database.NewQuery(transaction, kActiveCashiersSql);
    db::ResultSet rows = query.open(transaction);
    QList<QPair<int, QString>> cashiers;
    int current = -1;
    while (rows.next()) {
        const int id = rows.value(QStringLiteral("IDKASJERA")).toInt();
        if (id == m_params.Login().CashierId())
            current = int(cashiers.size());
        cashiers.append({id, rows.value(QStringLiteral("NAZWA")).toString()});
    }
    if (cashiers.isEmpty())
        return false;
    // Not among them (the administrator, say): the first by name; after the last: the first again.
    const auto [nextId, nextName] = cashiers.at((current + 1) % int(cashiers.size()));

    if (m_params.Param(core::param::kCashierChangeNeedsPassword).GetAsBoolean()
        && !passwordAccepted(nextId, nextName, askPassword))
        return false;

    const int previousId = m_params.Login().CashierId();
    assignCashier(transaction, false, previousId);
    assignCashier(transaction, true, nextId);
    // The rights are read before anything of the session changes; a failure leaves
    // the old cashier whole and discards the transaction.
    rights->SetCashier(nextId);
    try {
        transaction.commit();
    } catch (...) {
        rights->SetCashier(previousId);
        throw;
    }
    m_params.Login().SetCashierId(nextId);
    m_params.Login().SetCashierName(nextName);
    return true;
}

Money TDM::GetShownPlnCash()
{
    return GetPlnCash(m_params.Param(core::param::kCashierSettlementEnabled).GetAsBoolean());
}

void TDM::RefreshCashDisplay()
{
    core::ICurrentPLNInfo *window = m_hub.CurrentPLN;
    if (!m_params.ShowCashValue() || !window)
        return;
    window->SetVisible(true);
    window->SetCashValue(GetShownPlnCash());
}

} // namespace wx::datamod
