/*
 * Keeps window placements and named values in an in-memory QDomDocument and writes it back
 * atomically. The constructor loads the file; an unreadable, too deeply nested or foreign document
 * is moved aside and a fresh one is started. A placement save rewrites the file at once, while a
 * value save changes only the document until Save runs. Names must pass isElementName before they
 * become element names, and reads with unknown or invalid names reach null elements and so give
 * empty text. The one program-wide store lives in programStore; the free functions forward to it
 * and fall back to their defaults when no store is open.
 */
#include "lib/widgets/WindowStateStore.h"

#include "lib/base/AppLog.h"
#include "lib/base/AtomicFileWrite.h"
#include "lib/widgets/FormNaming.h"
#include "lib/widgets/FormPlacement.h"
#include "lib/base/InputFile.h"
#include "lib/base/TApplicationSupport.h"
#include "lib/widgets/WindowFrame.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QXmlStreamReader>

#include <charconv>
#include <memory>

namespace wx {

namespace {

const QString kRootName = QStringLiteral("desktop");
const QString kValuesName = QStringLiteral("values");
const QString kWindowState = QStringLiteral("WindowState");
const QString kTop = QStringLiteral("Top");
const QString kLeft = QStringLiteral("Left");
const QString kWidth = QStringLiteral("Width");
const QString kHeight = QStringLiteral("Height");

// Window and value names become element names, so a name that XML does not allow
// would make the whole file unreadable at the next start; such names are not stored.
bool isElementName(const QString &name)
{
    // Example: "Form1" and "_tmp" pass, while "1Form", "xmlData" and "My Form" do not. QChar's
    // letter test also admits non-ASCII letters.
    if (name.isEmpty() || !(name.front().isLetter() || name.front() == QLatin1Char('_')))
        return false;
    if (name.startsWith(QLatin1String("xml"), Qt::CaseInsensitive))
        return false;
    for (const QChar c : name) {
        if (!(c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('-') || c == QLatin1Char('.')))
            return false;
    }
    return true;
}

template <typename Float>
QString shortestText(Float value)
{
    // to_chars without a precision writes the shortest text that reads back to the same value,
    // independent of locale, so 0.1 becomes "0.1". 64 bytes exceed the longest such text.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return QString::fromLatin1(buffer, int(result.ptr - buffer));
}

QString dateTimeText(const QDateTime &value)
{
    // A date-time at exactly midnight is written like a plain date, so the two cannot be told
    // apart when read back.
    if (value.time() == QTime(0, 0))
        return value.date().toString(QStringLiteral("yyyyMMdd"));
    return value.toString(QStringLiteral("yyyyMMdd HHmmss"));
}

int intAttribute(const QDomElement &element, const QString &name, int defaultValue)
{
    bool ok = false;
    // A missing attribute gives empty text, which fails to convert, so the default is used.
    const int value = element.attribute(name).toInt(&ok);
    return ok ? value : defaultValue;
}

int storedState(const QWidget &form)
{
    // Minimised is tested first, so a window flagged both minimised and maximised is stored as
    // minimised.
    if (form.windowState() & Qt::WindowMinimized)
        return FormPlacement::Minimised;
    if (form.windowState() & Qt::WindowMaximized)
        return FormPlacement::Maximised;
    return FormPlacement::Normal;
}

// The store nests a value four elements deep (root, window, values, value); far
// deeper nesting is a damaged file, and building a document of it would take long.
constexpr int kMaxDepth = 8;

bool nestsTooDeep(const QByteArray &bytes)
{
    // A streaming pass builds no tree. On malformed XML, atEnd turns true with an error and this
    // returns false, leaving setContent to reject the file.
    QXmlStreamReader xml(bytes);
    int depth = 0;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement:
            if (++depth > kMaxDepth)
                return true;
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        default:
            break;
        }
    }
    return false;
}

std::unique_ptr<WindowStateStore> &programStore()
{
    // The store is created only through OpenDesktopStore. If it is never closed, it is destroyed
    // at program exit.
    static std::unique_ptr<WindowStateStore> store;
    return store;
}

} // namespace

WindowStateStore::WindowStateStore(QString fileName) : m_fileName(std::move(fileName))
{
    const InputFile file = readInputFile(m_fileName);
    // A missing file is not treated as damaged: nothing is set aside, and a fresh file is written
    // at once.
    if (file.outcome == InputFile::Missing) {
        startFresh();
        Save();
        return;
    }
    // The order matters. The depth check runs before setContent, so a deeply nested file is never
    // built into a document.
    const bool loaded = file.isRead() && !nestsTooDeep(file.bytes) && m_document.setContent(file.bytes)
                        && m_document.documentElement().tagName() == kRootName;
    if (loaded)
        return;
    // The damaged file must be set aside before Save; otherwise the fresh write would replace it
    // and its content would be lost.
    setAside();
    startFresh();
    Save();
}

void WindowStateStore::startFresh()
{
    m_document = QDomDocument();
    // The processing instruction makes toByteArray write the XML declaration with UTF-8 encoding.
    m_document.appendChild(
        m_document.createProcessingInstruction(QStringLiteral("xml"), QStringLiteral("version=\"1.0\" encoding=\"UTF-8\"")));
    m_document.appendChild(m_document.createElement(kRootName));
}

void WindowStateStore::setAside() const
{
    const QFileInfo info(m_fileName);
    // For "desktop.xml" the backup is "desktop.bak" in the same folder. An older backup is removed
    // first because QFile::rename does not overwrite; failures of either call are not reported.
    const QString backup = info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".bak");
    QFile::remove(backup);
    QFile::rename(m_fileName, backup);
    LogMsg(QStringLiteral("Plik %1 jest uszkodzony, odłożono go jako %2.")
               .arg(QDir::toNativeSeparators(m_fileName), QDir::toNativeSeparators(backup)));
}

bool WindowStateStore::Save() const
{
    // Indents by 2 spaces; an empty error text from the atomic write means success.
    return tryWriteFileAtomically(m_fileName, m_document.toByteArray(2)).isEmpty();
}

QDomElement WindowStateStore::formElement(const QString &formName) const
{
    if (!isElementName(formName))
        return {};
    // Only the first child element with the name counts, here and in ensureChild.
    return m_document.documentElement().firstChildElement(formName);
}

QDomElement WindowStateStore::ensureChild(QDomElement parent, const QString &name)
{
    QDomElement child = parent.firstChildElement(name);
    if (child.isNull())
        child = parent.appendChild(m_document.createElement(name)).toElement();
    return child;
}

void WindowStateStore::SaveFormPlacement(const QWidget &form)
{
    const QString name = FormName(form);
    if (!isElementName(name))
        return;
    const int state = storedState(form);
    // A window that is not in its normal state keeps the size it returns to.
    const QRect normal = form.normalGeometry();
    // normalGeometry is used only when the window is not in its normal state and the geometry is
    // valid. Otherwise the frame position pos() and the client size are stored.
    const QRect geometry = state != FormPlacement::Normal && normal.isValid()
                               ? normal
                               : QRect(form.pos(), form.size());
    QDomElement element = ensureChild(m_document.documentElement(), name);
    element.setAttribute(kWindowState, state);
    element.setAttribute(kTop, geometry.top());
    element.setAttribute(kLeft, geometry.left());
    element.setAttribute(kWidth, geometry.width());
    element.setAttribute(kHeight, geometry.height());
    // The whole document is written, so values saved since the last write reach the file too.
    Save();
}

std::optional<FormPlacement> WindowStateStore::StoredFormPlacement(const QWidget &form) const
{
    const QDomElement element = formElement(FormName(form));
    if (element.isNull())
        return std::nullopt;
    FormPlacement placement;
    placement.windowState = intAttribute(element, kWindowState, FormPlacement::Normal);
    // Each missing or non-integer attribute falls back to the window's current value, so a partial
    // entry still yields a full placement.
    placement.top = intAttribute(element, kTop, form.y());
    placement.left = intAttribute(element, kLeft, form.x());
    placement.width = intAttribute(element, kWidth, form.width());
    placement.height = intAttribute(element, kHeight, form.height());
    return placement;
}

bool WindowStateStore::RestoreFormPlacement(QWidget &form) const
{
    const std::optional<FormPlacement> stored = StoredFormPlacement(form);
    if (!stored)
        return false;
    const FormPlacement &placement = *stored;
    // Uses the screen under the stored top-left corner; a corner that lies on no screen falls back
    // to the primary screen.
    const QScreen *screen = QGuiApplication::screenAt(QPoint(placement.left, placement.top));
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QRect workArea = screen ? screen->availableGeometry() : QRect();

    if (placement.windowState == FormPlacement::Maximised) {
        // The stored size is not applied. The geometry is set to the work area first, and that is
        // the geometry the window returns to when it is no longer maximised.
        if (workArea.isValid())
            form.setGeometry(workArea);
        form.setWindowState((form.windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
        return true;
    }
    // A window stored minimised opens in its normal state: these windows are shown
    // modally, and a minimised modal window would leave the program looking stuck.
    form.setWindowState(form.windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));

    if (workArea.isValid()) {
        PlaceWindowOnScreen(form, placement, workArea);
    } else {
        // With no screen there is no area to fit to, so the stored numbers are applied as they
        // are.
        form.move(placement.left, placement.top);
        form.resize(placement.width, placement.height);
    }
    return true;
}

QString WindowStateStore::ValueText(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
        // ReadFormBool also reads "-1" as true.
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    // Character types are kept as their numeric value, not as a character.
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::Short:
    case QMetaType::Int:
    case QMetaType::Long:
    case QMetaType::LongLong:
        return QString::number(value.toLongLong());
    case QMetaType::UChar:
    case QMetaType::UShort:
    case QMetaType::UInt:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        return QString::number(value.toULongLong());
    case QMetaType::Float:
        return shortestText(value.toFloat());
    case QMetaType::Double:
        return shortestText(value.toDouble());
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("yyyyMMdd"));
    case QMetaType::QDateTime:
        return dateTimeText(value.toDateTime());
    case QMetaType::QString:
        return value.toString();
    // Other types use QVariant's own string conversion, which gives empty text for types it cannot
    // convert.
    default:
        return value.toString();
    }
}

void WindowStateStore::SaveFormValue(const QString &formName, const QString &valueName, const QVariant &value)
{
    // Invalid or null values, and names that fail isElementName, are ignored without notice.
    if (!value.isValid() || value.isNull() || !isElementName(formName) || !isElementName(valueName))
        return;
    // Creates the window, values and value elements as needed, reusing any that exist.
    QDomElement values = ensureChild(ensureChild(m_document.documentElement(), formName), kValuesName);
    QDomElement element = ensureChild(values, valueName);
    // Clearing the children first makes a repeated save replace the text instead of adding to it.
    while (element.hasChildNodes())
        element.removeChild(element.firstChild());
    element.appendChild(m_document.createTextNode(ValueText(value)));
}

QString WindowStateStore::ReadFormValue(const QString &formName, const QString &valueName) const
{
    // formName is checked inside formElement; a null element there makes the chain end in empty
    // text.
    if (!isElementName(valueName))
        return {};
    return formElement(formName).firstChildElement(kValuesName).firstChildElement(valueName).text();
}

bool WindowStateStore::ReadFormBool(const QString &formName, const QString &valueName, bool defaultValue) const
{
    const QString text = ReadFormValue(formName, valueName);
    if (text.isEmpty())
        return defaultValue;
    // Example: "1" and "-1" give true, while "0", "true" and "yes" give false.
    return text == QLatin1String("1") || text == QLatin1String("-1");
}

int WindowStateStore::ReadFormInt(const QString &formName, const QString &valueName, int defaultValue) const
{
    bool ok = false;
    // Empty or non-numeric text such as "12a" fails toInt and gives the default.
    const int value = ReadFormValue(formName, valueName).toInt(&ok);
    return ok ? value : defaultValue;
}

void OpenDesktopStore()
{
    OpenDesktopStore(ApplicationSupport().UserDataFolder() + QStringLiteral("desktop.xml"));
}

void OpenDesktopStore(const QString &fileName)
{
    // A store that is already open is replaced and destroyed without a Save, so values it held
    // only in memory are not written.
    programStore() = std::make_unique<WindowStateStore>(fileName);
}

void SaveDesktopStore()
{
    if (WindowStateStore *store = DesktopStore())
        store->Save();
}

void CloseDesktopStore()
{
    // Saves before resetting, so values kept only in memory reach the file.
    SaveDesktopStore();
    programStore().reset();
}

WindowStateStore *DesktopStore()
{
    return programStore().get();
}

void SaveFormPlacement(const QWidget &form)
{
    if (WindowStateStore *store = DesktopStore())
        store->SaveFormPlacement(form);
}

bool RestoreFormPlacement(QWidget &form)
{
    WindowStateStore *store = DesktopStore();
    // Without an open store this returns false, the same answer as when nothing is stored.
    return store && store->RestoreFormPlacement(form);
}

std::optional<FormPlacement> StoredFormPlacement(const QWidget &form)
{
    const WindowStateStore *store = DesktopStore();
    return store ? store->StoredFormPlacement(form) : std::nullopt;
}

void SaveFormValue(const QWidget &form, const QString &valueName, const QVariant &value)
{
    if (WindowStateStore *store = DesktopStore())
        store->SaveFormValue(FormName(form), valueName, value);
}

QString ReadFormValue(const QWidget &form, const QString &valueName)
{
    const WindowStateStore *store = DesktopStore();
    return store ? store->ReadFormValue(FormName(form), valueName) : QString();
}

bool ReadFormBool(const QWidget &form, const QString &valueName, bool defaultValue)
{
    const WindowStateStore *store = DesktopStore();
    return store ? store->ReadFormBool(FormName(form), valueName, defaultValue) : defaultValue;
}

int ReadFormInt(const QWidget &form, const QString &valueName, int defaultValue)
{
    const WindowStateStore *store = DesktopStore();
    return store ? store->ReadFormInt(FormName(form), valueName, defaultValue) : defaultValue;
}

} // namespace wx
