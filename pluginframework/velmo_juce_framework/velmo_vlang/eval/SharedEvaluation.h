#pragma once

#include "velmo_vlang/env/VarEnvironment.h"
#include "velmo_vlang/value/Value.h"

#include <memory>

namespace velmo::vlang
{
/** A Value for a node's new result that nothing else holds: the node's previous result when
    the node is the only holder left (so nobody can see it change), else a new one, kept by the
    node for next time. Its content is the previous result's: the caller sets all of it. */
inline std::shared_ptr<Value> reuseResult (const ASTExpr& node)
{
    auto& spare = node.spareResult;

    if (spare == nullptr || spare.use_count() != 1)
        spare = std::make_shared<Value>();

    return spare;
}

/** A result Value holding the datum, not const and without members, made or reused as
    reuseResult does. */
inline std::shared_ptr<Value> resultOf (const ASTExpr& node, const juce::var& datum)
{
    auto result = reuseResult (node);
    result->setVar (datum);
    return result;
}

/** The handler of every literal class for any evaluating visitor: the literal's value as a
    datum that may be changed. */
template <typename Visitor, typename Literal>
std::shared_ptr<Value> evaluateLiteral (Visitor&, Literal& node)
{
    return resultOf (node, juce::var (node.value));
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
