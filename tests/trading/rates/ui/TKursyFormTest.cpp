// The rate window on the offscreen platform: both grid views, an edit typed
// into the grid, F8 and the day moves.
#include "trading/rates/RateTableTest.h"

#include "core/FakeWorkDayCalendar.h"
#include "lib/widgets/BandedHeaderView.h"
#include "lib/widgets/GridViewSetup.h"
#include "lib/base/RegionalSettings.h"
#include "src/trading/rates/boards/BoardPlaces.h"
#include "src/trading/rates/ui/TKursyForm.h"
#include "src/trading/rates/ui/KursyGridModel.h"
#include "support/ScopedRegionalSettings.h"
#include "support/ScriptedMessages.h"
#include "support/TemporaryApplicationSupport.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <gtest/gtest.h>

using namespace wx;
using namespace wx::test;
using namespace wx::trading;
using Column = KursyGridModel::Column;

namespace {

// Opens the rate window over a database, with a fake calendar whose working day is kRatesWorkDay
// and whose previous working day is kRatesPreviousDay.
class KursyFormTest : public RateTableTest {
protected:
    void open(core::IDatabase &database)
    {
        // Each call replaces the form, so a test that opens in a loop starts every case with a
        // fresh window.
        form = std::make_unique<TKursyForm>(calendar, database, params, exports);
        // The source's clock is pinned at kRatesNow, so the stored change time is known in
        // advance, for example " 2024-03-05 10:15:30" in the change column.
        form->Source().SetClock([] { return kRatesNow; });
        form->show();
    }
    void open() { open(service); }

    KursyGridModel &model() const { return *form->Model(); }
    // Finds the currency's row in the window's data set by its WALUTA field; the row number is
    // then used as the model row, so the grid must keep the data set's order.
    int rowOf(const char *code) const
    {
        return form->Source().Kursy().locate(QStringLiteral("WALUTA"), QString::fromLatin1(code));
    }
    QModelIndex cell(const char *code, Column column) const
    {
        return model().index(rowOf(code), model().ColumnIndex(column));
    }
    QString text(const char *code, Column column) const { return cell(code, column).data().toString(); }
    QStringList captions() const
    {
        QStringList result;
        for (int column = 0; column < model().columnCount(); ++column)
            result << model().headerData(column, Qt::Horizontal).toString();
        return result;
    }
    // A column counts as shown when the grid does not hide it; hidden columns stay in the model
    // and keep their indexes.
    bool shown(Column column) const { return !form->Grid()->isColumnHidden(model().ColumnIndex(column)); }
    // Opens the cell's editor and types the text into it.
    QLineEdit *typeInto(const QModelIndex &index, const QString &typed)
    {
        // The cell becomes current before edit(), so the editor opens on it and Enter later moves
        // on from it.
        form->Grid()->setCurrentIndex(index);
        form->Grid()->edit(index);
        // The rate editor is found by its object name; null means no editor opened, which callers
        // check before typing.
        auto *editor = form->Grid()->findChild<QLineEdit *>(QStringLiteral("RateEditor"));
        if (!editor)
            return nullptr;
        // Selecting all makes the typed text replace the cell's old value instead of adding to it.
        editor->selectAll();
        for (const QChar c : typed) {
            // Key code 0 with only the text sends each character as typed input, so the editor's
            // own handling of separators applies as with a keyboard.
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(editor, &press);
        }
        return editor;
    }

    // Enter in the open editor, as the cashier presses it, and what follows it.
    void pressEnter(QLineEdit *editor)
    {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(editor, &press);
        // Processing events lets the work queued after the commit run, such as closing the editor
        // and moving the current cell, before the test checks.
        QCoreApplication::processEvents();
    }

    TemporaryApplicationSupport folders;
    ScopedRegionalSettings regional;
    // Two working days, and the second one, kRatesWorkDay, is today's.
    FakeWorkDayCalendar calendar{{kRatesPreviousDay, kRatesWorkDay}, kRatesWorkDay};
    std::unique_ptr<TKursyForm> form;
};

TEST_F(KursyFormTest, ThePlainViewShowsTheWorkingDaysRatesWithTheirTexts)
{
    open();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Tabela kursów z dnia 2024-03-05"));
    EXPECT_FALSE(form->IsBanded());
    EXPECT_EQ(form->Pages()->count(), 2);
    EXPECT_EQ(form->Pages()->tabText(0), QStringLiteral("&1. Kursy walut"));
    EXPECT_EQ(form->Pages()->tabText(1), QStringLiteral("&2. Kursy walut z NBP"));
    EXPECT_EQ(captions(), (QStringList{"Rodzaj", "Waluta", "Nazwa waluty", "Kurs za X szt.", "Kupno", "Sprzedaż",
                                       "Kupno hurt", "Sprzedaż hurt", "Marża %", "Marża hurtowa %", "Zmiana", "DATA",
                                       "NRKASY", "DPE", "Kasjer"}));
    // On failure the streamed index names the column that was shown.
    for (const Column hidden : {Column::KurszHurt, Column::KurssHurt, Column::MarzaHurt, Column::Data, Column::Nrkasy,
                                Column::Dpe, Column::Kasjer})
        EXPECT_FALSE(shown(hidden)) << model().ColumnIndex(hidden);
    EXPECT_EQ(model().rowCount(), 4);

    // Texts carry padding: a leading space for text columns, a trailing space for numbers.
    EXPECT_EQ(text("USD", Column::Gold), QStringLiteral(" Waluta"));
    EXPECT_EQ(text("XAU", Column::Gold), QStringLiteral(" Złoto dewizowe"));
    EXPECT_EQ(text("USD", Column::Kursz), QStringLiteral("3,95 "));
    EXPECT_EQ(text("EUR", Column::Kursz), QStringLiteral("4,3000 ")) << "EUR shows four decimals";
    // HUF has a null DPE, so its rate shows with the decimals it holds, and with a sell rate of 0
    // it has no margin.
    EXPECT_EQ(text("HUF", Column::Kursz), QStringLiteral("1,0875 ")) << "a Null DPE shows what the rate has";
    EXPECT_EQ(text("HUF", Column::Mnoznik), QStringLiteral("100 "));
    EXPECT_EQ(text("EUR", Column::MarzaBan), QStringLiteral("1,1494 "));
    EXPECT_EQ(text("HUF", Column::MarzaBan), QString()) << "no margin while the sell rate is 0";
    EXPECT_EQ(text("EUR", Column::Nazwa), QStringLiteral(" Euro"));
    EXPECT_FALSE(cell("USD", Column::Nazwa).flags() & Qt::ItemIsEditable);
    EXPECT_TRUE(cell("USD", Column::Kurss).flags() & Qt::ItemIsEditable);
    EXPECT_EQ(GridEmptyText(*form->Grid()), QStringLiteral("<brak danych o kursach walut>"));
}

TEST_F(KursyFormTest, TheWholesaleColumnsShowWithTheirSetting)
{
    // Set before open(), since the window reads it as it opens.
    params.Param(core::param::kShowWholesalePrices).SetAsBoolean(true);
    open();
    for (const Column column : {Column::KurszHurt, Column::KurssHurt, Column::MarzaHurt})
        EXPECT_TRUE(shown(column));
}

TEST_F(KursyFormTest, TheBandedViewGroupsBanknotesCoinsAndTheChange)
{
    params.Param(core::param::kBandedRateGrid).SetAsBoolean(true);
    open();
    ASSERT_TRUE(form->IsBanded());
    auto *header = qobject_cast<BandedHeaderView *>(form->Grid()->horizontalHeader());
    ASSERT_NE(header, nullptr);
    QStringList bands;
    for (const BandedHeaderView::Band &band : header->bands())
        bands << QStringLiteral("%1:%2+%3").arg(band.caption).arg(band.firstColumn).arg(band.columnCount);
    // Four bands over nine columns, 0 to 8: two for the currency, three each for banknotes and
    // coins, one for the change date.
    EXPECT_EQ(bands, (QStringList{"Waluta:0+2", "Banknoty:2+3", "Bilon:5+3", "Informacje:8+1"}));
    EXPECT_EQ(captions(), (QStringList{"Waluta", "Nazwa waluty", "Kupno", "Sprzedaż", "Marża %", "Kupno", "Sprzedaż",
                                       "Marża %", "Data zmiany"}));
    // The coin pair is edited here too.
    EXPECT_TRUE(typeInto(cell("USD", Column::Kurssb), QStringLiteral("3,9")));
    // Moving the current cell away closes the editor and commits the typed coin rate.
    form->Grid()->setCurrentIndex(cell("EUR", Column::Kursz));
    // Stored values come back with six decimals: "3,9" becomes "3.900000".
    EXPECT_EQ(stored("KURSSB", kRatesWorkDay, "USD"), QStringLiteral("3.900000"));
}

TEST_F(KursyFormTest, ARateTypedIntoTheGridIsStoredAndF8PostsTheOneBeingTyped)
{
    // A board kind is set before open, so this F8 raises no message about the text board file; the
    // one message counted below is the question.
    params.Param(core::param::kRateBoardKind).SetAsString(QStringLiteral("Tablica Hades"));
    open();
    // The thousands separator typed in a banknote cell is the decimal one.
    const QString typed = QStringLiteral("4") + RegionalSettings::current().thousandSeparator + QStringLiteral("3");
    QLineEdit *editor = typeInto(cell("USD", Column::Kursz), typed);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), QStringLiteral("4,3"));

    // 4,30 is above the sell rate 4,05: F8's post asks first, and the cashier means it.
    ScriptedMessages messages;
    // The confirmation is answered Yes, so the rate is stored.
    messages.answer(kMrYes);
    form->acDisplay()->trigger();
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().text, QStringLiteral("Kurs kupna jest wyższy od kursu sprzedaży. Zapisać?"));

    EXPECT_EQ(stored("KURSZ", kRatesWorkDay, "USD"), QStringLiteral("4.300000"));
    // The post also stores the cashier's number, 3, next to the rate.
    EXPECT_EQ(stored("NRKASJERAZ", kRatesWorkDay, "USD"), QStringLiteral("3"));
    EXPECT_EQ(text("USD", Column::Kursz), QStringLiteral("4,30 "));
    EXPECT_EQ(text("USD", Column::Datazm), QStringLiteral(" 2024-03-05 10:15:30"));
    EXPECT_EQ(exports.steps, QStringList{"json"});
    // F8 exports every currency in grid order, not only the edited one.
    EXPECT_EQ(exports.codes, (QStringList{"USD", "EUR", "HUF", "XAU"}));
    EXPECT_TRUE(form->acDisplay()->isEnabled()) << "F8 is usable again";
    EXPECT_TRUE(form->StatusBar1()->currentMessage().isEmpty()) << "the information is gone";
}

// Collects Qt's warnings while it lives.
class QtWarnings {
public:
    // Qt's message handler is a plain function, so the list is reached through a static pointer;
    // one collector may live at a time, and the earlier handler comes back on destruction.
    QtWarnings() { s_seen = &m_seen; m_previous = qInstallMessageHandler(&QtWarnings::handle); }
    ~QtWarnings()
    {
        qInstallMessageHandler(m_previous);
        s_seen = nullptr;
    }
    const QStringList &seen() const { return m_seen; }

private:
    static void handle(QtMsgType type, const QMessageLogContext &, const QString &text)
    {
        // Debug and info messages are ignored; everything from warnings upward is collected while
        // a collector lives.
        if (type != QtDebugMsg && type != QtInfoMsg && s_seen)
            s_seen->append(text);
    }
    static inline QStringList *s_seen = nullptr;
    QStringList m_seen;
    QtMessageHandler m_previous = nullptr;
};

TEST_F(KursyFormTest, EnterPostsAChangedRateOnceAndMovesOnAndAnUnchangedOneIsNotPosted)
{
    struct Case {
        const char *typed;
        const char *stored;
        const char *cashier; // empty: nothing was posted
    };
    // "3,95" equals the stored rate, so nothing is posted and no cashier is stored; "3,96" is a
    // change and is posted with cashier 3.
    const Case cases[] = {{"3,95", "3.950000", ""}, {"3,96", "3.960000", "3"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        open();
        // Created after open(), so only warnings raised by the edit and Enter are counted.
        const QtWarnings warnings;
        pressEnter(typeInto(cell("USD", Column::Kursz), QString::fromLatin1(c.typed)));
        EXPECT_EQ(stored("KURSZ", kRatesWorkDay, "USD"), QString::fromLatin1(c.stored));
        EXPECT_EQ(stored("NRKASJERAZ", kRatesWorkDay, "USD"), QString::fromLatin1(c.cashier));
        // Enter moves from the buy column to the sell column of the same row and leaves no editor
        // open.
        EXPECT_EQ(form->Grid()->currentIndex(), cell("USD", Column::Kurss)) << "Enter moves to the next cell";
        EXPECT_EQ(form->Grid()->findChild<QLineEdit *>(QStringLiteral("RateEditor")), nullptr);
        EXPECT_EQ(warnings.seen(), QStringList());
    }
}

TEST_F(KursyFormTest, ARateTooLargeForItsColumnIsRefusedWithAMessageNotCut)
{
    open();
    ScriptedMessages messages;
    // Fourteen digits, about 10^14, while the limit is 10^12.
    QLineEdit *editor = typeInto(cell("USD", Column::Kursz), QStringLiteral("99999999999999"));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), QStringLiteral("99999999999999")) << "every digit typed stays";
    pressEnter(editor);
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().text, QStringLiteral("Kurs musi być liczbą nieujemną mniejszą niż 1 000 000 000 000."));
    // The refused value leaves both the stored rate and the shown text at 3,95.
    EXPECT_EQ(stored("KURSZ", kRatesWorkDay, "USD"), QStringLiteral("3.950000"));
    EXPECT_EQ(text("USD", Column::Kursz), QStringLiteral("3,95 "));
}

TEST_F(KursyFormTest, ABuyRateAboveTheSellRateIsStoredOnlyWhenTheCashierConfirmsIt)
{
    const QString question = QStringLiteral("Kurs kupna jest wyższy od kursu sprzedaży. Zapisać?");
    open();
    ScriptedMessages messages;
    // "3950" for 3,950: refused by the cashier, the stored rate stays.
    messages.answer(kMrNo);
    pressEnter(typeInto(cell("USD", Column::Kursz), QStringLiteral("3950")));
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().text, question);
    EXPECT_EQ(messages.last().type, MsgDlgType::Confirmation);
    EXPECT_EQ(messages.last().buttons, MsgDlgButtons(MsgDlgBtn::Yes | MsgDlgBtn::No));
    // The question defaults to No, so dismissing it keeps the old rate.
    EXPECT_EQ(messages.last().defaultResult, kMrNo);
    EXPECT_EQ(stored("KURSZ", kRatesWorkDay, "USD"), QStringLiteral("3.950000"));
    EXPECT_EQ(stored("NRKASJERAZ", kRatesWorkDay, "USD"), QString());
    EXPECT_EQ(text("USD", Column::Kursz), QStringLiteral("3,95 "));

    // A rate within the margin asks nothing.
    pressEnter(typeInto(cell("USD", Column::Kursz), QStringLiteral("3,96")));
    // No second question: 3,96 is below the sell rate.
    EXPECT_EQ(messages.count(), 1);
    EXPECT_EQ(stored("KURSZ", kRatesWorkDay, "USD"), QStringLiteral("3.960000"));

    // Confirmed, the negative margin is stored as typed.
    messages.answer(kMrYes);
    // A sell rate of 3,9 is now below the buy rate of 3,96, which asks again and, once confirmed,
    // makes the banknote margin negative.
    pressEnter(typeInto(cell("USD", Column::Kurss), QStringLiteral("3,9")));
    ASSERT_EQ(messages.count(), 2);
    EXPECT_EQ(messages.last().text, question);
    EXPECT_EQ(stored("KURSS", kRatesWorkDay, "USD"), QStringLiteral("3.900000"));
    EXPECT_TRUE(text("USD", Column::MarzaBan).startsWith(QStringLiteral("-1,53"))) << qPrintable(text("USD", Column::MarzaBan));
}

TEST_F(KursyFormTest, TextThatIsNotANumberIsRefused)
{
    open();
    // setData is called directly, past the editor; the non-numeric text is refused with false and
    // the stored rate stays.
    EXPECT_FALSE(model().setData(cell("USD", Column::Kursz), QStringLiteral("abc")));
    EXPECT_EQ(stored("KURSZ", kRatesWorkDay, "USD"), QStringLiteral("3.950000"));
}

TEST_F(KursyFormTest, AnEarlierDayShowsItsOwnCurrenciesAndF8SendsThatDaysJson)
{
    open();
    // The prior working day, 2024-03-04, has five currencies, GBP among them.
    form->GotoPriorDayExecute();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Tabela kursów z dnia 2024-03-04"));
    EXPECT_EQ(model().rowCount(), 5);
    EXPECT_EQ(text("GBP", Column::Kurss), QStringLiteral("5,11 "));
    ScriptedMessages messages;
    form->acDisplay()->trigger();
    // The export lists the shown day's currencies in grid order, GBP included.
    EXPECT_EQ(exports.codes, (QStringList{"USD", "EUR", "HUF", "GBP", "XAU"}));
    // Without a board the working day's rates went to the text board file, and the cashier is told where.
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().type, MsgDlgType::Information);
    const QString file = BoardPlaces::Standard(params).textBoardFile;
    // The message names the working day's currencies written to the board file, not the shown
    // day's.
    EXPECT_EQ(messages.last().text, "Kursy walut (EUR, XAU, USD) zapisano w pliku tablicy:\n" + file);
    EXPECT_TRUE(QFileInfo::exists(file));
}

TEST_F(KursyFormTest, InAReadOnlyDatabaseNothingIsEditedAndF8IsOff)
{
    // The second argument opens the connection read-only.
    core::AttachedDatabase readOnly(database.attach(), true);
    open(readOnly);
    EXPECT_FALSE(form->acDisplay()->isEnabled());
    EXPECT_FALSE(form->btnDisplay()->isEnabled());
    EXPECT_FALSE(cell("USD", Column::Kursz).flags() & Qt::ItemIsEditable);
    // Even when called directly, the action exports nothing in a read-only database.
    form->acDisplayExecute();
    EXPECT_TRUE(exports.steps.isEmpty());
}

} // namespace
