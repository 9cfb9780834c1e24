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

    if (! tokens.has_value() || tokeniser.hasErrors() || tokeniser.context->hasErrors())
        return {};

    VMLParser parser (*tokens, true);
    std::shared_ptr<velmo::xml::ASTXMLDocument> document (parser.parseDocument());

    if (document == nullptr || parser.hasErrors())
        return {};

    auto info = std::make_shared<VMLInfo>();
    info->document = document;
    info->codeBlocks = findCodeBlocks (*document);
    std::shared_ptr<const VMLInfo> result (std::move (info));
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
        block->node = &node;
        vlang::MVCASTPreprocessor preprocessor;

        if (node.is<ASTVMLExpression>())
            preprocessor.walk (static_cast<const ASTVMLExpression&> (node).expression.get());
        else
            preprocessor.walk (static_cast<const ASTVMLFunction&> (node).function.get());

        block->referencedProperties = preprocessor.referencedProperties;
        blocks.push_back (std::move (block));
    }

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
} // namespace velmo::mvc::vml
