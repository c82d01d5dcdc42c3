#pragma once
// Setting 107 names a codes file of resource/drv by its bare name, so the
// setting can never point the program at a file elsewhere.

#include <QString>

namespace wx::printing {

// The folder of the codes files: "drv" in the resource folder.
QString printerCodesFolder(const QString &resourceFolder);

// A name without a folder part: no "/" or "\", not "." or "..". Empty counts as
// bare (no codes file).
bool isBareCodesFileName(const QString &name);

struct CodesFileChoice {
    QString fileName; // what setting 107 takes; empty when refused
    QString problem;  // why the file was refused (Polish, for the user)
};

// A file chosen in the file dialog: taken by its name when it lies in the codes
// folder itself, refused otherwise.
CodesFileChoice codesFileChoice(const QString &chosenPath, const QString &resourceFolder);

} // namespace wx::printing
