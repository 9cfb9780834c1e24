#pragma once

#include <juce_graphics/juce_graphics.h>

#include <optional>
#include <unordered_map>
#include <vector>

namespace velmo::font
{
/** Fonts by file name ("IBMPlexSans-Regular.ttf") or by family and style number,
    made once from the embedded font files and cached by file name. Every failure
    gives the default font, IBM Plex Sans Medium. */
class FontResources : public juce::DeletedAtShutdown
{
public:
    /** A compiled-in font face; registers itself with the font resources. */
    class Descriptor : public juce::DeletedAtShutdown
    {
    public:
        Descriptor (const char* data, size_t size);
        ~Descriptor() override;

        juce::Typeface::Ptr typeface;
        juce::Font font;
        juce::String name;  // family name of the typeface
        juce::String style; // style name of the typeface

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Descriptor)
    };

    ~FontResources() override;

    /** The cached font for the file name; an empty name gives the default font. */
    juce::Font getFont (const juce::String& fileName);

    /** Style 0 to 7: Light, Regular, Medium, Bold, then the four italics. */
    juce::Font getWithStyle (short style, const juce::String& family);

    /** An uncached load of the file through the resources service. */
    juce::Font getFontFromResources (const juce::String& fileName);

    bool addDescriptor (Descriptor* descriptor);
    const std::vector<Descriptor*>& getDescriptors() const noexcept { return descriptors; }

    juce::Font getDefaultFont();

    JUCE_DECLARE_SINGLETON (FontResources, false)

private:
    FontResources();
    void removeDescriptor (Descriptor* descriptor);
    juce::Font loadAndCache (const juce::String& fileName);

    std::vector<Descriptor*> descriptors;
    std::unordered_map<juce::String, juce::Font> fonts;
    std::optional<juce::Font> defaultFont;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FontResources)
};
} // namespace velmo::font
