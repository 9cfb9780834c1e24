#pragma once

#include "velmo_mvc/mvc/properties/NumericRangeValidator.h"

#include <juce_core/juce_core.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>

namespace velmo::mvc
{
/** A property's validator: runs on every new value, may rewrite it and answers whether it is
    kept. Reads, calls and is assigned as the std::function<bool (juce::var&)> it holds. Each
    assignment also notes whether what it now holds is the number properties' range validator
    and where that validator's range lies, so that a number write snaps its number without
    asking the function for its type; the range is read in place, so a change made to it
    through target() is seen as well. A revision number changes with every assignment and
    every writable target() handed out, so that whoever remembers what the validator did to
    a value can tell that it may do otherwise now. */
class PropertyValidator
{
public:
    PropertyValidator() noexcept = default;
    PropertyValidator (std::nullptr_t) noexcept {}

    template <typename Callable,
              typename = std::enable_if_t<! std::is_same_v<std::decay_t<Callable>, PropertyValidator>
                                          && std::is_constructible_v<std::function<bool (juce::var&)>, Callable&&>>>
    PropertyValidator (Callable&& callable) : function (std::forward<Callable> (callable))
    {
        findRange();
    }

    PropertyValidator (const PropertyValidator& other) : function (other.function) { findRange(); }
    PropertyValidator (PropertyValidator&& other) noexcept : function (std::move (other.function))
    {
        findRange();
        other.function = nullptr;
        other.range = nullptr;
        ++other.revision;
    }

    PropertyValidator& operator= (const PropertyValidator& other)
    {
        if (this != &other)
        {
            function = other.function;
            findRange();
        }
        return *this;
    }

    PropertyValidator& operator= (PropertyValidator&& other) noexcept
    {
        if (this != &other)
        {
            function = std::move (other.function);
            findRange();
            other.function = nullptr;
            other.range = nullptr;
            ++other.revision;
        }
        return *this;
    }

    PropertyValidator& operator= (std::nullptr_t) noexcept
    {
        function = nullptr;
        range = nullptr;
        ++revision;
        return *this;
    }

    template <typename Callable,
              typename = std::enable_if_t<! std::is_same_v<std::decay_t<Callable>, PropertyValidator>
                                          && std::is_constructible_v<std::function<bool (juce::var&)>, Callable&&>>>
    PropertyValidator& operator= (Callable&& callable)
    {
        function = std::forward<Callable> (callable);
        findRange();
        return *this;
    }

    explicit operator bool() const noexcept { return static_cast<bool> (function); }
    friend bool operator== (const PropertyValidator& v, std::nullptr_t) noexcept { return ! v; }
    friend bool operator!= (const PropertyValidator& v, std::nullptr_t) noexcept { return static_cast<bool> (v); }
    bool operator() (juce::var& value) const { return function (value); }

    template <typename T>
    T* target() noexcept
    {
        ++revision; // the caller may change what is held through it
        return function.template target<T>();
    }
    template <typename T>
    const T* target() const noexcept { return function.template target<T>(); }

    /** The function itself. */
    const std::function<bool (juce::var&)>& getFunction() const noexcept { return function; }
    operator const std::function<bool (juce::var&)>&() const noexcept { return function; }

    /** The range of the range validator when that is what is held; null for anything else. */
    const NumericRange* getNumericRange() const noexcept { return range; }

    /** Different after every assignment and every writable target() since an earlier reading. */
    std::uint32_t getRevision() const noexcept { return revision; }

private:
    void findRange() noexcept
    {
        ++revision;
        const auto* held = function.template target<NumericRangeValidator>();
        range = held != nullptr ? &held->range : nullptr;
    }

    std::function<bool (juce::var&)> function;
    const NumericRange* range = nullptr;
    std::uint32_t revision = 0;
};
} // namespace velmo::mvc
