#pragma once
// The lookup lists of the GIIF person forms over the code lists in memory
// (TdmMemory): the names shown, each item's data its code.

class QComboBox;

namespace wx::giif {

class TdmMemory;

void BindLegalForms(const TdmMemory &memory, QComboBox &lookup);
void BindCountries(const TdmMemory &memory, QComboBox &lookup);
void BindIdDocuments(const TdmMemory &memory, QComboBox &lookup);

} // namespace wx::giif
