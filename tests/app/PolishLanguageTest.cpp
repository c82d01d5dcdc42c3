// The program speaks Polish on a machine set to another language (LANG=C): Qt's
// own dialogs and buttons from Qt's Polish translation, date editors in the
// program's date format with Polish day names, number editors with a decimal
// comma; and the machine's language back once the program has ended.
#include "src/app/PolishLanguage.h"

#include "support/PinnedRegionalSettings.h"

#include <QApplication>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

QString shown(QAbstractSpinBox &editor)
{
    editor.show();
    QApplication::processEvents();
    const QString text = editor.findChild<QLineEdit *>()->text();
    editor.hide();
    return text;
}

TEST(PolishLanguage, QtsOwnTextsAndEveryEditorSpeakPolishWhateverTheMachineSays)
{
    PinnedRegionalSettings polish;
    // A machine set to LANG=C.
    const QLocale machine = QLocale();
    QLocale::setDefault(QLocale::c());
    const QDate sunday(2026, 12, 13);
    {
        wx::app::PolishLanguage language(*QApplication::instance());
        EXPECT_TRUE(language.QtTranslated()) << "qt6-translations-l10n is not installed";
        EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Anuluj"));
        EXPECT_NE(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Look in:"));

        QDateEdit plain(sunday);
        EXPECT_EQ(shown(plain), QStringLiteral("2026-12-13"));
        QDateEdit withDay(sunday);
        withDay.setDisplayFormat(QStringLiteral("yyyy-MM-dd dddd"));
        EXPECT_EQ(shown(withDay), QStringLiteral("2026-12-13 niedziela"));
        QDoubleSpinBox amount;
        amount.setValue(4.3);
        EXPECT_EQ(shown(amount), QStringLiteral("4,30"));
    }
    EXPECT_EQ(QLocale().language(), QLocale::C);
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
    QLocale::setDefault(machine);
}

} // namespace
