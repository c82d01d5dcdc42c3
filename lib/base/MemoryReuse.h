#pragma once
// A report of a year holds tens of megabytes of text lines and rows while it
// is built and shown. By default the C library hands freed memory back to the
// system as soon as a few hundred kilobytes of it lie free at the top of the
// heap, and takes blocks over a few hundred kilobytes straight from the
// system: the next report then pays again for every page it touches (a page
// fault each, costly on a virtual machine). The program keeps up to
// kKeptFreeMemoryBytes of freed memory for its next use instead.

#include <cstddef>

namespace wx {

inline constexpr std::size_t kKeptFreeMemoryBytes = std::size_t(128) << 20;

// Called first thing in main, before the program allocates much.
void KeepFreedMemoryForReuse();

} // namespace wx
