/*
 * Tests a store that keeps window placements and named per-form values in an XML file whose root
 * is desktop, with one child element per form name. The fixture gives each test an empty temporary
 * folder with desktop.xml and desktop.bak paths, reads the file back as bytes or as a parsed
 * document, and closes the program-wide store on teardown. A WindowStateStore built on a path
 * loads the document or starts a new one. SaveFormPlacement writes the file at once, while
 * SaveFormValue does not write it until Save or the next placement save. RestoreFormPlacement fits
 * stored geometry to the screen, and the free wx routines act on the one store opened by
 * OpenDesktopStore and do nothing while none is open.
 */
#include "lib/widgets/FormPlacement.h"
#include "lib/widgets/WindowStateStore.h"
#include "lib/widgets/WindowFrame.h"
#include "support/QtPrinters.h"
#include "support/TemporaryApplicationSupport.h"

#include <QDomDocument>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

using wx::FormPlacement;
using wx::WindowStateStore;

namespace {

// Formats a rectangle as x,y WxH, for example 10,20 300x200, so failed containment checks print
// readable geometry.
std::string rectText(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
}

class DesktopStoreTest : public ::testing::Test {
protected:
    // Closes the program-wide store after every test, so a store opened by one test cannot be seen
    // by the next, which expects DesktopStore() to be null.
    ~DesktopStoreTest() override { wx::CloseDesktopStore(); }

    QString storePath() const { return m_dir.filePath(QStringLiteral("desktop.xml")); }
    QString backupPath() const { return m_dir.filePath(QStringLiteral("desktop.bak")); }

    // A failing ASSERT_TRUE only returns from this helper; the calling test goes on, so a failed
    // write also shows up in its later checks.
    void writeFile(const QString &path, const QByteArray &bytes) const
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // A missing or unreadable file reads as empty bytes, which the tests compare against expected
    // content.
    QByteArray fileBytes(const QString &path) const
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // The stored file as a document; a null document when it does not parse.
    QDomDocument storedDocument() const
    {
        QDomDocument document;
        if (!document.setContent(fileBytes(storePath())))
            return {};
        return document;
    }
    // Looks the form up as a direct child of the root; an unparsable or missing file, or a missing
    // form, gives a null element, which tests check with isNull.
    QDomElement storedForm(const QString &name) const
    {
        return storedDocument().documentElement().firstChildElement(name);
    }

    QTemporaryDir m_dir;
};

// Constructing the store alone must create the file, with an XML declaration naming UTF-8 and an
// empty desktop root.
TEST_F(DesktopStoreTest, AMissingFileIsStartedAsAnEmptyDesktopDocumentAndWrittenAtOnce)
{
    const WindowStateStore store(storePath());

    const QByteArray bytes = fileBytes(storePath());
    EXPECT_TRUE(bytes.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")) << bytes.constData();
    const QDomElement root = storedDocument().documentElement();
    EXPECT_EQ(root.tagName(), QStringLiteral("desktop"));
    EXPECT_FALSE(root.hasChildNodes());
}

// Each unreadable content replaces an older backup: desktop.bak must end up holding exactly that
// content, the store file a fresh empty desktop root, and reads must find nothing. A root other
// than desktop counts as unreadable, just as a file that fails to parse does.
TEST_F(DesktopStoreTest, AFileThatCannotBeReadIsMovedToBakAndAFreshOneIsStarted)
{
    const std::pair<const char *, QByteArray> cases[] = {
        {"not XML", "this is not xml"},
        {"cut short while writing", "<?xml version=\"1.0\"?>\n<desktop><TransferForm Top=\"1\""},
        {"empty", ""},
        {"only the declaration", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"},
        {"another root element", "<settings><TransferForm Top=\"5\"/></settings>"},
    };
    for (const auto &[what, content] : cases) {
        SCOPED_TRACE(what);
        writeFile(backupPath(), "an older backup");
        writeFile(storePath(), content);

        WindowStateStore store(storePath());

        EXPECT_EQ(fileBytes(backupPath()), content);
        const QDomElement root = storedDocument().documentElement();
        EXPECT_EQ(root.tagName(), QStringLiteral("desktop"));
        EXPECT_FALSE(root.hasChildNodes());
        EXPECT_EQ(store.ReadFormValue(QStringLiteral("TransferForm"), QStringLiteral("x")), QString());
    }
}

TEST_F(DesktopStoreTest, AReadableFileIsKeptAsItIs)
{
    const QByteArray content = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                               "<desktop><TransferForm><values><Desk>3</Desk></values></TransferForm></desktop>\n";
    writeFile(storePath(), content);

    const WindowStateStore store(storePath());

    EXPECT_EQ(store.ReadFormInt(QStringLiteral("TransferForm"), QStringLiteral("Desk"), 0), 3);
    EXPECT_EQ(fileBytes(storePath()), content);
    EXPECT_FALSE(QFile::exists(backupPath()));
}

// Placement is kept as attributes of the form's element: WindowState 0 for a normal window, Top
// and Left from pos, Width and Height from size; a second store reading the same file puts them
// back.
TEST_F(DesktopStoreTest, APlacementIsWrittenAtOnceAndRestoredByTheNextStore)
{
    QWidget form;
    form.setObjectName(QStringLiteral("TransferForm"));
    form.move(40, 30);
    form.resize(320, 240);
    WindowStateStore(storePath()).SaveFormPlacement(form);

    const QDomElement element = storedForm(QStringLiteral("TransferForm"));
    EXPECT_EQ(element.attribute(QStringLiteral("WindowState")), QStringLiteral("0"));
    EXPECT_EQ(element.attribute(QStringLiteral("Top")), QStringLiteral("30"));
    EXPECT_EQ(element.attribute(QStringLiteral("Left")), QStringLiteral("40"));
    EXPECT_EQ(element.attribute(QStringLiteral("Width")), QStringLiteral("320"));
    EXPECT_EQ(element.attribute(QStringLiteral("Height")), QStringLiteral("240"));

    QWidget reopened;
    reopened.setObjectName(QStringLiteral("TransferForm"));
    EXPECT_TRUE(WindowStateStore(storePath()).RestoreFormPlacement(reopened));
    EXPECT_EQ(reopened.pos(), QPoint(40, 30));
    EXPECT_EQ(reopened.size(), QSize(320, 240));
}

// With no element for the form, RestoreFormPlacement returns false and leaves position and size
// alone.
TEST_F(DesktopStoreTest, AWindowWithNothingStoredKeepsItsPlacement)
{
    const WindowStateStore store(storePath());
    QWidget form;
    form.setObjectName(QStringLiteral("TransferForm"));
    form.move(12, 14);
    form.resize(200, 100);

    EXPECT_FALSE(store.RestoreFormPlacement(form));
    EXPECT_EQ(form.pos(), QPoint(12, 14));
    EXPECT_EQ(form.size(), QSize(200, 100));
}

// Top is not a number and Width is missing, so only Left 25 and Height 150 apply: the window moves
// from 12,14 to 25,14 and grows from 200x100 to 200x150.
TEST_F(DesktopStoreTest, AMissingOrNonNumericAttributeKeepsTheWindowsOwnValue)
{
    writeFile(storePath(), "<desktop><TransferForm Top=\"abc\" Left=\"25\" Height=\"150\"/></desktop>");
    QWidget form;
    form.setObjectName(QStringLiteral("TransferForm"));
    form.move(12, 14);
    form.resize(200, 100);

    EXPECT_TRUE(WindowStateStore(storePath()).RestoreFormPlacement(form));
    EXPECT_EQ(form.pos(), QPoint(25, 14));
    EXPECT_EQ(form.size(), QSize(200, 150));
}

// WindowState 2 maximises the window and its geometry becomes the primary screen's available area,
// so the stored edges 7, 9, 11 and 13 are not used.
TEST_F(DesktopStoreTest, AWindowStoredMaximisedFillsTheWorkAreaWhateverElseIsStored)
{
    writeFile(storePath(),
              "<desktop><TransferForm WindowState=\"2\" Top=\"7\" Left=\"9\" Width=\"11\" Height=\"13\"/></desktop>");
    QWidget form;
    form.setObjectName(QStringLiteral("TransferForm"));

    EXPECT_TRUE(WindowStateStore(storePath()).RestoreFormPlacement(form));
    EXPECT_TRUE(form.windowState() & Qt::WindowMaximized);
    EXPECT_EQ(form.geometry(), QGuiApplication::primaryScreen()->availableGeometry());
}

// WindowState 1 is not restored: the window opens with no state, at Left 9 and Top 7 with the
// stored 110x130 size.
TEST_F(DesktopStoreTest, AWindowStoredMinimisedOpensInItsNormalState)
{
    writeFile(storePath(),
              "<desktop><TransferForm WindowState=\"1\" Top=\"7\" Left=\"9\" Width=\"110\" Height=\"130\"/></desktop>");
    QWidget form;
    form.setObjectName(QStringLiteral("TransferForm"));

    EXPECT_TRUE(WindowStateStore(storePath()).RestoreFormPlacement(form));
    EXPECT_EQ(form.windowState(), Qt::WindowNoState);
    EXPECT_EQ(form.geometry().size(), QSize(110, 130));
    EXPECT_EQ(form.pos(), QPoint(9, 7));
}

// A Left one pixel past the right edge, a width one wider than the area, and a negative Top and
// Height are all pulled back: the window lands at the area's top left, and its size plus the frame
// margins equals the area's size.
TEST_F(DesktopStoreTest, AStoredPlacementBeyondTheScreenIsBroughtBackOntoItWithItsFrame)
{
    const QRect workArea = QGuiApplication::primaryScreen()->availableGeometry();
    writeFile(storePath(), QStringLiteral("<desktop><TransferForm Top=\"-5\" Left=\"%1\" Width=\"%2\" Height=\"-1\"/></desktop>")
                               .arg(workArea.right() + 1)
                               .arg(workArea.width() + 1)
                               .toUtf8());
    QWidget form;
    form.setObjectName(QStringLiteral("TransferForm"));

    EXPECT_TRUE(WindowStateStore(storePath()).RestoreFormPlacement(form));
    // Not shown yet: the position is the frame's, and the frame is still to come.
    const QMargins frame = wx::WindowFrameMargins(form);
    // The top margin must be nonzero here; with zero margins the size check below could not tell
    // whether the frame is taken into account.
    EXPECT_GT(frame.top(), 0);
    EXPECT_EQ(form.pos(), workArea.topLeft());
    EXPECT_EQ(form.size().grownBy(frame), workArea.size());
}

// Each case gives a stored placement, an available area, frame margins and the expected result; a
// placement is written as a first value of 0, which is not checked, then top, left, width and
// height. A left of 1500 with a width of 800 ends at 2300, past 1920, so left becomes 1920 - 800 =
// 1120. A height of 931 with a 20 plus 5 frame on a 768 screen shrinks to 768 - 25 = 743.
TEST(FormPlacement, IsFittedToTheAvailableAreaWithItsFrame)
{
    struct Case {
        const char *what;
        FormPlacement stored;
        QRect area;
        QMargins frame;
        FormPlacement expected;
    };
    const QRect screen(0, 0, 1920, 1080);
    const QMargins noFrame;
    const QMargins titleBar(1, 20, 1, 5);
    // Top and left are the outer frame's corner: top 40 with height 730 and a 25-pixel frame ends
    // at 795, so top moves to 768 - 730 - 25 = 13. A panel at y 30 moves top 0 to 30 with no title
    // bar added, and left 100 moves to 1920 on an area that starts there. Top 1081 with height
    // 2000 gives height 1080 and top 0.
    const Case cases[] = {
        {"inside the screen", {0, 100, 200, 800, 600}, screen, noFrame, {0, 100, 200, 800, 600}},
        {"left beyond the screen", {0, 10, 5000, 800, 600}, screen, noFrame, {0, 10, 0, 800, 600}},
        {"width beyond the screen", {0, 10, 20, 3000, 600}, screen, noFrame, {0, 10, 0, 1920, 600}},
        {"negative edges and sizes", {0, -3, -4, -5, -6}, screen, noFrame, {0, 0, 0, 1920, 1080}},
        {"top beyond the screen", {0, 1081, 20, 800, 2000}, screen, noFrame, {0, 0, 20, 800, 1080}},
        {"reaching beyond the right edge", {0, 10, 1500, 800, 300}, screen, noFrame, {0, 10, 1120, 800, 300}},
        {"taller than a low screen with its title bar", {0, 0, 0, 1024, 931}, QRect(0, 0, 1366, 768), titleBar,
         {0, 0, 0, 1024, 743}},
        {"the frame reaching below the screen", {0, 40, 0, 1024, 730}, QRect(0, 0, 1366, 768), titleBar,
         {0, 13, 0, 1024, 730}},
        {"a panel above the work area", {0, 0, 0, 400, 300}, QRect(0, 30, 1366, 738), titleBar, {0, 30, 0, 400, 300}},
        {"a second monitor's area", {0, 10, 100, 400, 300}, QRect(1920, 0, 1280, 1024), titleBar,
         {0, 10, 1920, 400, 300}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Only the four geometry fields are compared.
        const FormPlacement fitted = wx::FitPlacementToScreen(c.stored, c.area, c.frame);
        EXPECT_EQ(fitted.top, c.expected.top);
        EXPECT_EQ(fitted.left, c.expected.left);
        EXPECT_EQ(fitted.width, c.expected.width);
        EXPECT_EQ(fitted.height, c.expected.height);
    }
}

// The window is shown first, so it has a real frame. After restoring, its whole frame rectangle
// must lie in the work area. Where the stored corner leaves room for that frame, the window must
// also keep the stored top left exactly.
TEST_F(DesktopStoreTest, AShownWindowIsRestoredWithItsWholeFrameInsideTheWorkArea)
{
    const QRect workArea = QGuiApplication::primaryScreen()->availableGeometry();
    struct Case {
        const char *what;
        QRect stored;
    };
    const Case cases[] = {
        {"inside", QRect(workArea.topLeft() + QPoint(30, 40), QSize(200, 150))},
        {"at the corner", QRect(workArea.topLeft(), QSize(200, 150))},
        {"taller than the screen", QRect(workArea.topLeft(), QSize(300, workArea.height() + 200))},
        {"reaching beyond the bottom right", QRect(workArea.bottomRight() - QPoint(100, 100), QSize(300, 300))},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(storePath(), QStringLiteral("<desktop><TransferForm Top=\"%1\" Left=\"%2\" Width=\"%3\" Height=\"%4\"/></desktop>")
                                   .arg(c.stored.top())
                                   .arg(c.stored.left())
                                   .arg(c.stored.width())
                                   .arg(c.stored.height())
                                   .toUtf8());
        QWidget form;
        form.setObjectName(QStringLiteral("TransferForm"));
        form.show();
        // Events are processed so that the show takes effect before restoring.
        QCoreApplication::processEvents();

        EXPECT_TRUE(WindowStateStore(storePath()).RestoreFormPlacement(form));

        const QRect frame = form.frameGeometry();
        EXPECT_TRUE(workArea.contains(frame)) << rectText(frame) << " in " << rectText(workArea);
        if (workArea.contains(QRect(c.stored.topLeft(), frame.size()))) {
            EXPECT_EQ(frame.topLeft(), c.stored.topLeft());
        }
    }
}

// Each value is saved and read back as text: integers of every width in decimal, floating values
// in their shortest form such as 0.1 and 2.5, and a date as yyyyMMdd such as 20240229. A date-time
// takes a yyyyMMdd HHmmss form that drops the time at midnight, and booleans become 1 and 0.
TEST_F(DesktopStoreTest, ValuesAreKeptAsTextByKind)
{
    const std::pair<QVariant, QString> cases[] = {
        {QVariant(42), "42"},
        {QVariant(qint64(-9000000000)), "-9000000000"},
        {QVariant::fromValue<quint8>(200), "200"},
        {QVariant::fromValue<qint8>(-7), "-7"},
        {QVariant::fromValue<quint16>(65535), "65535"},
        {QVariant::fromValue<short>(-300), "-300"},
        {QVariant(0.1), "0.1"},
        {QVariant(2.5f), "2.5"},
        {QVariant(-1234.5678), "-1234.5678"},
        {QVariant(QDate(2024, 2, 29)), "20240229"},
        {QVariant(QDateTime(QDate(2024, 2, 29), QTime(13, 45, 2))), "20240229 134502"},
        {QVariant(QDateTime(QDate(2024, 2, 29), QTime(0, 0))), "20240229"},
        {QVariant(true), "1"},
        {QVariant(false), "0"},
        {QVariant(QStringLiteral("Zażółć gęślą jaźń")), QStringLiteral("Zażółć gęślą jaźń")},
    };
    WindowStateStore store(storePath());
    int n = 0;
    for (const auto &[value, text] : cases) {
        SCOPED_TRACE(value.typeName());
        // Names run from v0 to v14, so v14 is the fifteenth case, the non-ASCII text, which is
        // read back through a new store to show it survives Save and reload.
        const QString name = QStringLiteral("v%1").arg(n++);
        store.SaveFormValue(QStringLiteral("OptionsForm"), name, value);
        EXPECT_EQ(store.ReadFormValue(QStringLiteral("OptionsForm"), name), text);
    }
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(WindowStateStore(storePath()).ReadFormValue(QStringLiteral("OptionsForm"), QStringLiteral("v14")),
              QStringLiteral("Zażółć gęślą jaźń"));
}

// A null QVariant neither overwrites the earlier true, still read as 1, nor creates an element for
// a form that had nothing.
TEST_F(DesktopStoreTest, ANullValueChangesNothing)
{
    WindowStateStore store(storePath());
    store.SaveFormValue(QStringLiteral("OptionsForm"), QStringLiteral("OnlySettlement"), true);
    store.SaveFormValue(QStringLiteral("OptionsForm"), QStringLiteral("OnlySettlement"), QVariant());
    store.SaveFormValue(QStringLiteral("OtherForm"), QStringLiteral("Value"), QVariant());

    EXPECT_EQ(store.ReadFormValue(QStringLiteral("OptionsForm"), QStringLiteral("OnlySettlement")), QStringLiteral("1"));
    ASSERT_TRUE(store.Save());
    EXPECT_TRUE(storedForm(QStringLiteral("OtherForm")).isNull());
}

// SaveFormValue alone leaves the file without the form; saving any form's placement then writes
// the whole document, values included, under values/Desk.
TEST_F(DesktopStoreTest, ValuesReachTheFileWithTheNextPlacementSave)
{
    WindowStateStore store(storePath());
    store.SaveFormValue(QStringLiteral("TransferForm"), QStringLiteral("Desk"), 4);
    EXPECT_TRUE(storedForm(QStringLiteral("TransferForm")).isNull());

    QWidget form;
    form.setObjectName(QStringLiteral("OtherForm"));
    store.SaveFormPlacement(form);

    EXPECT_EQ(storedForm(QStringLiteral("TransferForm")).firstChildElement("values").firstChildElement("Desk").text(),
              QStringLiteral("4"));
}

// Booleans: a nonzero number reads true, 0 reads false, nonnumeric text such as true reads false
// whatever the default, and a missing or empty value gives the default. Integers: 12a is not a
// number, so like a missing value it gives the default 7. An unknown form reads as an empty
// string.
TEST_F(DesktopStoreTest, StoredTextReadsAsBooleanOrInteger)
{
    writeFile(storePath(), "<desktop><F><values>"
                           "<One>1</One><MinusOne>-1</MinusOne><Zero>0</Zero><Word>true</Word>"
                           "<Twelve>12</Twelve><Mixed>12a</Mixed><Empty></Empty>"
                           "</values></F></desktop>");
    const WindowStateStore store(storePath());
    const QString form = QStringLiteral("F");

    const std::tuple<const char *, bool, bool> bools[] = {
        {"One", false, true}, {"MinusOne", false, true}, {"Zero", true, false},
        {"Word", true, false}, {"Missing", true, true}, {"Missing", false, false}, {"Empty", true, true},
    };
    for (const auto &[name, defaultValue, expected] : bools)
        EXPECT_EQ(store.ReadFormBool(form, name, defaultValue), expected) << name << " default " << defaultValue;

    const std::tuple<const char *, int> ints[] = {{"Twelve", 12}, {"MinusOne", -1}, {"Mixed", 7}, {"Missing", 7}};
    for (const auto &[name, expected] : ints)
        EXPECT_EQ(store.ReadFormInt(form, name, 7), expected) << name;
    EXPECT_EQ(store.ReadFormValue(QStringLiteral("NoSuchForm"), QStringLiteral("One")), QString());
}

// A form named two words and a value named 1st cannot be XML element names, so they are dropped
// while Desk is kept; the file still parses, reloads without being moved to desktop.bak, and gives
// Desk as 2.
TEST_F(DesktopStoreTest, NamesThatXmlCannotHoldAreNotStoredSoTheFileStaysReadable)
{
    {
        WindowStateStore store(storePath());
        QWidget form;
        form.setObjectName(QStringLiteral("two words"));
        store.SaveFormPlacement(form);
        store.SaveFormValue(QStringLiteral("TransferForm"), QStringLiteral("1st"), 1);
        store.SaveFormValue(QStringLiteral("TransferForm"), QStringLiteral("Desk"), 2);
        ASSERT_TRUE(store.Save());
    }
    ASSERT_FALSE(storedDocument().isNull());
    EXPECT_EQ(WindowStateStore(storePath()).ReadFormInt(QStringLiteral("TransferForm"), QStringLiteral("Desk"), 0), 2);
    EXPECT_FALSE(QFile::exists(backupPath()));
}

// TemporaryApplicationSupport points the per-user folders at a temporary place, and
// OpenDesktopStore must create roaming/w/desktop.xml there at once. The free routines find values
// by the form's object name. After CloseDesktopStore the store pointer is null, yet a new store
// reads Shown as 1, so closing wrote the value.
TEST_F(DesktopStoreTest, TheProgramsStoreLivesInThePerUserFolderAndKnowsWindowsByName)
{
    TemporaryApplicationSupport folders;
    const QString fileName = folders.path(QStringLiteral("roaming/w/desktop.xml"));
    wx::OpenDesktopStore();

    ASSERT_NE(wx::DesktopStore(), nullptr);
    EXPECT_EQ(wx::DesktopStore()->FileName(), fileName);
    EXPECT_TRUE(QFile::exists(fileName));

    QWidget form;
    form.setObjectName(QStringLiteral("CashForm"));
    wx::SaveFormValue(form, QStringLiteral("Shown"), true);
    EXPECT_TRUE(wx::ReadFormBool(form, QStringLiteral("Shown"), false));
    EXPECT_EQ(wx::ReadFormValue(form, QStringLiteral("Shown")), QStringLiteral("1"));
    wx::CloseDesktopStore();

    EXPECT_EQ(wx::DesktopStore(), nullptr);
    EXPECT_EQ(WindowStateStore(fileName).ReadFormValue(QStringLiteral("CashForm"), QStringLiteral("Shown")),
              QStringLiteral("1"));
}

// With no store open, saves are dropped and RestoreFormPlacement returns false, leaving the size
// as it was; reads give their defaults or an empty string.
TEST_F(DesktopStoreTest, WithoutAnOpenStoreTheRoutinesDoNothing)
{
    ASSERT_EQ(wx::DesktopStore(), nullptr);
    QWidget form;
    form.setObjectName(QStringLiteral("CashForm"));
    form.resize(200, 100);

    wx::SaveFormPlacement(form);
    wx::SaveFormValue(form, QStringLiteral("Shown"), true);
    wx::SaveDesktopStore();

    EXPECT_FALSE(wx::RestoreFormPlacement(form));
    EXPECT_EQ(form.size(), QSize(200, 100));
    EXPECT_TRUE(wx::ReadFormBool(form, QStringLiteral("Shown"), true));
    EXPECT_EQ(wx::ReadFormInt(form, QStringLiteral("Count"), 5), 5);
    EXPECT_EQ(wx::ReadFormValue(form, QStringLiteral("Shown")), QString());
}

} // namespace
