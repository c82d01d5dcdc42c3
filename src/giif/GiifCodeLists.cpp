#include "src/giif/GiifCodeLists.h"

#include "lib/base/ReplaceableGlobal.h"

namespace wx::giif {

namespace {
constinit ReplaceableGlobal<const TdmMemory> g_lists; // main thread only
}

const TdmMemory *giifCodeLists() { return g_lists.installed(); }

const TdmMemory *setGiifCodeLists(const TdmMemory *lists) { return g_lists.replace(lists); }

} // namespace wx::giif
