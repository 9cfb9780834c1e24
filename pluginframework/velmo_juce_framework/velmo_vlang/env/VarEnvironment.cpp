/*
 * Builds an environment on one fresh scope, on a parent's innermost scope, or from copies of all
 * the parent's scopes, and lets the host write data into variables already bound. Environments
 * that inherit the built-ins hold the very scope object that the default environment sealed, and
 * setVariable reads that flag to refuse writes that would reach the others.
 */
#include "velmo_vlang/env/VarEnvironment.h"

#include "velmo_core/logmessage/Logger.h"

namespace velmo::vlang
{
// Passing false gives one fresh scope, so the built-ins land in the same scope that is then
// sealed.
std::unique_ptr<VarEnvironment> VarEnvironment::defaultEnvironment = VarEnvironment::makeDefaultEnvironment<VarEnvironment> (false);

VarEnvironment::VarEnvironment (bool inheritDefaults)
    : VarEnvironment (inheritDefaults ? defaultEnvironment.get() : nullptr, true)
{
}

VarEnvironment::VarEnvironment (const VarEnvironment* parent, bool share)
{
    postfixOperators.max_load_factor (1.0f);

    if (parent == nullptr)
    {
        pushScope();
        return;
    }

    postfixOperators = parent->postfixOperators;

    if (share)
    {
        // Names bound in the parent's outer scopes are not found from here.
        if (! parent->scopes.empty())
            scopes.push_back (parent->scopes.back());

        pushScope();
        return;
    }

    scopes.reserve (parent->scopes.size());

    for (auto& scope : parent->scopes)
    {
        // New Value objects keep a later setVariable on the copy from replacing the parent's
        // datum.
        auto copy = std::make_shared<Scope>();
        copy->sealed = scope->sealed;

        for (auto& [name, value] : scope->definitions)
            copy->definitions.emplace (name, std::make_shared<Value> (*value));

        for (auto& [name, value] : scope->declarations)
            copy->declarations.emplace (name, std::make_shared<Value> (*value));

        scopes.push_back (std::move (copy));
    }
}

VarEnvironment::~VarEnvironment() = default;

bool VarEnvironment::setVariable (const juce::Identifier& name, const juce::var& datum)
{
    const auto binding = lookupBinding (name);
    auto* value = binding.value.get();

    if (value == nullptr)
    {
        VELMO_LOG_ERROR ("Variable '" << name.toString() << "' not found!");
        return false;
    }

    auto* current = value->getVar();

    if (current == nullptr)
    {
        VELMO_LOG_ERROR ("Identifier '" << name.toString() << "' is not a variable!");
        return false;
    }

    // The built-in scope is shared by every environment: a write here would reach them all.
    if (binding.sealed)
    {
        VELMO_LOG_ERROR ("Identifier '" << name.toString() << "' is built in and cannot be changed!");
        return false;
    }

    *current = datum;
    return true;
}
} // namespace velmo::vlang
