#pragma once
// The document output routine of the text documents and receipts: the lines go
// raw to the text printer's port or, with setting 75 on, to the system printer
// as a report. The command-line switches TEST (dump only), DUMP (dump and print)
// and RULER (a ruler line first on the system printer) change what it does.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

namespace wx::printing {

// The port of the text printer, opened for one document.
class IPrinterPort {
public:
    virtual ~IPrinterPort() = default;
    // Opens the port for reading and writing, not shared; false when it cannot.
    virtual bool Open() = 0;
    // Writes the bytes in one go and returns how many were written (-1 on failure).
    virtual qint64 Write(const QByteArray &bytes) = 0;
    virtual void Close() = 0;
};

struct DocumentSwitches {
    bool test = false;
    bool dump = false;
    bool ruler = false;

    // Read from the program's arguments in any letter case.
    static DocumentSwitches fromCommandLine();
};

struct DocumentOutputSettings {
    QString port;                  // setting 16 (TextPrinterPort)
    int codePage = 3;              // setting 17 (DocumentCodePage)
    int reverseFeed = 0;           // setting 38 (DocumentReverseFeed)
    bool useSystemPrinter = false; // setting 75 (UseWindowsPrinter)
};

inline constexpr auto kPrinterDumpFileName = "printer.dump";

// Setting 16 followed by ":", "LPT1:" when it is empty: the name the messages show.
QString documentPortName(const QString &portSetting);
// All lines ended by CR LF and one more CR LF, in the printer's code page. Other
// characters of code page 1250 (box drawing bytes such as 196 and 205) pass unchanged.
QByteArray documentPortBytes(const QStringList &lines, int codePage);
// ESC "j" n commands feeding the paper back by `amount`, at most 255 per command.
QByteArray reverseFeedBytes(int amount);
// 80 characters: "123456789-" eight times.
QString rulerLine();

class DocumentLinesPrinter {
public:
    // The system printer's path: gets the lines and the title "Wydruk dokumentu".
    using SystemPrinter = std::function<void(const QStringList &lines, const QString &title)>;

    DocumentLinesPrinter(IPrinterPort &port, SystemPrinter systemPrinter, QString dumpFolder);

    void Print(const QStringList &lines, const DocumentOutputSettings &settings,
               const DocumentSwitches &switches = DocumentSwitches::fromCommandLine());

    // Where the last dump went (empty when none was written).
    const QString &DumpPath() const { return m_dumpPath; }

private:
    void Dump(const QStringList &lines);
    bool WriteText(const QStringList &lines, const DocumentOutputSettings &settings, const QString &port);
    void FeedBack(int amount, const QString &port);

    IPrinterPort &m_port;
    SystemPrinter m_systemPrinter;
    QString m_dumpFolder;
    QString m_dumpPath;
};

} // namespace wx::printing
