#pragma once
// The program's QApplication: every event is delivered under the exception guard
// (ExceptionGuard.h), so no exception ever unwinds through Qt's event loop.

#include <QApplication>

namespace wx {

class GuardedApplication : public QApplication {
    Q_OBJECT
public:
    GuardedApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;
};

} // namespace wx
