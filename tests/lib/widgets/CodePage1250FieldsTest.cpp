// Text the database's code page cannot hold is refused at the field: which
// characters count, and which fields of a window are checked under which caption.
#include "lib/base/CodePage1250.h"
#include "lib/widgets/CodePage1250Fields.h"
#include "lib/base/Exceptions.h"
#include "support/ScriptedMessages.h"

#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace wx;

namespace {

// Each character outside the code page is listed once, in order of first appearance, so "Иван Ива"
// gives И, в, а, н. An emoji counts as one character and a lone surrogate is reported as itself.
// Polish letters, €, several other Latin letters and control characters fit, while ñ does not.
TEST(CodePage1250, CharactersOutsideTheCodePageEachOnceInOrder)
{
    const struct {
        QString text;
        QStringList outside;
    } cases[] = {
        {QStringLiteral("Zażółć gęślą jaźń ZAŻÓŁĆ GĘŚLĄ JAŹŃ"), {}},
        {QStringLiteral("€ ß ä ü ő ű č ř ť § © ° \r\n\t"), {}},
        {QStringLiteral("Иван Ива"), {"И", "в", "а", "н"}},
        {QStringLiteral("Li 李 Wei 李"), {"李"}},
        {QStringLiteral("a😀b😀"), {"😀"}},
        {QStringLiteral("ñ"), {"ñ"}},
        {QString(QChar(0xD800)) + QStringLiteral("x"), {QString(QChar(0xD800))}}, // a lone surrogate
        {QString(), {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(charactersOutsideCp1250(c.text), c.outside) << c.text.toStdString();
}

// A data-entry window as the program builds them: labelled fields, a masked
// one, a memo known by its accessible name, and fields that are not checked.
class CodePage1250FieldsTest : public ::testing::Test {
protected:
    // Every widget is parented to the window, which owns it. A caption comes from a buddy label
    // with & and the trailing colon dropped, from a form row's label, or from the memo's
    // accessible name. The read-only and hidden fields already hold Cyrillic, yet the "all fit"
    // case passes, so they are not checked.
    CodePage1250FieldsTest()
    {
        auto *layout = new QVBoxLayout(&window);
        auto labelled = [&](const QString &caption, QWidget *field) {
            auto *label = new QLabel(caption, &window);
            label->setBuddy(field);
            layout->addWidget(label);
            layout->addWidget(field);
        };
        labelled(QStringLiteral("&Nazwa towaru:"), name);
        labelled(QStringLiteral("Hasło:"), password);
        // A masked field is checked, but its message names no characters, so the typed text is not
        // shown.
        password->setEchoMode(QLineEdit::Password);
        memo->setAccessibleName(QStringLiteral("Nazwa klienta"));
        layout->addWidget(memo);
        readOnly->setReadOnly(true);
        readOnly->setText(QStringLiteral("Иван"));
        layout->addWidget(readOnly);
        hidden->setText(QStringLiteral("Иван"));
        hidden->hide();
        layout->addWidget(hidden);
        layout->addWidget(spin);
        combo->setEditable(true);
        labelled(QStringLiteral("Kraj"), combo);
        auto *form = new QFormLayout;
        form->addRow(new QLabel(QStringLiteral("Numer NIP:"), &window), vatId);
        layout->addLayout(form);
    }

    QDialog window;
    QLineEdit *name = new QLineEdit(&window);
    QLineEdit *password = new QLineEdit(&window);
    QPlainTextEdit *memo = new QPlainTextEdit(&window);
    QLineEdit *readOnly = new QLineEdit(&window);
    QLineEdit *hidden = new QLineEdit(&window);
    QSpinBox *spin = new QSpinBox(&window);
    QComboBox *combo = new QComboBox(&window);
    QLineEdit *vatId = new QLineEdit(&window);
    ScriptedMessages scripted;
};

TEST_F(CodePage1250FieldsTest, TheFirstFieldInTabOrderWithSuchCharactersIsRefusedUnderItsCaption)
{
    const QString tail = QStringLiteral(". Usuń je lub zastąp innymi.");
    const QString start = QStringLiteral(" zawiera znaki spoza strony kodowej Windows 1250, których program nie może zapisać");
    const struct {
        const char *name;
        std::function<void()> type;
        QWidget *refused; // nullptr: accepted
        QString message;
    } cases[] = {
        {"all fit", [] {}, nullptr, {}},
        {"name", [&] { name->setText(QStringLiteral("Юань")); }, name,
         QStringLiteral("Pole <b>Nazwa towaru</b>") + start + QStringLiteral(": Ю а н ь") + tail},
        {"name before memo",
         [&] {
             // name comes before memo in tab order, so only the emoji from name is reported.
             name->setText(QStringLiteral("😀"));
             memo->setPlainText(QStringLiteral("李"));
         },
         name, QStringLiteral("Pole <b>Nazwa towaru</b>") + start + QStringLiteral(": 😀") + tail},
        {"masked", [&] { password->setText(QStringLiteral("пароль")); }, password,
         QStringLiteral("Pole <b>Hasło</b>") + start + tail},
        {"memo", [&] { memo->setPlainText(QStringLiteral("Li Wei\n李伟")); }, memo,
         QStringLiteral("Pole <b>Nazwa klienta</b>") + start + QStringLiteral(": 李 伟") + tail},
        {"combo", [&] { combo->setEditText(QStringLiteral("Россия")); }, combo,
         QStringLiteral("Pole <b>Kraj</b>") + start + QStringLiteral(": Р о с и я") + tail},
        {"form layout row", [&] { vatId->setText(QStringLiteral("PL ١٢٣")); }, vatId,
         QStringLiteral("Pole <b>Numer NIP</b>") + start + QStringLiteral(": ١ ٢ ٣") + tail},
    };
    // Shown so that visibility is real and the refused field can take focus.
    window.show();
    // Each case starts from empty checked fields and focus on the spin box, so a move of focus to
    // the refused field can be seen.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        for (QLineEdit *edit : {name, password, vatId})
            edit->clear();
        memo->clear();
        combo->setEditText(QString());
        spin->setFocus();
        c.type();
        const int before = scripted.count();
        if (!c.refused) {
            EXPECT_NO_THROW(EnsureFieldsFitCodePage1250(window));
            EXPECT_EQ(scripted.count(), before);
            continue;
        }
        // A refusal shows exactly one message and then throws SilentAbort.
        EXPECT_THROW(EnsureFieldsFitCodePage1250(window), SilentAbort);
        ASSERT_EQ(scripted.count(), before + 1);
        EXPECT_EQ(scripted.last().text, c.message);
        // Focus may land on a child of the refused field, such as the line edit inside the
        // editable combo.
        EXPECT_TRUE(window.focusWidget() == c.refused || c.refused->isAncestorOf(window.focusWidget()));
    }
}

} // namespace
