/*
 * Checks the printer selection window: its captions, that it shows the configured printer's name,
 * and that it lists the installed printers. It preselects the installed printer that matches the
 * configured name regardless of case, and otherwise the first installed printer. Its select button
 * is enabled only while a printer is selected.
 */
#include "src/printing/ui/TPrinterSelectionForm.h"

#include "support/QtPrinters.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace wx::core;

namespace {

// The order matters: "Kasa-Epson" comes first, so it is the selection whenever the configured name
// matches nothing.
const QStringList kInstalled{"Kasa-Epson", "Biuro HP", "PDF"};

TEST(PrinterSelectionForm, ShowsTheConfiguredPrinterAndTheInstalledOnes)
{
    TPrinterSelectionForm form(QStringLiteral("Biuro HP"), kInstalled);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Wybierz drukarkę"));
    EXPECT_EQ(form.btnSelectPrinter()->text(), QStringLiteral("Wybierz nową drukarkę i drukuj"));
    EXPECT_EQ(form.btnCancel()->text(), QStringLiteral("Anuluj"));
    EXPECT_EQ(form.lblPrinterName()->text(), QStringLiteral("Biuro HP"));
    ASSERT_EQ(form.cbxPrinters()->count(), 3);
    EXPECT_EQ(form.cbxPrinters()->itemText(2), QStringLiteral("PDF"));
    const QList<QLabel *> labels = form.findChildren<QLabel *>();
    QStringList captions;
    for (const QLabel *label : labels)
        captions << label->text();
    EXPECT_TRUE(captions.contains(QStringLiteral("Drukarka z konfiguracji:")));
    EXPECT_TRUE(captions.contains(QStringLiteral("Wybierz inną drukarkę")));
}

TEST(PrinterSelectionForm, SelectsTheConfiguredPrinterElseTheFirst)
{
    const struct {
        const char *configured;
        const char *selected;
    } cases[] = {
        {"Biuro HP", "Biuro HP"},
        {"biuro hp", "Biuro HP"},
        {"Stara drukarka", "Kasa-Epson"},
        {"", "Kasa-Epson"},
    };
    for (const auto &c : cases) {
        TPrinterSelectionForm form(QString::fromLatin1(c.configured), kInstalled);
        EXPECT_EQ(form.SelectedPrinter(), QString::fromLatin1(c.selected)) << c.configured;
        EXPECT_TRUE(form.btnSelectPrinter()->isEnabled());
    }
}

TEST(PrinterSelectionForm, TheChoiceIsEnabledOnlyWhileAPrinterIsSelected)
{
    // With nothing installed, nothing is selected, the selection is an empty string and the button
    // is disabled.
    TPrinterSelectionForm none(QStringLiteral("Kasa-Epson"), {});
    EXPECT_EQ(none.SelectedPrinter(), QString());
    EXPECT_FALSE(none.btnSelectPrinter()->isEnabled());

    TPrinterSelectionForm form(QStringLiteral("Kasa-Epson"), kInstalled);
    // Index -1 clears the combo's selection, which must disable the button until an entry is
    // chosen again.
    form.cbxPrinters()->setCurrentIndex(-1);
    EXPECT_FALSE(form.btnSelectPrinter()->isEnabled());
    form.cbxPrinters()->setCurrentIndex(1);
    EXPECT_TRUE(form.btnSelectPrinter()->isEnabled());
    EXPECT_EQ(form.SelectedPrinter(), QStringLiteral("Biuro HP"));
}

} // namespace
