#pragma once
// A process-wide instance that the start-up or a test may replace: `replace`
// installs an instance (not owned) and returns the one it replaced; nullptr takes
// the installed one away, so the getter falls back to its default again.
//
//     constinit ReplaceableGlobal<IPrinterList> g_list;
//     IPrinterList &printerList() { return g_list.orDefault([]() -> IPrinterList & { static SystemPrinterList s; return s; }); }
//     IPrinterList *setPrinterList(IPrinterList *list) { return g_list.replace(list); }
//
// It is initialised before any code runs, so other globals may use it; the
// pointer is atomic, so a reader on another thread never sees half of one.

#include <atomic>

namespace wx {

template <typename T>
class ReplaceableGlobal {
public:
    constexpr ReplaceableGlobal() = default;
    ReplaceableGlobal(const ReplaceableGlobal &) = delete;
    ReplaceableGlobal &operator=(const ReplaceableGlobal &) = delete;

    // The installed instance; nullptr when none is.
    T *installed() const { return m_installed.load(); }

    // The installed instance, else the default one that `fallback()` returns.
    template <typename Fallback>
    T &orDefault(Fallback fallback) const
    {
        if (T *instance = installed())
            return *instance;
        return fallback();
    }

    // Installs `instance` (nullptr: none); returns the one installed before.
    T *replace(T *instance) { return m_installed.exchange(instance); }

private:
    std::atomic<T *> m_installed{nullptr};
};

} // namespace wx
