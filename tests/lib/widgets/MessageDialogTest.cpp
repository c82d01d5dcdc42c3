/*
 * Tests TOvMessageForm, the message dialog, and the MsgDlg helpers that open it modally. It covers
 * button order, captions and results, help, caption and icon by type, layout, keyboard dismissal,
 * default focus, copying to the clipboard and placement. Some tests build the form directly and
 * click its buttons. Others open it through a helper inside withModalWindow, act on the shown
 * window and compare the helper's returned result.
 */
#include "lib/base/OvMsgBox.h"
#include "lib/widgets/TOvMessageForm.h"
#include "support/ModalWindows.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

#include <algorithm>

using wx::MsgDlgBtn;
using wx::MsgDlgButtons;
using wx::MsgDlgType;
using wx::TOvMessageForm;

namespace {

// The dialog's buttons from left to right.
QList<QPushButton *> buttonsLeftToRight(const TOvMessageForm &form)
{
    // findChildren gives no visual order, so the buttons are sorted by their left edge.
    QList<QPushButton *> buttons = form.findChildren<QPushButton *>();
    std::sort(buttons.begin(), buttons.end(), [](auto *a, auto *b) { return a->x() < b->x(); });
    return buttons;
}

TEST(MessageDialog, ButtonsFollowTheBitOrderWithTheirCaptionsAndResults)
{
    struct Expected {
        const char *name;
        const char *caption;
        int result;
    };
    const Expected all[] = {
        {"Yes", "&Tak", 6},        {"No", "&Nie", 7},          {"OK", "OK", 1},
        {"Cancel", "Anuluj", 2},   {"Abort", "&Przerwij", 3},  {"Retry", "Powtó&rz", 4},
        {"Ignore", "Z&ignoruj", 5}, {"All", "&Wszystko", 8},    {"NoToAll", "Za&wsze nie", 9},
        {"YesToAll", "&Zawsze tak", 10},
    };
    // 0x7FF sets the low eleven bits, one per button, so the form shows all eleven buttons, with
    // Help last.
    const auto everyButton = MsgDlgButtons::fromInt(0x7FF);
    TOvMessageForm form(QStringLiteral("Tekst"), MsgDlgType::Warning, everyButton);
    const QList<QPushButton *> buttons = buttonsLeftToRight(form);
    ASSERT_EQ(buttons.size(), 11);
    // The first ten follow the bit order with their accelerator captions, and none of them is the
    // default button.
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(buttons[i]->objectName(), QString::fromLatin1(all[i].name));
        EXPECT_EQ(buttons[i]->text(), QString::fromUtf8(all[i].caption));
        EXPECT_FALSE(buttons[i]->isDefault());
    }
    EXPECT_EQ(buttons[10]->objectName(), QStringLiteral("Help"));
    EXPECT_EQ(buttons[10]->text(), QStringLiteral("&Pomoc"));

    for (const Expected &e : all) {
        // A fresh form for each button, since a click ends the dialog with that button's result;
        // for example, Retry gives 4.
        TOvMessageForm single(QStringLiteral("Tekst"), MsgDlgType::Warning, everyButton);
        single.findChild<QPushButton *>(QString::fromLatin1(e.name))->click();
        EXPECT_EQ(single.result(), e.result) << e.name;
    }
}

TEST(MessageDialog, HelpKeepsTheDialogOpen)
{
    TOvMessageForm form(QStringLiteral("Tekst"), MsgDlgType::Information, MsgDlgBtn::OK | MsgDlgBtn::Help);
    // Help context 17 and a help file. Help emits helpRequested with that context instead of
    // finishing the dialog.
    form.setHelp(17, QStringLiteral("pomoc.chm"));
    QList<int> helpContexts;
    int finished = 0;
    QObject::connect(&form, &TOvMessageForm::helpRequested, [&](int context, const QString &) { helpContexts << context; });
    QObject::connect(&form, &QDialog::finished, [&] { ++finished; });
    form.button(MsgDlgBtn::Help)->click();
    EXPECT_EQ(helpContexts, QList<int>{17});
    EXPECT_EQ(finished, 0);
}

TEST(MessageDialog, CaptionAndIconFollowTheType)
{
    // The display name becomes the caption of the Custom type, which has no icon.
    QApplication::setApplicationDisplayName(QStringLiteral("Kantor"));
    struct Case {
        MsgDlgType type;
        const char *caption;
        bool icon;
    };
    const Case cases[] = {
        {MsgDlgType::Warning, "Uwaga", true},     {MsgDlgType::Error, "Błąd", true},
        {MsgDlgType::Information, "Informacja", true}, {MsgDlgType::Confirmation, "Potwierdź", true},
        {MsgDlgType::Custom, "Kantor", false},
    };
    for (const Case &c : cases) {
        TOvMessageForm form(QStringLiteral("Tekst"), c.type, MsgDlgBtn::OK);
        EXPECT_EQ(form.windowTitle(), QString::fromUtf8(c.caption));
        EXPECT_EQ(form.Image() != nullptr, c.icon) << c.caption;
        EXPECT_EQ(form.Message()->text(), QStringLiteral("Tekst"));
    }
}

TEST(MessageDialog, LayoutKeepsTextAndCentredButtonsInsideTheDialog)
{
    // Twenty copies of the sentence force the text to wrap.
    const QString longText = QString(QStringLiteral("Bardzo długi komunikat o błędzie zapisu. ")).repeated(20);
    TOvMessageForm form(longText, MsgDlgType::Error, MsgDlgBtn::Yes | MsgDlgBtn::No | MsgDlgBtn::Cancel);
    const QRect client = form.rect();
    const QRect icon = form.Image()->geometry();
    const QRect text = form.Message()->geometry();
    EXPECT_TRUE(client.contains(icon));
    EXPECT_TRUE(client.contains(text));
    EXPECT_FALSE(icon.intersects(text));
    EXPECT_GT(text.height(), form.Message()->fontMetrics().height()); // wrapped over several lines
    const QList<QPushButton *> buttons = buttonsLeftToRight(form);
    ASSERT_EQ(buttons.size(), 3);
    // Buttons sit below the text and share one width. They are centred, with left and right
    // margins differing by at most a pixel.
    EXPECT_GT(buttons.first()->y(), text.bottom());
    EXPECT_EQ(buttons.first()->width(), buttons.last()->width());
    const int left = buttons.first()->x();
    const int right = client.width() - (buttons.last()->x() + buttons.last()->width());
    EXPECT_LE(std::abs(left - right), 1);
}

// A button set and the result Escape should give.
struct DismissCase {
    MsgDlgButtons buttons;
    int escapeResult; // -1: Escape leaves the dialog open
};

TEST(MessageDialog, EscapePressesTheCancelButtonAndTheCloseBoxGivesCancel)
{
    // Escape gives Cancel when it is present, otherwise No beside Yes, otherwise OK alone. Abort,
    // Retry and Ignore include none of these, so Escape does nothing.
    const DismissCase cases[] = {
        {MsgDlgBtn::Yes | MsgDlgBtn::No, 7},
        {MsgDlgBtn::Yes | MsgDlgBtn::No | MsgDlgBtn::Cancel, 2},
        {MsgDlgBtn::OK, 1},
        {MsgDlgBtn::OK | MsgDlgBtn::Cancel, 2},
        {MsgDlgBtn::Cancel, 2},
        {MsgDlgBtn::Abort | MsgDlgBtn::Retry | MsgDlgBtn::Ignore, -1},
    };
    for (const DismissCase &c : cases) {
        const int escaped = withModalWindow(
            [&](QWidget *window) {
                pressKey(window, Qt::Key_Escape);
                if (c.escapeResult == -1) {
                    EXPECT_TRUE(window->isVisible());
                    // Closed by hand so the modal call can return.
                    window->close();
                }
            },
            [&] { return wx::MsgDlgSimple(QStringLiteral("Pytanie"), MsgDlgType::Confirmation, c.buttons); });
        // A case left open after Escape ends through close(), which gives 2.
        EXPECT_EQ(escaped, c.escapeResult == -1 ? 2 : c.escapeResult) << c.buttons.toInt();

        const int closed = withModalWindow([](QWidget *window) { window->close(); },
                                           [&] { return wx::MsgDlgSimple(QStringLiteral("Pytanie"), MsgDlgType::Confirmation, c.buttons); });
        // Closing the window gives 2, Cancel, for every button set, including sets without a
        // Cancel button.
        EXPECT_EQ(closed, 2) << c.buttons.toInt();
    }
}

TEST(MessageDialog, DefaultResultFocusesItsButtonAndEnterPressesTheFocusedOne)
{
    struct Case {
        std::function<int()> open;
        const char *focused;
        int result;
    };
    // MsgDlg's last argument is the default result: 7 focuses No and 6 focuses Yes. ShowInfoMsg
    // returns nothing, so its lambda returns 1 and only the focus on OK is really checked.
    const Case cases[] = {
        {[] { return wx::MsgDlg(QStringLiteral("Usunąć?"), MsgDlgType::Confirmation, MsgDlgBtn::Yes | MsgDlgBtn::No, 0, 7); },
         "No", 7},
        {[] { return wx::MsgDlg(QStringLiteral("Usunąć?"), MsgDlgType::Confirmation, MsgDlgBtn::Yes | MsgDlgBtn::No, 0, 6); },
         "Yes", 6},
        {[] { wx::ShowInfoMsg(QStringLiteral("Zapisano")); return 1; }, "OK", 1},
    };
    for (const Case &c : cases) {
        QString focused;
        const int result = withModalWindow(
            [&](QWidget *window) {
                focused = window->focusWidget() ? window->focusWidget()->objectName() : QString();
                // Return presses the focused button, so the result belongs to the focused button.
                pressKey(window, Qt::Key_Return);
            },
            c.open);
        EXPECT_EQ(focused, QString::fromLatin1(c.focused));
        EXPECT_EQ(result, c.result) << c.focused;
    }
}

TEST(MessageDialog, CtrlCCopiesCaptionTextAndButtons)
{
    TOvMessageForm form(QStringLiteral("Czy zapisać zmiany?"), MsgDlgType::Confirmation, MsgDlgBtn::Yes | MsgDlgBtn::No);
    QGuiApplication::clipboard()->clear();
    pressKey(&form, Qt::Key_C, Qt::ControlModifier);
    const QString dashes(27, QLatin1Char('-'));
    // Lines of 27 dashes frame the caption, the text and the buttons. Lines end in CR LF, and
    // button captions lose their & and are each followed by three spaces.
    const QString expected = dashes + "\r\nPotwierdź\r\n" + dashes + "\r\nCzy zapisać zmiany?\r\n" + dashes
                             + "\r\nTak   Nie   \r\n" + dashes + "\r\n";
    EXPECT_EQ(QGuiApplication::clipboard()->text(), expected);
    EXPECT_EQ(form.result(), 0); // the dialog is still open
}

TEST(MessageDialog, PositionGivenForEitherAxis)
{
    struct Case {
        int x, y;
    };
    // -1 leaves that axis to the dialog, so only the given coordinates are checked.
    for (const Case c : {Case{10, -1}, Case{-1, 20}, Case{10, 20}}) {
        QPoint at;
        withModalWindow(
            [&](QWidget *window) {
                at = window->pos();
                window->close();
            },
            [&] { return wx::MsgDlgPosHelp(QStringLiteral("x"), MsgDlgType::Warning, MsgDlgBtn::OK, 0, c.x, c.y, {}, -1); });
        if (c.x >= 0) {
            EXPECT_EQ(at.x(), c.x);
        }
        if (c.y >= 0) {
            EXPECT_EQ(at.y(), c.y);
        }
    }
}

} // namespace
