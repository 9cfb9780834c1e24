#pragma once

#include "velmo_mvc/mvc/observers/ModelObserversRegistry.h"
#include "velmo_mvc/mvc/vml/VMLCache.h"

#include <juce_data_structures/juce_data_structures.h>

#include <functional>
#include <unordered_set>
#include <optional>

namespace velmo::mvc::vlang
{
class MVCVarASTInterpreter;
}

namespace velmo::mvc::vml
{
/** The live form of a view file: builds the layout tree from the cached document with the
    outputs of its code blocks, and builds it again whenever a property a block reads changes,
    handing the new tree to its owner. */
class DynamicVMLDocument
{
public:
    using ChangeCallback = std::function<void (const juce::ValueTree&)>;

    struct CodeBlockData
    {
        const velmo::xml::ASTXMLNode* node = nullptr;
        std::optional<juce::var> output;
    };

    DynamicVMLDocument (vlang::MVCVarASTInterpreter* interpreter, const juce::String& viewFile, ChangeCallback onChange);
    ~DynamicVMLDocument();

    void initialise (std::shared_ptr<const VMLCache::VMLInfo> info);

    /** The layout tree; invalid without a document. */
    juce::ValueTree createTree();

    bool hasDocument() const noexcept { return info != nullptr; }

private:
    void appendNodeTrees (const velmo::xml::ASTXMLNode& node, std::vector<juce::ValueTree>& trees);
    std::vector<juce::ValueTree> evaluateCodeBlock (CodeBlockData& block);

    vlang::MVCVarASTInterpreter* interpreter;
    std::shared_ptr<const VMLCache::VMLInfo> info;
    std::vector<std::shared_ptr<CodeBlockData>> blocks;
    std::unordered_map<const velmo::xml::ASTXMLNode*, CodeBlockData*> blockIndex;
    ModelObserversRegistry observers;
    ChangeCallback changeCallback;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DynamicVMLDocument)
};
} // namespace velmo::mvc::vml
