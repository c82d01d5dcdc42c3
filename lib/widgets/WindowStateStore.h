#pragma once
// The window state store: one XML file, "desktop.xml" in the per-user folder, that
// keeps for every window its placement and a few named values:
//
//   <desktop>
//     <TransferForm WindowState="0" Top="40" Left="60" Width="640" Height="480">
//       <values><OnlySettlement>1</OnlySettlement></values>
//     </TransferForm>
//   </desktop>
//
// The document stays in memory while the program runs. A placement is written to
// the file at once; values reach it with the next placement save or when the store
// is saved at the end. Every write replaces the file in one step, so a crash never
// leaves half a file behind; a file that cannot be read as such a document (not
// XML, cut short, another root element, nested far deeper than the store nests,
// too large for an input file) is moved aside to "<name>.bak" and a fresh one is
// started.

#include "lib/widgets/FormPlacement.h"

#include <QDomDocument>
#include <QString>
#include <QVariant>

#include <optional>

class QWidget;

namespace wx {

class WindowStateStore {
public:
    // Loads the file, or starts a fresh document and writes it (see above).
    explicit WindowStateStore(QString fileName);

    const QString &FileName() const { return m_fileName; }
    // Writes the document; false when the file cannot be written (it stays as it was).
    bool Save() const;

    // Stores the window's state, its frame's position and its client area's size under
    // its name and writes the file.
    void SaveFormPlacement(const QWidget &form);
    // Applies the stored placement, fitted with the window's frame to the work area of
    // the screen it was on (WindowFrame.h); a window stored maximised fills the work
    // area. False when nothing is stored for the window.
    bool RestoreFormPlacement(QWidget &form) const;
    // The placement stored for the window, an attribute missing or not an integer
    // taken from the window as it is; none when nothing is stored for it.
    std::optional<FormPlacement> StoredFormPlacement(const QWidget &form) const;

    // Stores the value's text under the window and value names; a Null value
    // changes nothing. Not written to the file now.
    void SaveFormValue(const QString &formName, const QString &valueName, const QVariant &value);
    // The stored text; empty when nothing is stored.
    QString ReadFormValue(const QString &formName, const QString &valueName) const;
    // "1" and "-1" are true, any other stored text false; the default when nothing is stored.
    bool ReadFormBool(const QString &formName, const QString &valueName, bool defaultValue) const;
    // The default when nothing is stored or the text is not an integer.
    int ReadFormInt(const QString &formName, const QString &valueName, int defaultValue) const;

    // How a value is kept as text: integers in decimal, floating point in the shortest
    // form with "." as decimal separator, a date as YYYYMMDD (with a time part
    // followed by a blank and HHMMSS), a Boolean as "1" or "0", text as it is.
    static QString ValueText(const QVariant &value);

private:
    void startFresh();
    void setAside() const;
    QDomElement formElement(const QString &formName) const;
    QDomElement ensureChild(QDomElement parent, const QString &name);

    QString m_fileName;
    QDomDocument m_document;
};

// The program's one store, opened at start-up before any window exists and saved
// when the program ends. Until it is opened and after it is closed the routines
// below do nothing (the reads give their defaults).
void OpenDesktopStore();                        // the per-user folder's "desktop.xml"
void OpenDesktopStore(const QString &fileName);
void SaveDesktopStore();
// Saves the store and closes it.
void CloseDesktopStore();
// The open store; nullptr when none is open.
WindowStateStore *DesktopStore();

// The store's operations for a window, known by its name (FormNaming.h).
void SaveFormPlacement(const QWidget &form);
bool RestoreFormPlacement(QWidget &form);
std::optional<FormPlacement> StoredFormPlacement(const QWidget &form);
void SaveFormValue(const QWidget &form, const QString &valueName, const QVariant &value);
QString ReadFormValue(const QWidget &form, const QString &valueName);
bool ReadFormBool(const QWidget &form, const QString &valueName, bool defaultValue);
int ReadFormInt(const QWidget &form, const QString &valueName, int defaultValue);

} // namespace wx
