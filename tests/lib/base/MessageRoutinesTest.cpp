/*
 * Tests that each message routine of wx reaches the installed MessagePresenter once, with its
 * window kind, text, dialog type, buttons, default result and position. It also tests
 * ScriptedMessages, which stands in for the user. While it lives, a ScriptedMessages object is the
 * presenter: it records each request, answers from a queue filled by answer(), and once the queue
 * is empty answers as a user who closes the window.
 */
#include "lib/base/Exceptions.h"
#include "lib/base/MessagePresenter.h"
#include "lib/base/OvMsgBox.h"
#include "support/ScriptedMessages.h"

#include <gtest/gtest.h>

using wx::MessageKind;
using wx::MsgDlgBtn;
using wx::MsgDlgButtons;
using wx::MsgDlgType;

namespace {

TEST(MessageRoutines, EachRoutineAsksThePresenterForItsWindow)
{
    // What one routine must ask for. The default result differs per routine: MsgDlg passes 7
    // through, ShowInfoMsg gives 1 and the rest give -1.
    struct Case {
        const char *routine;
        std::function<void()> call;
        MessageKind kind;
        MsgDlgType type;
        MsgDlgButtons buttons;
        int defaultResult;
    };
    const Case cases[] = {
        {"MsgDlg", [] { wx::MsgDlg("t", MsgDlgType::Confirmation, MsgDlgBtn::Yes | MsgDlgBtn::No, 0, 7); },
         MessageKind::Dialog, MsgDlgType::Confirmation, MsgDlgBtn::Yes | MsgDlgBtn::No, 7},
        {"MsgDlgSimple", [] { wx::MsgDlgSimple("t", MsgDlgType::Warning, MsgDlgBtn::OK | MsgDlgBtn::Cancel); },
         MessageKind::Dialog, MsgDlgType::Warning, MsgDlgBtn::OK | MsgDlgBtn::Cancel, -1},
        {"ShowInfoMsg", [] { wx::ShowInfoMsg("t"); }, MessageKind::Dialog, MsgDlgType::Information, MsgDlgBtn::OK, 1},
        {"ShowErrorMsg", [] { wx::ShowErrorMsg("t"); }, MessageKind::Dialog, MsgDlgType::Error, MsgDlgBtn::Cancel, -1},
        {"ErrorBox", [] { wx::ErrorBox("t"); }, MessageKind::ErrorBox, MsgDlgType::Error, MsgDlgBtn::Cancel, -1},
        {"ShowErrorMessageForm", [] { wx::ShowErrorMessageForm(nullptr, "t"); }, MessageKind::ErrorWindow,
         MsgDlgType::Error, MsgDlgBtn::Cancel, -1},
    };
    for (const Case &c : cases) {
        ScriptedMessages scripted;
        c.call();
        ASSERT_EQ(scripted.count(), 1) << c.routine;
        const wx::MessageRequest &r = scripted.last();
        EXPECT_EQ(r.kind, c.kind) << c.routine;
        EXPECT_EQ(r.text, QStringLiteral("t")) << c.routine;
        EXPECT_EQ(r.type, c.type) << c.routine;
        EXPECT_EQ(r.buttons, c.buttons) << c.routine;
        EXPECT_EQ(r.defaultResult, c.defaultResult) << c.routine;
        // No routine here names a position, so x comes as -1 throughout.
        EXPECT_EQ(r.x, -1) << c.routine;
    }
}

TEST(MessageRoutines, ShowErrorFormAndAbortEndsTheOperationSilently)
{
    ScriptedMessages scripted;
    // The routine only hands the owner on: any address stands for a window here.
    int window = 0;
    QWidget *const owner = reinterpret_cast<QWidget *>(&window);
    // The error window is asked for first and SilentAbort is thrown after it, so the request is
    // recorded even though the call never returns.
    EXPECT_THROW(wx::ShowErrorFormAndAbort(owner, QStringLiteral("<b>Błąd</b>")), wx::SilentAbort);
    ASSERT_EQ(scripted.count(), 1);
    EXPECT_EQ(scripted.last().kind, MessageKind::ErrorWindow);
    EXPECT_EQ(scripted.last().owner, owner);
    EXPECT_EQ(scripted.last().text, QStringLiteral("<b>Błąd</b>"));
}

TEST(ScriptedMessagesTest, AnswersFromTheQueueThenAsAUserWhoDismisses)
{
    ScriptedMessages scripted;
    // answer() returns the script itself, so answers chain; they are used up in order, one per
    // request.
    scripted.answer(wx::kMrYes).answer(wx::kMrIgnore);
    const MsgDlgButtons question = MsgDlgBtn::Yes | MsgDlgBtn::No;
    EXPECT_EQ(wx::MsgDlg("1", MsgDlgType::Confirmation, question, 0), wx::kMrYes);
    EXPECT_EQ(wx::MsgDlg("2", MsgDlgType::Confirmation, question, 0), wx::kMrIgnore);
    EXPECT_EQ(scripted.unanswered(), 0);
    // Dismissed: the cancel button's result, else 2.
    EXPECT_EQ(wx::MsgDlg("3", MsgDlgType::Confirmation, question, 0), wx::kMrNo);
    EXPECT_EQ(wx::MsgDlg("4", MsgDlgType::Confirmation, question | MsgDlgBtn::Cancel, 0), wx::kMrCancel);
    EXPECT_EQ(wx::MsgDlg("5", MsgDlgType::Warning, MsgDlgBtn::OK, 0), wx::kMrOk);
    EXPECT_EQ(wx::MsgDlg("6", MsgDlgType::Warning, MsgDlgBtn::Abort | MsgDlgBtn::Retry, 0), wx::kMrCancel);
    EXPECT_EQ(wx::ShowErrorMessageForm(nullptr, "7"), wx::kMrCancel);
    // Requests are counted whether a queued answer or a dismissal answered them, and they are kept
    // in call order.
    ASSERT_EQ(scripted.count(), 7);
    EXPECT_EQ(scripted.requests()[0].text, QStringLiteral("1"));
}

TEST(ScriptedMessagesTest, NestedScriptsRestoreTheOuterPresenter)
{
    // Each script saves the presenter it replaces and puts it back when destroyed, so nested
    // scripts unwind like a stack and the inner one's requests never reach the outer one.
    wx::MessagePresenter *standard = &wx::messagePresenter();
    {
        ScriptedMessages outer;
        {
            ScriptedMessages inner;
            EXPECT_EQ(&wx::messagePresenter(), &inner);
            wx::ShowInfoMsg("inner");
            EXPECT_EQ(inner.count(), 1);
        }
        EXPECT_EQ(&wx::messagePresenter(), &outer);
        EXPECT_EQ(outer.count(), 0);
    }
    EXPECT_EQ(&wx::messagePresenter(), standard);
}

} // namespace
