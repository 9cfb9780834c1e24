/*
 * Runs the shared rule engine over the context with the property rule table, and lends itself as
 * diagnostic target for that time.
 */
#include "velmo_mvc/mvc/vlang/Tokeniser.h"

#include "velmo_mvc/mvc/vlang/PropertyTokenRules.h"
#include "velmo_vlang/tokeniser/TokenTypes.h"

namespace velmo::mvc::vlang
{
namespace vl = velmo::vlang;

std::optional<std::vector<vl::Token>> Tokeniser::tokenise()
{
    // A target that is already set stays in place, and the matching check after the run clears
    // only this tokeniser.
    if (context->diagnosticTarget == nullptr)
        context->diagnosticTarget = this;

    auto result = runRules (*context, getRuleTable(), vl::TokenType::end, vl::TokenType::unknown);

    if (context->diagnosticTarget == this)
        context->diagnosticTarget = nullptr;

    return result;
}

const Tokeniser::RuleTable& Tokeniser::getRuleTable()
{
    static const RuleTable table = makePropertyRuleTable (vl::parseBlockDelimiterStart, vl::parseBlockDelimiterEnd);
    return table;
}
} // namespace velmo::mvc::vlang
