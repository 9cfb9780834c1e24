/*
 * Builds a layout tree from a cached view document, filling in the output of its code blocks. On
 * construction the document is fetched from VMLCache, and each block gets a record for its output
 * and observers on the properties it reads. A change drops that block's output and calls
 * createTree, which walks the document, copies the prepared trees and evaluates just the blocks
 * without an output. The cached document is shared and stays untouched; outputs belong to this
 * object.
 */
#include "velmo_mvc/mvc/vml/DynamicVMLDocument.h"

#include "velmo_mvc/mvc/vlang/MVCVarASTInterpreter.h"
#include "velmo_mvc/mvc/vlang/ReferenceGroups.h"
#include "velmo_mvc/mvc/vml/VMLParser.h"
#include "velmo_xml/XMLParser.h"
#include "velmo_xml/XMLTokeniser.h"

namespace velmo::mvc::vml
{
namespace xml = velmo::xml;

DynamicVMLDocument::DynamicVMLDocument (vlang::MVCVarASTInterpreter* interpreterToUse, const juce::String& viewFile, ChangeCallback onChange)
    : interpreter (interpreterToUse), changeCallback (std::move (onChange))
{
    // If there is no cache or the file cannot be used, info stays null, hasDocument gives false
    // and createTree returns an invalid tree.
    if (auto* cache = VMLCache::getInstance())
        if (auto found = cache->getInfo (viewFile))
            initialise (std::move (found));
}

DynamicVMLDocument::~DynamicVMLDocument()
{
    // The observer lambdas hold this and raw block pointers, so they have to go before the blocks
    // do.
    observers.removeAllObservers();
    changeCallback = nullptr;
}

void DynamicVMLDocument::initialise (std::shared_ptr<const VMLCache::VMLInfo> documentInfo)
{
    info = std::move (documentInfo);

    for (const auto& blockInfo : info->codeBlocks)
    {
        // Each record has its own heap allocation, so the raw pointers kept in the observers and
        // in blockIndex stay valid while the blocks vector grows.
        auto data = std::make_shared<CodeBlockData>();
        data->node = blockInfo->node;

        // Without an interpreter the blocks are still indexed, but they observe nothing and add
        // nothing to the tree.
        if (interpreter != nullptr)
        {
            const auto groups = vlang::ReferenceGroups::make (blockInfo->referencedProperties, interpreter->mvcEnvironment);
            auto observe = [this, raw = data.get()] (const std::vector<ModelNodePropertyData>& list, std::uint8_t event)
            {
                for (const auto& entry : list)
                {
                    ModelObserverSpec request (entry.name, event, [this, raw]
                    {
                        // The output has to go before createTree runs, or the build would reuse
                        // the old value. Other blocks keep theirs, so with three blocks and one
                        // change a single block is evaluated again.
                        raw->output.reset();

                        if (changeCallback)
                            changeCallback (createTree());
                    });
                    observers.addObserver (entry.node.get(), request);
                }
            };

            observe (groups.aboutToChange, ModelObserverSpec::willChangeLate);
            observe (groups.values, ModelObserverSpec::didChangeLate);
        }

        blockIndex[data->node] = data.get();
        blocks.push_back (std::move (data));
    }
}

juce::ValueTree DynamicVMLDocument::createTree()
{
    if (info == nullptr || info->document == nullptr)
        return {};

    std::vector<juce::ValueTree> trees;

    for (const auto& node : info->document->children)
        if (node != nullptr)
            appendNodeTrees (*node, trees);

    // A single top tree is returned as it is. None or several are put under a "VMLDocument" node,
    // so a file with two top elements gives one tree with two children.
    if (trees.size() == 1)
        return trees.front();

    juce::ValueTree document ("VMLDocument");

    for (auto& tree : trees)
        document.appendChild (tree, nullptr);

    return document;
}

void DynamicVMLDocument::appendNodeTrees (const xml::ASTXMLNode& node, std::vector<juce::ValueTree>& trees)
{
    // A block adds its trees straight to the parent's list, so it may stand for none, one or
    // several siblings and leaves no node of its own.
    if (node.is<ASTVMLExpression>() || node.is<ASTVMLFunction>())
    {
        if (const auto found = blockIndex.find (&node); found != blockIndex.end())
            for (auto& tree : evaluateCodeBlock (*found->second))
                trees.push_back (std::move (tree));
        return;
    }

    // Text, comments and other nodes that are not elements have no place in the layout tree.
    if (! node.is<xml::ASTXMLElement>())
        return;

    // No code block lies below this element, so its finished tree is copied without a walk through
    // its children. The copy matters because a ValueTree refers to shared data and can have just
    // one parent.
    if (info->dynamicElements.count (&node) == 0)
    {
        const auto built = info->staticTrees.find (&node);
        trees.push_back (built != info->staticTrees.end() ? built->second.createCopy() : VMLCache::toValueTree (node));
        return;
    }

    const auto& element = static_cast<const xml::ASTXMLElement&> (node);
    const auto shell = info->dynamicShells.find (&node);
    // The shell carries the name and attributes without children; those are added below, as they
    // depend on block outputs. Without a shell the same content is read from the element.
    auto tree = shell != info->dynamicShells.end() ? shell->second.createCopy() : juce::ValueTree { juce::Identifier (element.name) };

    if (shell == info->dynamicShells.end())
        for (const auto& attribute : element.attributes)
            tree.setProperty (juce::Identifier (attribute->name), attribute->value, nullptr);

    std::vector<juce::ValueTree> children;

    for (const auto& child : element.children)
        if (child != nullptr)
            appendNodeTrees (*child, children);

    for (auto& child : children)
        tree.appendChild (child, nullptr);

    trees.push_back (std::move (tree));
}

std::vector<juce::ValueTree> DynamicVMLDocument::evaluateCodeBlock (CodeBlockData& block)
{
    // An output is kept until an observed property changes. An evaluation that gives no value
    // leaves it empty, so the next build tries again.
    if (! block.output.has_value())
    {
        if (interpreter == nullptr)
            return {};

        if (block.node->is<ASTVMLExpression>())
        {
            auto value = interpreter->evaluate (static_cast<const ASTVMLExpression*> (block.node)->expression.get());

            if (value == nullptr || value->getVar() == nullptr)
                return {};

            block.output = *value->getVar();
        }
        else
        {
            auto value = interpreter->callFunction (*static_cast<const ASTVMLFunction*> (block.node)->function, nullptr, 0);

            if (value.getVar() == nullptr)
                return {};

            block.output = *value.getVar();
        }
    }

    const auto text = block.output->toString();

    // An empty output is a normal result that stands for no elements, and it stays stored like
    // other outputs.
    if (text.isEmpty())
        return {};

    // A block gives the same few texts again and again: each one read here is kept (per thread,
    // as trees are not shared across threads), and every build gets copies of its trees.
    struct TextHash
    {
        size_t operator() (const juce::String& key) const noexcept { return static_cast<size_t> (key.hash()); }
    };
    constexpr size_t maximumTexts = 1024;
    thread_local std::unordered_map<juce::String, std::vector<juce::ValueTree>, TextHash> readTexts;

    if (const auto found = readTexts.find (text); found != readTexts.end())
    {
        std::vector<juce::ValueTree> copies;
        copies.reserve (found->second.size());
        for (const auto& tree : found->second)
            copies.push_back (tree.createCopy());
        return copies;
    }

    // The extra root lets an output hold several elements side by side: "<a/><b/>" is read as one
    // document and gives two trees, since just the children of the root are used below. The text
    // is read as plain XML, so it cannot bring in new code blocks.
    xml::XMLTokeniser tokeniser ("<_vml_elements_>" + text + "</_vml_elements_>", true);
    auto tokens = tokeniser.tokenise();

    // Text that cannot be read gives no trees and is not kept, so it is parsed again next time.
    if (! tokens.has_value() || tokeniser.hasErrors() || tokeniser.context->hasErrors())
        return {};

    xml::XMLParser parser (std::move (*tokens), true);
    auto document = parser.parseDocument();

    if (document == nullptr || parser.hasErrors())
        return {};

    std::vector<juce::ValueTree> trees;

    for (const auto& top : document->children)
    {
        if (top == nullptr || ! top->is<xml::ASTXMLElement>())
            continue;

        for (const auto& child : static_cast<const xml::ASTXMLElement&> (*top).children)
            if (child != nullptr)
                if (auto tree = VMLCache::toValueTree (*child); tree.isValid())
                    trees.push_back (std::move (tree));
    }

    // At 1024 texts the whole map is emptied before the next one goes in, which bounds its size
    // without tracking which texts are in use.
    if (readTexts.size() >= maximumTexts)
        readTexts.clear();
    // The kept trees are copies because the caller attaches the returned ones to a parent. Text
    // without elements gets an empty entry, which also spares the next parse.
    auto& kept = readTexts[text];
    for (const auto& tree : trees)
        kept.push_back (tree.createCopy());
    return trees;
}

} // namespace velmo::mvc::vml
