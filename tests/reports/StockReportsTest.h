#pragma once
// The cash reports' small office with what the stocktaking and document reports
// also need: the supply made with a bank, a settlement of the EUR outflow, the
// named sale registered in the GIIF register as a legal person (code 2), an NBP
// table of the second day, a named cashier of every document and the office's
// own lines.

#include "CashReportsTest.h"

#include "src/core/office/OfficeHeaderLines.h"
#include "src/core/sql/TXmlContainer.h"
#include "src/printing/TDefaultReport.h"

namespace wx::test {

class StockReportsTest : public CashReportsTest {
protected:
    void SetUp() override
    {
        CashReportsTest::SetUp();
        previousOffice = core::setOfficeIdentification(&office_);
        runCommitted(attachment, QStringLiteral("update TRANSAKCJE set BANK = 1 where RODZAJ = 5"));
        // The cashier of every document, so the documents print a name.
        runCommitted(attachment, QStringLiteral("update or insert into KASJERZY (IDKASJERA, NAZWA, LOGIN) "
                                                "values (9, 'Ewa Kowal', 'EWA')"));
        runCommitted(attachment, QStringLiteral("update KASA set NRKASJERA = 9"));
        runCommitted(attachment, QStringLiteral("update TRANSAKCJE set NRKASJERA = 9"));
        runCommitted(attachment, QStringLiteral("update TRANSAKCJA_KLIENT set GIIF = 2 where NAZWA starting with 'Jan'"));
        outflowTrid = queryValue(attachment, QStringLiteral("select TRID from TRANSAKCJE where RODZAJ = 6")).toLongLong();
        runCommitted(attachment,
                     QStringLiteral("insert into ROZLICZENIA (ID, TRID, DATA, WALUTA, ILOSC, CENA1, WARTOSC) "
                                    "values (1, :T, :D, 'EUR', 60, 4.4, 264)"),
                     {{"T", outflowTrid}, {"D", kReportDay2}});
        runCommitted(attachment, QStringLiteral("insert into FIXINGSOURCE (IDSOURCE, SOURCENAME) values (1, 'NBP')"));
        runCommitted(attachment,
                     QStringLiteral("insert into CURRENCYFIXING (IDSOURCE, CURRENCY, FIXINGDATE, PRICEDIV, RATEA) "
                                    "values (1, 'USD', :D, 1, 4.0)"),
                     {{"D", kReportDay2.startOfDay()}});
        sql.SetRootName(QStringLiteral("sql-container"));
        sql.LoadFromFile(QStringLiteral(WX_SOURCE_DIR "/resources/support/sql.xml"));
    }

    void TearDown() override
    {
        core::setOfficeIdentification(previousOffice);
        CashReportsTest::TearDown();
    }

    qint64 linkOf(int kind)
    {
        return queryValue(attachment, QStringLiteral("select first 1 LINKID from TRANSAKCJE where RODZAJ = :K"),
                          {{"K", kind}})
            .toLongLong();
    }
    qint64 documentOf(int kind)
    {
        return queryValue(attachment, QStringLiteral("select first 1 ID from KASA where RODZAJ = :K order by ID"),
                          {{"K", kind}})
            .toLongLong();
    }

    core::OfficeHeaderLines office_{{QStringLiteral("Kantor Pod Zegarem s.c."), QStringLiteral("ul. Długa 5, 00-001 Warszawa"),
                                     QStringLiteral("NIP: 526-000-12-46"), QString()},
                                    {QStringLiteral("Kantor Pod Zegarem s.c."), QStringLiteral("Warszawa, ul. Długa 5")}};
    const core::OfficeHeaderLines *previousOffice = nullptr;
    qint64 outflowTrid = 0;
    core::TXmlContainer sql;
};

// The report's lines as one text, each ended with a line feed.
inline QString textOf(const printing::TDefaultReport &report)
{
    return report.Lines().join(u'\n') + u'\n';
}

} // namespace wx::test
