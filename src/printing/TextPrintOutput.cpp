#include "src/printing/TextPrintOutput.h"

#include "lib/base/AppLog.h"
#include "lib/base/ReplaceableGlobal.h"

namespace wx::core {

namespace {

// Stands in while no printer output is installed: the job leaves a trace in the log.
class LoggingOutput : public ITextPrintOutput {
public:
    void Print(const TextPrintJob &job) override { log(QStringLiteral("Print"), job); }
    void Preview(const TextPrintJob &job) override { log(QStringLiteral("Preview"), job); }

private:
    static void log(const QString &what, const TextPrintJob &job)
    {
        LogMsg(QStringLiteral("%1 of \"%2\" on %3 (%4 lines): no printer output installed")
                   .arg(what, job.title, job.printerName)
                   .arg(job.lines.size()));
    }
};

constinit ReplaceableGlobal<ITextPrintOutput> g_installed; // main thread only

} // namespace

ITextPrintOutput &textPrintOutput()
{
    return g_installed.orDefault([]() -> ITextPrintOutput & {
        static LoggingOutput logging;
        return logging;
    });
}

ITextPrintOutput *setTextPrintOutput(ITextPrintOutput *output)
{
    return g_installed.replace(output);
}

} // namespace wx::core
