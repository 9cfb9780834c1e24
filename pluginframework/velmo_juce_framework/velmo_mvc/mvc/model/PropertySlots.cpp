#include "velmo_mvc/mvc/model/PropertySlots.h"

#include <cstdint>
#include <cstring>

namespace velmo::mvc
{
PropertySlots::PropertySlots (std::vector<Slot> slotsInOrder) : slots (std::move (slotsInOrder))
{
    jassert (slots.size() < 32768);
    size_t capacity = 4;
    while (capacity < slots.size() * 2)
        capacity <<= 1;
    buckets.assign (capacity, -1);
    addressBuckets.assign (capacity, -1);
    mask = capacity - 1;

    for (size_t i = 0; i < slots.size(); ++i)
    {
        auto& slot = slots[i];
        slot.name = slot.identifier.toString();
        for (size_t b = hashOf (slot.name.getCharPointer()) & mask;; b = (b + 1) & mask)
        {
            if (buckets[b] < 0)
            {
                buckets[b] = (std::int16_t) i;
                break;
            }
        }
        for (size_t b = addressHashOf (slot.name.getCharPointer().getAddress()) & mask;; b = (b + 1) & mask)
        {
            if (addressBuckets[b] < 0)
            {
                addressBuckets[b] = (std::int16_t) i;
                break;
            }
        }
    }
}

namespace
{
    /** Most names are asked for again and again from the same text (a literal, or a string
        made and freed at the same place each time): the slot last found for the text at an
        address in a table is remembered per thread, and used while that slot still has that
        name, so a table or a text made later at the same address is looked up afresh. Plain
        fields, so that the table needs no initialisation guard. */
    template <typename Find>
    int rememberedSlot (const PropertySlots& table, const char* text, Find&& find) noexcept
    {
        struct Remembered
        {
            const char* text;
            const PropertySlots* table;
            int slot;
        };
        static constexpr size_t numRemembered = 256;
        thread_local Remembered remembered[numRemembered];

        const auto address = reinterpret_cast<std::uintptr_t> (text);
        auto& entry = remembered[(address ^ (address >> 8)) % numRemembered];
        if (entry.text == text && entry.table == &table && entry.slot >= 0 && entry.slot < table.size()
            && std::strcmp (table[entry.slot].name.getCharPointer().getAddress(), text) == 0)
            return entry.slot;

        const auto slot = find();
        if (slot != PropertySlots::notFound)
            entry = { text, &table, slot };
        return slot;
    }
} // namespace

size_t PropertySlots::hashOf (juce::CharPointer_UTF8 text) noexcept
{
    // FNV-1a over the bytes: names are short, so this costs less than one cache miss.
    size_t hash = 14695981039346656037ull;
    for (auto* p = text.getAddress(); *p != 0; ++p)
        hash = (hash ^ (unsigned char) *p) * 1099511628211ull;
    return hash;
}

int PropertySlots::findText (const juce::CharPointer_UTF8 text, size_t hash) const noexcept
{
    for (size_t b = hash & mask;; b = (b + 1) & mask)
    {
        const auto slot = buckets[b];
        if (slot < 0)
            return notFound;
        const auto& candidate = slots[(size_t) slot].name;
        const auto candidateText = candidate.getCharPointer();
        // Equal UTF-8 texts are equal bytes.
        if (candidateText.getAddress() == text.getAddress() || std::strcmp (candidateText.getAddress(), text.getAddress()) == 0)
            return slot;
    }
}

int PropertySlots::find (const juce::String& name) const noexcept
{
    // A name handed out by the identifier pool is found by its address before any hashing.
    const auto text = name.getCharPointer();
    if (const auto slot = findAddress (text.getAddress()); slot != notFound)
        return slot;
    return rememberedSlot (*this, text.getAddress(), [this, text] { return findText (text, hashOf (text)); });
}

int PropertySlots::find (const char* name) const noexcept
{
    const juce::CharPointer_UTF8 text (name != nullptr ? name : "");
    return rememberedSlot (*this, text.getAddress(), [this, text] { return findText (text, hashOf (text)); });
}
} // namespace velmo::mvc
