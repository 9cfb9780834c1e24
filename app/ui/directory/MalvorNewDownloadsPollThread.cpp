/*
 * Keeps time on a background thread and has the cloud asked for a fingerprint of the user's
 * downloads, setting an LED property when it changes. The loop only posts to the message thread,
 * where requestHash sends the request, handleResponse compares the answer with lastHash, and a
 * second post writes the model. Posted work and handlers hold a weak pointer, so a thread made by
 * the constructor alone, without create, gets no requests out.
 */
#include "app/ui/directory/MalvorNewDownloadsPollThread.h"

#include "app/cloud/DownloadedProducts.h"
#include "app/state/CloudStateController.h"
#include "app/state/MainStateController.h"
#include "velmo_core/logmessage/Logger.h"
#include "velmo_core/utils/JsonReader.h"

namespace velmo::malvor::common
{
using PollThread = DirectorySectionViewControllerBase::MalvorNewDownloadsPollThread;

/** The handler a thread installs: it knows its owner, so that the owner can tell its own
    handler from another thread's and answers reach it only while it exists. */
struct PollThread::ResponseHandler
{
    std::weak_ptr<PollThread> owner;
    // Compared but not followed. It lets ownsHandler recognise the owner during the owner's
    // destructor, when the weak pointer has already expired.
    const PollThread* ownerAddress = nullptr;

    void operator() (const cloud::rest::Response& response) const
    {
        if (const auto alive = owner.lock())
            alive->handleResponse (response);
    }
};

namespace
{
// One mapping from mode to callback member serves installing, checking and removing. A mode other
// than 2 gives the presets callback.
std::function<void (const cloud::rest::Response&)> cloud::DownloadedProducts::*memberFor (int mode)
{
    return mode == 2 ? &cloud::DownloadedProducts::onGetDownloadedCapturesHashResponse
                     : &cloud::DownloadedProducts::onGetDownloadedPresetsHashResponse;
}
} // namespace

std::shared_ptr<PollThread> PollThread::create (MainStateController& mainStateController)
{
    auto made = std::make_shared<PollThread> (mainStateController);
    // Must come before the next two calls, because the handlers and the running thread both copy
    // weakSelf.
    made->weakSelf = made;
    made->prepareCloudAPI();
    made->startThread (juce::Thread::Priority::background);
    return made;
}

PollThread::MalvorNewDownloadsPollThread (MainStateController& mainStateController)
    : juce::Thread ("DOWNLOADSPOLLTHREAD"), mainState (&mainStateController)
{
}

PollThread::~MalvorNewDownloadsPollThread()
{
    // Signalling and waking come first, so that a thread inside its 5000 ms wait can leave at
    // once. The handlers go after it has been asked to stop.
    signalThreadShouldExit();
    notify();
    if (! stopThread (stopTimeoutMs))
        VELMO_LOG_WARN ("DOWNLOADSPOLLTHREAD did not stop within " << stopTimeoutMs << " ms");
    removeHandlers();
}

std::shared_ptr<cloud::DownloadedProducts> PollThread::getService() const
{
    // The unit may have gone since the thread was made: then there is nothing to ask.
    if (mainState == nullptr || getMainStateController() != mainState)
        return nullptr;
    auto* cloudState = mainState->getCloudStateController();
    return cloudState != nullptr ? cloudState->getDownloadedProductsService() : nullptr;
}

void PollThread::prepareCloudAPI()
{
    if (auto service = getService())
        installHandlers (*service);
}

void PollThread::installHandlers (cloud::DownloadedProducts& service)
{
    for (int mode : { 1, 2 })
        service.*memberFor (mode) = ResponseHandler { weakSelf, this };
    // Remembered so that removeHandlers goes to the service that was given the handlers, even when
    // getService would by then return nothing.
    installedService = service.weak_from_this();
}

bool PollThread::ownsHandler (const cloud::DownloadedProducts& service, int mode) const
{
    // target gives null for an empty callback or another kind of callable, and both count as not
    // owned.
    const auto* handler = (service.*memberFor (mode)).target<ResponseHandler>();
    return handler != nullptr && handler->ownerAddress == this;
}

void PollThread::removeHandlers()
{
    // Another section's handlers stay where they are.
    if (const auto service = installedService.lock())
        for (int mode : { 1, 2 })
            if (ownsHandler (*service, mode))
                (*service).*memberFor (mode) = nullptr;
    installedService.reset();
}

void PollThread::requestHash (int mode)
{
    auto service = getService();
    if (service == nullptr)
        return;

    installHandlers (*service);
    if (mode == 2)
        service->getDownloadedCapturesHash();
    else if (mode == 1)
        service->getDownloadedPresetsHash();
}

void PollThread::run()
{
    while (! threadShouldExit())
    {
        if (const int mode = pollMode.load(); mode == 1 || mode == 2)
        {
            // The mode travels with the message, so requestHash uses the value read at this tick.
            juce::MessageManager::callAsync ([weak = weakSelf, mode]
            {
                if (const auto alive = weak.lock())
                    alive->requestHash (mode);
            });
        }
        // setPollMode does not wake the thread, so a new mode is noticed at the next pass, up to
        // 5000 ms later.
        wait (pollIntervalMs);
    }
}

void PollThread::handleResponse (const cloud::rest::Response& response)
{
    if (response.statusCode != 200)
    {
        // Each line only when the logger has ERROR enabled.
        VELMO_LOG_ERROR ("response status: " << response.statusCode);
        VELMO_LOG_ERROR ("response body (text): " << response.body);
        return;
    }

    // An answer without a fingerprint says nothing about the downloads: it changes neither
    // the stored one nor the LED.
    const auto parsed = velmo::JsonReader::parse (response.body);
    if (! parsed.isObject() || ! parsed.hasProperty ("hash"))
    {
        VELMO_LOG_WARN ("downloads poll: an answer without \"hash\" is ignored");
        return;
    }

    const auto hash = parsed["hash"].toString();
    // The first answer after the start or clearLastHash only sets the baseline: "a1" is stored
    // quietly, then "b2" sets the property.
    if (lastHash.isNotEmpty() && lastHash != hash)
        writeModelLedShouldBeLit ("downloadsRefreshLedShouldBeLit", true);
    lastHash = hash;
}

void PollThread::writeModelLedShouldBeLit (const juce::String& propertyName, bool value)
{
    juce::MessageManager::callAsync ([weak = weakSelf, propertyName, value]
    {
        const auto alive = weak.lock();
        if (alive == nullptr)
            return;
        // Looked up again because the message runs later, when the unit may have been replaced.
        auto* main = getMainStateController();
        auto* model = main != nullptr && main == alive->mainState ? main->getMainModel() : nullptr;
        if (auto cloudModel = model != nullptr ? model->getSubModel ("cloud") : nullptr)
            cloudModel->set<bool> (propertyName, value);
    });
}
} // namespace velmo::malvor::common
