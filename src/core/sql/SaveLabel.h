#pragma once
// What the running save stores, named by the save itself. A commit sent to a
// database server that never answers may have stored it; the cashier is then
// told which operation to look for and in which window (UncertainSave.h),
// from the label and not from a guess.
//
//     const SaveLabel saving(QStringLiteral("dokument KP"), QStringLiteral("Stan kasy"), QStringLiteral("600,00 zł"));
//     WriteScope scope(database);
//     ... the save's writes ...
//     scope.Commit();
//
// Labels nest, the innermost naming the save; each thread has its own.

#include <QDateTime>
#include <QString>

namespace wx::core {

class SaveLabel {
public:
    // `kind` names the operation as the cashier knows it ("dokument KP");
    // `list` the window whose list shows it ("Stan kasy"); `amount` what it
    // moves, with its currency ("600,00 zł", "1 717,00 USD za 6 782,15 zł"):
    // two operations of a kind saved in the same minute differ in it.
    SaveLabel(QString kind, QString list, QString amount = {});
    ~SaveLabel();
    SaveLabel(const SaveLabel &) = delete;
    SaveLabel &operator=(const SaveLabel &) = delete;

    const QString &Kind() const { return m_kind; }
    const QString &List() const { return m_list; }
    const QString &Amount() const { return m_amount; }
    // When the save began: the time of the operation.
    const QDateTime &Started() const { return m_started; }

    // The innermost label of this thread; nullptr outside every save.
    static const SaveLabel *Current();

private:
    QString m_kind;
    QString m_list;
    QString m_amount;
    QDateTime m_started;
    const SaveLabel *m_outer;
};

} // namespace wx::core
