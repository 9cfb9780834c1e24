/*
 * Builds the list of skins after flattening two levels of inheritance: documents that extend other
 * documents, then skins that extend skins by name inside the merged document. Both collect a chain
 * that starts with the derived element and hand it to mergeChain. A load drops the old skins
 * first, so a document of the wrong type leaves none, and the callback runs last, when the default
 * and current skins are set.
 */
#include "velmo_layout/SkinManager.h"

#include "velmo_core/data/Resources.h"
#include "velmo_core/logmessage/Logger.h"

namespace velmo::layout
{
namespace
{
const juce::Identifier skinsType ("skins");
const juce::Identifier nameAttribute ("name");
const juce::Identifier extendAttribute ("extend");
} // namespace

SkinManager::SkinManager() = default;

void SkinManager::loadSkins (const juce::ValueTree& document)
{
    clear();

    if (! document.hasType (skinsType))
    {
        VELMO_LOG_ERROR ("Invalid skins data.");
        return;
    }

    const auto merged = resolveSkinsDocumentInheritance (document);

    for (const auto& element : merged)
    {
        const auto resolved = resolveSkinInheritance (merged, element);
        auto skin = std::make_shared<Skin> (painterFactory);
        // The skin is listed before it is read, so one without a palette still keeps its place.
        skins.push_back (skin);
        skin->loadFromData (resolved);
    }

    if (skins.empty())
    {
        VELMO_LOG_ERROR ("Undefined skins.");
        return;
    }

    defaultSkin = skins.front();
    for (const auto& skin : skins)
    {
        if (skin->isDefaultSkin())
        {
            defaultSkin = skin;
            break;
        }
    }
    currentSkin = defaultSkin;

    if (skinChangeCallback)
        skinChangeCallback();
}

void SkinManager::clear()
{
    skins.clear();
    defaultSkin.reset();
    currentSkin.reset();
}

juce::ValueTree SkinManager::resolveSkinsDocumentInheritance (const juce::ValueTree& document)
{
    std::vector<juce::ValueTree> chain { document };
    juce::StringArray inProgress;
    collectBaseSkinsDocuments (document, inProgress, chain);

    // An extend attribute whose bases could not be loaded still takes the path below, which
    // removes it.
    if (chain.size() == 1 && ! document.hasProperty (extendAttribute))
        return document; // nothing to merge or remove: read it as it is

    // mergeChain returns a copy, so removing the attribute leaves the caller's shared tree
    // untouched.
    auto merged = mergeChain (chain);
    merged.removeProperty (extendAttribute, nullptr);
    return merged;
}

// Walks depth first, adding each base followed by its own bases. Names are taken from last to
// first: "a.xml,b.xml" without further bases gives the chain document, b, a, so b is merged over
// a.
void SkinManager::collectBaseSkinsDocuments (const juce::ValueTree& document, juce::StringArray& inProgress,
                                             std::vector<juce::ValueTree>& chain)
{
    juce::StringArray names;
    for (const auto& item : juce::StringArray::fromTokens (document.getProperty (extendAttribute).toString(), ",", {}))
        if (const auto trimmed = item.trim(); trimmed.isNotEmpty())
            names.add (trimmed);

    for (int i = names.size(); --i >= 0;)
    {
        const auto& name = names[i];
        if (! name.endsWithIgnoreCase (".xml"))
            continue;

        if (inProgress.contains (name))
        {
            VELMO_LOG_ERROR ("Circular skins inheritance: " << name);
            continue;
        }

        const auto base = velmo::data::Resources::getInstance()->loadValueTree (name, {});
        if (! base.hasType (skinsType))
        {
            VELMO_LOG_ERROR ("Invalid base skins data: " << name);
            continue;
        }

        chain.push_back (base);
        // The list holds just the names on the current path, so a base reached through two
        // branches is loaded twice instead of being reported as circular.
        inProgress.add (name);
        collectBaseSkinsDocuments (base, inProgress, chain);
        inProgress.removeString (name);
    }
}

// Follows one base name at a time. A circular or unknown name ends the walk, and what was
// collected so far is still merged.
juce::ValueTree SkinManager::resolveSkinInheritance (const juce::ValueTree& document, const juce::ValueTree& skin)
{
    std::vector<juce::ValueTree> chain { skin };
    juce::StringArray inProgress { skin.getProperty (nameAttribute).toString() };

    for (;;)
    {
        const auto baseName = chain.back().getProperty (extendAttribute).toString();
        if (baseName.isEmpty())
            break;

        if (inProgress.contains (baseName))
        {
            VELMO_LOG_ERROR ("Circular skin inheritance: " << baseName);
            break;
        }

        const auto base = document.getChildWithProperty (nameAttribute, baseName);
        if (! base.isValid())
        {
            VELMO_LOG_ERROR ("Could not find base skin: " << baseName);
            break;
        }

        inProgress.add (baseName);
        chain.push_back (base);
    }

    if (chain.size() == 1 && ! skin.hasProperty (extendAttribute))
        return skin;

    auto merged = mergeChain (chain);
    merged.removeProperty (extendAttribute, nullptr);
    return merged;
}

juce::ValueTree SkinManager::mergeChain (const std::vector<juce::ValueTree>& chain)
{
    // The last of the chain is the deepest base; each earlier one is merged over it, so the
    // first (the document or skin itself) wins.
    auto merged = chain.back().createCopy();
    // For a chain of three, i takes the values 1 and 0; for a chain of one the loop does not run.
    for (auto i = chain.size() - 1; i-- > 0;)
        velmo::data::mergeValueTrees (merged, chain[i], &findMatchingChild);
    return merged;
}

juce::ValueTree SkinManager::findMatchingChild (const juce::ValueTree& targetParent, const juce::ValueTree& sourceChild)
{
    const auto type = sourceChild.getType();

    if (! sourceChild.hasProperty (nameAttribute))
        return targetParent.getChildWithName (type);

    const auto name = sourceChild.getProperty (nameAttribute).toString();
    for (const auto& child : targetParent)
        if (child.hasType (type) && child.getProperty (nameAttribute).toString() == name)
            return child;
    return {};
}
} // namespace velmo::layout
