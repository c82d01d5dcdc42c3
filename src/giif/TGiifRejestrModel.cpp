#include "src/giif/TGiifRejestrModel.h"

#include "lib/base/IdentifierChecks.h"
#include "lib/base/Money.h"
#include "src/core/office/OfficeNip.h"
#include "src/core/settings/AppParamCodes.h"
#include "src/core/settings/TAppParams.h"

namespace wx::giif {

namespace {

const QString kEntriesSql = QStringLiteral(
    "SELECT t.DATA, t.NRKASY, t.NRTRANS, t.BANK, t.PRZELEW, t.GIIF, t.GIIF_ID, t.LINKID, k.NAZWA, "
    "CAST(CASE t.GIIF "
    " WHEN 1 THEN (SELECT f.ID || ' ' || COALESCE(f.NAZWISKO, '') || ' ' || COALESCE(f.IMIE, '') || ' ' || "
    "  COALESCE(f.OBYWATELSTWO, '') FROM GIIF_FIZYCZNA f WHERE f.ID = t.GIIF_ID) "
    " WHEN 2 THEN (SELECT p.ID || ' ' || COALESCE(p.NAZWAPODMIOTU, '') || ' ' || COALESCE(p.NIP, '') "
    "  FROM GIIF_PRAWNA p WHERE p.ID = t.GIIF_ID) "
    "END AS VARCHAR(512)) AS GIIF_KLIENT "
    "FROM TRANSAKCJA_KLIENT t LEFT JOIN KLIENCI k ON k.IDKLIENTA = t.IDKLIENTA "
    "WHERE t.STATUS = 1 AND t.GIIF > 0 AND t.DATA BETWEEN :START_DATE AND :END_DATE "
    "ORDER BY t.DATA DESC, t.NRKASY, t.NRTRANS");

const QString kLinesSql = QStringLiteral(
    "SELECT LP, RODZAJ, WALUTA, ILOSC, CENA1, WARTOSC, STATUS FROM TRANSAKCJE WHERE LINKID = :LINKID "
    "ORDER BY DATA, NRKASY2, NRTRANS, LP");

// Amounts arrive as Money; shown with the two places the office keeps.
QString moneyText(const QVariant &value)
{
    if (value.isNull())
        return {};
    if (value.userType() == qMetaTypeId<Money>())
        return value.value<Money>().toString(2);
    return value.toString();
}

} // namespace

TGiifRejestrModel::TGiifRejestrModel(core::IDatabase &database, const core::TAppParams &params)
    : m_sql(database), m_params(params)
{
}

QList<int> TGiifRejestrModel::Years()
{
    QList<int> years;
    for (const db::Row &row : m_sql.SelectRows(QStringLiteral("select rok from okresy order by rok desc")))
        years.append(row.value(0).toInt());
    return years;
}

void TGiifRejestrModel::SetYear(int year)
{
    m_start = QDate(year, 1, 1);
    m_end = QDate(year, 12, 31);
    Reload();
}

void TGiifRejestrModel::Reload()
{
    m_entries.clear();
    if (!m_start.isValid())
        return;
    const QString suffix = Suffix();
    const QList<db::Row> rows = m_sql.SelectRows(
        kEntriesSql, {{QStringLiteral("START_DATE"), m_start}, {QStringLiteral("END_DATE"), m_end}});
    for (const db::Row &row : rows) {
        GiifRegisterEntry e;
        e.date = row.value(0).toDate();
        e.desk = row.value(1).toInt();
        e.number = row.value(2).toInt();
        e.bank = row.value(3).toInt();
        e.paidByTransfer = row.value(4).toInt() == 1;
        e.giifKind = row.value(5).toInt();
        e.giifId = row.value(6).toLongLong();
        e.linkId = row.value(7).toLongLong();
        e.customerName = row.value(8).toString();
        e.person = row.value(9).toString();
        e.symbol = QStringLiteral("%1/%2/%3%4")
                       .arg(e.desk)
                       .arg(e.number)
                       .arg(e.date.toString(QStringLiteral("yyyyMMdd")), suffix);
        m_entries.append(e);
    }
}

QList<GiifRegisterLine> TGiifRejestrModel::Lines(qint64 linkId)
{
    QList<GiifRegisterLine> lines;
    for (const db::Row &row : m_sql.SelectRows(kLinesSql, {{QStringLiteral("LINKID"), linkId}})) {
        GiifRegisterLine l;
        l.lp = row.value(0).toInt();
        l.kind = row.value(1).toInt();
        l.currency = row.value(2).toString();
        l.quantity = moneyText(row.value(3));
        l.rate = row.value(4).isNull() ? QString() : QString::number(row.value(4).toDouble(), 'f', 4);
        l.value = moneyText(row.value(5));
        l.status = row.value(6).toInt();
        lines.append(l);
    }
    return lines;
}

QString TGiifRejestrModel::Suffix() const
{
    const QString id = m_params.Param(core::param::kAmlInstitutionId).GetAsString();
    return id.isEmpty() ? QString() : u'/' + id;
}

QString TGiifRejestrModel::NipText() const { return InstitutionNip(m_params); }

QString InstitutionNip(const core::TAppParams &params)
{
    const QString nip = params.Param(core::param::kAmlInstitutionData).GetAsString();
    return nip.isEmpty() ? core::GetOfficeNip() : nip;
}

QString NipFromMaskText(const QString &maskText)
{
    QString text = maskText;
    return text.replace(u'_', u' ').trimmed();
}

bool StoreInstitutionSettings(core::TAppParams &params, const QString &identifier, const QString &nip,
                              bool mayChangeSettings, const QString &whatNow)
{
    core::TAppParam &storedNip = params.Param(core::param::kAmlInstitutionData);
    core::TAppParam &storedId = params.Param(core::param::kAmlInstitutionId);
    const bool unchanged = storedNip.GetAsString() == nip && storedId.GetAsString() == identifier;
    if (unchanged)
        return true;
    if (!mayChangeSettings || !IsValidNip(nip))
        return false;
    if (storedNip.GetAsString() != nip)
        storedNip.SetAsString(nip);
    if (storedId.GetAsString() != identifier)
        storedId.SetAsString(identifier);
    return params.Save({core::param::kAmlInstitutionData, core::param::kAmlInstitutionId}, whatNow);
}

} // namespace wx::giif
