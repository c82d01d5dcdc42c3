#pragma once
// Conversion of the 18 Polish letters into the code page of a text printer.
// The program keeps one current printer code page, set by the printing entry
// points from the printer settings and used by the printer output.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace wx {

enum PrinterCodePage : int {
    kCodePage852 = 0,        // "Latin 2 (852)"
    kCodePageMazovia = 1,    // "Mazovia"
    kCodePageNoPolish = 2,   // "Bez polskich znaków": letters without their marks
    kCodePageWindows1250 = 3, // "Bez konwersji (Windows 1250)"
    kCodePageIso8859_2 = 4,  // "8859-2"
};

// The code page names in the order of their indexes, as the printer settings list them.
QStringList printerCodePageNames();

// Until a printing entry point sets it, the current code page is 3 (no conversion).
int currentPrinterCodePage();
void setCurrentPrinterCodePage(int codePage);

// The text as code page 1250 bytes with the Polish letters replaced by those of
// `codePage`; index 3 and unknown indexes leave the code page 1250 bytes as they are.
QByteArray ConvertPolishLetters(const QString &text, int codePage);
// The same for the current printer code page.
QByteArray ConvertPolishLetters(const QString &text);

} // namespace wx
