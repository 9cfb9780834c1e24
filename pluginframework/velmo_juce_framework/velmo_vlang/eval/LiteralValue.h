#pragma once

#include "velmo_vlang/value/Value.h"

#include <memory>

namespace velmo::vlang
{
/** The handler of every literal class for any evaluating visitor: the literal's value as a
    datum that may be changed. */
template <typename Visitor, typename Literal>
std::shared_ptr<Value> evaluateLiteral (Visitor&, Literal& node)
{
    return std::make_shared<Value> (juce::var (node.value), false);
}
} // namespace velmo::vlang
