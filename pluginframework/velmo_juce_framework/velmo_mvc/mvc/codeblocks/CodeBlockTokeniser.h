#pragma once

#include "velmo_vlang/core/TokeniserContext.h"

#include <string>

namespace velmo::mvc::vlang
{
/** Cuts one code block, "{ expression }" or "{{ statements }}", out of a text that another
    tokeniser is reading, producing the block's VLang tokens (braces counted, those inside
    string literals not) up to the brace that closes the first "{". It reads the outer run's
    context from its current position and leaves it just after that brace. */
class CodeBlockTokeniser : public velmo::vlang::DiagnosticSource
{
public:
    using Context = velmo::vlang::TokeniserContext;
    using RuleTable = Context::RuleTable;

    /** The brace depth of one run, on the context's custom-data stack while the run lasts. */
    struct CustomData
    {
        int depth = 0;
    };

    explicit CodeBlockTokeniser (Context& outerContext);

    /** The block's tokens, or nothing when a rule failed. A block still open at the end of
        the text gives the tokens read so far. */
    std::optional<std::vector<velmo::vlang::Token>> tokenise();

    static const RuleTable& getRuleTable();

    /** What an outer rule does at "{": runs a block on its context and returns its tokens as
        matched (none when the block failed; the outer run goes on where the block stopped). */
    static Context::Rule::Result tokeniseBlockAt (Context& outerContext);

    /** Text outside blocks: at a backslash, "\{" and "\}" append the brace alone; any other
        escape appends the backslash and leaves the next character to the caller. */
    static void readEscape (Context& outerContext, std::string& text);

    std::shared_ptr<Context> context;
};
} // namespace velmo::mvc::vlang
