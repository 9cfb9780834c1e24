#pragma once

#include "app/ui/directory/DirectorySectionViewControllerBase.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <memory>

namespace velmo::malvor::cloud
{
class DownloadedProducts;
namespace rest
{
struct Response;
}
} // namespace velmo::malvor::cloud

namespace velmo::malvor::common
{
/** The thread "DOWNLOADSPOLLTHREAD" of one library section: every 5000 ms, while its mode
    asks for it, it has the cloud send the fingerprint of the user's downloaded presets (mode
    1) or captures (mode 2); an answer that differs from the last one seen since the mode
    changed sets the "cloud" model's "downloadsRefreshLedShouldBeLit". Always owned through a
    shared pointer (make it with create); the last owner's release stops the thread within
    500 ms.

    Several sections share the unit's downloaded-products service: each thread installs its
    own answer handlers in it (again before each of its requests, since a handler answers the
    requests made while it is installed) and, when it goes, removes only its own. The requests
    are made, the answers handled and the model written on the message thread; the thread only
    keeps time. */
class DirectorySectionViewControllerBase::MalvorNewDownloadsPollThread final
    : public juce::Thread,
      public std::enable_shared_from_this<DirectorySectionViewControllerBase::MalvorNewDownloadsPollThread>
{
public:
    static constexpr int pollIntervalMs = 5000;
    static constexpr int stopTimeoutMs = 500;

    /** Made for the unit's main state controller, the thread started and idle (mode 0). */
    static std::shared_ptr<MalvorNewDownloadsPollThread> create (MainStateController& mainStateController);

    explicit MalvorNewDownloadsPollThread (MainStateController& mainStateController);
    ~MalvorNewDownloadsPollThread() override;

    /** 0 idle, 1 downloaded presets, 2 downloaded captures. */
    void setPollMode (int mode) noexcept { pollMode.store (mode); }
    int getPollMode() const noexcept { return pollMode.load(); }
    void clearLastHash() { lastHash.clear(); }
    const juce::String& getLastHash() const noexcept { return lastHash; }

    /** Sets the "cloud" model's bool property from the message thread, unless this thread
        object has gone by then. */
    void writeModelLedShouldBeLit (const juce::String& propertyName, bool value);

    /** An answer to one of this thread's requests. */
    void handleResponse (const cloud::rest::Response& response);

    /** Whether the service's handler for the mode is this thread's. */
    bool ownsHandler (const cloud::DownloadedProducts& service, int mode) const;

    void run() override;

private:
    struct ResponseHandler;

    void prepareCloudAPI();
    std::shared_ptr<cloud::DownloadedProducts> getService() const;
    void installHandlers (cloud::DownloadedProducts& service);
    void removeHandlers();
    void requestHash (int mode);

    std::weak_ptr<MalvorNewDownloadsPollThread> weakSelf;
    MainStateController* mainState;
    std::atomic<int> pollMode { 0 };
    juce::String lastHash;
    std::weak_ptr<cloud::DownloadedProducts> installedService;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MalvorNewDownloadsPollThread)
};
} // namespace velmo::malvor::common
