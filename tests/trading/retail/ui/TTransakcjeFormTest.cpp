// The retail transaction window on the offscreen platform, driven by its keys:
// a purchase of two lines saved with F8, merging, the mixing rule refused for a
// window with a fiscal printer, Esc with and without lines, and a save that
// meets a lock conflict leaving the window open with its lines and saying that
// nothing was saved.
#include "trading/retail/FakeLineDialog.h"
#include "trading/retail/TransTest.h"

#include "src/core/sql/NumberClash.h"
#include "src/trading/retail/ui/TTransakcjeForm.h"
#include "support/CaptionFit.h"
#include "support/ModalWindows.h"
#include "support/PinnedRegionalSettings.h"

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <gtest/gtest.h>

using namespace wx;
using namespace wx::test;
using namespace wx::trading;

namespace {

// Currency codes that the tests queue into the fake line dialog and that the grid shows back.
const QString kUsd = QStringLiteral("USD");
const QString kEur = QStringLiteral("EUR");

// Every test gets a fresh form built by makeForm, with the service, parameters, scripted messages
// and database helpers inherited from TransTest.
class TransakcjeFormTest : public TransTest {
protected:
    void SetUp() override
    {
        TransTest::SetUp();
        // Confirmation before a save is switched off, so F8 and Ctrl+W save without a question,
        // and the scripted messages hold only the notices the tests check.
        params.Param(core::param::kConfirmTransactionSave).SetAsBoolean(false);
    }
    std::unique_ptr<TTransakcjeForm> makeForm(bool fiscalPrinter = false)
    {
        // The form opens its line dialog through lines.opener(), so each F2 or F3 that reaches the
        // dialog takes the next queued line, and lines.opened() counts how many times it was
        // opened.
        auto form = std::make_unique<TTransakcjeForm>(service, params, fiscalPrinter, lines.opener());
        form->SetMode(0);
        return form;
    }
    // Shows the window modally, presses the keys in it and returns how it closed;
    // -1 when it is still open after the keys (it is then closed by the helper).
    int run(TTransakcjeForm &form, const std::vector<std::pair<int, Qt::KeyboardModifiers>> &keys,
            const std::function<void()> &check = {})
    {
        // Starts as true so that, with no keys, the check still sees the window as it was shown.
        bool open = true;
        const int result = withModalWindow(
            [&](QWidget *) {
                // A key that closed the window ends the run of keys, because the later keys are
                // skipped once the form is hidden.
                for (const auto &[key, modifiers] : keys)
                    if (form.isVisible())
                        pressKey(&form, key, modifiers);
                // Read before the check runs, so a check that closes the window cannot turn the
                // result into a close.
                open = form.isVisible();
                if (check)
                    check();
                if (open)
                    form.done(QDialog::Rejected);
            },
            [&] { return form.exec(); });
        return open ? -1 : result;
    }

    PinnedRegionalSettings polish; // the grid follows the regional settings, the sums never do
    // Hands the form the queued lines in order and records how often its dialog was opened.
    FakeLineDialog lines;
};

constexpr Qt::KeyboardModifiers kPlain = Qt::NoModifier;

TEST_F(TransakcjeFormTest, APurchaseOfTwoLinesSavedWithF8)
{
    auto form = makeForm();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Transakcje detaliczne"));
    EXPECT_EQ(form->btnBuy()->text(), QStringLiteral("F2 Zakup"));
    EXPECT_EQ(form->btnSale()->text(), QStringLiteral("F3 Sprzedaż"));
    // The first line is 100 USD at 4.0 = 400 and the second is 50 EUR at 4.3 = 215, which gives
    // the 615.00 zł that lbSum must show.
    lines.queue(kUsd, Money::fromUnits(100), 4.0).queue(kEur, Money::fromUnits(50), 4.3);
    // Each F2 takes one queued line. F8 saves and closes the window as accepted, so the check runs
    // after the save, on the lines the form still holds.
    const int result = run(*form, {{Qt::Key_F2, kPlain}, {Qt::Key_F2, kPlain}, {Qt::Key_F8, kPlain}}, [&] {
        EXPECT_EQ(form->grdTrans()->model()->rowCount(), 2);
        EXPECT_EQ(form->lbSum0()->text(), QStringLiteral("Wypłać: "));
        // The sum keeps its point and does not group digits, while the grid cells below use the
        // Polish comma and end in a blank.
        EXPECT_EQ(form->lbSum()->text(), QStringLiteral("615.00 zł"));
        EXPECT_EQ(form->grdTrans()->model()->index(0, 0).data().toString(), QStringLiteral("zakup dewiz"));
        EXPECT_EQ(form->grdTrans()->model()->index(0, 3).data().toString(), QStringLiteral("4 "));
    });
    EXPECT_EQ(result, QDialog::Accepted);
    // One header under the saved link number and one TRANSAKCJE row per line.
    EXPECT_EQ(headersOf(form->Trans().LinkId()), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from TRANSAKCJE where LINKID = :L"), {{"L", form->Trans().LinkId()}}),
              2);
}

TEST_F(TransakcjeFormTest, ASecondLineOfTheSameCurrencyAndPriceMergesIntoTheFirst)
{
    auto form = makeForm();
    // The second line has the same currency and price, so the grid keeps one row: quantity 10 + 5
    // = 15 and value 15 × 4 = 60,00.
    lines.queue(kUsd, Money::fromUnits(10), 4.0).queue(kUsd, Money::fromUnits(5), 4.0);
    run(*form, {{Qt::Key_F2, kPlain}, {Qt::Key_F2, kPlain}}, [&] {
        ASSERT_EQ(form->grdTrans()->model()->rowCount(), 1);
        EXPECT_EQ(form->grdTrans()->model()->index(0, 2).data().toString(), QStringLiteral("15 "));
        EXPECT_EQ(form->grdTrans()->model()->index(0, 4).data().toString(), QStringLiteral("60,00 "));
    });
}

TEST_F(TransakcjeFormTest, EveryLineOfTheGridIsAsHighAsTheOthers)
{
    auto form = makeForm();
    lines.queue(kUsd, Money::fromUnits(100), 4.0).queue(kEur, Money::fromUnits(50), 4.3).queue(kEur, Money::fromUnits(7), 4.1);
    run(*form, {{Qt::Key_F2, kPlain}, {Qt::Key_F2, kPlain}, {Qt::Key_F2, kPlain}}, [&] {
        const QTableView *grid = form->grdTrans();
        ASSERT_EQ(grid->model()->rowCount(), 3);
        // The default row height is set above the bare font height, and each of the three rows
        // must keep exactly that height.
        EXPECT_GT(grid->verticalHeader()->defaultSectionSize(), grid->fontMetrics().height());
        for (int row = 0; row < 3; ++row)
            EXPECT_EQ(grid->rowHeight(row), grid->verticalHeader()->defaultSectionSize()) << row;
    });
}

TEST_F(TransakcjeFormTest, ALongFirmNameWrapsAndTheButtonsStayInTheWindow)
{
    const QString name = QStringLiteral("Przedsiębiorstwo Handlowo-Usługowe Wymiany Walut i Obrotu Metalami Szlachetnymi "
                                        "\"Złoty Róg\" Spółka z ograniczoną odpowiedzialnością Spółka Komandytowa");
    auto form = makeForm();
    run(*form, {}, [&] {
        const int width = form->width();
        // The name is escaped because it holds quotes, so they stay literal text if the label
        // reads its text as rich text.
        form->lbDaneKlienta()->setText(name.toHtmlEscaped());
        // Lets the layout react to the new text before sizes are read.
        QApplication::processEvents();
        // The window's minimum width stays below the one-line width of the name, so the label has
        // to wrap the name rather than widen the window.
        EXPECT_LT(form->minimumSizeHint().width(), form->lbDaneKlienta()->fontMetrics().horizontalAdvance(name));
        EXPECT_EQ(form->width(), width);
        const QRect inside = form->rect();
        // Both buttons must lie wholly inside the window's rectangle, in window coordinates.
        for (const QPushButton *button : {form->btnSave(), form->btnCancel()})
            EXPECT_TRUE(inside.contains(QRect(button->mapTo(form.get(), QPoint()), button->size())))
                << button->text().toStdString();
    });
}

TEST_F(TransakcjeFormTest, TheWindowShowsItsCaptionsWhole)
{
    auto form = makeForm();
    QStringList cut;
    // CaptionsCutShort gives the captions that do not fit, so an empty list means none is cut.
    run(*form, {}, [&] { cut = CaptionsCutShort(*form); });
    EXPECT_EQ(cut, QStringList());
}

TEST_F(TransakcjeFormTest, WithAFiscalPrinterASaleMayNotFollowAPurchase)
{
    auto form = makeForm(true);
    // Only the USD line is ever taken. F3 after a purchase is refused before the dialog opens, so
    // opened() stays at 1.
    lines.queue(kUsd, Money::fromUnits(10), 4.0).queue(kEur, Money::fromUnits(1), 4.4);
    run(*form, {{Qt::Key_F2, kPlain}, {Qt::Key_F3, kPlain}, {Qt::Key_F5, kPlain}}, [&] {
        EXPECT_EQ(form->grdTrans()->model()->rowCount(), 1);
    });
    EXPECT_EQ(lines.opened(), 1);
    EXPECT_EQ(scripted.last().text, QStringLiteral("Nie można mieszać transakcji w trybie fiskalnym !"));
    // A link number of -1 means no save took place.
    EXPECT_EQ(form->Trans().LinkId(), -1); // F5 is off with a fiscal printer
}

TEST_F(TransakcjeFormTest, EscClosesAnEmptyWindowAndAsksWhenThereAreLines)
{
    // With this parameter off, Esc on an empty window closes it without asking, so no message is
    // recorded.
    params.Param(core::param::kConfirmAbandonEmptyTransaction).SetAsBoolean(false);
    {
        auto form = makeForm();
        EXPECT_EQ(run(*form, {{Qt::Key_Escape, kPlain}}), QDialog::Rejected);
        EXPECT_EQ(scripted.count(), 0);
    }
    auto form = makeForm();
    lines.queue(kUsd, Money::fromUnits(10), 4.0);
    // The answers are used in order: No to the first Esc keeps the window and its line, and Yes to
    // the second closes it.
    scripted.answer(kMrNo).answer(kMrYes);
    // The form keeps its line after this run ends, so the second run's Esc asks again. That is why
    // two questions are recorded in all.
    EXPECT_EQ(run(*form, {{Qt::Key_F2, kPlain}, {Qt::Key_Escape, kPlain}}), -1);
    EXPECT_EQ(scripted.last().text, QStringLiteral("Czy chcesz przerwać transakcję ?"));
    EXPECT_EQ(run(*form, {{Qt::Key_Escape, kPlain}}), QDialog::Rejected);
    EXPECT_EQ(scripted.count(), 2);
    EXPECT_EQ(form->Trans().LinkId(), -1); // nothing was saved
}

TEST_F(TransakcjeFormTest, ALockConflictOnCtrlWLeavesTheWindowOpenWithItsLinesAndSaysNothingWasSaved)
{
    auto form = makeForm();
    lines.queue(kUsd, Money::fromUnits(10), 4.0);
    // A second transaction that stays open holds the lock on the STANY row that the save needs.
    db::Transaction holder = attachment.startTransaction();
    // Setting ZAK to itself changes nothing but still takes the row lock on the USD stock row for
    // the day.
    attachment.prepare(holder, QStringLiteral("update STANY set ZAK = ZAK where DATA = :D and WALUTA = 'USD'"))
        .set("D", kTransDay)
        .execute(holder);
    // Ctrl+W saves, meets the held row, and leaves the window open, so run returns -1.
    const int result = run(*form, {{Qt::Key_F2, kPlain}, {Qt::Key_W, Qt::ControlModifier}}, [&] {
        EXPECT_EQ(form->grdTrans()->model()->rowCount(), 1);
        // After the refused save the save and purchase buttons are enabled again, and the line
        // stays in the grid.
        EXPECT_TRUE(form->btnSave()->isEnabled());
        EXPECT_TRUE(form->btnBuy()->isEnabled());
    });
    EXPECT_EQ(result, -1);
    ASSERT_EQ(scripted.count(), 1);
    EXPECT_EQ(scripted.last().text, core::kSaveMetAnotherDesk);
    // Releases the lock. Only after that can the header count show that the save left nothing
    // behind.
    holder.rollback();
    EXPECT_EQ(headersOf(form->Trans().LinkId()), 0);
}

TEST_F(TransakcjeFormTest, TheGiifBoxShowsTheWarningAndLocksTheCustomer)
{
    auto form = makeForm();
    // Both GIIF person buttons are disabled while the window has no lines.
    EXPECT_FALSE(form->btnGiifFizyczna()->isEnabled());
    EXPECT_FALSE(form->btnGiifFirma()->isEnabled());
    // 5000 USD at 4.0 is 20,000. The line is queued with the extra flag set, and after F2 the
    // registration box is found ticked.
    lines.queue(kUsd, Money::fromUnits(5000), 4.0, true);
    run(*form, {}, [&] {
        const int width = form->width();
        // F2 is pressed inside the check, so the window's width can be read before the line
        // arrives.
        pressKey(form.get(), Qt::Key_F2);
        EXPECT_TRUE(form->cbRejestracjaGiif()->isChecked());
        EXPECT_TRUE(form->lbiGiifWarning()->isVisible());
        EXPECT_FALSE(form->btnKlient()->isEnabled());
        // The warning wraps in the width the window has, and reads whole.
        QApplication::processEvents();
        EXPECT_EQ(form->width(), width);
        const QLabel &warning = *form->lbiGiifWarning();
        // The label must be at least as high as its wrapped text needs at its current width, so no
        // line of the warning is clipped.
        EXPECT_GE(warning.height(), warning.heightForWidth(warning.width()));
        // Unticking the box hides the warning and enables the customer button again.
        form->cbRejestracjaGiif()->click();
        EXPECT_FALSE(form->lbiGiifWarning()->isVisible());
        EXPECT_TRUE(form->btnKlient()->isEnabled());
    });
}

// Answers as ScriptedMessages does; at each notice it first tries to store a
// header under the link number of the save, which only a rolled-back save
// leaves free (a no-wait probe, refused while the save's insert is open).
class LinkProbe : public ScriptedMessages {
public:
    // Keeps references only, so the attachment and the transaction data must outlive the probe.
    LinkProbe(const db::Attachment &attachment, const TdmTrans &trans) : m_attachment(attachment), m_trans(trans) {}
    int present(const MessageRequest &request) override
    {
        // A separate transaction, so the probe never joins the save it observes.
        db::Transaction probe = m_attachment.startTransaction();
        try {
            m_attachment
                .prepare(probe, QStringLiteral("insert into TRANSAKCJA_KLIENT (DATA, NRKASY, NRTRANS, LINKID)"
                                               " values (:D, 99, 1, :L)"))
                .set("D", kTransDay)
                .set("L", m_trans.LinkId())
                .execute(probe);
            // The insert went through, so nothing was holding the link number.
            linkFree.push_back(true);
        } catch (const std::exception &) {
            // Any exception from the insert counts as the link number still being taken.
            linkFree.push_back(false);
        }
        // Rolled back in both cases, so the probe row never stays in the table.
        probe.rollback();
        // After the probe, the notice is answered from the queued answers, just as
        // ScriptedMessages does.
        return ScriptedMessages::present(request);
    }
    // One entry per notice shown, in the order of the notices.
    std::vector<bool> linkFree;

private:
    const db::Attachment &m_attachment;
    const TdmTrans &m_trans;
};

TEST_F(TransakcjeFormTest, ARefusedSaveShowsItsNoticeOnlyAfterTheRollback)
{
    const auto form = makeForm();
    // Buying 3000 USD at 4 needs 3000 × 4 = 12,000 PLN out of the desk, more than the 9,170.00 PLN
    // it holds, so the save is refused.
    form->Trans().AppendLine(trading::LineKind::Purchase, kUsd, 4, Money::fromUnits(3000)); // 12000 PLN, the desk holds 9170
    LinkProbe probe(attachment, form->Trans());
    probe.answer(kMrCancel);
    // Called directly rather than through a key, so no modal loop is needed. The only window that
    // comes up is the notice, which the probe answers.
    form->acEndSaleExecute();
    ASSERT_EQ(probe.count(), 1);
    EXPECT_EQ(probe.last().text,
              QStringLiteral("Brak wystarczającej ilości PLN w kasie. Do dyspozycji w kasie nr 1: 9\u00a0170,00 PLN."));
    EXPECT_EQ(probe.last().type, MsgDlgType::Information);
    EXPECT_EQ(probe.last().buttons, MsgDlgBtn::Cancel);
    // A single true means the save had already rolled back its header when the notice came up.
    EXPECT_EQ(probe.linkFree, std::vector<bool>{true});
    // The refused save keeps the line in the form and stores no header.
    EXPECT_EQ(form->Trans().Lines().Count(), 1);
    EXPECT_EQ(headersOf(form->Trans().LinkId()), 0);
}

} // namespace
