#pragma once

#include <cstddef>
#include <semaphore>

namespace kestu::backend {

/// Lets so many at once do what takes much memory, and the rest wait their turn.
class Turns {
public:
    explicit Turns(std::ptrdiff_t count) : _free(count) {}

    /// Holds a turn for its lifetime.
    class Turn {
    public:
        explicit Turn(Turns& turns) : _turns(turns) { _turns._free.acquire(); }
        Turn(const Turn&) = delete;
        Turn& operator=(const Turn&) = delete;
        ~Turn() { _turns._free.release(); }

    private:
        Turns& _turns;
    };

private:
    std::counting_semaphore<> _free;
};

}  // namespace kestu::backend
