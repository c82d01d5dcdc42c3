#include "src/giif/TGiifDb.h"

#include "src/giif/GiifError.h"
#include "src/giif/TGiifFizyczna.h"
#include "src/giif/TGiifPrawna.h"

namespace wx::giif {

namespace {

const QString kSelectFizyczna = QStringLiteral(
    "SELECT a.ID, a.NAZWISKO, a.IMIE, a.DRUGIE_IMIE, a.OBYWATELSTWO, a.PESEL, a.DOWOD, a.DOWOD_NUMER, a.DATA_UR, "
    "a.KRAJ_UR, a.ADRES_KRAJ, a.ADRES_ULICA, a.ADRES_KODP, a.ADRES_MIEJSCE, a.FIRMA, a.FIRMA_NIP, a.FIRMA_ULICA, "
    "a.FIRMA_KODP, a.FIRMA_MIEJSCE, a.FIRMA_KRAJ, a.UWAGI FROM GIIF_FIZYCZNA a WHERE a.ID = :ID");
const QString kInsertFizyczna = QStringLiteral(
    "INSERT INTO GIIF_FIZYCZNA (ID, NAZWISKO, IMIE, DRUGIE_IMIE, OBYWATELSTWO, PESEL, DOWOD, DOWOD_NUMER, DATA_UR, "
    "KRAJ_UR, ADRES_KRAJ, ADRES_ULICA, ADRES_KODP, ADRES_MIEJSCE, FIRMA, FIRMA_NIP, FIRMA_ULICA, FIRMA_KODP, "
    "FIRMA_MIEJSCE, FIRMA_KRAJ, UWAGI) VALUES (:ID, :NAZWISKO, :IMIE, :DRUGIE_IMIE, :OBYWATELSTWO, :PESEL, :DOWOD, "
    ":DOWOD_NUMER, :DATA_UR, :KRAJ_UR, :ADRES_KRAJ, :ADRES_ULICA, :ADRES_KODP, :ADRES_MIEJSCE, :FIRMA, :FIRMA_NIP, "
    ":FIRMA_ULICA, :FIRMA_KODP, :FIRMA_MIEJSCE, :FIRMA_KRAJ, :UWAGI)");
const QString kUpdateFizyczna = QStringLiteral(
    "UPDATE GIIF_FIZYCZNA SET NAZWISKO = :NAZWISKO, IMIE = :IMIE, DRUGIE_IMIE = :DRUGIE_IMIE, "
    "OBYWATELSTWO = :OBYWATELSTWO, PESEL = :PESEL, DOWOD = :DOWOD, DOWOD_NUMER = :DOWOD_NUMER, DATA_UR = :DATA_UR, "
    "KRAJ_UR = :KRAJ_UR, ADRES_KRAJ = :ADRES_KRAJ, ADRES_ULICA = :ADRES_ULICA, ADRES_KODP = :ADRES_KODP, "
    "ADRES_MIEJSCE = :ADRES_MIEJSCE, FIRMA = :FIRMA, FIRMA_NIP = :FIRMA_NIP, FIRMA_ULICA = :FIRMA_ULICA, "
    "FIRMA_KODP = :FIRMA_KODP, FIRMA_MIEJSCE = :FIRMA_MIEJSCE, FIRMA_KRAJ = :FIRMA_KRAJ, UWAGI = :UWAGI "
    "WHERE ID = :ID");

const QString kSelectPrawna = QStringLiteral(
    "SELECT a.ID, a.NAZWAPODMIOTU, a.OSOBOWOSCPRAWNA, a.NIP, a.ADRES_KRAJ, a.ADRES_ULICA, a.ADRES_KODP, "
    "a.ADRES_MIEJSCE, a.NAZWISKO, a.IMIE, a.DRUGIE_IMIE, a.OBYWATELSTWO, a.PESEL, a.DOWOD, a.DOWOD_NUMER, a.DATA_UR, "
    "a.KRAJ_UR, a.UWAGI FROM GIIF_PRAWNA a WHERE a.ID = :ID");
const QString kInsertPrawna = QStringLiteral(
    "INSERT INTO GIIF_PRAWNA (ID, NAZWAPODMIOTU, OSOBOWOSCPRAWNA, NIP, ADRES_KRAJ, ADRES_ULICA, ADRES_KODP, "
    "ADRES_MIEJSCE, NAZWISKO, IMIE, DRUGIE_IMIE, OBYWATELSTWO, PESEL, DOWOD, DOWOD_NUMER, DATA_UR, KRAJ_UR, UWAGI) "
    "VALUES (:ID, :NAZWAPODMIOTU, :OSOBOWOSCPRAWNA, :NIP, :ADRES_KRAJ, :ADRES_ULICA, :ADRES_KODP, :ADRES_MIEJSCE, "
    ":NAZWISKO, :IMIE, :DRUGIE_IMIE, :OBYWATELSTWO, :PESEL, :DOWOD, :DOWOD_NUMER, :DATA_UR, :KRAJ_UR, :UWAGI)");
const QString kUpdatePrawna = QStringLiteral(
    "UPDATE GIIF_PRAWNA SET NAZWAPODMIOTU = :NAZWAPODMIOTU, OSOBOWOSCPRAWNA = :OSOBOWOSCPRAWNA, NIP = :NIP, "
    "ADRES_KRAJ = :ADRES_KRAJ, ADRES_ULICA = :ADRES_ULICA, ADRES_KODP = :ADRES_KODP, ADRES_MIEJSCE = :ADRES_MIEJSCE, "
    "NAZWISKO = :NAZWISKO, IMIE = :IMIE, DRUGIE_IMIE = :DRUGIE_IMIE, OBYWATELSTWO = :OBYWATELSTWO, PESEL = :PESEL, "
    "DOWOD = :DOWOD, DOWOD_NUMER = :DOWOD_NUMER, DATA_UR = :DATA_UR, KRAJ_UR = :KRAJ_UR, UWAGI = :UWAGI "
    "WHERE ID = :ID");

QVariant nullIfEmpty(const QString &text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

QVariant dateOrNull(const QDate &date)
{
    return date.isValid() ? QVariant(date) : QVariant();
}

// The columns both kinds keep of a person: the natural person, or a legal
// person's representative.
template <typename Subject>
void appendPersonParams(core::SqlParams &params, const Subject &s)
{
    params += {
        {QStringLiteral("NAZWISKO"), s.Nazwisko},
        {QStringLiteral("IMIE"), s.Imie},
        {QStringLiteral("DRUGIE_IMIE"), nullIfEmpty(s.DrugieImie)},
        {QStringLiteral("OBYWATELSTWO"), s.Obywatelstwo},
        {QStringLiteral("PESEL"), nullIfEmpty(s.Pesel)},
        {QStringLiteral("DOWOD"), s.DowId},
        {QStringLiteral("DOWOD_NUMER"), s.DowIdNumer},
        {QStringLiteral("DATA_UR"), dateOrNull(s.DataUr)},
        {QStringLiteral("KRAJ_UR"), s.KrajUrodzenia},
        {QStringLiteral("ADRES_KRAJ"), s.AdresKraj},
        {QStringLiteral("ADRES_ULICA"), s.AdresUlica},
        {QStringLiteral("ADRES_KODP"), s.AdresKodP},
        {QStringLiteral("ADRES_MIEJSCE"), s.AdresMiejsce},
        {QStringLiteral("UWAGI"), nullIfEmpty(s.Uwagi)},
    };
}

core::SqlParams fizycznaParams(const TGiifFizyczna &s)
{
    core::SqlParams params{
        {QStringLiteral("ID"), s.Id},
        {QStringLiteral("FIRMA"), s.Firma},
        {QStringLiteral("FIRMA_NIP"), s.NIP},
        {QStringLiteral("FIRMA_ULICA"), s.FirmaUlica},
        {QStringLiteral("FIRMA_KODP"), s.FirmaKodP},
        {QStringLiteral("FIRMA_MIEJSCE"), s.FirmaMiejsce},
        {QStringLiteral("FIRMA_KRAJ"), s.FirmaKraj},
    };
    appendPersonParams(params, s);
    return params;
}

core::SqlParams prawnaParams(const TGiifPrawna &s)
{
    core::SqlParams params{
        {QStringLiteral("ID"), s.Id},
        {QStringLiteral("NAZWAPODMIOTU"), s.NazwaPodmiotu},
        {QStringLiteral("OSOBOWOSCPRAWNA"), s.OsobowoscPrawna},
        {QStringLiteral("NIP"), s.NIP},
    };
    appendPersonParams(params, s);
    return params;
}

// The subject of the stored row; nullptr without one.
template <typename Subject>
std::unique_ptr<Subject> subjectOf(const std::optional<core::NamedRow> &row)
{
    if (!row)
        return nullptr;
    auto subject = std::make_unique<Subject>();
    subject->LoadFromVariantArray(*row);
    return subject;
}

} // namespace

TGiifDb::TGiifDb(core::IDatabase &database) : TSqlDataHelper(database) {}

std::unique_ptr<TGiifFizyczna> TGiifDb::GetFizyczna(qint64 id)
{
    return subjectOf<TGiifFizyczna>(SelectNamedRow(kSelectFizyczna, {{QStringLiteral("ID"), id}}));
}

std::unique_ptr<TGiifPrawna> TGiifDb::GetPrawna(qint64 id)
{
    return subjectOf<TGiifPrawna>(SelectNamedRow(kSelectPrawna, {{QStringLiteral("ID"), id}}));
}

namespace {

// Inserts a subject without an id, else updates it, in the helper's transaction;
// a failure leaves the subject's id as it was.
template <typename Subject, typename Lease, typename Insert, typename Update>
void saveSubject(Subject &subject, Lease lease, Insert insert, Update update)
{
    const qint64 previousId = subject.Id;
    try {
        if (subject.Id != 0)
            update(subject, lease.get());
        else
            insert(subject, lease.get());
        lease.finish();
    } catch (...) {
        subject.Id = previousId;
        throw;
    }
}

} // namespace

void TGiifDb::SaveFizyczna(TGiifFizyczna &subject)
{
    saveSubject(
        subject, GetTransaction(false),
        [this](TGiifFizyczna &s, db::Transaction &tx) { InsertFizyczna(s, tx); },
        [this](TGiifFizyczna &s, db::Transaction &tx) { UpdateFizyczna(s, tx); });
}

void TGiifDb::SavePrawna(TGiifPrawna &subject)
{
    saveSubject(
        subject, GetTransaction(false),
        [this](TGiifPrawna &s, db::Transaction &tx) { InsertPrawna(s, tx); },
        [this](TGiifPrawna &s, db::Transaction &tx) { UpdatePrawna(s, tx); });
}

qint64 TGiifDb::nextId(const QString &generator, db::Transaction &transaction)
{
    return Database().GetConnection().genId(transaction, generator, 1);
}

void TGiifDb::InsertFizyczna(TGiifFizyczna &subject, db::Transaction &transaction)
{
    core::SqlParams params = fizycznaParams(subject);
    const qint64 id = nextId(QStringLiteral("GEN_GIIF_FIZYCZNA_ID"), transaction);
    params.first().second = id;
    ExecSQL(transaction, kInsertFizyczna, params);
    subject.Id = id;
}

void TGiifDb::InsertPrawna(TGiifPrawna &subject, db::Transaction &transaction)
{
    core::SqlParams params = prawnaParams(subject);
    const qint64 id = nextId(QStringLiteral("GEN_GIIF_PRAWNA_ID"), transaction);
    params.first().second = id;
    ExecSQL(transaction, kInsertPrawna, params);
    subject.Id = id;
}

void TGiifDb::UpdateFizyczna(const TGiifFizyczna &subject, db::Transaction &transaction)
{
    ExecSQL(transaction, kUpdateFizyczna, fizycznaParams(subject));
    // A vanished row must not pass for a saved person.
    if (RowsAffected() == 0)
        throw GiifError(QStringLiteral("Brak pozycji o GIIF_FIZYCZNA.ID = %1").arg(subject.Id));
}

void TGiifDb::UpdatePrawna(const TGiifPrawna &subject, db::Transaction &transaction)
{
    ExecSQL(transaction, kUpdatePrawna, prawnaParams(subject));
    if (RowsAffected() == 0)
        throw GiifError(QStringLiteral("Brak pozycji o GIIF_PRAWNA.ID = %1").arg(subject.Id));
}

} // namespace wx::giif
