#pragma once

#include "velmo_vlang/core/TokeniserContext.h"

namespace velmo::mvc::vlang
{
namespace MVCTokenType
{
    /** A property reference token; its text is the reference path. */
    extern const juce::Identifier property;
} // namespace MVCTokenType

/** "${" path "}" to one property token. White space inside the braces is dropped; any
    character outside the path alphabet fails the run. */
velmo::vlang::TokeniserContext::Rule::Result parsePropertyStart (velmo::vlang::TokeniserContext& context);

/** Guards against a reference start the start rule let through; never matches otherwise. */
velmo::vlang::TokeniserContext::Rule::Result parsePropertyEnd (velmo::vlang::TokeniserContext& context);

/** The VLang rules with property references, in the order they are tried. The block
    delimiter rules are given by the caller, so that a code block can count its own braces. */
velmo::vlang::TokeniserContext::RuleTable makePropertyRuleTable (std::function<velmo::vlang::TokeniserContext::Rule::Result (velmo::vlang::TokeniserContext&)> blockStart,
                                                                 std::function<velmo::vlang::TokeniserContext::Rule::Result (velmo::vlang::TokeniserContext&)> blockEnd);

/** Whether the character may stand in a reference path. */
bool isPropertyPathCharacter (juce::juce_wchar character) noexcept;
} // namespace velmo::mvc::vlang
