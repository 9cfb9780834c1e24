#pragma once

#include <cstdint>

namespace velmo::malvor::cloud
{
/** The builder shape of the query values made of flags: an exclusive builder keeps at most
    one flag (each adder replaces the set), any other joins them. */
template <class Derived>
class ExclusiveFlagsBuilder
{
public:
    explicit ExclusiveFlagsBuilder (bool exclusiveFlags) : exclusive (exclusiveFlags) {}

    bool exclusive = false;
    std::uint32_t flags = 0;

protected:
    Derived& add (std::uint32_t bit)
    {
        flags = exclusive ? bit : (flags | bit);
        return static_cast<Derived&> (*this);
    }
};
} // namespace velmo::malvor::cloud
