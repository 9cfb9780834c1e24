/*
 * Builds the default face as a singleton descriptor over bytes taken straight from the embedded
 * font index, so its own loading does not pass through the Resources service.
 */
#include "velmo_core/data/IBMPlexSansMedium.h"

#include "velmo_core/data/NamedResourceFunction.h"
#include "velmo_core/data/Resources.h"

namespace velmo::font::ibmplexsans
{
namespace
{
struct EmbeddedFile
{
    const char* data = nullptr;
    int size = 0;
};

EmbeddedFile mediumFile()
{
    EmbeddedFile file;
    // The key is the file name in identifier form: the hyphen is dropped and the dot becomes an
    // underscore. A miss leaves null and 0, which the base class turns into a null typeface.
    file.data = velmo::data::getFontResource ("IBMPlexSansMedium_ttf", file.size);
    return file;
}
} // namespace

JUCE_IMPLEMENT_SINGLETON (Medium)

Medium::Medium() : Descriptor (mediumFile().data, (size_t) mediumFile().size)
{
    if (auto* resources = velmo::data::Resources::getInstance())
        resources->addNamedResourceFunction (velmo::data::getFontResource);
}

Medium::~Medium()
{
    clearSingletonInstance();
}
} // namespace velmo::font::ibmplexsans
