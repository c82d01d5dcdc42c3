#include "lib/base/MemoryReuse.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace wx {

void KeepFreedMemoryForReuse()
{
#if defined(__GLIBC__)
    // Blocks up to the size of a big report's line list come from the heap,
    // and the heap is trimmed only past the memory kept.
    mallopt(M_MMAP_THRESHOLD, int(kKeptFreeMemoryBytes / 4));
    mallopt(M_TRIM_THRESHOLD, int(kKeptFreeMemoryBytes));
#endif
}

} // namespace wx
