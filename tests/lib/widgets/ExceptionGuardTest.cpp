/*
 * Tests the exception guard. guardedCall runs a function and catches what it throws. It writes a
 * block to the application log and asks the message presenter for one error window, while a
 * wx::SilentAbort produces neither. TemporaryAppLog and ScriptedMessages capture the log lines and
 * window requests made while they exist, so each case builds fresh ones. connectGuarded applies
 * the same guard to slots, and GuardedApplication applies it to event delivery, so no exception
 * reaches Qt.
 */
#include "lib/base/ExceptionGuard.h"
#include "lib/base/Exceptions.h"
#include "lib/widgets/GuardedApplication.h"
#include "support/ScriptedMessages.h"
#include "support/TemporaryAppLog.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Expected log and window lists for cases that leave no trace.
const QStringList kNothing;

// The error window's texts of the guard's own messages.
QStringList shownTexts(const ScriptedMessages &messages)
{
    QStringList texts;
    for (const wx::MessageRequest &request : messages.requests()) {
        // Every request the guard makes must be an error window; a failure prints that request's
        // text.
        EXPECT_EQ(request.kind, wx::MessageKind::ErrorWindow) << qPrintable(request.text);
        texts << request.text;
    }
    return texts;
}

TEST(ExceptionGuard, KeepsTheSilentAbortSilentAndLogsAndShowsEverythingElseOnce)
{
    struct Case {
        const char *name;
        std::function<void()> fn;
        bool completes;
        QStringList logged;
        QStringList shown;
    };
    // The sender has no window title: the window shows the message alone.
    const QString end = QStringLiteral("<br><br>Błąd zapisano w dzienniku programu.");
    // Each case pairs what the function throws with the expected log block and window text. The
    // log names the sender's class (not its object name), the exception type, the raw message and
    // the context string given to guardedCall. The window escapes the message's markup and turns
    // its newline into <br>. A non-standard exception logs an empty message and shows a
    // placeholder.
    const Case cases[] = {
        {"no exception", [] {}, true, kNothing, kNothing},
        {"silent abort", [] { throw wx::SilentAbort(); }, false, kNothing, kNothing},
        {"runtime error", [] { throw std::runtime_error("brak kursu"); }, false,
         {"[EXCEPTION]", "  component:QPushButton", "  kind     :std::runtime_error", "  message  :brak kursu",
          "  info     :zapis"},
         {"Wystąpił błąd, operacja nie została dokończona.<br><br><b>brak kursu</b>" + end}},
        {"markup and lines of the message are shown as text",
         [] { throw std::runtime_error("lock conflict <1>\nna tabeli KLIENCI"); }, false,
         {"[EXCEPTION]", "  component:QPushButton", "  kind     :std::runtime_error",
          "  message  :lock conflict <1>\nna tabeli KLIENCI", "  info     :zapis"},
         {"Wystąpił błąd, operacja nie została dokończona.<br><br><b>lock conflict &lt;1&gt;<br>na tabeli KLIENCI</b>"
          + end}},
        {"not a std::exception", [] { throw 42; }, false,
         {"[EXCEPTION]", "  component:QPushButton", "  kind     :unknown exception", "  message  :", "  info     :zapis"},
         {"Wystąpił błąd, operacja nie została dokończona.<br><br><b>(brak opisu błędu)</b>" + end}},
    };
    QPushButton sender;
    sender.setObjectName(QStringLiteral("btnZapisz"));
    for (const Case &c : cases) {
        // Created per case, so each case's log and window lists start empty.
        TemporaryAppLog log;
        ScriptedMessages messages;
        bool completed = false;
        // guardedCall returns whether the function ran to its end, and it must never let the
        // exception escape.
        EXPECT_NO_THROW(completed = wx::guardedCall(&sender, QStringLiteral("zapis"), c.fn)) << c.name;
        EXPECT_EQ(completed, c.completes) << c.name;
        EXPECT_EQ(log.texts(), c.logged) << c.name;
        EXPECT_EQ(shownTexts(messages), c.shown) << c.name;
    }
}

// The cashier reads the message and the window; the class that met the error,
// the error's type and the context are for whoever reads the log.
TEST(ExceptionGuard, ShowsTheMessageAndItsWindowAndLogsTheClassAndTypeOnly)
{
    QWidget window;
    window.setWindowTitle(QStringLiteral("Transakcje <dzień>"));
    auto *list = new QWidget(&window);
    list->setObjectName(QStringLiteral("grdTransakcje"));
    auto *button = new QPushButton(QStringLiteral("&Drukuj"), list);
    TemporaryAppLog log;
    ScriptedMessages messages;
    // The button sits two levels below the window, and the top window's title is what reaches the
    // message.
    wx::guardedCall(button, QStringLiteral("DrukujClick"), [] { throw wx::InOutError(QStringLiteral("Drukarka jest wstrzymana.")); });

    ASSERT_EQ(messages.count(), 1);
    // The window title is escaped like the message, so its angle brackets show as text.
    EXPECT_EQ(messages.last().text, QStringLiteral("Wystąpił błąd, operacja nie została dokończona.<br><br>"
                                                   "<b>Drukarka jest wstrzymana.</b><br><br>"
                                                   "Okno: „Transakcje &lt;dzień&gt;”<br><br>"
                                                   "Błąd zapisano w dzienniku programu."));
    // The sender's class, the exception type, the namespace, the context string and the parent's
    // object name must all stay out of the window text.
    for (const char *internal : {"QPushButton", "InOutError", "wx::", "DrukujClick", "grdTransakcje"}) {
        EXPECT_FALSE(messages.last().text.contains(QLatin1String(internal))) << internal;
    }
    EXPECT_EQ(log.texts(), (QStringList{"[EXCEPTION]", "  component:QPushButton", "  kind     :wx::InOutError",
                                        "  message  :Drukarka jest wstrzymana.", "  info     :DrukujClick"}));
}

TEST(ExceptionGuard, ShowsOneWindowAtATime)
{
    QWidget window;
    auto *button = new QPushButton(QStringLiteral("&Usuń"), &window);

    // A second failure while the first one's window is open (a repaint behind it)
    // is logged, not stacked on top.
    TemporaryAppLog log;
    // Presenting the first window triggers a second failure before present returns, as a repaint
    // behind an open window would.
    struct FailingAgain : ScriptedMessages {
        int present(const wx::MessageRequest &request) override
        {
            const int result = ScriptedMessages::present(request);
            // The overload without a sender. This nested failure is logged but not presented,
            // because a window is still open.
            wx::guardedCall(QStringLiteral("paint"), [] { throw std::runtime_error("znowu"); });
            return result;
        }
    } messages;
    wx::guardedCall(button, QStringLiteral("UsunClick"), [] { throw std::runtime_error("pierwszy"); });
    // Only the first window was presented, yet both failures were logged, outer first.
    ASSERT_EQ(messages.count(), 1);
    EXPECT_TRUE(messages.last().text.contains(QStringLiteral("<b>pierwszy</b>")));
    EXPECT_EQ(log.texts().filter(QStringLiteral("  message  :")),
              (QStringList{"  message  :pierwszy", "  message  :znowu"}));

    // Closed, the next failure is shown again.
    wx::guardedCall(button, QStringLiteral("UsunClick"), [] { throw std::runtime_error("trzeci"); });
    // Once present has returned, the guard presents again, so the count rises to two.
    EXPECT_EQ(messages.count(), 2);
}

// A form-like receiver whose slot fails.
class SavingForm : public QObject {
public:
    // SavingForm has no Q_OBJECT, so its meta-object is QObject's, and the log names QObject as
    // the component.
    void save() { throw std::runtime_error("zapis nieudany"); }
};

TEST(ExceptionGuard, GuardedSlotsKeepExceptionsAwayFromQt)
{
    TemporaryAppLog log;
    ScriptedMessages messages;
    QPushButton button;
    SavingForm form;
    int clicks = 0;
    // A guarded lambda that aborts silently: the click still reaches it, but nothing is logged or
    // shown for it.
    wx::connectGuarded(&button, &QPushButton::clicked, &form, [&] {
        ++clicks;
        throw wx::SilentAbort();
    });
    // The member-function form takes a context string, which the log records as info.
    wx::connectGuarded(&button, &QPushButton::clicked, &form, &SavingForm::save, QStringLiteral("btnSave"));

    // Both slots throw during click(), yet nothing escapes the signal emission.
    EXPECT_NO_THROW(button.click());
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(log.texts(), (QStringList{"[EXCEPTION]", "  component:QObject", "  kind     :std::runtime_error",
                                        "  message  :zapis nieudany", "  info     :btnSave"}));
    EXPECT_EQ(messages.count(), 1);
}

TEST(ExceptionGuard, GuardedSlotsTakeTheSignalsArguments)
{
    QLineEdit edit;
    QObject context;
    QString seen;
    // The lambda takes textChanged's QString, so connectGuarded passes the signal's arguments on.
    wx::connectGuarded(&edit, &QLineEdit::textChanged, &context, [&](const QString &text) { seen = text; });
    edit.setText(QStringLiteral("PLN"));
    EXPECT_EQ(seen, QStringLiteral("PLN"));
}

// An object whose handling of user events fails.
class FailingReceiver : public QObject {
public:
    std::function<void()> failure;
    bool event(QEvent *e) override
    {
        // Only QEvent::User runs the failure; every other event goes on to QObject.
        if (e->type() == QEvent::User)
            failure();
        return QObject::event(e);
    }
};

TEST(GuardedApplicationTest, EventsThatThrowAreLoggedShownAndNeverReachQt)
{
    // The running application must be a GuardedApplication, because that is what guards event
    // delivery here.
    ASSERT_NE(qobject_cast<wx::GuardedApplication *>(QCoreApplication::instance()), nullptr);
    TemporaryAppLog log;
    ScriptedMessages messages;
    FailingReceiver receiver;

    receiver.failure = [] { throw wx::SilentAbort(); };
    QCoreApplication::postEvent(&receiver, new QEvent(QEvent::User));
    // A silent abort during posted-event delivery leaves the log empty.
    EXPECT_NO_THROW(QCoreApplication::sendPostedEvents(&receiver));
    EXPECT_TRUE(log.texts().isEmpty());

    receiver.failure = [] { throw std::logic_error("zły stan"); };
    QCoreApplication::postEvent(&receiver, new QEvent(QEvent::User));
    EXPECT_NO_THROW(QCoreApplication::sendPostedEvents(&receiver));
    QEvent direct(QEvent::User);
    // A synchronous send is guarded too, and the failed event reports as not handled.
    EXPECT_FALSE(QCoreApplication::sendEvent(&receiver, &direct));
    // For events, the info line is built from the event type.
    const QStringList once{"[EXCEPTION]", "  component:QObject", "  kind     :std::logic_error", "  message  :zły stan",
                           "  info     :event User"};
    // One log block per failed delivery: the posted one, then the direct one.
    EXPECT_EQ(log.texts(), once + once);
    ASSERT_EQ(messages.count(), 2);
    EXPECT_TRUE(messages.last().text.contains(QStringLiteral("<b>zły stan</b>"))) << qPrintable(messages.last().text);
    // The receiver has no window, so the text has no window line between the message and the log
    // note.
    EXPECT_EQ(messages.last().text, QStringLiteral("Wystąpił błąd, operacja nie została dokończona.<br><br>"
                                                   "<b>zły stan</b><br><br>Błąd zapisano w dzienniku programu."));
}

} // namespace
