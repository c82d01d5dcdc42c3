#pragma once
// The program's QApplication: every event is delivered under the exception guard
// (ExceptionGuard.h), so no exception ever unwinds through Qt's event loop, and
// messages are shown in their real windows while it lives.

#include <QApplication>

namespace wx {

class GuardedApplication : public QApplication {
    Q_OBJECT
public:
    GuardedApplication(int &argc, char **argv);
    ~GuardedApplication() override;

    bool notify(QObject *receiver, QEvent *event) override;
};

} // namespace wx
