#include "velmo_mvc/mvc/codeblocks/CodeBlockTokeniser.h"

#include "velmo_mvc/mvc/vlang/PropertyTokenRules.h"
#include "velmo_vlang/tokeniser/TokenTypes.h"
#include "velmo_vlang/tokeniser/Tokeniser.h"

namespace velmo::mvc::vlang
{
namespace vl = velmo::vlang;
using Result = vl::TokeniserContext::Rule::Result;
using Status = vl::TokeniserContext::Rule::Status;

namespace
{
int* depthOf (vl::TokeniserContext& context)
{
    if (auto* data = context.getCustomData<CodeBlockTokeniser::CustomData>())
        return &data->depth;
    return nullptr;
}

Result parseCodeBlockStart (vl::TokeniserContext& context)
{
    auto result = vl::parseBlockDelimiterStart (context);
    auto* depth = depthOf (context);

    if (result.status == Status::Matched)
    {
        if (depth != nullptr)
            ++*depth;
        return result;
    }

    if (depth == nullptr || *depth == 0)
    {
        context.getReportTarget().addError (context.position, "Code block must start with '{'!");
        return { Status::Failed, {} };
    }

    return { Status::NotMatched, {} };
}

Result parseCodeBlockEnd (vl::TokeniserContext& context)
{
    auto result = vl::parseBlockDelimiterEnd (context);

    if (result.status != Status::Matched)
        return result;

    if (auto* depth = depthOf (context))
    {
        const auto before = (*depth)--;

        if (before == 1)
            result.status = Status::Finished;
    }

    return result;
}

struct Escape
{
    juce::juce_wchar key;
    juce::juce_wchar replacement;
};

// "\{" and "\}": the character after the backslash and what the pair stands for.
constexpr Escape escapes[] { { '{', '{' }, { '}', '}' } };
} // namespace

CodeBlockTokeniser::CodeBlockTokeniser (Context& outerContext)
    : DiagnosticSource ("CodeBlockTokeniser", true),
      context (outerContext.shared_from_this())
{
}

std::optional<std::vector<vl::Token>> CodeBlockTokeniser::tokenise()
{
    const bool owner = context->diagnosticTarget == nullptr;

    if (owner)
        context->diagnosticTarget = this;

    std::optional<std::vector<vl::Token>> result;
    {
        Context::CustomData<CustomData> depth (*context, CustomData {});
        result = vl::Tokeniser::runRules (*context, getRuleTable(), std::nullopt, vl::TokenType::unknown);
    }

    if (owner && context->diagnosticTarget == this)
        context->diagnosticTarget = nullptr;

    return result;
}

const CodeBlockTokeniser::RuleTable& CodeBlockTokeniser::getRuleTable()
{
    static const RuleTable table = makePropertyRuleTable (parseCodeBlockStart, parseCodeBlockEnd);
    return table;
}

Result CodeBlockTokeniser::tokeniseBlockAt (Context& outerContext)
{
    if (outerContext.isAtEnd() || outerContext.currentChar() != '{')
        return { Status::NotMatched, {} };

    CodeBlockTokeniser block (outerContext);
    Result result { Status::Matched, {} };

    if (auto tokens = block.tokenise())
        result.tokens = std::move (*tokens);

    return result;
}

void CodeBlockTokeniser::readEscape (Context& outerContext, std::string& text)
{
    if (outerContext.isAtEnd() || outerContext.currentChar() != '\\')
        return;

    outerContext.advance (1);

    if (! outerContext.isAtEnd())
    {
        const auto c = outerContext.currentChar();

        for (auto& escape : escapes)
        {
            if (escape.key == c)
            {
                Context::appendCodePoint (text, escape.replacement);
                outerContext.advance (1);
                return;
            }
        }
    }

    text += '\\';
}
} // namespace velmo::mvc::vlang
