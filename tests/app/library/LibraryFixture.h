#pragma once
// The library family's tests: a main model from the application's documents, received
// records, every notification of the family posted in order with its payload, and a
// backup document as the unit writes it.

#include "app/settings_messages/SettingsFixture.h"
#include "support/PostedNotifications.h"

#include "app/core/NotificationService.h"
#include "app/usb/receivers/LocalBackupFormat.h"

#include <juce_cryptography/juce_cryptography.h>

#include <google/protobuf/text_format.h>

namespace malvor::test
{
template <typename... Texts>
juce::StringArray list (const Texts&... texts)
{
    juce::StringArray names;
    (names.add (texts), ...);
    return names;
}

template <typename T>
T parsed (const std::string& text)
{
    T message;
    EXPECT_TRUE (google::protobuf::TextFormat::ParseFromString (text, &message)) << text;
    return message;
}

/** A backup document as the unit sends it: the data in Base64 with the run inserted, and
    the digest of the data (or the given digest). */
inline juce::String backupText (const juce::String& data, const juce::String& created = "2026-03-01T10:00:00.000Z",
                                std::optional<juce::String> digest = {})
{
    namespace backup = velmo::malvor::usb::backup;
    auto encoded = juce::Base64::toBase64 (data.toRawUTF8(), data.getNumBytesAsUTF8());
    jassert (encoded.length() >= backup::runPosition);
    const auto withRun = encoded.substring (0, backup::runPosition) + juce::String::repeatedString ("#", backup::runLength)
                         + encoded.substring (backup::runPosition);
    auto object = std::make_unique<juce::DynamicObject>();
    object->setProperty ("payload", withRun);
    object->setProperty ("payload_hash", digest.value_or (juce::SHA256 (data.toRawUTF8(), data.getNumBytesAsUTF8()).toHexString()));
    object->setProperty ("created", created);
    object->setProperty ("creator_version", "3.1.0");
    return juce::JSON::toString (juce::var (object.release()), true);
}
} // namespace malvor::test
