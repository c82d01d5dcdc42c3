/*
 * A fixture base that builds a database of currencies and saved transactions, plugs fixed services
 * into the hub and sends each document printout into `printed`. SetUp runs DatabaseTest::SetUp
 * first, because the hub is pointed at `service`, which is attached to that database. Only then
 * are the office identification swapped in and the rows inserted. TearDown restores the office
 * identification it saved and clears the hub's pointers to the member fakes. `goldenText` gives
 * the expected text of a printout, or rewrites it from the actual one.
 */
#pragma once
// Saved transactions to print, written straight into a fresh database: a
// purchase, a sale paid by transfer, a mixed one, one of a currency quoted per
// 100 units with a cancelled line, one of a customer with a long address (CR LF
// between its lines, as older records have), one of a customer typed in the
// window (LF alone, as the memo stores it) and one registered for GIIF. The hub's services answer with fixed texts and the
// document printer's lines are collected; the Polish regional settings are pinned.

#include "trading/currencies/FakeStorage.h"

#include "src/core/connection/AttachedDatabase.h"
#include "src/core/hub/Interfejsy.h"
#include "src/core/hub/TAppCenter.h"
#include "src/core/office/OfficeHeaderLines.h"
#include "src/core/settings/TAppParams.h"
#include "src/printing/TPrinterCodesHelper.h"
#include "src/trading/receipts/TransactionPrinting.h"
#include "support/DatabaseTest.h"
#include "support/PinnedRegionalSettings.h"
#include "support/ScriptedMessages.h"
#include "support/TemporaryAppLog.h"
#include "support/TemporaryApplicationSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace wx::test {

// Equals the date '2024-06-03' written literally into the SQL of header() and line(); change both
// together or the rows and this constant disagree.
inline const QDate kReceiptDay(2024, 6, 3);

// The sample transactions by link number.
enum SampleLink : qint64 {
    // Each value is the LINKID of one header row and its lines; line() also derives TRID from it
    // as link * 10 + lp, e.g. 1011 for the purchase's first line.
    kPurchaseLink = 101,
    kSaleLink = 102,
    kMixedLink = 103,
    kPer100Link = 104,
    kLongAddressLink = 105,
    kGiifLink = 106,
    kTypedCustomerLink = 107,
};

struct SampleTransaction {
    const char *name;
    qint64 linkId;
};

// printAll in the generators test prints the samples in this order, one block each, so reordering
// them changes every golden file.
inline const SampleTransaction kSamples[] = {
    {"purchase", kPurchaseLink},  {"sale", kSaleLink},       {"mixed", kMixedLink},
    {"per-100", kPer100Link}, {"long-address", kLongAddressLink}, {"giif", kGiifLink},
    {"typed-customer", kTypedCustomerLink},
};

class NamedCashiers : public FakeStorage {
public:
    // line() stores NRKASJERA 3 on every line, so every sample's cashier resolves to this name;
    // any other id gives an empty name.
    QString GetCashierName(int id) override { return id == 3 ? QStringLiteral("Anna Kowalska") : QString(); }
};

class FixedRodo : public core::IRodoInformation {
public:
    QString text = QStringLiteral("Administratorem danych osobowych jest kantor. Dane są przetwarzane w celu "
                                  "wykonania transakcji wymiany walut.");
    QString GetRodoText(bool) const override { return text; }
    // The bool argument is ignored; the text holds no LF, so this yields a single line.
    void LoadRodoText(QStringList &lines, bool) const override { lines = text.split(QLatin1Char('\n')); }
};

class IdDocuments : public core::ICsvData {
public:
    QString GetIdDocumentName(const QString &code) const override
    {
        // The GIIF natural person's DOWOD 'DO' resolves here; any other code, such as 'PA' in the
        // legal-person case, gets an empty name.
        return code == QLatin1String("DO") ? QStringLiteral("Dowód osobisty") : QString();
    }
};

class ReceiptTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        hub.SetDatabase(&service);
        hub.Storage = &cashiers;
        hub.Rodo = &rodo;
        hub.CsvData = &idDocuments;
        // The returned previous identification is kept so TearDown can put it back for later
        // tests.
        previousOffice = core::setOfficeIdentification(&office);
        addCurrencies();
        addSamples();
    }
    void TearDown() override
    {
        core::setOfficeIdentification(previousOffice);
        // These point at fixture members, so they are cleared before those members are destroyed.
        hub.Storage = nullptr;
        hub.Rodo = nullptr;
        hub.CsvData = nullptr;
    }

    void addCurrencies()
    {
        exec("insert into WALUTY (WALUTA, NAZWA, PANSTWO, MNOZNIK, GOLD) values ('USD', 'dolar amerykański', 'USA', 1, 'N')");
        exec("insert into WALUTY (WALUTA, NAZWA, PANSTWO, MNOZNIK, GOLD) values ('EUR', 'euro', 'Unia Europejska', 1, 'N')");
        // MNOZNIK 100 makes HUF the currency quoted per 100 units that the per-100 sample uses.
        exec("insert into WALUTY (WALUTA, NAZWA, PANSTWO, MNOZNIK, GOLD) values ('HUF', 'forint', 'Węgry', 100, 'N')");
        exec("insert into WALUTY (WALUTA, NAZWA, PANSTWO, MNOZNIK, GOLD) values ('GBP', 'funt szterling', "
             "'Wielka Brytania', 1, 'N')");
    }

    // `nameAndRest` is spliced into the SQL unquoted, so it must supply, in this order, the quoted
    // NAZWA and then VATID, IDKLIENTA, PRZELEW, GIIF and GIIF_ID. For example, "'Jan Nowak',
    // '5260001246', 5, 1, 0, null" gives customer 5, paid by transfer and no GIIF.
    void header(qint64 link, int number, const QString &nameAndRest)
    {
        exec(QStringLiteral("insert into TRANSAKCJA_KLIENT (DATA, NRKASY, NRTRANS, LINKID, NAZWA, VATID, IDKLIENTA, PRZELEW, "
                            "GIIF, GIIF_ID) values ('2024-06-03', 1, %1, %2, %3)")
                 .arg(number)
                 .arg(link)
                 .arg(nameAndRest));
    }
    // The numbers go into the SQL as raw text. `price` fills CENA1 and `quantity` fills ILOSC, in
    // the column order and not the parameter order. Kind 1 is a purchase and 2 a sale in the model
    // tests, and status 0 marks a cancelled line.
    void line(qint64 link, int number, int lp, int kind, const char *currency, const char *quantity, const char *price,
              const char *value, int status = 1)
    {
        exec(QStringLiteral("insert into TRANSAKCJE (DATA, NRKASY, NRTRANS, LP, RODZAJ, WALUTA, CENA1, ILOSC, WARTOSC, "
                            "STATUS, NRKASJERA, TRID, LINKID) values ('2024-06-03', 1, %1, %2, %3, '%4', %5, %6, %7, %8, 3, "
                            "%9, %10)")
                 .arg(number)
                 .arg(lp)
                 .arg(kind)
                 .arg(QLatin1StringView(currency))
                 .arg(QLatin1StringView(price))
                 .arg(QLatin1StringView(quantity))
                 .arg(QLatin1StringView(value))
                 .arg(status)
                 .arg(link * 10 + lp)
                 .arg(link));
    }

    void addSamples()
    {
        header(kPurchaseLink, 1, QStringLiteral("'OKAZICIEL', null, 0, 0, 0, null"));
        line(kPurchaseLink, 1, 1, 1, "USD", "100", "4.0125", "401.25");

        header(kSaleLink, 2, QStringLiteral("'Jan Nowak', '5260001246', 5, 1, 0, null"));
        line(kSaleLink, 2, 1, 2, "EUR", "50", "4.3215", "216.08");

        header(kMixedLink, 3, QStringLiteral("'OKAZICIEL', null, 0, 0, 0, null"));
        line(kMixedLink, 3, 1, 1, "USD", "100", "4", "400.00");
        line(kMixedLink, 3, 2, 2, "EUR", "75", "4.4", "330.00");

        header(kPer100Link, 4, QStringLiteral("'OKAZICIEL', null, 0, 0, 0, null"));
        // 12345 × 0.0112345 = 138.6899, stored as 138.69. The cancelled purchase below (status 0)
        // still adds 40.00 on the buying side.
        line(kPer100Link, 4, 1, 2, "HUF", "12345", "0.0112345", "138.69");
        line(kPer100Link, 4, 2, 1, "USD", "10", "4", "40.00", 0);

        // The name and the address are joined by CR LF in the database itself, through
        // ascii_char(13) || ascii_char(10).
        header(kLongAddressLink, 5,
               QStringLiteral("'Przedsiębiorstwo Handlowo-Usługowe Długa Nazwa Sp. z o.o.' || ascii_char(13) || "
                              "ascii_char(10) || 'ul. Marszałkowska 140/142 lok. 15 00-950 Warszawa', null, 9, 0, 0, null"));
        line(kLongAddressLink, 5, 1, 1, "GBP", "1234.5", "5.1", "6295.95");

        header(kTypedCustomerLink, 7,
               QStringLiteral("'Anna Zielińska' || ascii_char(10) || 'ul. Polna 12 m. 3' || ascii_char(10) || "
                              "'30-001 Kraków', null, 8, 0, 0, null"));
        line(kTypedCustomerLink, 7, 1, 2, "EUR", "20", "4.3", "86.00");

        // Row ID 7 is the GIIF natural person that the GIIF sample below points at, through GIIF =
        // 1 and GIIF_ID = 7.
        exec("insert into GIIF_FIZYCZNA (ID, NAZWISKO, IMIE, DRUGIE_IMIE, OBYWATELSTWO, PESEL, DOWOD, DOWOD_NUMER, "
             "ADRES_KRAJ, ADRES_ULICA, ADRES_KODP, ADRES_MIEJSCE) values (7, 'Wiśniewski', 'Piotr', 'Jan', 'PL', "
             "'80010112345', 'DO', 'ABC123456', 'PL', 'ul. Długa 5', '00-001', 'Warszawa')");
        header(kGiifLink, 6, QStringLiteral("'Piotr Wiśniewski', null, 0, 0, 1, 7"));
        // 5000 × 4.05 = 20250.00.
        line(kGiifLink, 6, 1, 2, "USD", "5000", "4.05", "20250.00");
    }

    // The codes file of the tests: a full cut and the middle font.
    void usePrinterCodes()
    {
        QFile file(appDir.filePath(QStringLiteral("codes.txt")));
        file.open(QIODevice::WriteOnly);
        // The doubled backslashes write the escapes as text (backslash, x, digits), which
        // TPrinterCodesHelper has to turn into bytes when it reloads the file.
        file.write("FULLPAPERCUT=\\x1dV\\x01\nFONTB=\\x1bM1\n");
        file.close();
        codes.Reload(file.fileName());
        hub.PrinterCodes = &codes;
        // With these two choices the document printouts begin with FONTB's code and end with
        // FULLPAPERCUT's, as the margin test expects.
        params.Param(core::param::kPaperCutMode).SetAsInteger(2);
        params.Param(core::param::kDocumentFontSizeChoice).SetAsInteger(2);
    }

    PinnedRegionalSettings polish;
    // Members are built in declaration order. `params` needs `appDir` and the hub needs the four
    // objects before it, while `printing` needs `params` and the hub, so it has to stay last.
    core::AttachedDatabase service{database.attach()};
    QTemporaryDir appDir;
    core::TAppParams params{appDir.path()};
    TemporaryApplicationSupport folders;
    core::TIniOptions iniOptions;
    fiscal::FiscalDriverRegistry fiscalDrivers;
    core::ReceiptFactoryRegistry receiptFactories;
    core::TAppCenter hub{folders.support(), iniOptions, fiscalDrivers, receiptFactories};
    NamedCashiers cashiers;
    FixedRodo rodo;
    IdDocuments idDocuments;
    printing::TPrinterCodesHelper codes;
    // Three office header lines, an empty fourth and an empty pair; the strings appear in the
    // golden files.
    core::OfficeHeaderLines office{{QStringLiteral("Kantor Pod Zegarem s.c."),
                                    QStringLiteral("ul. Długa 5, 00-001 Warszawa"), QStringLiteral("NIP: 526-000-12-46"),
                                    QString()},
                                   {QString(), QString()}};
    const core::OfficeHeaderLines *previousOffice = nullptr;
    TemporaryAppLog log;
    ScriptedMessages scripted;
    QList<QStringList> printed;
    // Each printout's lines become one element of `printed`, so `printed.size()` counts printouts.
    // The false last argument is the one the preview test flips to true.
    trading::TransactionPrinting printing{params, hub, [this](const QStringList &lines) { printed << lines; }, false};
};

// The golden file beside the tests; WX_UPDATE_GOLDEN=1 writes it instead.
inline QString goldenText(const QString &name, const QString &actual)
{
    // WX_SOURCE_DIR is given at build time, so the golden files are read from the source tree, not
    // the build directory.
    const QString path = QStringLiteral(WX_SOURCE_DIR "/tests/trading/golden/") + name;
    QFile file(path);
    if (qEnvironmentVariableIsSet("WX_UPDATE_GOLDEN")) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        file.open(QIODevice::WriteOnly);
        file.write(actual.toUtf8());
        // Returning `actual` makes the comparison pass while the files are being rewritten.
        return actual;
    }
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("<missing golden file %1>").arg(path);
    return QString::fromUtf8(file.readAll());
}

} // namespace wx::test
