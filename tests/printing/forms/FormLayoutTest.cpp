// The order of the bands, page breaks, groups, conditions and handlers of a
// banded form, read from its layout.

#include "printing/forms/FormFixture.h"

#include "lib/base/NumberFormat.h"
#include "src/printing/forms/FormSystemData.h"

using namespace wx;
using namespace wx::printing;

namespace {

// The field is given no type, so memoryTable's table holds its values as strings.
const db::FieldInfo kWaluta{QStringLiteral("WALUTA")};

// Page numbers are 1-based here, as the callers' loops show. The texts keep their layout order.
QStringList textsOfPage(const LaidOutForm &laid, int page)
{
    QStringList texts;
    for (const PlacedText &text : laid.texts()) {
        if (text.page == page)
            texts << text.text;
    }
    return texts;
}

class FormLayoutTest : public FormFixture {
protected:
    // One row per code, in the order given. An empty list gives a table with no rows, which makes
    // hasData() false.
    void currencies(const QStringList &codes)
    {
        QList<QVariantList> table;
        for (const QString &code : codes)
            table << QVariantList{code};
        setRows(memoryTable({kWaluta}, table));
    }
};

TEST_F(FormLayoutTest, BandsPrintInTheOrderOfTheirKinds)
{
    currencies({QStringLiteral("USD"), QStringLiteral("EUR")});
    // Added out of order: the kind decides where a band prints.
    label(form.addBand(BandKind::Summary, 5), QStringLiteral("Razem"));
    label(form.addBand(BandKind::PageFooter, 5), QStringLiteral("Stopka"));
    field(form.addBand(BandKind::Detail, 5), QStringLiteral("WALUTA"));
    label(form.addBand(BandKind::ColumnHeader, 5), QStringLiteral("Waluta"));
    label(form.addBand(BandKind::Title, 5), QStringLiteral("Tytuł"));
    label(form.addBand(BandKind::PageHeader, 5), QStringLiteral("Kantor"));
    // A second Title band keeps its place after the first, so "Tytuł" prints before "Klient:".
    label(form.addBand(BandKind::Title, 5), QStringLiteral("Klient:"));

    const LaidOutForm laid = layOut();

    ASSERT_EQ(laid.pages.size(), 1);
    // The order is page header, titles, column header, one detail per row, summary, and last the
    // page footer.
    EXPECT_EQ(laid.textList(), (QStringList{"Kantor", "Tytuł", "Klient:", "Waluta", "USD", "EUR", "Razem", "Stopka"}));
    const QList<PlacedText> placed = laid.texts();
    // Every band is 5 mm high, so each text except the footer sits exactly 5 mm below the one
    // before.
    for (qsizetype i = 1; i + 1 < placed.size(); ++i)
        EXPECT_DOUBLE_EQ(placed.at(i).top, placed.at(i - 1).top + 5) << placed.at(i).text.toStdString();
    // 297 − 10 − 5 = 282: the page height minus the default bottom margin and the footer band. The
    // footer is pinned there rather than following the summary.
    EXPECT_DOUBLE_EQ(placed.last().top, 297 - 10 - 5) << "the page footer sits at the bottom margin";
}

TEST_F(FormLayoutTest, PagesRepeatTheirHeadersAndFootersAndTheSummaryFollowsTheLastRow)
{
    QStringList codes;
    for (int i = 1; i <= 40; ++i)
        codes << QStringLiteral("W%1").arg(i);
    currencies(codes);
    // The page is 72 by 100 mm with a bottom margin of 10, far too short for 40 rows of 5 mm on
    // one page.
    form.page = {72, 100, false, {5, 10, 5, 10}};
    label(form.addBand(BandKind::PageHeader, 10), QStringLiteral("Kantor"));
    label(form.addBand(BandKind::Title, 10), QStringLiteral("Tytuł"));
    label(form.addBand(BandKind::ColumnHeader, 5), QStringLiteral("Waluta"));
    field(form.addBand(BandKind::Detail, 5), QStringLiteral("WALUTA"));
    label(form.addBand(BandKind::Summary, 20), QStringLiteral("Razem"));
    FormBand &footer = form.addBand(BandKind::PageFooter, 6);
    label(footer, QStringLiteral("Strona:"), {0, 0, 20, 5});
    // A system data element with no data set prints the page number, as the footer check below
    // expects.
    footer.add<FormSystemData>({20, 0, 10, 5});

    const LaidOutForm laid = layOut();

    ASSERT_GE(laid.pages.size(), 3);
    QStringList rowsPrinted;
    for (int page = 1; page <= laid.pages.size(); ++page) {
        const QStringList texts = textsOfPage(laid, page);
        // The Title prints on page 1 only, while the page header and the column header repeat on
        // every page.
        const QStringList head = page == 1 ? QStringList{"Kantor", "Tytuł", "Waluta"} : QStringList{"Kantor", "Waluta"};
        EXPECT_EQ(texts.mid(0, head.size()), head) << "page " << page;
        EXPECT_EQ(texts.mid(texts.size() - 2), (QStringList{"Strona:", QString::number(page)})) << "page " << page;
        // Rows are picked out by their leading W, leaving out the column header "Waluta".
        for (const QString &text : texts) {
            if (text.startsWith(u'W') && text != u"Waluta")
                rowsPrinted << text;
        }
    }
    // Every row prints exactly once and in table order across all the pages.
    EXPECT_EQ(rowsPrinted, codes);

    // 100 − 10 − 6 = 84: the page height minus the bottom margin and the 6 mm footer band.
    const qreal footerTop = 100 - 10 - 6;
    for (const PlacedText &text : laid.texts()) {
        // A text equal to its own page number is the footer's page number; no row code is a plain
        // number.
        if (text.text == u"Strona:" || text.text == QString::number(text.page))
            EXPECT_DOUBLE_EQ(text.top, footerTop) << "page " << text.page;
        else
            EXPECT_LE(text.top + 5, footerTop + 1e-9) << text.text.toStdString() << " on page " << text.page;
    }
    const QStringList all = laid.textList();
    EXPECT_GT(all.indexOf(QStringLiteral("Razem")), all.indexOf(QStringLiteral("W40")));
    const QStringList last = textsOfPage(laid, int(laid.pages.size()));
    // On the last page the summary comes after the last row and before the footer.
    EXPECT_EQ(last.mid(last.size() - 3), (QStringList{"Razem", "Strona:", QString::number(laid.pages.size())}));
}

TEST_F(FormLayoutTest, GroupBandsPrintWhereTheirFieldChanges)
{
    const db::FieldInfo data{QStringLiteral("DATA"), db::FieldType::Date};
    setRows(memoryTable({data, kWaluta}, {{QDate(2026, 3, 1), "USD"},
                                          {QDate(2026, 3, 1), "EUR"},
                                          {QDate(2026, 3, 2), "CHF"}}));
    int count = 0;
    FormBand &header = form.addGroupHeader(QStringLiteral("DATA"), 5);
    field(header, QStringLiteral("DATA"), QStringLiteral("yyyy/mm/dd"));
    // The header's handler resets the count at the start of each group, and the detail's handler
    // adds one per printed row.
    header.beforePrint = [&](BandPrint &) { count = 0; };
    FormBand &detail = form.addBand(BandKind::Detail, 5);
    field(detail, QStringLiteral("WALUTA"));
    detail.beforePrint = [&](BandPrint &) { ++count; };
    FormBand &footer = form.addGroupFooter(QStringLiteral("DATA"), 5);
    // onText runs when the footer is laid out, so it sees the count for the group just closed.
    label(footer, {}).onText = [&] { return QStringLiteral("Razem %1").arg(count); };
    field(footer, QStringLiteral("DATA"), QStringLiteral("dd"), {60, 0, 20, 5});
    label(form.addBand(BandKind::Summary, 5), QStringLiteral("Koniec"));

    // The footer's "01" shows that its field is read from its own group's last row, not from the
    // next row, whose date already differs.
    EXPECT_EQ(layOut().textList(), (QStringList{"2026-03-01", "USD", "EUR", "Razem 2", "01", "2026-03-02", "CHF",
                                                "Razem 1", "02", "Koniec"}))
        << "a group footer still reads its own group's last row";
}

TEST_F(FormLayoutTest, BandWhoseConditionFailsIsAbsentAndTakesNoRoom)
{
    currencies({QStringLiteral("USD"), QStringLiteral("EUR"), QStringLiteral("CHF")});
    FormBand &detail = form.addBand(BandKind::Detail, 5);
    field(detail, QStringLiteral("WALUTA"));
    // Rows count from 0, so this drops EUR, the second row.
    detail.printWhen = [](const BandPrint &print) { return print.row != 1; };
    FormBand &clause = form.addBand(BandKind::Summary, 30);
    label(clause, QStringLiteral("Klauzula"));
    // The clause never prints, so its 30 mm are never reserved.
    clause.printWhen = [](const BandPrint &) { return false; };
    int handlerRuns = 0;
    clause.beforePrint = [&](BandPrint &) { ++handlerRuns; };
    label(form.addBand(BandKind::Summary, 5), QStringLiteral("Kasjer:"));

    const QList<PlacedText> placed = layOut().texts();

    ASSERT_EQ(placed.size(), 3);
    EXPECT_EQ(placed.at(0).text, u"USD");
    EXPECT_EQ(placed.at(1).text, u"CHF");
    EXPECT_EQ(placed.at(2).text, u"Kasjer:");
    // "Kasjer:" follows CHF directly, and the skipped clause's handler never runs, so printWhen is
    // checked before beforePrint.
    EXPECT_DOUBLE_EQ(placed.at(2).top, placed.at(1).top + 5);
    EXPECT_EQ(handlerRuns, 0);
}

TEST_F(FormLayoutTest, LastDetailBandCanDropItsLowerFrameLine)
{
    currencies({QStringLiteral("USD"), QStringLiteral("EUR"), QStringLiteral("CHF")});
    FormBand &detail = form.addBand(BandKind::Detail, 5);
    field(detail, QStringLiteral("WALUTA"));
    detail.frame.top = detail.frame.bottom = true;
    // The handler changes only this print's frame. The band's own frame keeps both lines for the
    // earlier rows.
    detail.beforePrint = [](BandPrint &print) { print.frame.bottom = !print.lastRow; };

    const LaidOutForm laid = layOut();

    QList<qreal> lineHeights;
    for (const FormDrawing &drawing : laid.pages.first()) {
        if (drawing.kind == FormDrawing::Kind::Line)
            lineHeights << pixelsToMillimetres(drawing.line.y1(), laid.dpi);
    }
    // Three top lines plus the bottom lines of the first two rows make 5.
    ASSERT_EQ(lineHeights.size(), 5);
    // The last line is the third band's top: the top margin of 10 plus two bands of 5 gives 20.
    EXPECT_NEAR(lineHeights.last(), 10 + 2 * 5, 1e-6) << "the last band has only its upper line";
}

// The narrow voucher's balance: purchases subtract, everything else adds,
// summed while the lines print and shown in the summary.
TEST_F(FormLayoutTest, RunningSumStartsAfreshOnEveryLayout)
{
    const db::FieldInfo kind{QStringLiteral("RODZAJ"), db::FieldType::Integer};
    const db::FieldInfo value{QStringLiteral("WARTOSC"), db::FieldType::Money};
    // Kind 2 adds 100 and kind 1 subtracts 30, so the balance is 100 − 30 = 70.
    setRows(memoryTable({kind, value}, {{2, "100.00"}, {1, "30.00"}}));
    Money balance;
    // The form-level handler resets the balance on every layout. Without it the second layout
    // would start from 70 and show 140.
    form.beforePrint = [&] { balance = Money(); };
    FormBand &detail = form.addBand(BandKind::Detail, 5);
    field(detail, QStringLiteral("WARTOSC"), QStringLiteral("###,###,##0.00"));
    detail.beforePrint = [&](BandPrint &) {
        // The handler reads rows->value, which gives the row this detail band is printing.
        const Money amount = rows->value(QStringLiteral("WARTOSC")).value<Money>();
        balance = rows->value(QStringLiteral("RODZAJ")).toInt() == 1 ? balance - amount : balance + amount;
    };
    // The summary's text is computed after every detail row has run its handler.
    label(form.addBand(BandKind::Summary, 5), {}).onText = [&] {
        return formatNumber(QStringLiteral("###,###,##0.00"), balance);
    };

    const QStringList expected{"100,00", "30,00", "70,00"};
    EXPECT_EQ(layOut().textList(), expected);
    EXPECT_EQ(layOut().textList(), expected) << "a second layout (the preview repaints) sums again from 0";
}

TEST_F(FormLayoutTest, DataDecidesWhetherThereIsAnythingToPrint)
{
    label(form.addBand(BandKind::PageHeader, 5), QStringLiteral("Kantor"));
    label(form.addBand(BandKind::Detail, 5), QStringLiteral("Dokument"));
    // With no row set the form has data, and the detail band prints once.
    EXPECT_TRUE(form.hasData());
    EXPECT_EQ(layOut().textList(), (QStringList{"Kantor", "Dokument"})) << "without rows the detail prints once";

    // An empty table makes hasData() false, and the layout has no pages at all, not even one for
    // the page header.
    currencies({});
    EXPECT_FALSE(form.hasData());
    EXPECT_TRUE(layOut().pages.isEmpty());
}

} // namespace
