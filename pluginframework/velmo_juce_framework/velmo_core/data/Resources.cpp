#include "velmo_core/data/Resources.h"

#include "velmo_core/logmessage/Logger.h"

#include <cctype>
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
    if (function != nullptr)
        functions.addIfNotAlreadyThere (function);
}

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
    if (juce::File::isAbsolutePath (name) || name.startsWithChar ('/') || name.startsWithChar ('\\') || name.startsWithChar ('~'))
        return false;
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

    for (const auto& folder : folders)
        if (const auto child = folder.getChildFile (name); child.existsAsFile() && liesInside (child, folder))
            return child;

    for (const auto& folder : folders)
    {
        if (! folder.isDirectory())
            continue;
        for (const auto& found : folder.findChildFiles (juce::File::findFiles, true, name, juce::File::FollowSymlinks::yes))
            if (liesInside (found, folder))
                return found;
    }
    return {};
}

bool Resources::loadResource (const juce::String& name, juce::MemoryBlock& out) const
{
    if (functions.isEmpty())
    {
        VELMO_LOG_ERROR ("Empty named resources!");
        return false;
    }
    if (name.isEmpty())
        return false;

    if (const auto file = findResourceFile (name); file.existsAsFile())
    {
        // loadFileAsData appends: start from an empty block, as the embedded path does.
        out.reset();
        if (file.loadFileAsData (out))
            return true;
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

juce::ValueTree Resources::loadValueTree (const juce::String& name, const juce::String& textAttributeName) const
{
    if (auto element = parseXml (name))
    {
        if (textAttributeName.isNotEmpty())
            moveTextToAttribute (element.get(), textAttributeName);
        if (auto tree = juce::ValueTree::fromXml (*element); tree.isValid())
            return tree;
    }
    return juce::ValueTree ("error");
}

void Resources::moveTextToAttribute (juce::XmlElement* element, const juce::String& attributeName)
{
    if (element == nullptr || attributeName.isEmpty())
        return;

    for (auto* child = element->getFirstChildElement(); child != nullptr;)
    {
        auto* next = child->getNextElement();
        if (child->isTextElement())
        {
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

void mergeValueTrees (juce::ValueTree& target, const juce::ValueTree& source, const MatchFunction& findMatch)
{
    for (int i = 0; i < source.getNumProperties(); ++i)
    {
        const auto property = source.getPropertyName (i);
        target.setProperty (property, source.getProperty (property), nullptr);
    }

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
