#pragma once

#include "velmo_mvc/mvc/properties/PropertyDefinition.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace velmo::mvc
{
/** The properties of one model definition in slot order, with the look-up from a name to its
    slot. Made once by the definition and shared read-only by every node built from it: a node
    keeps its values in an array indexed by these slots, so a name is looked up here and never
    in the node. A name is found by its text or, without reading the text, by the address of
    its pooled characters (a name made from a juce::Identifier shares them). */
class PropertySlots
{
public:
    struct Slot
    {
        juce::Identifier identifier;
        juce::String name; ///< the identifier's pooled text
        std::shared_ptr<const PropertyDefinition> definition; ///< null for a property declared without one
    };

    static constexpr int notFound = -1;

    explicit PropertySlots (std::vector<Slot> slotsInOrder);

    int size() const noexcept { return (int) slots.size(); }
    const Slot& operator[] (int slot) const noexcept { return slots[(size_t) slot]; }

    /** The slot of the name; notFound when the definition has no such property. */
    int find (const juce::String& name) const noexcept;
    /** Pooled: an equal name has the same address, so the text is never read. */
    int find (const juce::Identifier& name) const noexcept { return findAddress (name.getCharPointer().getAddress()); }
    /** The same for a name written as UTF-8 text, read in place. */
    int find (const char* name) const noexcept;

    std::vector<Slot> slots;

private:
    int findText (const juce::CharPointer_UTF8 text, size_t hash) const noexcept;
    /** The slot whose pooled text starts at that address; notFound when none does. */
    int findAddress (const char* address) const noexcept
    {
        for (size_t b = addressHashOf (address) & mask;; b = (b + 1) & mask)
        {
            const auto slot = addressBuckets[b];
            if (slot < 0 || slots[(size_t) slot].name.getCharPointer().getAddress() == address)
                return slot;
        }
    }
    static size_t hashOf (juce::CharPointer_UTF8 text) noexcept;
    static size_t addressHashOf (const char* address) noexcept
    {
        return (size_t) ((reinterpret_cast<std::uintptr_t> (address) >> 3) * 0x9e3779b97f4a7c15ull >> 32);
    }

    /** Open addressing over the name hashes: each bucket holds a slot, or -1 when empty. */
    std::vector<std::int16_t> buckets;
    /** The same over the addresses of the pooled texts. */
    std::vector<std::int16_t> addressBuckets;
    size_t mask = 0;
};
} // namespace velmo::mvc
