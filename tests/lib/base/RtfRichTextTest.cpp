// The GDPR clause's RTF subset turned into Qt rich text.

#include "lib/base/RtfRichText.h"

#include <QList>

#include <gtest/gtest.h>

using wx::RtfToRichText;

namespace {

// One conversion case: the name that becomes the test's label, the RTF input, and the exact HTML
// expected.
struct RtfCase {
    const char *name;
    const char *rtf;
    const char *html;
};

const RtfCase kCases[] = {
    {"plain paragraphs", R"({\rtf1\ansi Pierwszy\par Drugi\par})", "<p>Pierwszy</p><p>Drugi</p>"},
    {"last paragraph without par", R"({\rtf1 Jeden\par Dwa})", "<p>Jeden</p><p>Dwa</p>"},
    {"empty paragraph kept between", R"({\rtf1 A\par\par B})", "<p>A</p><p></p><p>B</p>"},
    {"bold and italic toggles", R"({\rtf1 a \b gruby\b0  i \i kursywa\i0 .})",
     "<p>a <b>gruby</b> i <i>kursywa</i>.</p>"},
    {"a group's style ends with it", R"({\rtf1 {\b Administrator} danych})", "<p><b>Administrator</b> danych</p>"},
    {"plain resets", R"({\rtf1 \b\i oba\plain  nic})", "<p><b><i>oba</i></b> nic</p>"},
    {"cp1250 letters", R"({\rtf1 Dane s\'b9 przetwarzane, \'9cwiadczenie \'a3\'f3d\'9f})",
     "<p>Dane są przetwarzane, świadczenie Łódź</p>"},
    {"unicode escapes skip their fallback", R"({\rtf1\uc1 Zg\u322?oszenie \u379\'af\'f3\u322 ?})",
     "<p>Zgłoszenie Żół</p>"},
    {"negative unicode", R"({\rtf1 \u-3913?})", "<p>\xef\x82\xb7</p>"},
    {"tables and destinations skipped",
     R"({\rtf1\ansi\deff0{\fonttbl{\f0\fswiss Arial;}}{\colortbl;\red0\green0\blue0;}{\*\generator Riched20;}{\info{\title X}}\pard\f0\fs20 Tekst\par})",
     "<p>Tekst</p>"},
    {"unknown optional destination skipped", R"({\rtf1 A{\*\unknowndest ukryte}B})", "<p>AB</p>"},
    {"escaped symbols and markup characters", R"({\rtf1 \{a\} \\ <b> & "x"})",
     "<p>{a} \\ &lt;b&gt; &amp; &quot;x&quot;</p>"},
    {"line break and tab", R"({\rtf1 a\line b\tab c})", "<p>a<br>b c</p>"},
    {"source line breaks are not text", "{\\rtf1 ab\r\ncd\\par\r\n}", "<p>abcd</p>"},
    {"quotes and dashes", R"({\rtf1 \ldblquote x\rdblquote  \endash  y})", "<p>\xe2\x80\x9ex\xe2\x80\x9d \xe2\x80\x93 y</p>"},
    {"nothing printable", R"({\rtf1{\fonttbl{\f0 Arial;}}\par})", ""},
    {"unbalanced closing braces", R"({\rtf1 a}}} b)", "<p>a b</p>"},
    {"not RTF at all", "Linia 1\r\nLinia <2>", "<p>Linia 1</p><p>Linia &lt;2&gt;</p>"},
    {"a byte-order mark in front", "\xef\xbb\xbf{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}Tekst\\par}", "<p>Tekst</p>"},
    {"empty", "", ""},
};

// A value-parameterized fixture, so each kCases entry runs and reports as its own test.
class RtfRichTextTest : public ::testing::TestWithParam<RtfCase> {};

TEST_P(RtfRichTextTest, ConvertsTheSubsetAClauseUses)
{
    // Compared as std::string so that a mismatch prints both HTML strings readably.
    EXPECT_EQ(RtfToRichText(QString::fromUtf8(GetParam().rtf)).toStdString(), std::string(GetParam().html));
}

INSTANTIATE_TEST_SUITE_P(Cases, RtfRichTextTest, ::testing::ValuesIn(kCases),
                         [](const auto &info) {
                             // gtest parameter names may hold only letters, digits and
                             // underscores, so every other character becomes an underscore. For
                             // example, "a group's style ends with it" becomes
                             // a_group_s_style_ends_with_it.
                             std::string name = info.param.name;
                             for (char &c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

} // namespace

namespace {

// One brace of a sound clause lost, doubled or turned around: the clause's
// sentence prints, no RTF word and no table entry does, and the damage is named.
TEST(RtfRichTextDamage, AClauseWithADamagedBracePrintsItsTextAndSaysSo)
{
    // A well-formed clause with a font table. Its reading must show no damage, which makes it the
    // baseline for each mutation below.
    const char *sound = R"({\rtf1\ansi{\fonttbl{\f0 Arial;}}Administratorem danych jest kantor.\par Dane chronimy.\par})";
    const QString sentences = QStringLiteral("<p>Administratorem danych jest kantor.</p><p>Dane chronimy.</p>");
    const wx::RtfReading reading = wx::ReadRtfText(QString::fromUtf8(sound));
    EXPECT_EQ(reading.html, sentences);
    EXPECT_TRUE(reading.damage.isEmpty());

    const QString text = QString::fromUtf8(sound);
    // Records the position of every brace, those of the font table included, so that each one is
    // damaged in turn.
    QList<qsizetype> braces;
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text[i] == u'{' || text[i] == u'}')
            braces << i;
    for (const qsizetype at : braces) {
        // The opposite brace, used for the turned-around mutation.
        const QChar other = text[at] == u'{' ? QChar(u'}') : QChar(u'{');
        // Three mutations per brace. Each one starts from a fresh QString copy of text, so
        // mutations never pile up.
        const struct {
            const char *damage;
            QString rtf;
        } damaged[] = {
            {"lost", QString(text).remove(at, 1)},
            {"doubled", QString(text).insert(at, text[at])},
            {"turned around", QString(text).replace(at, 1, other)},
        };
        for (const auto &d : damaged) {
            // The trace names the mutation, its position and the damaged text, so a failure shows
            // which variant broke.
            SCOPED_TRACE(std::string(d.damage) + " at " + std::to_string(at) + ": " + d.rtf.toStdString());
            const wx::RtfReading damagedReading = wx::ReadRtfText(d.rtf);
            // Whichever brace is touched and however, the reading must report the same damage
            // message.
            EXPECT_EQ(damagedReading.damage, QStringLiteral("nawiasy klamrowe { } nie pasują do siebie"));
            EXPECT_TRUE(damagedReading.html.contains(QStringLiteral("Administratorem danych jest kantor.")));
            EXPECT_TRUE(damagedReading.html.contains(QStringLiteral("Dane chronimy.")));
            // No control word may leak into the output: a search for "rtf" catches \rtf1, and a
            // search for a backslash catches any other control word.
            EXPECT_FALSE(damagedReading.html.contains(QStringLiteral("rtf")));
            EXPECT_FALSE(damagedReading.html.contains(QStringLiteral("\\")));
        }
    }
}

// A table whose closing brace went keeps only its entries; a lost brace of a
// table inside another keeps the text past both.
TEST(RtfRichTextDamage, ATableKeepsOnlyItsEntries)
{
    const struct {
        const char *rtf;
        const char *html;
    } cases[] = {
        {R"({\rtf1{\fonttbl{\f0 Arial;}{\f1 Times;}Tekst klauzuli.\par})", "<p>Tekst klauzuli.</p>"},
        {R"({\rtf1{\colortbl;\red0\green0\blue0;Tekst\par Dalej\par})", "<p>Tekst</p><p>Dalej</p>"},
        {R"({\rtf1{\fonttbl\f0\fswiss Helvetica;Tekst bez końca akapitu})", "<p>Tekst bez końca akapitu</p>"},
        {R"({\rtf1{\info{\title Klauzula}Tekst\par})", ""}, // not a table: what it holds is never printed
    };
    // Each input has more opening braces than closing ones. In the third case the entry has no
    // braces of its own, and the text after "Helvetica;" still prints without a closing \par.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.rtf);
        const wx::RtfReading reading = wx::ReadRtfText(QString::fromUtf8(c.rtf));
        // Every case here is unbalanced, so the damage text must never be empty.
        EXPECT_FALSE(reading.damage.isEmpty());
        EXPECT_EQ(reading.html.toStdString(), std::string(c.html));
    }
}

} // namespace
