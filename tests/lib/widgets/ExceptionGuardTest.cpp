#include "lib/base/ExceptionGuard.h"
#include "lib/base/Exceptions.h"
#include "lib/widgets/GuardedApplication.h"
#include "support/TemporaryAppLog.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

const QStringList kNothing;

TEST(ExceptionGuard, SwallowsTheSilentAbortAndLogsEverythingElse)
{
    struct Case {
        const char *name;
        std::function<void()> fn;
        bool completes;
        QStringList logged;
    };
    const Case cases[] = {
        {"no exception", [] {}, true, kNothing},
        {"silent abort", [] { throw wx::SilentAbort(); }, false, kNothing},
        {"runtime error", [] { throw std::runtime_error("brak kursu"); }, false,
         {"[EXCEPTION]", "  component:QPushButton", "  kind     :std::runtime_error", "  message  :brak kursu",
          "  info     :zapis"}},
        {"not a std::exception", [] { throw 42; }, false,
         {"[EXCEPTION]", "  component:QPushButton", "  kind     :unknown exception", "  message  :", "  info     :zapis"}},
    };
    QPushButton sender;
    for (const Case &c : cases) {
        TemporaryAppLog log;
        bool completed = false;
        EXPECT_NO_THROW(completed = wx::guardedCall(&sender, QStringLiteral("zapis"), c.fn)) << c.name;
        EXPECT_EQ(completed, c.completes) << c.name;
        EXPECT_EQ(log.texts(), c.logged) << c.name;
    }
}

// A form-like receiver whose slot fails.
class SavingForm : public QObject {
public:
    void save() { throw std::runtime_error("zapis nieudany"); }
};

TEST(ExceptionGuard, GuardedSlotsKeepExceptionsAwayFromQt)
{
    TemporaryAppLog log;
    QPushButton button;
    SavingForm form;
    int clicks = 0;
    wx::connectGuarded(&button, &QPushButton::clicked, &form, [&] {
        ++clicks;
        throw wx::SilentAbort();
    });
    wx::connectGuarded(&button, &QPushButton::clicked, &form, &SavingForm::save, QStringLiteral("btnSave"));

    EXPECT_NO_THROW(button.click());
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(log.texts(), (QStringList{"[EXCEPTION]", "  component:QObject", "  kind     :std::runtime_error",
                                        "  message  :zapis nieudany", "  info     :btnSave"}));
}

TEST(ExceptionGuard, GuardedSlotsTakeTheSignalsArguments)
{
    QLineEdit edit;
    QObject context;
    QString seen;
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
        if (e->type() == QEvent::User)
            failure();
        return QObject::event(e);
    }
};

TEST(GuardedApplicationTest, EventsThatThrowAreLoggedAndNeverReachQt)
{
    ASSERT_NE(qobject_cast<wx::GuardedApplication *>(QCoreApplication::instance()), nullptr);
    TemporaryAppLog log;
    FailingReceiver receiver;

    receiver.failure = [] { throw wx::SilentAbort(); };
    QCoreApplication::postEvent(&receiver, new QEvent(QEvent::User));
    EXPECT_NO_THROW(QCoreApplication::sendPostedEvents(&receiver));
    EXPECT_TRUE(log.texts().isEmpty());

    receiver.failure = [] { throw std::logic_error("zły stan"); };
    QCoreApplication::postEvent(&receiver, new QEvent(QEvent::User));
    EXPECT_NO_THROW(QCoreApplication::sendPostedEvents(&receiver));
    QEvent direct(QEvent::User);
    EXPECT_FALSE(QCoreApplication::sendEvent(&receiver, &direct));
    const QStringList once{"[EXCEPTION]", "  component:QObject", "  kind     :std::logic_error", "  message  :zły stan",
                           "  info     :event User"};
    EXPECT_EQ(log.texts(), once + once);
}

} // namespace
