#pragma once

#include <functional>

namespace velmo
{
/** The argument record of a callback that reports an event of a source object with a
    value. Layout actions use Function<juce::Component, juce::var>: the component that
    fired the event and the event's value (void when the event carries none). */
template <typename Source, typename Value>
struct Function
{
    struct Arguments
    {
        Source* source = nullptr;
        Value value {};
    };
};
} // namespace velmo
