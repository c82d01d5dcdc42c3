// What each kind of element prints: formatted fields, wrapped memos, rich
// text, system data, fonts and alignment, the narrow page.

#include "printing/forms/FormFixture.h"

#include "src/printing/forms/FieldText.h"
#include "src/printing/forms/FormMemo.h"
#include "src/printing/forms/FormRichText.h"
#include "src/printing/forms/FormSystemData.h"

using namespace wx;
using namespace wx::printing;

namespace {

// Money::parse's result is dereferenced without a check, so the text must parse. Wrapping the
// value in a QVariant lets Money cases sit in one table beside plain numbers, dates and strings.
QVariant money(const char *text)
{
    return QVariant::fromValue(*Money::parse(QString::fromLatin1(text)));
}

// One table row: the value, the format pattern, and the text expected under the pinned Polish
// settings.
struct FieldTextCase {
    QVariant value;
    const char *format;
    const char *expected;
};

// Under the pinned settings, thousands are grouped with a space and the decimal mark is a comma.
// For example 1234.5 with "###,###,##0.00" gives "1 234,50". With "0.##", 12.5 drops its trailing
// zero to give "12,5", and an empty format prints the value unrounded. A string ignores a numeric
// format, and a null value prints empty.
TEST(FieldTextTest, FormatsWithTheCurrentRegionalSettings)
{
    // fieldText reads the current regional settings, so without this pin the expectations would
    // depend on the machine.
    PinnedRegionalSettings polish;
    const FieldTextCase cases[] = {
        {money("1234.5"), "###,###,##0.00", "1 234,50"},
        {money("-1234567.891"), "###,###,##0.00", "-1 234 567,89"},
        {money("1000"), "###,###,##0.00 zł", "1 000,00 zł"},
        {money("12.5"), "###,###,##0.##", "12,5"},
        {1234.5, "###,###,##0.00", "1 234,50"},
        {4.1234, "", "4,1234"},
        {7, "", "7"},
        {qlonglong(1500), "###,###,##0", "1 500"},
        {QDate(2026, 3, 5), "yyyy/mm/dd", "2026-03-05"},
        {QDate(2026, 3, 5), "", "2026-03-05"},
        {QStringLiteral("Zakup"), "###,###,##0.00", "Zakup"},
        {QVariant(), "###,###,##0.00", ""},
    };
    // The streamed value and format name the case that failed.
    for (const FieldTextCase &c : cases)
        EXPECT_EQ(fieldText(c.value, QString::fromUtf8(c.format)), QString::fromUtf8(c.expected))
            << c.value.toString().toStdString() << " with " << c.format;
}

class FormElementsTest : public FormFixture {};

TEST_F(FormElementsTest, DataFieldsPrintTheirRowsFormatted)
{
    const db::FieldInfo amount{QStringLiteral("KWOTA"), db::FieldType::Money};
    // Three rows, the second of them Null. The second detail band names NIE_MA, which is not a
    // column of the table.
    setRows(memoryTable({amount}, {{"1234.50"}, {QVariant()}, {"0.07"}}));
    field(form.addBand(BandKind::Detail, 5), QStringLiteral("KWOTA"), QStringLiteral("###,###,##0.00"));
    field(form.addBand(BandKind::Detail, 5), QStringLiteral("NIE_MA"));

    // Each row prints both bands. Row 1 gives "1 234,50", row 2 gives nothing from either band,
    // and row 3 gives "0,07". The unknown field adds nothing on any row.
    EXPECT_EQ(layOut().textList(), (QStringList{"1 234,50", "0,07"})) << "a Null value and an unknown field print nothing";
}

TEST_F(FormElementsTest, MemoWrapsItsLinesAndStretchesTheBand)
{
    const QString address = QStringLiteral("Kantor Wymiany Walut przy ulicy Marszałkowskiej w Warszawie");
    FormBand &header = form.addBand(BandKind::PageHeader, 5);
    FormMemo &memo = header.add<FormMemo>({0, 0, 30, 5});
    memo.align = FormAlign::Centre;
    // The address is longer than the 30 mm box and wraps. The empty second line prints no text but
    // still takes a line.
    memo.onLines = [&] { return QStringList{address, QString(), QStringLiteral("NIP 123")}; };
    label(form.addBand(BandKind::Title, 5), QStringLiteral("DOWÓD"));

    // The placed texts are the wrapped address lines, then "NIP 123", then the Title label, so the
    // last two entries are NIP and DOWÓD.
    const QList<PlacedText> placed = layOut().texts();

    ASSERT_GE(placed.size(), 4);
    // A second layOut call is taken to give the same texts in the same order as the first.
    const QStringList wrapped = layOut().textList().mid(0, placed.size() - 2);
    EXPECT_GE(wrapped.size(), 3) << "30 mm hold a few words a line";
    EXPECT_EQ(wrapped.join(u' '), address);
    const qreal lineHeight = placed.at(1).top - placed.at(0).top;
    EXPECT_GT(lineHeight, 0);
    const PlacedText &nip = placed.at(placed.size() - 2);
    EXPECT_EQ(nip.text, u"NIP 123");
    // The empty line keeps its height, so NIP sits two line heights below the last address line.
    EXPECT_NEAR(nip.top, placed.at(wrapped.size() - 1).top + 2 * lineHeight, 1e-6) << "the empty line keeps its place";
    // The Title band starts right below the memo's stretched height, not below the declared 5 mm.
    EXPECT_NEAR(placed.last().top, nip.top + lineHeight, 1e-6) << "the next band starts below the memo";
    // Only the first wrapped.size() drawings, the address lines, are checked for centring.
    for (const FormDrawing &drawing : layOut().pages.first().mid(0, wrapped.size()))
        EXPECT_EQ(drawing.align, FormAlign::Centre);
}

TEST_F(FormElementsTest, RichTextPrintsItsParagraphsAndStretchesTheBand)
{
    FormBand &clause = form.addBand(BandKind::Summary, 1);
    // The band is declared 1 mm high. The 100 mm wide box is filled from onHtml when the form is
    // laid out.
    clause.add<FormRichText>({0, 0, 100, 1}).onHtml = [] {
        return QStringLiteral("<p>Administratorem danych jest <b>Kantor</b>.</p><p>Ma Pan/Pani prawo dostępu.</p>");
    };
    label(form.addBand(BandKind::Summary, 5), QStringLiteral("Podpis"));

    const QList<PlacedText> placed = layOut().texts();

    // Both paragraphs make one placed text joined by a newline, and the <b> markup leaves only its
    // words.
    ASSERT_EQ(placed.size(), 2);
    EXPECT_EQ(placed.at(0).text, u"Administratorem danych jest Kantor.\nMa Pan/Pani prawo dostępu.");
    EXPECT_GT(placed.at(0).height, 5) << "two paragraphs of 10 points";
    // The signature band starts exactly where the stretched rich text ends.
    EXPECT_NEAR(placed.at(1).top, placed.at(0).top + placed.at(0).height, 1e-6);
}

TEST_F(FormElementsTest, SystemDataPrintsThePageAndTheTimeOfThePrint)
{
    FormBand &footer = form.addBand(BandKind::PageFooter, 5);
    const std::pair<FormSystemData::Data, QString> data[] = {{FormSystemData::Data::PageNumber, QStringLiteral("Strona: ")},
                                                             {FormSystemData::Data::Date, {}},
                                                             {FormSystemData::Data::Time, {}},
                                                             {FormSystemData::Data::DateTime, QStringLiteral("Czas: ")}};
    for (const auto &[kind, prefix] : data) {
        // Each element gets an empty box, because this test checks only the texts.
        FormSystemData &element = footer.add<FormSystemData>({});
        element.data = kind;
        element.prefix = prefix;
    }

    // Date and Time come from the fixture's printTime, not the clock, and DateTime joins them with
    // a space. Only PageNumber and DateTime carry a prefix.
    EXPECT_EQ(layOut().textList(), (QStringList{"Strona: 1", "2026-03-05", "14:07:09", "Czas: 2026-03-05 14:07:09"}));
}

TEST_F(FormElementsTest, ElementsTakeTheFormsFontUnlessTheyHaveTheirOwn)
{
    form.setFont(QStringLiteral("Courier New"), 9);
    FormBand &band = form.addBand(BandKind::Title, 5);
    label(band, QStringLiteral("zwykły"));
    FormLabel &bold = label(band, QStringLiteral("gruby"));
    // The font here has an empty family, size 12 and bold set. The family is still inherited from
    // the form, while size and boldness are its own.
    bold.font = {{}, 12, true, false};

    const QList<FormDrawing> drawings = layOut().pages.first();

    ASSERT_EQ(drawings.size(), 2);
    EXPECT_EQ(drawings.at(0).font.family(), u"DejaVu Sans Mono") << "Courier New is not on Debian";
    EXPECT_EQ(drawings.at(0).font.pointSizeF(), 9);
    EXPECT_FALSE(drawings.at(0).font.bold());
    EXPECT_EQ(drawings.at(1).font.family(), u"DejaVu Sans Mono");
    EXPECT_EQ(drawings.at(1).font.pointSizeF(), 12);
    EXPECT_TRUE(drawings.at(1).font.bold());
}

TEST_F(FormElementsTest, NarrowPageHoldsItsElementsWithinItsWidth)
{
    // The third margin value, 3, acts as the right margin: the right edge is expected at 72 − 3.
    form.page = {72, 297, false, {3, 5, 3, 5}};
    // The box runs from 36 to 66 mm. Shifted by a left margin of 3, its right edge lands at 69,
    // which is 72 − 3.
    FormLabel &amount = label(form.addBand(BandKind::Detail, 5), QStringLiteral("70,00"), {36, 0, 30, 5});
    amount.align = FormAlign::Right;

    const LaidOutForm laid = layOut();

    // printedWidth equals the whole page width of 72, not the width inside the margins.
    EXPECT_EQ(laid.page.printedWidth(), 72);
    ASSERT_EQ(laid.texts().size(), 1);
    const PlacedText text = laid.texts().first();
    EXPECT_NEAR(text.left + text.width, 72 - 3, 1e-6);
    EXPECT_EQ(laid.pages.first().first().align, FormAlign::Right);
}

} // namespace
