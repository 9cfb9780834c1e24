/*
 * Turns embedded font bytes into JUCE fonts and caches them by file name. A request goes from the
 * cache to the Resources service for the bytes, then through a FreeType check into a typeface; a
 * failed step ends in the default font, taken from the Medium descriptor. Descriptors add
 * themselves to the singleton's list when built and leave it when destroyed, and the list does not
 * own them. No lock guards the list or the cached fonts.
 */
#include "velmo_core/data/FontResources.h"

#include "velmo_core/compat/JuceCompat.h"
#include "velmo_core/data/IBMPlexSansMedium.h"
#include "velmo_core/data/NamedResourceFunction.h"
#include "velmo_core/data/Resources.h"
#include "velmo_core/logmessage/Logger.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>

namespace velmo::font
{
namespace
{
const std::unordered_map<short, juce::String> styleSuffixes {
    { 0, "Light" },       { 1, "Regular" },       { 2, "Medium" },       { 3, "Bold" },
    { 4, "LightItalic" }, { 5, "RegularItalic" }, { 6, "MediumItalic" }, { 7, "BoldItalic" },
};

// JUCE 7's FreeType typeface dereferences a face that failed to load, so bytes
// that are no font would crash it: FreeType itself checks them first.
bool isLoadableFont (const void* data, size_t size)
{
    FT_Library library = nullptr;
    if (FT_Init_FreeType (&library) != 0)
        return false;
    FT_Face face = nullptr;
    const bool loaded = FT_New_Memory_Face (library, static_cast<const FT_Byte*> (data), (FT_Long) size, 0, &face) == 0;
    // Only a successful load leaves a face to release, and it has to go before the library it
    // belongs to.
    if (loaded)
        FT_Done_Face (face);
    FT_Done_FreeType (library);
    return loaded;
}

juce::Typeface::Ptr makeTypeface (const void* data, size_t size)
{
    if (data == nullptr || size == 0 || ! isLoadableFont (data, size))
        return nullptr;
    auto typeface = juce::Typeface::createSystemTypefaceFor (data, size);
    // A typeface without a name counts as a failure too, so callers need only test for null.
    return typeface != nullptr && typeface->getName().isNotEmpty() ? typeface : nullptr;
}

juce::Font fontOn (juce::Typeface::Ptr typeface)
{
    // No height is given, so the font keeps JUCE's default height.
    return compat::makeFont (compat::FontOptions().withName ({}).withStyle ({}).withTypeface (std::move (typeface)));
}
} // namespace

// ---------------------------------------------------------------------------
FontResources::Descriptor::Descriptor (const char* data, size_t size)
{
    typeface = makeTypeface (data, size);

    if (typeface != nullptr)
    {
        font = fontOn (typeface);
        name = typeface->getName();
        style = typeface->getStyle();
    }
    else
    {
        VELMO_LOG_ERROR ("Invalid font descriptor.");
    }

    // Registration follows a failed load as well, so a listed descriptor may hold a null typeface.
    if (auto* resources = FontResources::getInstance())
        resources->addDescriptor (this);
}

// The lookup that does not create matters at shutdown: if the font resources were deleted first,
// getInstance would build them again just to remove an entry.
FontResources::Descriptor::~Descriptor()
{
    // A face that is gone leaves the list, so a new one at the same address is not refused.
    if (auto* resources = FontResources::getInstanceWithoutCreating())
        resources->removeDescriptor (this);
}

// ---------------------------------------------------------------------------
JUCE_IMPLEMENT_SINGLETON (FontResources)

FontResources::FontResources()
{
    fonts.max_load_factor (1.0f);
    // Medium registers the same index; Resources keeps a single entry for it, so the order in
    // which the two are built does not matter.
    if (auto* resources = velmo::data::Resources::getInstance())
        resources->addNamedResourceFunction (velmo::data::getFontResource);
}

FontResources::~FontResources()
{
    clearSingletonInstance();
}

juce::Font FontResources::getFont (const juce::String& fileName)
{
    if (fileName.isEmpty())
        return getDefaultFont();
    if (const auto it = fonts.find (fileName); it != fonts.end())
        return it->second;
    return loadAndCache (fileName);
}

juce::Font FontResources::getWithStyle (short style, const juce::String& family)
{
    const auto suffix = styleSuffixes.find (style);
    if (suffix == styleSuffixes.end())
    {
        VELMO_LOG_ERROR ("getWithStyle(" << juce::String ((int) style) << ", " << family << ") Invalid font style for font.");
        return getDefaultFont();
    }
    // Style 3 with family IBMPlexSans asks for IBMPlexSans-Bold.ttf, which Resources reduces to
    // the key IBMPlexSansBold_ttf for the embedded index.
    return getFont (family + "-" + suffix->second + ".ttf");
}

// The default font returned for a missing file is cached under that name too, so later getFont
// calls neither search nor log again.
juce::Font FontResources::loadAndCache (const juce::String& fileName)
{
    auto font = getFontFromResources (fileName);
    if (const auto [it, inserted] = fonts.emplace (fileName, font); inserted)
        return it->second;
    VELMO_LOG_ERROR ("Cannot add font to cache: " << fileName);
    return getDefaultFont();
}

// Reads the bytes afresh on each call and leaves the cache alone; getFont is the cached way in.
juce::Font FontResources::getFontFromResources (const juce::String& fileName)
{
    juce::MemoryBlock block;
    if (auto* resources = velmo::data::Resources::getInstance())
        block = resources->getResource (fileName);

    // An empty block makes no typeface either.
    auto typeface = makeTypeface (block.getData(), block.getSize());
    if (typeface == nullptr)
    {
        VELMO_LOG_ERROR ("getFontFromResources(" << fileName << ") Cannot find typeface for font file: " << fileName);
        return getDefaultFont();
    }
    return fontOn (typeface);
}

bool FontResources::addDescriptor (Descriptor* descriptor)
{
    // Null and already listed descriptors are refused, so each address appears at most once.
    if (descriptor == nullptr || std::find (descriptors.begin(), descriptors.end(), descriptor) != descriptors.end())
    {
        VELMO_LOG_ERROR ("Invalid font descriptor.");
        return false;
    }
    descriptors.push_back (descriptor);
    return true;
}

void FontResources::removeDescriptor (Descriptor* descriptor)
{
    descriptors.erase (std::remove (descriptors.begin(), descriptors.end(), descriptor), descriptors.end());
}

juce::Font FontResources::getDefaultFont()
{
    // Made on first use because building Medium calls FontResources::getInstance to register
    // itself; doing this in the constructor would ask for the singleton while it is still being
    // made.
    if (! defaultFont.has_value())
    {
        auto* medium = ibmplexsans::Medium::getInstance();
        if (medium == nullptr || medium->typeface == nullptr)
            return juce::Font(); // not cached: a later call may still get the face
        defaultFont = fontOn (medium->typeface);
    }
    return *defaultFont;
}
} // namespace velmo::font
