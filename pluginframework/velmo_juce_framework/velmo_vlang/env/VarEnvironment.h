#pragma once

#include "velmo_vlang/env/EnvironmentBase.h"
#include "velmo_vlang/value/FunctionWrapping.h"

namespace velmo::vlang
{
struct StringHash
{
    size_t operator() (const juce::String& text) const noexcept { return static_cast<size_t> (text.hash()); }
};

/** The environment VLang code runs in: scopes of Values, a table of postfix operators (units
    such as "px" that anchor expressions write after a number), and the built-in functions,
    shared through the sealed scope of a default environment. */
class VarEnvironment : public EnvironmentBase<Value>
{
public:
    using PostfixOperators = std::unordered_map<juce::String, Value::Function, StringHash>;

    /** With inheritDefaults, starts from the shared built-in scope of defaultEnvironment (when it
        exists) with one fresh scope on top; otherwise from one fresh scope. */
    explicit VarEnvironment (bool inheritDefaults);

    /** Derives from a parent: with share, the parent's innermost scope (the same object) and a
        fresh scope; without, copies of every scope of the parent. Null parent: one fresh scope. */
    VarEnvironment (const VarEnvironment* parent, bool share);

    ~VarEnvironment() override;

    /** Host-side write of a variable's datum; logs and returns false when the name is unbound,
        not a plain datum, or built in. */
    bool setVariable (const juce::Identifier& name, const juce::var& datum);

    /** Defines a wrapped native callable under the name in the innermost scope; empty when refused. */
    template <typename Callable>
    std::shared_ptr<Value> defineFunction (const juce::String& name, Callable&& callable)
    {
        constexpr int arity = wrappedArity<Callable>();
        auto value = std::make_shared<Value> (Value::Function { wrapFunction (std::forward<Callable> (callable)), arity });
        return defineValue (juce::Identifier (name), value, false) ? value : std::shared_ptr<Value>();
    }

    /** Builds an environment of class Environment from the arguments, defines the built-in
        functions in its innermost scope and seals that scope. */
    template <typename Environment, typename... Arguments>
    static std::unique_ptr<Environment> makeDefaultEnvironment (Arguments&&... arguments)
    {
        auto environment = std::make_unique<Environment> (std::forward<Arguments> (arguments)...);
        defineBuiltins (*environment);

        if (! environment->scopes.empty())
            environment->scopes.back()->sealed = true;

        return environment;
    }

    /** Defines print, assert, testObj, the log functions and the numeric functions, in that order. */
    static void defineBuiltins (VarEnvironment& environment);

    /** The process-wide plain default environment, built during static initialisation. */
    static std::unique_ptr<VarEnvironment> defaultEnvironment;

    PostfixOperators postfixOperators;

private:
    JUCE_LEAK_DETECTOR (VarEnvironment)
};
} // namespace velmo::vlang
