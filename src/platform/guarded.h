#pragma once

#include <mutex>
#include <utility>

namespace velmora {

// A value that any thread may read or replace: each load copies it and each store replaces it
// under one mutex, so that a reader never sees half of a write. For the few process-wide settings
// that must stay global (a test's fixed clock, its hooks): small values, rarely written. What a
// store replaces is destroyed after the lock is let go, so that its destructor may take locks.
template <class T>
class Guarded {
public:
    Guarded() = default;
    Guarded(const Guarded&) = delete;
    Guarded& operator=(const Guarded&) = delete;

    T load() const {
        const std::lock_guard lock(mutex_);
        return value_;
    }

    void store(T value) {
        {
            const std::lock_guard lock(mutex_);
            std::swap(value_, value);
        }
    }

private:
    mutable std::mutex mutex_;
    T value_{};
};

}  // namespace velmora
