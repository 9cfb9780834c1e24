/*
 * Loads view files and prepares all that can be worked out without evaluating code. getInfo
 * tokenises and parses a resource, collects its code blocks with the properties they read, and
 * then splits the elements into static ones, converted whole, and dynamic ones, for which just the
 * name and attributes are stored. The finished record is shared as const under the resource name.
 * The lock guards the creation and release of the instance, not the entries.
 */
#include "velmo_mvc/mvc/vml/VMLCache.h"

#include "velmo_core/data/Resources.h"
#include "velmo_mvc/mvc/vlang/MVCASTPreprocessor.h"
#include "velmo_mvc/mvc/vml/VMLParser.h"

namespace velmo::mvc::vml
{
VMLCache::VMLCache()
{
    entries.max_load_factor (1.0f);
}

VMLCache::~VMLCache()
{
    const std::scoped_lock guard (instanceLock);

    // Clearing the pointer lets a later getInstance make a new cache instead of returning a
    // deleted one.
    if (instance == this)
        instance = nullptr;
}

VMLCache* VMLCache::getInstance()
{
    const std::scoped_lock guard (instanceLock);

    if (instance == nullptr && ! creating)
    {
        creating = true;
        instance = new VMLCache();
        creating = false;
    }

    return instance;
}

std::shared_ptr<const VMLCache::VMLInfo> VMLCache::getInfo (const juce::String& resourceName)
{
    if (const auto found = entries.find (resourceName); found != entries.end())
        return found->second;

    juce::MemoryBlock bytes;

    if (auto* resources = velmo::data::Resources::getInstance())
        bytes = resources->getResource (resourceName);

    VMLTokeniser tokeniser (bytes.toString());
    auto tokens = tokeniser.tokenise();

    // A file that fails here or in the parser is not stored, so the next request reads it again.
    if (! tokens.has_value() || tokeniser.hasErrors() || tokeniser.context->hasErrors())
        return {};

    VMLParser parser (*tokens, true);
    std::shared_ptr<velmo::xml::ASTXMLDocument> document (parser.parseDocument());

    if (document == nullptr || parser.hasErrors())
        return {};

    auto info = std::make_shared<VMLInfo>();
    info->document = document;
    info->codeBlocks = findCodeBlocks (*document);
    prepareTrees (*info);
    std::shared_ptr<const VMLInfo> result (std::move (info));
    // Entries are shared pointers, so clear drops the cache's hold while documents still in use
    // live on.
    entries[resourceName] = result;
    return result;
}

void VMLCache::clear()
{
    entries.clear();
}

namespace
{
void visit (const velmo::xml::ASTXMLNode& node, std::vector<std::shared_ptr<const VMLCache::CodeBlockInfo>>& blocks)
{
    if (node.is<ASTVMLExpression>() || node.is<ASTVMLFunction>())
    {
        auto block = std::make_shared<VMLCache::CodeBlockInfo>();
        // The node and the collected references point into the syntax tree, so they are valid just
        // as long as the document. VMLInfo holds both together for that reason.
        block->node = &node;
        vlang::MVCASTPreprocessor preprocessor;

        if (node.is<ASTVMLExpression>())
            preprocessor.walk (static_cast<const ASTVMLExpression&> (node).expression.get());
        else
            preprocessor.walk (static_cast<const ASTVMLFunction&> (node).function.get());

        block->referencedProperties = preprocessor.referencedProperties;
        blocks.push_back (std::move (block));
    }

    // Going depth first, with a node before its children, lists the blocks in document order.
    for (const auto* child : node.getChildren())
        if (child != nullptr)
            visit (*child, blocks);
}
} // namespace

std::vector<std::shared_ptr<const VMLCache::CodeBlockInfo>> VMLCache::findCodeBlocks (const velmo::xml::ASTXMLDocument& document)
{
    std::vector<std::shared_ptr<const CodeBlockInfo>> blocks;
    visit (document, blocks);
    return blocks;
}

namespace
{
bool isCodeBlock (const velmo::xml::ASTXMLNode& node)
{
    return node.is<ASTVMLExpression>() || node.is<ASTVMLFunction>();
}

/** Marks every element that holds a code block below it; true when the node is or holds one. */
bool markDynamic (const velmo::xml::ASTXMLNode& node, std::unordered_set<const velmo::xml::ASTXMLNode*>& marked)
{
    if (isCodeBlock (node))
        return true;

    bool holdsBlock = false;
    // The loop must not stop at the first hit, because the call also marks elements inside later
    // children. For <a><b>{x}</b><c>{y}</c></a> it marks b, c, a and the document; stopping after
    // b would leave c taken for static.
    for (const auto* child : node.getChildren())
        if (child != nullptr && markDynamic (*child, marked))
            holdsBlock = true;

    if (holdsBlock)
        marked.insert (&node);
    return holdsBlock;
}

juce::ValueTree elementAlone (const velmo::xml::ASTXMLElement& element)
{
    juce::ValueTree tree { juce::Identifier (element.name) };
    for (const auto& attribute : element.attributes)
        tree.setProperty (juce::Identifier (attribute->name), attribute->value, nullptr);
    return tree;
}

/** The trees a build starts from, for the elements it reaches below a dynamic one (or at the top). */
void prepareElement (const velmo::xml::ASTXMLNode& node, VMLCache::VMLInfo& info)
{
    if (isCodeBlock (node) || ! node.is<velmo::xml::ASTXMLElement>())
        return;
    const auto& element = static_cast<const velmo::xml::ASTXMLElement&> (node);
    // A static element is converted with all its descendants and the walk ends here, so those
    // descendants get no entries of their own. A build never asks for them, as it copies the whole
    // subtree.
    if (info.dynamicElements.count (&node) == 0)
    {
        info.staticTrees[&node] = VMLCache::toValueTree (node);
        return;
    }
    info.dynamicShells[&node] = elementAlone (element);
    for (const auto& child : element.children)
        if (child != nullptr)
            prepareElement (*child, info);
}
} // namespace

void VMLCache::prepareTrees (VMLInfo& info)
{
    if (info.document == nullptr)
        return;
    // Marking has to come first: prepareElement takes each unmarked element for static, and
    // toValueTree would silently leave out the blocks below it.
    markDynamic (*info.document, info.dynamicElements);
    for (const auto& node : info.document->children)
        if (node != nullptr)
            prepareElement (*node, info);
}

juce::ValueTree VMLCache::toValueTree (const velmo::xml::ASTXMLNode& node)
{
    if (node.is<velmo::xml::ASTXMLDocument>())
    {
        // Just the first element of a document counts here; further top elements are ignored.
        for (const auto& top : static_cast<const velmo::xml::ASTXMLDocument&> (node).children)
            if (top != nullptr && top->is<velmo::xml::ASTXMLElement>())
                return toValueTree (*top);
        return {};
    }

    if (! node.is<velmo::xml::ASTXMLElement>())
        return {};

    const auto& element = static_cast<const velmo::xml::ASTXMLElement&> (node);
    auto tree = elementAlone (element);
    // Children that are not elements convert to an invalid tree and are skipped, so <a>hi<b/></a>
    // becomes a with the single child b.
    for (const auto& child : element.children)
        if (child != nullptr)
            if (auto converted = toValueTree (*child); converted.isValid())
                tree.appendChild (converted, nullptr);
    return tree;
}
} // namespace velmo::mvc::vml
