/*
 * Turns a text such as "Gain {x} dB" into pieces and keeps their joined value up to date. The
 * tokeniser separates literal runs from code blocks, the parser makes items of them, and
 * parseTextOnce keeps the items of error-free texts per thread. A DynamicBinding copies the items
 * into records, each code record with its own observer and cached value. When an observer fires,
 * that record's cache is dropped and update evaluates again, then writes the target and calls the
 * callback. The interpreter is held as a raw pointer, so it must outlive the binding.
 */
#include "velmo_mvc/mvc/vlang/DynamicBinding.h"

#include "velmo_mvc/mvc/codeblocks/CodeBlockTokeniser.h"
#include "velmo_mvc/mvc/vlang/MVCVarASTInterpreter.h"
#include "velmo_vlang/tokeniser/TokenTypes.h"

#include <unordered_map>

namespace velmo::mvc::vlang
{
namespace vl = velmo::vlang;
using Result = vl::TokeniserContext::Rule::Result;
using Status = vl::TokeniserContext::Rule::Status;

const juce::Identifier DynamicBindingTokeniser::bindingTextBlock ("bindingTextBlock");

namespace
{
// Reads one literal run and, if a block follows, that block's tokens, then returns. In "Gain {x}
// dB" one match covers "Gain {x}", and " dB" is left for the next.
Result parseBindingText (vl::TokeniserContext& context)
{
    Result result { Status::Matched, {} };
    auto token = context.createToken (DynamicBindingTokeniser::bindingTextBlock, juce::String());
    std::string text;

    // Moves token away, so it may run only once per call; both places that use it are followed by
    // a return.
    const auto closeText = [&]
    {
        token.text = vl::TokeniserContext::toString (text);
        context.setTokenEnd (token);
        result.tokens.push_back (std::move (token));
    };

    for (;;)
    {
        if (context.isAtEnd())
        {
            closeText();
            return result;
        }

        const auto c = context.currentChar();

        if (c == '\\')
        {
            // readEscape moves the context past the escape itself, so there is no advance here. An
            // escaped brace thus never reaches the block test below.
            CodeBlockTokeniser::readEscape (context, text);
            continue;
        }

        if (c == '{')
        {
            // An empty run is dropped because evaluate turns its result into a string at each text
            // item, which would cost a leading code block the type of its value.
            if (! text.empty())
                closeText();

            auto block = CodeBlockTokeniser::tokeniseBlockAt (context);

            for (auto& blockToken : block.tokens)
                result.tokens.push_back (std::move (blockToken));

            return result;
        }

        context.appendCurrentChar (text);
        context.advance (1);
    }
}
} // namespace

DynamicBindingTokeniser::DynamicBindingTokeniser (const juce::String& text, bool diagnostics)
    : vl::Tokeniser (text, diagnostics)
{
}

const DynamicBindingTokeniser::RuleTable& DynamicBindingTokeniser::getRuleTable()
{
    static const RuleTable table { { "parseBindingText", parseBindingText }, { "parseUnhandled", vl::parseUnhandled } };
    return table;
}

std::optional<std::vector<vl::Token>> DynamicBindingTokeniser::tokenise()
{
    // Only the call that installed the target removes it, so a target set by an outer tokeniser
    // sharing this context is left in place.
    const bool owner = context->diagnosticTarget == nullptr;

    if (owner)
        context->diagnosticTarget = this;

    auto tokens = runRules (*context, getRuleTable(), vl::TokenType::end, vl::TokenType::unknown);

    if (owner && context->diagnosticTarget == this)
        context->diagnosticTarget = nullptr;

    return tokens;
}

// Each round of the loop consumes one literal or one whole block. One opening brace starts an
// expression and two start a function body, so "{x}" becomes an Expression and "{{ ... }}" a
// Function. Where no item can be built, all items gathered so far are discarded.
std::vector<DynamicBindingParser::Item> DynamicBindingParser::parseItems()
{
    auto& ctx = *context;
    std::vector<Item> items;

    while (! ctx.isAtEnd())
    {
        if (ctx.isType (DynamicBindingTokeniser::bindingTextBlock))
        {
            const auto& token = ctx.next();
            items.push_back ({ token.start, token.text });
            continue;
        }

        if (! ctx.isType (vl::TokenType::blockStart))
        {
            addError (ctx.current(), "Unexpected token!");
            return {};
        }

        const auto start = ctx.current().start;
        ctx.next();

        if (ctx.isType (vl::TokenType::blockStart))
        {
            // The inner brace is consumed before parseBlock, so the blockEnd checked after the
            // body is the one that closes the outer brace.
            ctx.next();
            const auto bodyStart = ctx.current().start;
            auto body = parseBlock();

            if (body == nullptr)
            {
                addError (ctx.current(), "Failed to parse binding function declaration block!");
                return {};
            }

            // The body is wrapped in a function with no name and no parameters, which lets
            // evaluate run it through callFunction with zero arguments.
            auto declaration = std::make_unique<vl::ASTStatementFuncDeclaration> (juce::String(), vl::ASTStatementList {}, std::move (body));
            declaration->start = bodyStart;
            declaration->end = ctx.lastConsumedEnd();
            // The shared pointer around the unique one lets copies of an Item refer to the same
            // tree, which the per-thread store of texts relies on.
            items.push_back ({ start, std::make_shared<std::unique_ptr<vl::ASTStatementFuncDeclaration>> (std::move (declaration)) });

            if (! ctx.isType (vl::TokenType::blockEnd))
                addError (ctx.current(), "Missing '}' at the end of binding function declaration block!");

            ctx.next();
            continue;
        }

        auto expression = parseExpression();

        if (expression == nullptr)
        {
            addError (ctx.current(), "Failed to parse binding expression block!");
            return {};
        }

        items.push_back ({ start, std::make_shared<std::unique_ptr<vl::ASTExpr>> (std::move (expression)) });

        // A missing brace is reported but the item stays; create still refuses the text because of
        // the recorded error.
        if (! ctx.isType (vl::TokenType::blockEnd))
            addError (ctx.current(), "Missing '}' at the end of binding expression block!");

        ctx.next();
    }

    return items;
}

namespace
{
bool anyCode (const std::vector<DynamicBindingParser::Item>& items)
{
    for (const auto& item : items)
        if (item.isCode())
            return true;
    return false;
}

// Empty items can mean plain text, only escaped braces or a failed read; errors tells the failure
// from the other two.
struct ParsedText
{
    std::optional<std::vector<DynamicBindingParser::Item>> items;
    bool errors = false;
};

ParsedText parseText (const juce::String& text, bool diagnostics)
{
    // Most attribute values are plain texts: they never reach the tokeniser.
    if (! text.containsChar ('{'))
        return {};

    DynamicBindingTokeniser tokeniser (text, diagnostics);
    auto tokens = tokeniser.tokenise();

    if (! tokens.has_value())
        return { std::nullopt, true };

    DynamicBindingParser parser (*tokens, diagnostics);
    auto items = parser.parseItems();
    const bool errors = tokeniser.hasErrors() || tokeniser.context->hasErrors() || parser.hasErrors();

    // A text such as "\{a\}" gets past the first check, since it contains a brace, but holds only
    // literals and so is no binding.
    if (! anyCode (items))
        return { std::nullopt, errors };

    return { std::move (items), errors };
}

struct TextHash
{
    size_t operator() (const juce::String& text) const noexcept { return static_cast<size_t> (text.hash()); }
};

/** The items of a text read before on this thread, or read now. A binding's pieces depend on
    its text alone, and code is never changed by running it, so every binding of one text can
    share them. A text that reads with errors is read (and reported) again each time. Each
    thread keeps its own texts, so that no code is shared across threads. */
ParsedText parseTextOnce (const juce::String& text)
{
    if (! text.containsChar ('{'))
        return {};

    constexpr size_t maximumTexts = 4096;
    thread_local std::unordered_map<juce::String, std::optional<std::vector<DynamicBindingParser::Item>>, TextHash> texts;
    // Returns a copy of the stored items, whose trees are shared, so clearing the store later does
    // not affect bindings already made.
    if (const auto found = texts.find (text); found != texts.end())
        return { found->second, false };

    auto parsed = parseText (text, true);
    if (! parsed.errors)
    {
        if (texts.size() >= maximumTexts)
            texts.clear();
        // A result without items is stored as well, so a text with only escaped braces is also
        // parsed just once.
        texts.emplace (text, parsed.items);
    }
    return parsed;
}
} // namespace

std::optional<std::vector<DynamicBindingParser::Item>> DynamicBindingParser::parse (const juce::String& text, bool diagnostics)
{
    // Without diagnostics nothing is reported, so nothing is lost by not reading again.
    return diagnostics ? parseTextOnce (text).items : parseText (text, false).items;
}

std::unique_ptr<DynamicBinding> DynamicBinding::create (MVCVarASTInterpreter* interpreter, const juce::String& text,
                                                        std::optional<ModelNode::PropertyData> target, Callback callback)
{
    auto parsed = parseTextOnce (text);

    // Stricter than parse, which ignores the errors flag and returns whatever items were read.
    if (parsed.errors || ! parsed.items.has_value())
        return {};

    return std::make_unique<DynamicBinding> (interpreter, *parsed.items, std::move (target), std::move (callback));
}

DynamicBinding::DynamicBinding (MVCVarASTInterpreter* interpreterToUse, const std::vector<DynamicBindingParser::Item>& items,
                                std::optional<ModelNode::PropertyData> target, Callback onValue)
    : interpreter (interpreterToUse), callback (std::move (onValue))
{
    if (target.has_value())
    {
        // The target is held weakly: the binding does not keep the node alive, and update skips
        // the write once it is gone.
        targetNode = target->node;
        targetProperty = target->name;
    }

    // Must come last, as it ends in update, which uses the target and the callback. The callback
    // therefore runs for the first time before the constructor returns.
    initialise (items);
}

DynamicBinding::~DynamicBinding()
{
    // Cleared before the records, so that an update set off while the observers are destroyed has
    // no callback left to call.
    callback = nullptr;
    records.clear();
}

void DynamicBinding::initialise (const std::vector<DynamicBindingParser::Item>& items)
{
    for (const auto& item : items)
    {
        auto record = std::make_unique<ItemRecord>();
        record->start = item.start;
        record->content = item.content;

        // Without an interpreter a code record gets no observer, and evaluate leaves it out of the
        // result.
        if (item.isCode() && interpreter != nullptr)
        {
            record->observer = std::make_unique<ReferencedPropertiesObserver> (interpreter->mvcEnvironment);

            if (const auto* expression = std::get_if<DynamicBindingParser::Expression> (&item.content))
                record->observer->updateFromExpression ((*expression)->get());
            else if (const auto* function = std::get_if<DynamicBindingParser::Function> (&item.content))
                record->observer->updateFromStatement ((*function)->get());

            // Set after the observer has read the code, so no notification can reach update before
            // the records are complete. The raw pointer stays good because records owns each
            // ItemRecord on the heap: growth of the vector moves the pointers, not the records.
            record->observer->callback = [this, raw = record.get()]
            {
                // Only this piece is run again: when a changes in "{a} / {b}", the cached value of
                // b is reused.
                raw->cachedValue.reset();
                update();
            };
        }

        records.push_back (std::move (record));
    }

    // One evaluation for all pieces, once every record is in place.
    update();
}

void DynamicBinding::update()
{
    const auto value = evaluate();

    // The target is written before the callback runs, so the callback already finds the property
    // set.
    if (auto node = targetNode.lock())
    {
        juce::var copy (value);
        node->set (targetProperty, copy);
    }

    if (callback)
        callback (value);
}

juce::var DynamicBinding::evaluate()
{
    juce::var result;

    for (auto& record : records)
    {
        if (const auto* text = std::get_if<juce::String> (&record->content))
        {
            // A void result converts to an empty string, so a leading text starts the string by
            // itself.
            result = result.toString() + *text;
            continue;
        }

        // A cached value is used until its observer clears it. When the run gives no var, nothing
        // is cached and the code is tried again at the next evaluation.
        if (! record->cachedValue.has_value() && interpreter != nullptr)
        {
            if (const auto* expression = std::get_if<DynamicBindingParser::Expression> (&record->content))
            {
                if (auto value = interpreter->evaluate ((*expression)->get()))
                    if (const auto* datum = value->getVar())
                        record->cachedValue = *datum;
            }
            else if (const auto* function = std::get_if<DynamicBindingParser::Function> (&record->content))
            {
                auto value = interpreter->callFunction (**function->get(), nullptr, 0);

                if (const auto* datum = value.getVar())
                    record->cachedValue = *datum;
            }
        }

        if (! record->cachedValue.has_value())
            continue;

        // The first value is taken as it is, so a lone code item keeps its type. Anything further
        // joins as text: the values 1 and 2 of "{a}{b}" give "12", not 3.
        if (result.isVoid())
            result = *record->cachedValue;
        else
            result = result.toString() + record->cachedValue->toString();
    }

    return result;
}
} // namespace velmo::mvc::vlang
