#pragma once
// Internal to platform/db: access to Firebird's OO API. Only the layer's .cpp
// files include this header; the public headers stay free of firebird/Interface.h.

#include "platform/db/DbError.h"

#include <firebird/Interface.h>

#include <utility>

namespace wx::db::fb {

Firebird::IMaster *master();
Firebird::IUtil *util();

// Builds the layer's error from a status that holds errors.
DbError errorFromStatus(Firebird::IStatus *status);

// Status wrapper whose failed calls throw DbError, so every call into the API is
// checked without a test after it.
class Status : public Firebird::BaseStatusWrapper<Status> {
public:
    Status();
    ~Status();
    Status(const Status &) = delete;
    Status &operator=(const Status &) = delete;

    static void checkException(Status *status);
};

// Owns one reference to a reference-counted Firebird interface and releases it.
template <class T>
class Ref {
public:
    Ref() = default;
    explicit Ref(T *p) : m_p(p) {}
    Ref(Ref &&o) noexcept : m_p(std::exchange(o.m_p, nullptr)) {}
    Ref &operator=(Ref &&o) noexcept
    {
        if (this != &o) {
            reset();
            m_p = std::exchange(o.m_p, nullptr);
        }
        return *this;
    }
    Ref(const Ref &) = delete;
    Ref &operator=(const Ref &) = delete;
    ~Ref() { reset(); }

    T *get() const { return m_p; }
    T *operator->() const { return m_p; }
    explicit operator bool() const { return m_p != nullptr; }
    // Gives up ownership, for calls such as commit() that release the interface
    // themselves when they succeed.
    T *release() { return std::exchange(m_p, nullptr); }
    void reset()
    {
        if (m_p)
            std::exchange(m_p, nullptr)->release();
    }

private:
    T *m_p = nullptr;
};

// Owns a disposable Firebird object (a parameter block builder).
template <class T>
class Disposable {
public:
    explicit Disposable(T *p) : m_p(p) {}
    Disposable(const Disposable &) = delete;
    Disposable &operator=(const Disposable &) = delete;
    ~Disposable()
    {
        if (m_p)
            m_p->dispose();
    }
    T *operator->() const { return m_p; }
    T *get() const { return m_p; }

private:
    T *m_p;
};

} // namespace wx::db::fb
