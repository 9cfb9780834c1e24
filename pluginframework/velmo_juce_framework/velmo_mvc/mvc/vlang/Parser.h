#pragma once

#include "velmo_vlang/parser/Parser.h"

namespace velmo::mvc::vlang
{
/** The VLang parser with model property references as primary expressions. A primary
    expression that cannot be parsed is reported and its token skipped, so parsing always
    moves on. */
class Parser : public velmo::vlang::Parser
{
public:
    using velmo::vlang::Parser::Parser;
    ~Parser() override = default;

    velmo::vlang::ASTExprPtr parsePrimaryExpression() override;

    /** A "property" token, with ".previousValue", ".changed" or ".aboutToChange" written
        directly after it taken as the reference's qualifier. */
    virtual velmo::vlang::ASTExprPtr parseProperty();
};

/** One expression of MVC VLang, or null when the text cannot be tokenised. Diagnostics are
    logged, not returned. */
std::unique_ptr<velmo::vlang::ASTExpr> parseExpressionFromText (const juce::String& text);
} // namespace velmo::mvc::vlang
