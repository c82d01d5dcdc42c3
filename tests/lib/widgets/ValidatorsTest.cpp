/*
 * Checks the Ensure* form checks. On failure each one shows a single error window, brings its
 * control into view by switching tab page or scrolling, focuses it, and throws SilentAbort so the
 * caller stops without a second message. The fixture shows a two-page window that starts on the
 * first page with focus in firstField. Each test reads the scripted messages to see what was
 * shown, to whom and in what kind of window.
 */
#include "lib/base/Exceptions.h"
#include "lib/widgets/OvValidators.h"
#include "support/ScriptedMessages.h"

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// A data-entry window: a field on the first tab page, and on the second page a
// group and a memo at the top and a field far down inside a scroll area.
class ValidatorsTest : public ::testing::Test {
protected:
    // Widgets added to the tabs and layouts are reparented into window, so destroying the window
    // member frees them all.
    ValidatorsTest()
    {
        tabs = new QTabWidget(&window);
        firstField = new QLineEdit;
        tabs->addTab(firstField, QStringLiteral("Dane"));

        auto *second = new QWidget;
        auto *layout = new QVBoxLayout(second);
        group = new QGroupBox(QStringLiteral("Adres"));
        memo = new QPlainTextEdit;
        scroll = new QScrollArea;
        auto *content = new QWidget;
        // A 2000-pixel-high content with the field at y 1900 puts deepField well below what a 400
        // by 400 window can show, so a check must scroll to reach it.
        content->resize(300, 2000);
        deepField = new QLineEdit(content);
        deepField->setGeometry(10, 1900, 120, 24);
        scroll->setWidget(content);
        layout->addWidget(group);
        layout->addWidget(memo);
        layout->addWidget(scroll, 1);
        tabs->addTab(second, QStringLiteral("Adres"));

        auto *windowLayout = new QVBoxLayout(&window);
        windowLayout->addWidget(tabs);
        window.resize(400, 400);
        // The window is shown so that setFocus takes effect and focusWidget reports the focused
        // control.
        window.show();
        firstField->setFocus();
    }

    QWidget window;
    QTabWidget *tabs = nullptr;
    QLineEdit *firstField = nullptr;
    QGroupBox *group = nullptr;
    QPlainTextEdit *memo = nullptr;
    QScrollArea *scroll = nullptr;
    QLineEdit *deepField = nullptr;
    // Records each message the checks show, with its kind, text and owner, so the tests can read
    // them back.
    ScriptedMessages scripted;
};

TEST_F(ValidatorsTest, AFailingCheckShowsItsMessageFocusesTheFieldAndAbortsSilently)
{
    struct Case {
        const char *name;
        std::function<void()> check;
        QString message;
        QWidget *owner;
        QWidget *focused; // the field with the focus afterwards; nullptr: not checked
        int tab;          // the tab page shown afterwards
    };
    const Case cases[] = {
        {"EnsureNotEmpty", [&] { wx::EnsureNotEmpty(QStringLiteral("  "), QStringLiteral("Nazwisko"), deepField); },
         QStringLiteral("Pole <b>Nazwisko</b> nie może być puste."), &window, deepField, 1},
        {"EnsureValidValue",
         [&] { wx::EnsureValidValue(false, QStringLiteral("Kod <pocztowy> & miasto"), deepField); },
         QStringLiteral("Pole <b>Kod &lt;pocztowy&gt; &amp; miasto</b> zawiera niepoprawną wartość."), &window, deepField, 1},
        {"EnsureValidItem", [&] { wx::EnsureValidItem(false, QStringLiteral("Zły <i>kod</i>"), deepField); },
         QStringLiteral("Zły <i>kod</i>"), &window, deepField, 1},
        {"EnsureValid", [&] { wx::EnsureValid(false, QStringLiteral("Zła data"), memo); }, QStringLiteral("Zła data"),
         &window, memo, 0},
        {"EnsureValidMemo", [&] { wx::EnsureValidMemo(false, QStringLiteral("Za długi opis"), memo); },
         QStringLiteral("Za długi opis"), &window, memo, 0},
        {"EnsureNotEmptyInGroup", [&] { wx::EnsureNotEmptyInGroup(QString(), QStringLiteral("Ulica"), group); },
         // Only shown: the focus left the hidden first page, as Qt moves it.
         QStringLiteral("Pole <b>Ulica</b> nie może być puste."), &window, nullptr, 1},
        {"EnsureTrue", [&] { wx::EnsureTrue(false, QStringLiteral("Brak kursu")); }, QStringLiteral("Brak kursu"),
         nullptr, firstField, 0},
        {"EnsureFitsCodePage1250",
         [&] { wx::EnsureFitsCodePage1250(QStringLiteral("Иван <李> Łódź"), QStringLiteral("Nazwisko"), deepField); },
         QStringLiteral("Pole <b>Nazwisko</b> zawiera znaki spoza strony kodowej Windows 1250, których program nie może "
                        "zapisać: И в а н 李. Usuń je lub zastąp innymi."),
         &window, deepField, 1},
        {"EnsureFitsCodePage1250 masked",
         [&] { wx::EnsureFitsCodePage1250(QStringLiteral("пароль"), QStringLiteral("Hasło"), deepField, false); },
         QStringLiteral("Pole <b>Hasło</b> zawiera znaki spoza strony kodowej Windows 1250, których program nie może "
                        "zapisać. Usuń je lub zastąp innymi."),
         &window, deepField, 1},
    };
    for (const Case &c : cases) {
        // Every case starts from the first page with focus in firstField, so the tab and focus a
        // check moves to become visible.
        tabs->setCurrentIndex(0);
        firstField->setFocus();
        // The scripted messages accumulate across cases, so each case counts from its own
        // baseline.
        const int before = scripted.count();

        EXPECT_THROW(c.check(), wx::SilentAbort) << c.name;

        // ASSERT stops the case before last() is read when no message was shown.
        ASSERT_EQ(scripted.count(), before + 1) << c.name;
        EXPECT_EQ(scripted.last().kind, wx::MessageKind::ErrorWindow) << c.name;
        EXPECT_EQ(scripted.last().text, c.message) << c.name;
        EXPECT_EQ(scripted.last().owner, c.owner) << c.name;
        if (c.focused) {
            EXPECT_EQ(window.focusWidget(), c.focused) << c.name;
        }
        EXPECT_EQ(tabs->currentIndex(), c.tab) << c.name;
    }
}

TEST_F(ValidatorsTest, AFieldFarDownIsScrolledIntoView)
{
    ASSERT_EQ(scroll->verticalScrollBar()->value(), 0);
    EXPECT_THROW(wx::EnsureNotEmpty(QString(), QStringLiteral("Nazwisko"), deepField), wx::SilentAbort);
    EXPECT_GT(scroll->verticalScrollBar()->value(), 0);
    const QRect shown = scroll->viewport()->rect();
    // Maps the field's origin into viewport coordinates, so the whole field can be tested against
    // the visible rectangle.
    const QRect field(deepField->mapTo(scroll->viewport(), QPoint(0, 0)), deepField->size());
    EXPECT_TRUE(shown.contains(field));
}

TEST_F(ValidatorsTest, APassingCheckDoesNothing)
{
    // Padding around x still counts as filled, whereas a value of spaces only failed above.
    EXPECT_NO_THROW(wx::EnsureNotEmpty(QStringLiteral(" x "), QStringLiteral("Nazwisko"), deepField));
    EXPECT_NO_THROW(wx::EnsureNotEmptyInGroup(QStringLiteral("x"), QStringLiteral("Ulica"), group));
    EXPECT_NO_THROW(wx::EnsureValidValue(true, QStringLiteral("Kod"), deepField));
    EXPECT_NO_THROW(wx::EnsureValid(true, QStringLiteral("m"), memo));
    EXPECT_NO_THROW(wx::EnsureValidItem(true, QStringLiteral("m"), deepField));
    EXPECT_NO_THROW(wx::EnsureValidMemo(true, QStringLiteral("m"), memo));
    EXPECT_NO_THROW(wx::EnsureTrue(true, QStringLiteral("m")));
    // Polish letters and the euro sign all fit code page 1250, so nothing is reported.
    EXPECT_NO_THROW(wx::EnsureFitsCodePage1250(QStringLiteral("Zażółć gęślą jaźń €"), QStringLiteral("N"), deepField));
    EXPECT_EQ(scripted.count(), 0);
    EXPECT_EQ(window.focusWidget(), firstField);
    EXPECT_EQ(tabs->currentIndex(), 0);
}

TEST_F(ValidatorsTest, EnsureValidShowsNoEmptyMessageAndLeavesADisabledControl)
{
    // An empty message shows no window, but the check still focuses the control and aborts.
    EXPECT_THROW(wx::EnsureValid(false, QString(), memo), wx::SilentAbort);
    EXPECT_EQ(scripted.count(), 0);
    EXPECT_EQ(window.focusWidget(), memo);

    firstField->setFocus();
    memo->setEnabled(false);
    // A disabled control does not take the focus, yet the message is still shown.
    EXPECT_THROW(wx::EnsureValid(false, QStringLiteral("Zła data"), memo), wx::SilentAbort);
    EXPECT_EQ(scripted.count(), 1);
    EXPECT_EQ(window.focusWidget(), firstField);
}

} // namespace
