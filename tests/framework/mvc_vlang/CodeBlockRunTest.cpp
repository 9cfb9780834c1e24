// Code blocks cut out of a binding text, parsed and run against a model.
#include "MvcVlangTestSupport.h"

#include "velmo_mvc/mvc/codeblocks/CodeBlockTokeniser.h"
#include "velmo_vlang/tokeniser/TokenTypes.h"

namespace mv = velmo::mvc::vlang;
namespace vl = velmo::vlang;
using namespace malvor::test;

namespace
{
/** The value of the code block at the start of the text: one brace an expression, two braces
    the body of a function whose return value is the block's. */
juce::var runBlock (const juce::String& text, mv::MVCVarASTInterpreter& interpreter)
{
    // The interpreter is the caller's, so variables and errors outlive one block, while the
    // context, tokeniser and parser are built anew for each text.
    auto context = std::make_shared<vl::TokeniserContext> (text, true);
    mv::CodeBlockTokeniser tokeniser (*context);
    auto tokens = tokeniser.tokenise();
    EXPECT_TRUE (tokens.has_value() && tokens->size() >= 2) << text;
    if (! tokens.has_value() || tokens->size() < 2)
        return {};

    // The outer braces count as tokens, so a second blockStart right after the first marks a
    // function body. In "{ ${in:level} * 2 }" the second token is the property, so one brace is
    // stripped at each end.
    const bool function = (*tokens)[1].type == vl::TokenType::blockStart;
    const size_t delimiters = function ? 2 : 1;
    // Drops the delimiters at both ends. "{{ return ${count} + 1; }}" loses two tokens on each
    // side and leaves the return statement with its semicolon for the parser.
    std::vector<vl::Token> inner (tokens->begin() + (long) delimiters, tokens->end() - (long) delimiters);

    mv::Parser parser (inner, true);

    if (! function)
    {
        auto expression = parser.parseExpressionOnly();
        EXPECT_FALSE (parser.hasErrors()) << text;
        auto value = interpreter.evaluate (expression.get());
        return value->getVar() != nullptr ? *value->getVar() : juce::var();
    }

    auto body = std::make_shared<vl::ASTStatementList> (parser.parseStatementList());
    EXPECT_FALSE (parser.hasErrors()) << text;
    // A return value left by an earlier block would otherwise pass for the result of a body that
    // returns nothing.
    interpreter.returnValue.reset();
    interpreter.execute (body);
    auto result = interpreter.returnValue.has_value() && interpreter.returnValue->getVar() != nullptr
                      ? *interpreter.returnValue->getVar() : juce::var();
    interpreter.returnValue.reset();
    return result;
}
} // namespace

TEST (CodeBlocks, RunAgainstAModel)
{
    mv::installModelVLangBinding();
    ModelDocuments docs;
    addLevelDocuments (docs, "block");
    auto root = docs.create ("blockRoot.xml");
    ASSERT_NE (root, nullptr);
    root->getSubModel ("in")->set ("level", -6.0);
    root->getSubModel ("in")->set ("mode", 1);

    // One interpreter runs all the rows, so every row also checks that the one before it left no
    // error behind.
    mv::MVCVarASTInterpreter interpreter (root->getEnvironment());

    struct Case
    {
        const char* block;
        juce::var expected;
    };

    // With level -6, mode 1 and count at its default 3: -6 * 2 is -12, 3 + 1 is 4, and -6 < 0
    // takes the 'below' branch. The brace inside 'on}' must not close the block, and the text
    // after the real closing brace must stay out of the tokens.
    const Case cases[] {
        { "{ ${in:level} * 2 }", -12.0 },
        { "{ ${in:mode} == 1 ? 'on}' : 'off' } trailing text", "on}" },
        { "{{ return ${count} + 1; }}", 4 },
        { "{{ if (${in:level} < 0) { return 'below'; } return 'above'; }}", "below" },
        { "{ ${in:mode}.name }", "On" },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.block);
        EXPECT_TRUE (runBlock (c.block, interpreter) == c.expected);
        EXPECT_FALSE (interpreter.hasErrors());
    }
}
