#pragma once

#include "velmo_mvc/mvc/model/ModelNode.h"
#include "velmo_mvc/mvc/vlang/Parser.h"
#include "velmo_mvc/mvc/vlang/ReferencedPropertiesObserver.h"
#include "velmo_vlang/ast/ASTStatements.h"
#include "velmo_vlang/tokeniser/Tokeniser.h"

#include <functional>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

namespace velmo::mvc::vlang
{
class MVCVarASTInterpreter;

/** Cuts a binding text into literal runs ("bindingTextBlock" tokens, "\{" and "\}" read as
    braces) and the VLang tokens of its code blocks. */
class DynamicBindingTokeniser : public velmo::vlang::Tokeniser
{
public:
    DynamicBindingTokeniser (const juce::String& text, bool diagnostics);
    ~DynamicBindingTokeniser() override = default;

    std::optional<std::vector<velmo::vlang::Token>> tokenise() override;

    static const RuleTable& getRuleTable();
    static const juce::Identifier bindingTextBlock;

private:
    JUCE_LEAK_DETECTOR (DynamicBindingTokeniser)
};

/** Reads the tokens of a binding text into its pieces: literal texts, expression blocks and
    function blocks. */
class DynamicBindingParser : public Parser
{
public:
    using Expression = std::shared_ptr<std::unique_ptr<velmo::vlang::ASTExpr>>;
    using Function = std::shared_ptr<std::unique_ptr<velmo::vlang::ASTStatementFuncDeclaration>>;

    struct Item
    {
        velmo::vlang::CodePosition start;
        std::variant<juce::String, Expression, Function> content;

        bool isCode() const noexcept { return content.index() != 0; }
    };

    using Parser::Parser;
    ~DynamicBindingParser() override = default;

    /** The items of a text holding at least one code block; nothing otherwise. */
    static std::optional<std::vector<Item>> parse (const juce::String& text, bool diagnostics = true);

    std::vector<Item> parseItems();

private:
    JUCE_LEAK_DETECTOR (DynamicBindingParser)
};

/** A binding text made live: evaluates its pieces with an interpreter, writes the result to a
    target property and/or hands it to a callback, and does so again whenever a property that
    one of its code blocks reads has changed. */
class DynamicBinding
{
public:
    using Callback = std::function<void (const juce::var&)>;

    /** Nothing when the text holds no code block or any tokenising or parsing error was recorded. */
    static std::unique_ptr<DynamicBinding> create (MVCVarASTInterpreter* interpreter, const juce::String& text,
                                                   std::optional<ModelNode::PropertyData> target = std::nullopt,
                                                   Callback callback = {});

    DynamicBinding (MVCVarASTInterpreter* interpreter, const std::vector<DynamicBindingParser::Item>& items,
                    std::optional<ModelNode::PropertyData> target, Callback callback = {});
    ~DynamicBinding();

    void initialise (const std::vector<DynamicBindingParser::Item>& items);
    void update();
    juce::var evaluate();

private:
    struct ItemRecord
    {
        velmo::vlang::CodePosition start;
        std::variant<juce::String, DynamicBindingParser::Expression, DynamicBindingParser::Function> content;
        std::optional<juce::var> cachedValue;
        std::unique_ptr<ReferencedPropertiesObserver> observer;
    };

    MVCVarASTInterpreter* interpreter;
    std::weak_ptr<ModelNode> targetNode;
    juce::String targetProperty;
    std::vector<std::unique_ptr<ItemRecord>> records;
    Callback callback;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DynamicBinding)
};
} // namespace velmo::mvc::vlang
