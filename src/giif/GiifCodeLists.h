#pragma once
// The code lists the GIIF person forms show, loaded once at start-up; the
// program installs them, a test may install its own. Without any, the forms'
// lists hold only the codes they are given.

namespace wx::giif {

class TdmMemory;

// nullptr while none is installed.
const TdmMemory *giifCodeLists();
// Installs the lists (not owned; nullptr: none); returns the ones before.
const TdmMemory *setGiifCodeLists(const TdmMemory *lists);

} // namespace wx::giif
