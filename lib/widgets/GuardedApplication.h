#pragma once
// The program's QApplication: every event is delivered under the exception guard
// (ExceptionGuard.h), so no exception ever unwinds through Qt's event loop,
// messages are shown in their real windows and Tab leaves a date editor
// (DateEditorTabKeys.h) while it lives.

#include <QApplication>

#include <memory>

namespace wx {

class DateEditorTabKeys;

class GuardedApplication : public QApplication {
    Q_OBJECT
public:
    GuardedApplication(int &argc, char **argv);
    ~GuardedApplication() override;

    bool notify(QObject *receiver, QEvent *event) override;

private:
    std::unique_ptr<DateEditorTabKeys> m_dateEditorTabKeys;
};

} // namespace wx
