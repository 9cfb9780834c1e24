/*
 * Finds resources by name, first in the search folders and then in the compiled-in indexes, and
 * returns them as bytes, XML or value trees. Byte and tree loading share the same file search and
 * read step, so a file on disk overrides an embedded resource of the same name. Parsed trees are
 * cached with a record of the source they came from and reused only while that record still
 * matches. The lock covers the cached documents alone, not the function list or the search
 * folders. Merging two value trees is a separate helper that uses none of this state.
 */
#include "velmo_core/data/Resources.h"

#include "velmo_core/logmessage/Logger.h"

#include <cctype>
#include <chrono>
#include <filesystem>

namespace velmo::data
{
JUCE_IMPLEMENT_SINGLETON (Resources)

Resources::~Resources()
{
    clearSingletonInstance();
    functions.clear();
    searchFolders.clear();
}

void Resources::addNamedResourceFunction (NamedResourceFunction function)
{
    // Null and repeated functions are ignored. Indexes are searched in the order they were added,
    // so the first one that has a key wins.
    if (function != nullptr)
        functions.addIfNotAlreadyThere (function);
    clearDocumentCache();
}

void Resources::clearDocumentCache()
{
    const std::scoped_lock guard (documentLock);
    documents.clear();
}

// Spaces and dots become underscores, other characters outside the allowed set are dropped, and a
// leading digit gains an underscore: "2x icon.png" gives _2x_icon_png. Folder separators are
// dropped as well, so "a/b.png" and "ab.png" share the key ab_png.
juce::String Resources::toResourceIdentifier (const juce::String& name) const
{
    static const juce::String allowed ("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz_0123456789");
    auto identifier = name.replaceCharacters (" .", "__").retainCharacters (allowed);
    if (const auto first = identifier[0]; first > 0 && first <= 255 && std::isdigit ((int) first))
        identifier = "_" + identifier;
    return identifier;
}

const void* Resources::getNamedResource (const juce::String& name, int& size) const
{
    const auto key = toResourceIdentifier (name);
    for (auto function : functions)
    {
        // An index writes its size on a miss too, so it writes to a local; the caller's size
        // changes only on a hit.
        int found = 0;
        if (auto* data = function (key.toRawUTF8(), found))
        {
            size = found;
            return data;
        }
    }
    return nullptr;
}

namespace
{
/** A resource name names a file below a search folder: never an absolute path, never a step
    up. */
bool isSafeResourceName (const juce::String& name)
{
    // isAbsolutePath follows the rules of the current platform, while the leading characters are
    // refused on all of them.
    if (juce::File::isAbsolutePath (name) || name.startsWithChar ('/') || name.startsWithChar ('\\') || name.startsWithChar ('~'))
        return false;
    // Whole path steps are compared: "a/../b" is refused, but "a..b" is an ordinary name.
    auto steps = juce::StringArray::fromTokens (name, "/\\", {});
    return ! steps.contains ("..");
}

/** The file's real place (links followed) lies inside the folder's real place. */
bool liesInside (const juce::File& file, const juce::File& folder)
{
    std::error_code error;
    const auto real = std::filesystem::weakly_canonical (file.getFullPathName().toStdString(), error);
    if (error)
        return false;
    const auto root = std::filesystem::weakly_canonical (folder.getFullPathName().toStdString(), error);
    if (error)
        return false;
    // With root /res, the file /res/a/x.xml gives a/x.xml and passes, while /other/x.xml gives
    // ../other/x.xml and fails. Working on path components also keeps /res2 from counting as part
    // of /res.
    const auto relative = real.lexically_relative (root);
    return ! relative.empty() && *relative.begin() != ".." && ! relative.is_absolute();
}
} // namespace

juce::File Resources::findResourceFile (const juce::String& name) const
{
    if (name.isEmpty())
        return {};
    if (! isSafeResourceName (name))
    {
        VELMO_LOG_ERROR ("Refused resource name outside the search folders: " << name);
        return {};
    }
    juce::Array<juce::File> folders;
    for (const auto& path : searchFolders)
        if (juce::File::isAbsolutePath (path))
            folders.add (juce::File (path));

    // The exact path is tried in every folder before any folder is searched in depth, so a direct
    // hit in a later folder beats a nested one in an earlier folder.
    for (const auto& folder : folders)
        if (const auto child = folder.getChildFile (name); child.existsAsFile() && liesInside (child, folder))
            return child;

    for (const auto& folder : folders)
    {
        if (! folder.isDirectory())
            continue;
        // The pattern is matched against bare file names, so a name with a folder part, such as
        // a/b.xml, can only be found by the direct pass above.
        for (const auto& found : folder.findChildFiles (juce::File::findFiles, true, name, juce::File::FollowSymlinks::yes))
            if (liesInside (found, folder))
                return found;
    }
    return {};
}

bool Resources::loadResource (const juce::String& name, juce::MemoryBlock& out) const
{
    // Without a registered index the load fails at once, even if a search folder has the file.
    if (functions.isEmpty())
    {
        VELMO_LOG_ERROR ("Empty named resources!");
        return false;
    }
    if (name.isEmpty())
        return false;
    return loadResourceFrom (name, findResourceFile (name), out, nullptr);
}

// When given, fromFound reports whether the bytes came from the source that findDocumentSource
// would describe. It is true for a file that was read and for embedded data when there was no
// file, but false when a file exists, cannot be read and the embedded copy stands in for it.
bool Resources::loadResourceFrom (const juce::String& name, const juce::File& file, juce::MemoryBlock& out, bool* fromFound) const
{
    const auto hasFile = file.existsAsFile();
    if (fromFound != nullptr)
        *fromFound = ! hasFile;
    if (hasFile)
    {
        // loadFileAsData appends: start from an empty block, as the embedded path does.
        out.reset();
        if (file.loadFileAsData (out))
        {
            if (fromFound != nullptr)
                *fromFound = true;
            return true;
        }
        VELMO_LOG_ERROR ("Invalid resource file!");
    }

    int size = 0;
    if (auto* data = getNamedResource (name, size))
    {
        out.reset();
        out.append (data, (size_t) juce::jmax (0, size));
        return true;
    }

    VELMO_LOG_ERROR ("Resource not found: " << name);
    return false;
}

// Failure gives an empty block, so a caller cannot tell a missing resource from an empty one;
// loadResource reports the difference.
juce::MemoryBlock Resources::getResource (const juce::String& name) const
{
    juce::MemoryBlock block;
    loadResource (name, block);
    return block;
}

std::unique_ptr<juce::XmlElement> Resources::parseXml (const juce::String& name) const
{
    const auto block = getResource (name);
    if (block.isEmpty())
        return nullptr;
    return juce::parseXML (block.toString());
}

// Embedded data is compared by address and size, not by content.
bool Resources::DocumentSource::operator== (const DocumentSource& other) const noexcept
{
    return file == other.file && modified == other.modified && size == other.size && identifier == other.identifier
           && embedded == other.embedded;
}

Resources::DocumentSource Resources::findDocumentSource (const juce::String& name, const juce::File& file) const
{
    DocumentSource source;
    if (file.existsAsFile())
    {
        std::error_code error;
        const std::filesystem::path path (file.getFullPathName().toStdString());
        // If the time or the size cannot be read, the blank source returned marks the document as
        // unknown, and loadValueTree then parses it without using the cache.
        const auto time = std::filesystem::last_write_time (path, error);
        if (error)
            return {};
        const auto bytes = std::filesystem::file_size (path, error);
        if (error)
            return {};
        source.file = file;
        source.modified = static_cast<std::int64_t> (std::chrono::duration_cast<std::chrono::nanoseconds> (time.time_since_epoch()).count());
        source.size = static_cast<std::int64_t> (bytes);
        source.identifier = file.getFileIdentifier();
        return source;
    }
    int size = 0;
    source.embedded = getNamedResource (name, size);
    source.size = size;
    return source;
}

juce::ValueTree Resources::loadValueTree (const juce::String& name, const juce::String& textAttributeName) const
{
    if (functions.isEmpty() || name.isEmpty())
    {
        // Nothing can be read: the plain path logs what it always logged.
        juce::ignoreUnused (parseXml (name));
        return juce::ValueTree ("error");
    }

    const auto file = findResourceFile (name);
    // The record is taken before the bytes are read. If the file changes in between, the tree is
    // stored under the older stamp, which no longer matches on the next call, and the file is
    // parsed again.
    const auto source = findDocumentSource (name, file);
    const auto known = source.file != juce::File() || source.embedded != nullptr;
    // The control character between the parts keeps keys distinct: name "ab" with attribute "c"
    // would otherwise equal name "a" with attribute "bc".
    const auto key = name + juce::String::charToString (0x1f) + textAttributeName;
    if (known)
    {
        // Held for the lookup and the copy only. Parsing happens outside the lock, so two threads
        // may parse the same document and the later one replaces the entry.
        const std::scoped_lock guard (documentLock);
        if (const auto found = documents.find (key); found != documents.end() && found->second.source == source)
            return found->second.tree.createCopy();
    }

    juce::MemoryBlock block;
    bool fromSource = false;
    if (! loadResourceFrom (name, file, block, &fromSource) || block.isEmpty())
        return juce::ValueTree ("error");
    auto element = juce::parseXML (block.toString());
    if (element == nullptr)
        return juce::ValueTree ("error");
    // A ValueTree has no counterpart to XML text elements, so the text must become an attribute
    // before the conversion or it would be lost.
    if (textAttributeName.isNotEmpty())
        moveTextToAttribute (element.get(), textAttributeName);
    auto tree = juce::ValueTree::fromXml (*element);
    if (! tree.isValid())
        return juce::ValueTree ("error");

    // Bytes from the embedded fallback are not stored under the record of a file that could not be
    // read.
    if (known && fromSource)
    {
        const std::scoped_lock guard (documentLock);
        documents[key] = CachedDocument { source, tree };
    }
    // ValueTree objects share their data when assigned, and the cache may now hold this tree, so
    // the caller gets a deep copy it can change freely.
    return tree.createCopy();
}

void Resources::moveTextToAttribute (juce::XmlElement* element, const juce::String& attributeName)
{
    if (element == nullptr || attributeName.isEmpty())
        return;

    for (auto* child = element->getFirstChildElement(); child != nullptr;)
    {
        // Fetched first because removing a text child deletes it.
        auto* next = child->getNextElement();
        if (child->isTextElement())
        {
            // Each text child overwrites the attribute, so the last one wins when an element has
            // several.
            element->setAttribute (attributeName, child->getText());
            element->removeChildElement (child, true);
        }
        else if (child->getNumChildElements() > 0)
        {
            moveTextToAttribute (child, attributeName);
        }
        child = next;
    }
}

// Source properties overwrite those of the same name in the target, and the target's other
// properties stay. Matched children are merged recursively; the rest are appended as copies, since
// a tree can have only one parent. Without a match function every source child is appended.
void mergeValueTrees (juce::ValueTree& target, const juce::ValueTree& source, const MatchFunction& findMatch)
{
    for (int i = 0; i < source.getNumProperties(); ++i)
    {
        const auto property = source.getPropertyName (i);
        target.setProperty (property, source.getProperty (property), nullptr);
    }

    // All matches are found before a child is merged or appended. Otherwise, of two like-named
    // source children new to the target, the second could match the copy just added for the first
    // and be merged into it.
    std::vector<juce::ValueTree> matches;
    matches.reserve ((size_t) source.getNumChildren());
    for (const auto& child : source)
        matches.push_back (findMatch ? findMatch (target, child) : juce::ValueTree());

    for (int i = 0; i < source.getNumChildren(); ++i)
    {
        const auto child = source.getChild (i);
        if (auto& match = matches[(size_t) i]; match.isValid())
            mergeValueTrees (match, child, findMatch);
        else
            target.appendChild (child.createCopy(), nullptr);
    }
}
} // namespace velmo::data
