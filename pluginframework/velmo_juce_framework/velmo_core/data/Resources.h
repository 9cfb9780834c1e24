#pragma once

#include "velmo_core/data/NamedResourceFunction.h"

#include <juce_core/juce_core.h>
#include <juce_data_structures/juce_data_structures.h>
#include <juce_events/juce_events.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace velmo::data
{
/** The one reader of embedded documents, pictures and fonts by file name
    ("mainModel.xml", never a key). A file in a search folder wins over the
    registered indexes, which are asked in registration order. Nothing here
    throws: a missing resource gives false, an empty block, a null element or a
    tree of type "error", with one ERROR log line. */
class Resources : public juce::DeletedAtShutdown
{
public:
    ~Resources() override;

    /** Appends the index unless it is already registered. */
    void addNamedResourceFunction (NamedResourceFunction function);

    /** Absolute folder paths searched before the indexes; empty unless filled. */
    juce::StringArray& getSearchFolders() noexcept { return searchFolders; }

    /** The key of a file name: spaces and "." to "_", only A-Z, a-z, "_" and 0-9
        kept, "_" in front of a leading digit. */
    juce::String toResourceIdentifier (const juce::String& name) const;

    /** The embedded bytes of the first index that knows the name, or null. */
    const void* getNamedResource (const juce::String& name, int& size) const;

    /** The on-disk copy in a search folder (directly, else anywhere below), or an empty File. */
    juce::File findResourceFile (const juce::String& name) const;

    bool loadResource (const juce::String& name, juce::MemoryBlock& out) const;
    juce::MemoryBlock getResource (const juce::String& name) const;
    std::unique_ptr<juce::XmlElement> parseXml (const juce::String& name) const;

    /** The document as a tree; with a text attribute name, element texts move into
        that attribute first. A tree of type "error" when it cannot be built.
        Each tree built is kept, and every later request gets a copy of it for as long as the
        document comes from the same file (same place, size, time and file identity) or the
        same embedded bytes; anything else reads the document again. */
    juce::ValueTree loadValueTree (const juce::String& name, const juce::String& textAttributeName) const;

    /** Forgets every kept document tree: the next request reads its document again. */
    void clearDocumentCache();

    /** Moves each text child into the attribute of its parent element, recursively. */
    static void moveTextToAttribute (juce::XmlElement* element, const juce::String& attributeName);

    JUCE_DECLARE_SINGLETON (Resources, false)

private:
    Resources() = default;

    /** Where a document's bytes come from now: a file, or an index's embedded block. */
    struct DocumentSource
    {
        juce::File file;
        std::int64_t modified = 0;
        std::int64_t size = 0;
        std::uint64_t identifier = 0;
        const void* embedded = nullptr;

        bool operator== (const DocumentSource& other) const noexcept;
    };

    struct CachedDocument
    {
        DocumentSource source;
        juce::ValueTree tree;
    };

    struct KeyHash
    {
        size_t operator() (const juce::String& key) const noexcept { return static_cast<size_t> (key.hash()); }
    };

    DocumentSource findDocumentSource (const juce::String& name, const juce::File& file) const;
    /** The bytes of the file when it exists, else the embedded ones; fromFound tells whether
        they came from where the file's existence pointed. */
    bool loadResourceFrom (const juce::String& name, const juce::File& file, juce::MemoryBlock& out, bool* fromFound) const;

    juce::StringArray searchFolders;
    juce::Array<NamedResourceFunction> functions;
    mutable std::mutex documentLock;
    mutable std::unordered_map<juce::String, CachedDocument, KeyHash> documents;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Resources)
};

using MatchFunction = std::function<juce::ValueTree (const juce::ValueTree& target, const juce::ValueTree& sourceChild)>;

/** Copies the source's properties onto the target, merges each source child into
    the target child that findMatch names (recursively) and appends a deep copy of
    every child without a match. Matches are all found before anything is added. */
void mergeValueTrees (juce::ValueTree& target, const juce::ValueTree& source, const MatchFunction& findMatch);
} // namespace velmo::data
