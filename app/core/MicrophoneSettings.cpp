/*
 * Answers questions about microphone access through an exchangeable record-permission source. Each
 * query fetches it through source(), which puts in the unavailable one when none is set, and then
 * asks it outside the lock. The answer to a request may arrive on any thread and is forwarded to
 * the message thread.
 */
#include "app/core/MicrophoneSettings.h"

#include <juce_events/juce_events.h>

#include <map>
#include <mutex>

namespace velmo::malvor
{
namespace
{
/** No record-permission service on Linux. */
class UnavailableRecordPermissionSource final : public IRecordPermissionSource
{
public:
    bool isAvailable() const override { return false; }
    std::uint32_t getRecordPermission() const override { return undetermined; }
    void requestRecordPermission (std::function<void (bool)>) override {}
};

// Guards only the currentSource pointer, not the calls made on the source.
std::mutex sourceLock;
std::shared_ptr<IRecordPermissionSource> currentSource;

std::shared_ptr<IRecordPermissionSource> source()
{
    std::scoped_lock lock (sourceLock);
    if (currentSource == nullptr)
        currentSource = std::make_shared<UnavailableRecordPermissionSource>();
    // Returned as a shared pointer so that a source stays alive for its caller even if it is
    // replaced meanwhile.
    return currentSource;
}
} // namespace

void MicrophoneSettings::setRecordPermissionSource (std::shared_ptr<IRecordPermissionSource> newSource)
{
    std::scoped_lock lock (sourceLock);
    // Null needs no handling here: the next source() call fills it in.
    currentSource = std::move (newSource);
}

std::shared_ptr<IRecordPermissionSource> MicrophoneSettings::getRecordPermissionSource()
{
    return source();
}

bool MicrophoneSettings::isAvailable()
{
    return source()->isAvailable();
}

bool MicrophoneSettings::isGranted()
{
    // One source answers both questions, even if another is set in between.
    const auto s = source();
    return s->isAvailable() && s->getRecordPermission() == IRecordPermissionSource::granted;
}

bool MicrophoneSettings::isDenied()
{
    const auto s = source();
    return s->isAvailable() && s->getRecordPermission() == IRecordPermissionSource::denied;
}

bool MicrophoneSettings::isPermissionMissing()
{
    const auto s = source();
    // Denied, undetermined and unlisted codes all count as missing.
    return s->isAvailable() && s->getRecordPermission() != IRecordPermissionSource::granted;
}

void MicrophoneSettings::requestPermission (std::function<void (MicrophonePermission)> callback)
{
    if (! callback)
        return;

    const auto s = source();
    if (! s->isAvailable())
        return;

    s->requestRecordPermission ([callback] (bool granted)
    {
        juce::MessageManager::callAsync ([callback, granted]
        {
            callback (granted ? MicrophonePermission::Granted : MicrophonePermission::Denied);
        });
    });
}

juce::String MicrophoneSettings::getPermissionName (MicrophonePermission permission)
{
    static const std::map<MicrophonePermission, juce::String> names {
        { MicrophonePermission::Undefined, "Undefined" },
        { MicrophonePermission::Denied, "Denied" },
        { MicrophonePermission::Granted, "Granted" },
    };
    const auto found = names.find (permission);
    // A value outside the enum gives an empty string.
    return found != names.end() ? found->second : juce::String();
}
} // namespace velmo::malvor
