#include "app/conversion/CustomIRKeys.h"

#include <juce_cryptography/juce_cryptography.h>

#include <sys/stat.h>

namespace velmo::malvor::common
{
juce::String makeIRKey (const juce::File& file)
{
    juce::MemoryBlock content;
    if (file.existsAsFile())
        file.loadFileAsData (content);
    // An empty block's data is a null pointer, which JUCE's digest hands on to memcpy: an empty
    // file is digested from a real address of no bytes instead.
    static const char noBytes = 0;
    const auto digest = content.isEmpty() ? juce::MD5 (&noBytes, 0) : juce::MD5 (content);
    const auto* bytes = digest.getChecksumDataArray();
    juce::String text ("CIR_");
    for (size_t i = 0; i < 16; ++i)
        text << juce::String::toHexString ((int) bytes[i]);
    return text;
}

juce::String irNameFromPath (const juce::String& path)
{
    return path.replaceCharacter ('\\', '/').fromLastOccurrenceOf ("/", false, false).replace (".wav", "");
}

bool isUsableIRFile (const juce::String& path)
{
    if (! juce::File::isAbsolutePath (path))
        return false;
    const juce::File file (path);
    if (! (file.hasFileExtension (".wav") || file.hasFileExtension (".aif") || file.hasFileExtension (".aiff")))
        return false;
    struct stat info {};
    return ::stat (file.getFullPathName().toRawUTF8(), &info) == 0 && S_ISREG (info.st_mode);
}
} // namespace velmo::malvor::common
