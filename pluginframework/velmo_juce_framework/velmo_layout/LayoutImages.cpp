/*
 * Loads pictures by resource name and caches them. Raster images go through JUCE's ImageCache,
 * while vector drawables are kept in two maps under one lock: parsed originals that are copied for
 * each caller, and finished copies that callers share. Failed lookups are not remembered, so the
 * next request tries again.
 */
#include "velmo_layout/LayoutImages.h"

#include "velmo_core/data/Resources.h"
#include "velmo_core/logmessage/Logger.h"
#include "velmo_core/utils/ShutdownHeld.h"

#include <unordered_map>

namespace velmo::layout
{
namespace
{
/** Each document is parsed once; every caller gets its own copy to recolour or turn. */
struct ParsedDrawables
{
    juce::CriticalSection lock;
    std::unordered_map<juce::String, std::unique_ptr<juce::Drawable>> byName;
    /** The shared copies, by name and replaced colours. */
    std::unordered_map<juce::String, std::shared_ptr<juce::Drawable>> shared;
};

/** Released with JUCE's own objects at shutdown: a drawable is a component. */
ParsedDrawables& parsedDrawables()
{
    return velmo::ShutdownHeld<ParsedDrawables>::get();
}
} // namespace

juce::Image getImage (const juce::String& name)
{
    if (name.isEmpty())
    {
        VELMO_LOG_ERROR ("getImage(" << name << ") Invalid image");
        return {};
    }

    juce::Image image;
    if (auto* resources = velmo::data::Resources::getInstance())
    {
        // A file on disk takes precedence over embedded data of the same name.
        if (const auto file = resources->findResourceFile (name); file.existsAsFile())
        {
            image = juce::ImageCache::getFromFile (file);
        }
        else
        {
            int size = 0;
            // Keyed by the embedded data's address: every request shares one decoded picture.
            if (const auto* data = resources->getNamedResource (name, size); data != nullptr && size > 0)
                image = juce::ImageCache::getFromMemory (data, size);
        }
    }

    if (image.isValid())
        return image;
    VELMO_LOG_ERROR ("getImage(" << name << ") file not found in layout resources");
    return {};
}

std::unique_ptr<juce::Drawable> getDrawable (const juce::String& name)
{
    if (name.isEmpty())
    {
        VELMO_LOG_ERROR ("getDrawable(" << name << ") Invalid drawable");
        return nullptr;
    }

    auto& parsed = parsedDrawables();
    const juce::ScopedLock sl (parsed.lock);
    // Copied while the lock is held, since releaseUnusedImages could otherwise delete the original
    // midway.
    if (const auto found = parsed.byName.find (name); found != parsed.byName.end())
        return found->second->createCopy();

    juce::MemoryBlock block;
    if (auto* resources = velmo::data::Resources::getInstance())
        block = resources->getResource (name);
    if (block.isEmpty())
    {
        VELMO_LOG_ERROR ("Drawable file " << name << " not found in layout resources");
        return nullptr;
    }
    auto drawable = juce::Drawable::createFromImageData (block.getData(), block.getSize());
    // Data that can't be parsed leaves no cache entry.
    if (drawable == nullptr)
        return nullptr;
    // The copy has to come first, because the move leaves drawable empty.
    auto copy = drawable->createCopy();
    parsed.byName.emplace (name, std::move (drawable));
    return copy;
}

std::shared_ptr<juce::Drawable> getSharedDrawable (const juce::String& name, std::optional<std::pair<juce::Colour, juce::Colour>> replaceColour)
{
    auto key = name;
    // Each recolouring gets its own entry: "dial" with red replaced by blue becomes
    // "dial|ffff0000>ff0000ff", while the plain picture stays under "dial".
    if (replaceColour.has_value())
        key << "|" << replaceColour->first.toString() << ">" << replaceColour->second.toString();
    auto& parsed = parsedDrawables();
    {
        // Held for the search only, so two threads can both miss and each prepare a drawable.
        const juce::ScopedLock sl (parsed.lock);
        if (const auto found = parsed.shared.find (key); found != parsed.shared.end())
            return found->second;
    }
    std::shared_ptr<juce::Drawable> drawable = getDrawable (name);
    if (drawable == nullptr)
        return nullptr;
    // Changes this private copy, leaving the parsed original in its own colours.
    if (replaceColour.has_value())
        drawable->replaceColour (replaceColour->first, replaceColour->second);
    const juce::ScopedLock sl (parsed.lock);
    // If another thread stored the key meanwhile, emplace keeps that entry and this drawable is
    // discarded, so both callers share one object.
    return parsed.shared.emplace (key, std::move (drawable)).first->second;
}

void releaseUnusedImages()
{
    juce::ImageCache::releaseUnusedImages();
    auto& parsed = parsedDrawables();
    const juce::ScopedLock sl (parsed.lock);
    // Shared drawables still held by callers survive through their shared_ptr, but a later request
    // builds a new object.
    parsed.byName.clear();
    parsed.shared.clear();
}
} // namespace velmo::layout
