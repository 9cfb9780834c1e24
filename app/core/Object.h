#pragma once

#include <juce_core/juce_core.h>

#include <memory>

namespace velmo::malvor
{
/** Base of the application's state objects: shared ownership with a weak self
    reference, and an identity fixed at construction (the object's own address)
    under which the services key what the object registers. */
class Object : public std::enable_shared_from_this<Object>
{
public:
    Object() noexcept : objectId ((juce::uint64) reinterpret_cast<juce::pointer_sized_uint> (this)) {}
    virtual ~Object() = default;

    juce::uint64 getObjectId() const noexcept { return objectId; }

private:
    const juce::uint64 objectId;

    JUCE_DECLARE_NON_COPYABLE (Object)
};
} // namespace velmo::malvor
