// The dictionaries' lists: names shown, codes held.
#include "giif/TdmMemoryFixture.h"

#include "src/giif/TdmMemory.h"
#include "src/giif/ui/GiifLookups.h"

#include <QComboBox>

#include <gtest/gtest.h>

namespace wx::giif {
namespace {

// Each Bind function fills its combo box with a dictionary's names as item text and its codes as
// item data, in file order. That is why the second country shows Niemcy and holds DE.
TEST_F(TdmMemoryTest, LookupsShowTheNamesAndHoldTheCodes)
{
    writeAll();
    const TdmMemory memory(folders.support());
    QComboBox countries;
    BindCountries(memory, countries);
    ASSERT_EQ(countries.count(), 2);
    EXPECT_EQ(countries.itemText(1), "Niemcy");
    EXPECT_EQ(countries.itemData(1).toString(), "DE");
    QComboBox forms;
    BindLegalForms(memory, forms);
    EXPECT_EQ(forms.itemData(0).toString(), "SA");
    QComboBox documents;
    BindIdDocuments(memory, documents);
    EXPECT_EQ(documents.findData("PA"), 1);
}

} // namespace
} // namespace wx::giif
