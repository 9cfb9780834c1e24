#include "velmo_vlang/core/TokenKind.h"

#include <cstdint>
#include <deque>
#include <mutex>
#include <unordered_map>

namespace velmo::vlang
{
namespace
{
/** Every identifier that was ever a token kind, kept until the program ends. Holding a copy
    keeps the pooled name alive, so its address names the kind for good. Never destroyed:
    tokens in static objects may still be compared during shutdown. */
struct KindRegistry
{
    std::mutex lock;
    std::deque<juce::Identifier> identifiers; // a deque never moves its elements
    std::unordered_map<const void*, const juce::Identifier*> byName;

    const juce::Identifier* intern (const juce::Identifier& identifier)
    {
        const std::scoped_lock guard (lock);
        const void* name = identifier.getCharPointer().getAddress();

        if (auto found = byName.find (name); found != byName.end())
            return found->second;

        const auto* kept = &identifiers.emplace_back (identifier);
        byName.emplace (name, kept);
        return kept;
    }
};

KindRegistry& registry()
{
    static auto* instance = new KindRegistry();
    return *instance;
}

/** A small per-thread memo in front of the registry's lock: tokenisers make kinds from the
    same handful of identifiers over and over. */
const juce::Identifier* lookUp (const juce::Identifier& identifier)
{
    struct Slot
    {
        const void* name = nullptr;
        const juce::Identifier* kind = nullptr;
    };

    constexpr size_t slotCount = 64;
    thread_local Slot slots[slotCount];

    const void* name = identifier.getCharPointer().getAddress();
    auto& slot = slots[(reinterpret_cast<std::uintptr_t> (name) >> 4) & (slotCount - 1)];

    if (slot.name == name)
        return slot.kind;

    const auto* kind = registry().intern (identifier);
    slot = { name, kind };
    return kind;
}
} // namespace

TokenKind::TokenKind() noexcept
{
    static const auto* nullKind = registry().intern (juce::Identifier());
    identifier = nullKind;
}

TokenKind::TokenKind (const juce::Identifier& kindIdentifier) : identifier (lookUp (kindIdentifier)) {}
} // namespace velmo::vlang
