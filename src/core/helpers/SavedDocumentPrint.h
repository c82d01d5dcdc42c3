#pragma once
// The print that follows a save. The document is kept whatever the printer
// does, so a failure must not read as a failed save, nor hide the reason: the
// user reads in one message what was saved, why nothing printed and where to
// print it again. While such a print runs, the print routines throw their
// failures (a missing printer, a port that does not open) to it rather than
// telling the user themselves.

#include <QString>

#include <functional>

class QObject;

namespace wx::core {

// While one lives on this thread, print failures go to the caller as exceptions.
class PrintFailuresToCaller {
public:
    PrintFailuresToCaller();
    ~PrintFailuresToCaller();
    PrintFailuresToCaller(const PrintFailuresToCaller &) = delete;
    PrintFailuresToCaller &operator=(const PrintFailuresToCaller &) = delete;
};

// Whether a print failure is to be thrown (a PrintFailuresToCaller lives).
bool PrintFailuresGoToCaller();

// What the user reads when the print failed: `saved` (what was saved and that
// it did not print), the reason, then `reprint` (where to print it again).
struct NotPrintedNotice {
    QString saved;
    QString reprint;
};

QString NotPrintedText(const NotPrintedNotice &notice, const QString &reason);

// Runs `print` with its failures thrown here: a failure is logged (with
// `sender` and `context`) and told as a warning with `notice`. A SilentAbort (a
// question the user cancelled) ends it without a word. Returns whether `print`
// ran to its end.
bool PrintSavedDocument(const NotPrintedNotice &notice, const std::function<void()> &print,
                        const QObject *sender = nullptr, const QString &context = QStringLiteral("Wydruk"));

} // namespace wx::core
