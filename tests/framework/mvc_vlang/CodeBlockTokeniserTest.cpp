// Code blocks cut out of surrounding text, and the escapes of the text around them.
#include "velmo_mvc/mvc/codeblocks/CodeBlockTokeniser.h"
#include "velmo_mvc/mvc/vlang/PropertyTokenRules.h"
#include "velmo_vlang/tokeniser/TokenTypes.h"
#include "velmo_vlang/tokeniser/Tokeniser.h"

#include <gtest/gtest.h>

namespace mv = velmo::mvc::vlang;
namespace vl = velmo::vlang;

namespace
{
const juce::Identifier textType { "text" };

// A minimal outer tokeniser: text runs (with escapes) and code blocks, as binding texts have.
struct OuterRun : vl::DiagnosticSource
{
    OuterRun() : DiagnosticSource ("outer", true) {}

    // Tokenises the whole source with the two rules below. The block rule works on the same
    // context, so it moves the position that the text rule goes on from.
    std::optional<std::vector<vl::Token>> run (const juce::String& source)
    {
        context = std::make_shared<vl::TokeniserContext> (source, true);
        // Errors raised inside a block are reported to the context's target, which is how a test
        // can read them from this object.
        context->diagnosticTarget = this;

        static const vl::TokeniserContext::RuleTable rules {
            { "block", mv::CodeBlockTokeniser::tokeniseBlockAt },
            { "text", [] (vl::TokeniserContext& c) -> vl::TokeniserContext::Rule::Result
              {
                  auto token = c.createToken (textType, juce::String());
                  std::string text;
                  // An unescaped brace ends the run and is left unread for the block rule. A
                  // backslash goes to readEscape, which takes the character after it too, so "\{"
                  // stays part of the text.
                  while (! c.isAtEnd() && c.currentChar() != '{')
                  {
                      if (c.currentChar() == '\\')
                          mv::CodeBlockTokeniser::readEscape (c, text);
                      else
                      {
                          c.appendCurrentChar (text);
                          c.advance (1);
                      }
                  }
                  // The characters are gathered as bytes and converted once at the end, not one by
                  // one.
                  token.text = vl::TokeniserContext::toString (text);
                  return { vl::TokeniserContext::Rule::Matched, { token } };
              } },
        };

        return vl::Tokeniser::runRules (*context, rules, std::nullopt, vl::TokenType::unknown);
    }

    std::shared_ptr<vl::TokeniserContext> context;
};

// Turns tokens into one comparable line: braces stand bare, anything else is type:text. "{a}{b}"
// becomes "{ identifier:a } { identifier:b }".
juce::String describe (const std::vector<vl::Token>& tokens)
{
    juce::StringArray parts;
    for (auto& token : tokens)
    {
        if (token.type == vl::TokenType::blockStart)
            parts.add ("{");
        else if (token.type == vl::TokenType::blockEnd)
            parts.add ("}");
        else
            parts.add (token.type.toString() + ":" + token.text);
    }
    return parts.joinIntoString (" ");
}
} // namespace

TEST (CodeBlockTokeniser, BlocksInText)
{
    struct Case
    {
        const char* source;
        const char* tokens;
    };

    // The rows fix where a block ends: at the brace matching its first one, with nested braces
    // counted and braces in string literals skipped. "{ a + " runs out of text and yields its
    // tokens without a closing brace and without an error. In the last row the escaped braces lose
    // their backslash, while "\n" stays as two characters.
    const Case cases[] {
        { "{}", "{ }" },
        { "a{ ${x:y} }b", "text:a { property:x:y } text:b" },
        { "{ '}' }", "{ stringLiteral:} }" },
        { "{{ if (a) { b; } }}", "{ { keyword:if groupingStart:( identifier:a groupingEnd:) { identifier:b statementEnd:; } } }" },
        { "{ { return 1; } }", "{ { keyword:return integerLiteral:1 statementEnd:; } }" },
        { "{ ${view:subButton:toggleState} ? 'on' : 'off' }",
          "{ property:view:subButton:toggleState operator:? stringLiteral:on operator:: stringLiteral:off }" },
        { "{a}{b}", "{ identifier:a } { identifier:b }" },
        { "{ a + ", "{ identifier:a operator:+" },
        { "x \\{ y \\} \\n", "text:x { y } \\n" },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.source);
        // A new run for each row, so an error from one cannot show up in the next.
        OuterRun outer;
        auto tokens = outer.run (c.source);
        ASSERT_TRUE (tokens.has_value());
        EXPECT_EQ (describe (*tokens), juce::String (c.tokens));
        EXPECT_FALSE (outer.hasErrors());
    }
}

TEST (CodeBlockTokeniser, ErrorsGoToTheOuterTokeniser)
{
    OuterRun outer;
    // The block has already read the identifier a when it meets '#'. That token is dropped with
    // the rest of the block, and only the outer text token remains.
    auto tokens = outer.run ("{ a # b } tail");
    ASSERT_TRUE (tokens.has_value());
    ASSERT_TRUE (outer.hasErrors());
    EXPECT_EQ (outer.getErrors().front().message, "Unexpected '#'!");
    // The block gave nothing; the outer run went on from the offending character.
    EXPECT_EQ (describe (*tokens), "text:# b } tail");
}

TEST (CodeBlockTokeniser, MustStartAtABrace)
{
    // No target is set on this context, so the block has to keep the error itself.
    auto context = std::make_shared<vl::TokeniserContext> ("abc", true);
    mv::CodeBlockTokeniser block (*context);
    EXPECT_FALSE (block.tokenise().has_value());
    ASSERT_TRUE (block.hasErrors());
    EXPECT_EQ (block.getErrors().front().message, "Code block must start with '{'!");
    // A refused block must leave the context as it found it: still no target, and nothing left on
    // the data stack that an outer tokeniser would trip over.
    EXPECT_EQ (context->diagnosticTarget, nullptr);
    EXPECT_TRUE (context->customDataStack.empty());
}
