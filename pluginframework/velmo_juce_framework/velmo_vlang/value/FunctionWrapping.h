#pragma once

#include "velmo_vlang/value/Value.h"

#include <tuple>
#include <type_traits>
#include <utility>

namespace velmo::vlang
{
namespace wrapping
{
/** The parameter list of a callable object, a function or a function pointer. */
template <typename Callable>
struct CallableTraits : CallableTraits<decltype (&Callable::operator())> {};

template <typename Result, typename... Parameters>
struct CallableTraits<Result (*) (Parameters...)>
{
    using ParameterTypes = std::tuple<std::decay_t<Parameters>...>;
    static constexpr int arity = static_cast<int> (sizeof... (Parameters));
};

template <typename Result, typename... Parameters>
struct CallableTraits<Result (Parameters...)> : CallableTraits<Result (*) (Parameters...)> {};

template <typename Class, typename Result, typename... Parameters>
struct CallableTraits<Result (Class::*) (Parameters...) const> : CallableTraits<Result (*) (Parameters...)> {};

template <typename Class, typename Result, typename... Parameters>
struct CallableTraits<Result (Class::*) (Parameters...)> : CallableTraits<Result (*) (Parameters...)> {};

/** Writes the wrong-count line; out of line so every wrapped callable shares it. */
void logWrongArgumentCount();

template <typename Parameter>
Parameter convertArgument (const juce::var& slot)
{
    static_assert (std::is_same_v<Parameter, juce::var> || std::is_same_v<Parameter, juce::String>,
                   "wrapped callables take juce::var or juce::String parameters");

    if constexpr (std::is_same_v<Parameter, juce::String>)
        return slot.toString();
    else
        return slot;
}

inline juce::var slotFrom (const Value& argument)
{
    const auto* datum = argument.getVar();
    return datum != nullptr ? *datum : juce::var();
}

template <typename Traits, typename Callable, size_t... Index>
juce::var callWithSlots (Callable& callable, Value* arguments, std::index_sequence<Index...>)
{
    return callable (convertArgument<std::tuple_element_t<Index, typename Traits::ParameterTypes>> (slotFrom (arguments[Index]))...);
}
} // namespace wrapping

/** Turns a callable of juce::var / juce::String parameters returning juce::var into the one
    callable form of VLang. Lists and functions reach it as void vars; a call with another
    number of arguments than it declares logs an error and gives void without calling it. */
template <typename Callable>
Value::NativeFunction wrapFunction (Callable callable)
{
    using Traits = wrapping::CallableTraits<std::remove_pointer_t<std::decay_t<Callable>>>;

    return [function = std::move (callable)] (Value* arguments, int count) mutable -> Value
    {
        if (count != Traits::arity)
        {
            wrapping::logWrongArgumentCount();
            return Value (juce::var(), false);
        }

        return Value (wrapping::callWithSlots<Traits> (function, arguments, std::make_index_sequence<Traits::arity> {}), false);
    };
}

/** The declared parameter count of a callable that wrapFunction accepts. */
template <typename Callable>
constexpr int wrappedArity()
{
    return wrapping::CallableTraits<std::remove_pointer_t<std::decay_t<Callable>>>::arity;
}

template <typename Callable>
bool Value::setMemberFunction (const juce::String& name, Callable&& callable)
{
    constexpr int arity = wrappedArity<Callable>();
    setMember (juce::Identifier (name), std::make_shared<Value> (Function { wrapFunction (std::forward<Callable> (callable)), arity }));
    return true;
}
} // namespace velmo::vlang
