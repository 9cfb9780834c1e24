#pragma once

#include "velmo_mvc/mvc/vlang/ASTExprProperty.h"
#include "velmo_xml/ast/ASTXMLNodes.h"

#include <juce_core/juce_core.h>
#include <juce_data_structures/juce_data_structures.h>
#include <juce_events/juce_events.h>

#include <memory>
#include <mutex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace velmo::mvc::vml
{
/** Reads, parses and indexes each view file once, keyed by its resource name, so that every
    controller showing a file shares one document and one list of its code blocks. */
class VMLCache : public juce::DeletedAtShutdown
{
public:
    struct CodeBlockInfo
    {
        /** The ASTVMLExpression or ASTVMLFunction node; owned by the document. */
        const velmo::xml::ASTXMLNode* node = nullptr;
        std::unordered_set<vlang::ASTExprProperty*> referencedProperties;
    };

    struct VMLInfo
    {
        std::shared_ptr<velmo::xml::ASTXMLDocument> document;
        std::vector<std::shared_ptr<const CodeBlockInfo>> codeBlocks;
        /** Elements that hold a code block somewhere below them: built afresh every time. */
        std::unordered_set<const velmo::xml::ASTXMLNode*> dynamicElements;
        /** The finished trees of the other elements that a build reaches, and the element
            alone (name and attributes) of each dynamic one; builds hand out copies. */
        std::unordered_map<const velmo::xml::ASTXMLNode*, juce::ValueTree> staticTrees;
        std::unordered_map<const velmo::xml::ASTXMLNode*, juce::ValueTree> dynamicShells;
    };

    ~VMLCache() override;

    /** The instance, made on first use; none while it is being made. */
    static VMLCache* getInstance();

    /** The file's document and blocks; empty when the file cannot be used. */
    std::shared_ptr<const VMLInfo> getInfo (const juce::String& resourceName);
    void clear();

    static std::vector<std::shared_ptr<const CodeBlockInfo>> findCodeBlocks (const velmo::xml::ASTXMLDocument& document);

    /** The tree of an element with everything below it (a document: its first element);
        invalid for any other node. */
    static juce::ValueTree toValueTree (const velmo::xml::ASTXMLNode& node);

private:
    VMLCache();

    static void prepareTrees (VMLInfo& info);

    struct NameHash
    {
        size_t operator() (const juce::String& name) const noexcept { return static_cast<size_t> (name.hash()); }
    };

    std::unordered_map<juce::String, std::shared_ptr<const VMLInfo>, NameHash> entries;

    static inline VMLCache* instance = nullptr;
    static inline std::mutex instanceLock;
    static inline bool creating = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VMLCache)
};
} // namespace velmo::mvc::vml
