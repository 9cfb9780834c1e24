#pragma once

#include <juce_core/juce_core.h>

namespace velmo::malvor::usb::backup
{
/** The run of extra characters that the unit's backup writer inserts into a backup's
    "payload": its position (in code points) and length. */
constexpr int runPosition = 16;
constexpr int runLength = 28;

/** The most backup text collected for one backup. */
constexpr size_t maxBackupBytes = 64 * 1024 * 1024;

/** The payload with the run taken out, or nothing when the payload ends before the run does. */
std::optional<juce::String> withoutRun (const juce::String& payload);

/** Whether the backup object's "payload", with the run taken out and decoded as standard
    Base64, has the SHA-256 digest (lower-case hexadecimal) in its "payload_hash". */
bool passesIntegrityCheck (const juce::var& backup);

/** A JSON document as the backup files are written: not on one line, "\r\n" line ends, UTF-8
    without byte-order mark. */
bool writeJsonFile (const juce::File& file, const juce::var& document);

/** The metadata file of a backup file: "Metadata" beside it, its name without extension + "_meta.json". */
juce::File metadataFileFor (const juce::File& backupFile);
} // namespace velmo::malvor::usb::backup
