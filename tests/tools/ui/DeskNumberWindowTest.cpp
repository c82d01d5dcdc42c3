// "Ustawienia lokalne" renumbering the desk through the real system tools: a
// number the tools refuse leaves the workstation row and every setting as they
// were, one they take moves the row and stores the local settings under it.

#include "src/core/options/SettingsWindowContext.h"
#include "src/core/options/ui/TAppConfigForm.h"
#include "src/core/workdays/ClosedWorkDayGuard.h"
#include "src/core/workdays/TTerminaleDb.h"

#include "support/PinnedRegionalSettings.h"
#include "tools/SystemToolsFixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include <gtest/gtest.h>

using namespace wx;

namespace {

class DeskNumberWindowTest : public test::SystemToolsFixture {
protected:
    void SetUp() override
    {
        addWorkstations();
        context.computerName = QString::fromLatin1(kComputer);
        context.deskHolder = [this](int deskNo) { return core::TTerminaleDb(service).GetTerminalName(deskNo); };
        context.systemTools = &tools();
    }

    // Types the desk number and font size and presses "Zapisz"; whether the window closed.
    bool save(const QString &deskNo, int fontSize)
    {
        core::TAppConfigForm form(context);
        EXPECT_TRUE(form.edDeskNo()->isEnabled());
        form.edDeskNo()->setText(deskNo);
        form.findChild<QSpinBox *>(QStringLiteral("param117"))->setValue(fontSize);
        form.setResult(QDialog::Rejected);
        form.findChild<QPushButton *>(QStringLiteral("btnSave"))->click();
        return form.result() == QDialog::Accepted;
    }

    // The font size this workstation finds when it starts under the desk number.
    int storedFontSize(int deskNo)
    {
        core::TAppParams fresh(appFolder.path());
        fresh.Login().SetDeskNo(deskNo);
        fresh.LoadAll(service);
        return fresh.EditFontSize();
    }

    core::SettingsWindowContext context{params};
};

} // namespace

TEST_F(DeskNumberWindowTest, ARefusedNumberStoresNothingAndATakenOneMovesTheSettingsWithTheRow)
{
    const PinnedRegionalSettings polish;
    const int defaultSize = storedFontSize(1);
    exec(QStringLiteral("insert into DNI (DATA, NRKASY, STAN) values ('2024-03-11', 1, 1)"));
    exec(QStringLiteral("insert into DNI_KASY (DATA, NRKASY, STAN) values ('2024-03-11', 1, 1)"));
    // A KP already stored on the open working day.
    exec(QStringLiteral("insert into KASA (ID, DATA, NRKASY, NRTRANS, RODZAJ, KWOTA, STATUS) "
                        "values (1, '2024-03-11', 1, 1, 1, 100, 1)"));
    params.Login().SetWorkDate(QDate(2024, 3, 11));

    EXPECT_FALSE(save(QStringLiteral("5"), defaultSize + 4));
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().text, QStringLiteral("Kasa 1 ma już operacje w otwartym dniu 2024-03-11 - numer kasy "
                                                   "można zmienić w następnym dniu roboczym, przed pierwszą operacją."));
    EXPECT_EQ(storedDesk(), 1);
    EXPECT_EQ(params.Login().DeskNo(), 1);
    EXPECT_EQ(params.EditFontSize(), defaultSize);
    EXPECT_EQ(storedFontSize(5), defaultSize);
    EXPECT_EQ(storedFontSize(1), defaultSize);

    // Another workstation's number is refused by the window before the tools are asked.
    EXPECT_FALSE(save(QStringLiteral("3"), defaultSize + 4));
    EXPECT_EQ(messages.last().text, QStringLiteral("Numer kasy 3 ma już stanowisko ZAPLECZE."));
    EXPECT_EQ(storedDesk(), 1);

    // Without the operation the day moves with the new number.
    exec(QStringLiteral("delete from KASA"));
    EXPECT_TRUE(save(QStringLiteral("5"), defaultSize + 4));
    EXPECT_EQ(storedDesk(), 5);
    EXPECT_EQ(params.Login().DeskNo(), 5);
    EXPECT_EQ(storedFontSize(5), defaultSize + 4);
    EXPECT_EQ(storedFontSize(1), defaultSize) << "the old number keeps its own";
}

// The working day closed by another desk opening a later one: the number is
// refused as any save on the closed day, the window stays open and nothing is
// stored, neither the workstation row nor the settings nor a renumbering.
TEST_F(DeskNumberWindowTest, ANumberOnAClosedWorkingDayIsRefusedWithTheClosedDaysMessage)
{
    const PinnedRegionalSettings polish;
    const int defaultSize = storedFontSize(1);
    exec(QStringLiteral("insert into DNI (DATA, NRKASY, STAN) values ('2024-03-11', 1, 2)"));
    exec(QStringLiteral("insert into DNI (DATA, NRKASY, STAN) values ('2024-03-12', 3, 1)"));
    exec(QStringLiteral("insert into DNI_KASY (DATA, NRKASY, STAN) values ('2024-03-11', 1, 1)"));
    exec(QStringLiteral("insert into DNI_KASY (DATA, NRKASY, STAN, BO_PRZENIESIONY) values ('2024-03-12', 1, 1, 1)"));
    params.Login().SetWorkDate(QDate(2024, 3, 11));

    EXPECT_FALSE(save(QStringLiteral("5"), defaultSize + 4));
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().text, core::ClosedWorkDayRefusal({QDate(2024, 3, 11), QDate(2024, 3, 12)}));
    EXPECT_EQ(storedDesk(), 1);
    EXPECT_EQ(params.Login().DeskNo(), 1);
    EXPECT_EQ(params.EditFontSize(), defaultSize);
    EXPECT_EQ(storedFontSize(5), defaultSize);
    EXPECT_EQ(value(QStringLiteral("select count(*) from DNI_KASY where NRKASY = 5")).toInt(), 0);
    EXPECT_EQ(value(QStringLiteral("select count(*) from ZMIANY_KAS")).toInt(), 0);
}
