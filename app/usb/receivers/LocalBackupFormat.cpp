/*
 * Takes a backup's text form apart and writes it: the payload check cuts out the inserted run,
 * decodes the rest and compares digests.
 */
#include "app/usb/receivers/LocalBackupFormat.h"

#include <juce_cryptography/juce_cryptography.h>

namespace velmo::malvor::usb::backup
{
// A payload of 50 characters keeps 0 to 15 and 44 to 49, so 22 remain; one of exactly 44 keeps its
// first 16, and 43 gives nothing.
std::optional<juce::String> withoutRun (const juce::String& payload)
{
    if (payload.length() < runPosition + runLength)
        return std::nullopt;
    return payload.substring (0, runPosition) + payload.substring (runPosition + runLength);
}

// A void value, a missing field or a field that is not text fails, so callers may pass a failed
// parse straight in.
bool passesIntegrityCheck (const juce::var& backup)
{
    if (backup.getDynamicObject() == nullptr)
        return false;
    const auto payload = backup.getProperty ("payload", {});
    const auto hash = backup.getProperty ("payload_hash", {});
    if (! payload.isString() || ! hash.isString())
        return false;

    const auto remainder = withoutRun (payload.toString());
    if (! remainder)
        return false;

    juce::MemoryOutputStream decoded;
    if (! juce::Base64::convertFromBase64 (decoded, *remainder))
        return false;
    return juce::SHA256 (decoded.getData(), decoded.getDataSize()).toHexString() == hash.toString();
}

bool writeJsonFile (const juce::File& file, const juce::var& document)
{
    return file.replaceWithText (juce::JSON::toString (document, false, 15), false, false, "\r\n");
}

juce::File metadataFileFor (const juce::File& backupFile)
{
    return backupFile.getSiblingFile ("Metadata").getChildFile (backupFile.getFileNameWithoutExtension() + "_meta.json");
}
} // namespace velmo::malvor::usb::backup
