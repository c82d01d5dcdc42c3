#pragma once
// Date editors in the program's regional date format: a date editor still in the
// format Qt gives it from its locale takes the short date format of the regional
// settings (DateEditFormat.h) before it is first shown; an editor given a format
// of its own keeps it. Works on every editor of the application while it lives.

#include <QObject>

class QCoreApplication;

namespace wx {

class RegionalDateEditors : public QObject {
public:
    explicit RegionalDateEditors(QCoreApplication &application);
    ~RegionalDateEditors() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QCoreApplication &m_application;
};

} // namespace wx
