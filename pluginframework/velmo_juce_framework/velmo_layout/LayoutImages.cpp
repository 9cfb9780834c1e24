#include "velmo_layout/LayoutImages.h"

#include "velmo_core/data/Resources.h"
#include "velmo_core/logmessage/Logger.h"

namespace velmo::layout
{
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

    juce::MemoryBlock block;
    if (auto* resources = velmo::data::Resources::getInstance())
        block = resources->getResource (name);
    if (block.isEmpty())
    {
        VELMO_LOG_ERROR ("Drawable file " << name << " not found in layout resources");
        return nullptr;
    }
    return juce::Drawable::createFromImageData (block.getData(), block.getSize());
}

void releaseUnusedImages()
{
    juce::ImageCache::releaseUnusedImages();
}
} // namespace velmo::layout
