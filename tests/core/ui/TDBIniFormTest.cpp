/*
 * Tests TDBIniForm, a database chooser that shows each given text as a radio button in the
 * "rgList" group, adds a close-program choice after them, and preselects the first. The static
 * Choose runs the form modally and returns the index of the checked text, or -1 for the close
 * choice or a closed window. withModalWindow drives it: its second function opens the dialog, and
 * its first gets the window once it is up.
 */
#include "src/core/connection/ui/TDBIniForm.h"

#include "support/ModalWindows.h"
#include "support/QtPrinters.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

using wx::core::TDBIniForm;

namespace {

const QStringList kTexts{QStringLiteral("Kantor - baza główna"), QStringLiteral("backup")};

TEST(TDBIniForm, ListsTheTextsThenCloseProgramWithTheFirstPreselected)
{
    TDBIniForm form(kTexts);
    const auto *group = form.findChild<QGroupBox *>(QStringLiteral("rgList"));
    ASSERT_TRUE(group);
    EXPECT_EQ(group->title(), QStringLiteral("Wybierz bazę danych"));
    const QList<QRadioButton *> items = group->findChildren<QRadioButton *>();
    // Two texts give three buttons, because the close-program choice always comes last.
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0]->text(), kTexts[0]);
    EXPECT_EQ(items[1]->text(), kTexts[1]);
    EXPECT_EQ(items[2]->text(), QStringLiteral("Zamknij program"));
    EXPECT_TRUE(items[0]->isChecked());
    const auto *select = form.findChild<QPushButton *>(QStringLiteral("btnSelect"));
    ASSERT_TRUE(select);
    EXPECT_EQ(select->text(), QStringLiteral("Wykonaj"));
    EXPECT_TRUE(select->isDefault());
    EXPECT_TRUE(form.windowFlags().testFlag(Qt::Tool));
}

TEST(TDBIniForm, ChooseGivesTheCheckedDatabaseOrNone)
{
    // Case {2, -1} shows that the close-program choice maps to -1, the same result as closing the
    // window in case {-1, -1}.
    const struct {
        int check;    // radio button to check; -1 closes the window instead
        int expected; // what Choose returns
    } cases[] = {{0, 0}, {1, 1}, {2, -1}, {-1, -1}};
    for (const auto &c : cases) {
        const int chosen = withModalWindow(
            [&](QWidget *window) {
                if (c.check < 0) {
                    window->close();
                    return;
                }
                // The index into findChildren matches the order of the texts, as the first test
                // shows.
                window->findChildren<QRadioButton *>().at(c.check)->click();
                window->findChild<QPushButton *>(QStringLiteral("btnSelect"))->click();
            },
            [] { return TDBIniForm::Choose(kTexts); });
        EXPECT_EQ(chosen, c.expected) << "check " << c.check;
    }
}

} // namespace
