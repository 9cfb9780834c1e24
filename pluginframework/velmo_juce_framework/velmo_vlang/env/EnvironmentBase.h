#pragma once

#include "velmo_vlang/core/IdentifierHash.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace velmo::vlang
{
/** A stack of scopes binding names to shared values. Definitions (made by the host) are kept
    apart from declarations (made by VLang code), and every definition in any scope is found
    before any declaration. */
template <typename ValueType>
class EnvironmentBase
{
public:
    using ValuePtr = std::shared_ptr<ValueType>;
    using Bindings = std::unordered_map<juce::Identifier, ValuePtr, IdentifierHash>;

    struct Scope
    {
        Scope()
        {
            definitions.max_load_factor (1.0f);
            declarations.max_load_factor (1.0f);
        }

        Bindings definitions;
        Bindings declarations;
        /** A sealed scope takes no further definitions or declarations. */
        bool sealed = false;
    };

    using ScopePtr = std::shared_ptr<Scope>;

    EnvironmentBase() = default;
    /** A copy is another environment: it gets a serial number of its own. */
    EnvironmentBase (const EnvironmentBase& other) : scopes (other.scopes) {}
    EnvironmentBase& operator= (const EnvironmentBase& other)
    {
        scopes = other.scopes;
        serial = takeSerial();
        noteBindingsChanged();
        return *this;
    }
    virtual ~EnvironmentBase() = default;

    void pushScope()
    {
        if (spareScopes.empty())
        {
            scopes.push_back (std::make_shared<Scope>());
            return;
        }

        scopes.push_back (std::move (spareScopes.back()));
        spareScopes.pop_back();
    }

    /** The popped scope lives on while something else holds it; one held by nobody else is
        emptied and kept for the next push, since loops push and pop a scope per pass. */
    void popScope()
    {
        if (scopes.empty())
            return;

        auto scope = std::move (scopes.back());
        scopes.pop_back();

        if (! (scope->definitions.empty() && scope->declarations.empty()))
            noteBindingsChanged();

        if (scope.use_count() == 1 && spareScopes.size() < maxSpareScopes)
        {
            // Clearing an empty map still wipes its bucket array; most loop scopes stay empty.
            if (! scope->definitions.empty())
                scope->definitions.clear();
            if (! scope->declarations.empty())
                scope->declarations.clear();
            scope->sealed = false;
            spareScopes.push_back (std::move (scope));
        }
    }

    /** Adds a host definition to the innermost scope (or the outermost one); refused when that
        scope is sealed or already defines the name. */
    bool defineValue (const juce::Identifier& name, ValuePtr value, bool outermost = false)
    {
        if (scopes.empty())
            return false;

        auto& scope = outermost ? *scopes.front() : *scopes.back();

        if (scope.sealed || scope.definitions.count (name) != 0)
            return false;

        scope.definitions.emplace (name, std::move (value));
        noteBindingsChanged();
        return true;
    }

    ValuePtr defineVariable (const juce::Identifier& name, const juce::var& datum, bool constant)
    {
        auto value = std::make_shared<ValueType> (datum, constant);
        return defineValue (name, value, false) ? value : ValuePtr();
    }

    /** Adds a declaration of VLang code to the innermost scope; refused when any scope defines
        the name, or the innermost scope is sealed or already declares it. */
    bool declareValue (const juce::Identifier& name, ValuePtr value)
    {
        if (scopes.empty())
            return false;

        for (auto& scope : scopes)
            if (scope->definitions.count (name) != 0)
                return false;

        auto& innermost = *scopes.back();

        if (innermost.sealed || innermost.declarations.count (name) != 0)
            return false;

        innermost.declarations.emplace (name, std::move (value));
        noteBindingsChanged();
        return true;
    }

    ValuePtr findDefinition (const juce::Identifier& name) const
    {
        const auto found = findIn (&Scope::definitions, name);
        return found.value != nullptr ? *found.value : ValuePtr();
    }

    ValuePtr lookupValue (const juce::Identifier& name) const
    {
        const auto found = find (name);
        return found.value != nullptr ? *found.value : ValuePtr();
    }

    /** What lookupValue finds, and whether it lives in a sealed scope: the built-ins, shared by
        every environment, which no environment may change for the others. */
    struct Binding
    {
        ValuePtr value;
        bool sealed = false;
    };

    /** lookupValue and isSealedBinding in one search. */
    Binding lookupBinding (const juce::Identifier& name) const
    {
        const auto found = find (name);
        return found.value != nullptr ? Binding { *found.value, found.scope->sealed } : Binding {};
    }

    /** Whether the name lookupValue finds lives in a sealed scope. */
    bool isSealedBinding (const juce::Identifier& name) const
    {
        const auto found = find (name);
        return found.scope != nullptr && found.scope->sealed;
    }

    std::vector<ScopePtr> scopes;

    /** Where a name is bound: the scope and the binding's slot in it (both null when unbound). */
    struct Found
    {
        const Scope* scope = nullptr;
        const ValuePtr* value = nullptr;
    };

    /** The binding lookupValue finds, as the slot that holds it. The slot stays valid while
        bindingsVersion() is unchanged: until then no binding anywhere was added or removed. */
    Found findBinding (const juce::Identifier& name) const { return find (name); }

    /** Told apart from every other environment made in this process, copies included, so that
        a remembered look-up can be keyed by it without holding the environment. */
    std::uint64_t getSerial() const noexcept { return serial; }

    /** Moves on whenever a binding is added to or removed from a scope of any environment
        (scopes can be shared between environments). Pushing or popping an empty scope changes
        no look-up and leaves it. Bindings are to be changed through these operations only. */
    static std::uint64_t bindingsVersion() noexcept { return version.load (std::memory_order_relaxed); }

    /** For code that changes a scope's bindings directly: forgets every remembered look-up. */
    static void noteBindingsChanged() noexcept { version.fetch_add (1, std::memory_order_relaxed); }

private:
    static std::uint64_t takeSerial() noexcept { return serials.fetch_add (1, std::memory_order_relaxed); }

    static inline std::atomic<std::uint64_t> serials { 1 };
    static inline std::atomic<std::uint64_t> version { 1 };
    std::uint64_t serial = takeSerial();

    /** The innermost scope binding the name in one kind of bindings. */
    Found findIn (Bindings Scope::* kind, const juce::Identifier& name) const
    {
        for (auto scope = scopes.rbegin(); scope != scopes.rend(); ++scope)
        {
            auto& bindings = (**scope).*kind;

            if (! bindings.empty())
                if (auto found = bindings.find (name); found != bindings.end())
                    return { scope->get(), &found->second };
        }

        return {};
    }

    /** Every definition in any scope comes before any declaration. */
    Found find (const juce::Identifier& name) const
    {
        const auto defined = findIn (&Scope::definitions, name);
        return defined.value != nullptr ? defined : findIn (&Scope::declarations, name);
    }

    static constexpr size_t maxSpareScopes = 8;
    std::vector<ScopePtr> spareScopes;
};
} // namespace velmo::vlang
