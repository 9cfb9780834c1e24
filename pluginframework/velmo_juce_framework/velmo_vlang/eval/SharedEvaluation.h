#pragma once

#include "velmo_vlang/env/VarEnvironment.h"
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

/** Declares a variable, function or parameter of VLang code; a node without a name (left by a
    reported syntax error) declares nothing. A refused declaration keeps the earlier binding,
    as intended; nothing to report. */
inline void declare (VarEnvironment* environment, const juce::Identifier& name, std::shared_ptr<Value> value)
{
    if (environment != nullptr && ! name.isNull())
        environment->declareValue (name, std::move (value));
}

inline void declare (VarEnvironment* environment, const juce::String& name, std::shared_ptr<Value> value)
{
    if (name.isNotEmpty())
        declare (environment, juce::Identifier (name), std::move (value));
}
} // namespace velmo::vlang
