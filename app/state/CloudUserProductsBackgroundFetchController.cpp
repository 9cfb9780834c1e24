#include "app/state/CloudUserProductsBackgroundFetchController.h"

#include "app/directory/DirectoryUtils.h"
#include "app/state/CloudDataFetchJob.h"
#include "velmo_core/logmessage/Logger.h"

#include <cmath>

namespace velmo::malvor::common
{
namespace
{
    constexpr const char* terminate = "note: run job should terminate";

    /** Runs the action on the message thread with the type's cloud folder, while the
        directory model lives and the folder is found. */
    void withFolder (std::weak_ptr<mvc::ModelNode> directory, const cloud::ProductType& type,
                     std::function<void (mvc::ListModelNode&)> action)
    {
        juce::MessageManager::callAsync ([directory = std::move (directory), type, action = std::move (action)]
        {
            const auto model = directory.lock();
            if (model == nullptr)
                return;
            if (const auto folder = DirectoryUtils::getCloudProductsFolder (model.get(), type))
                action (*folder);
        });
    }
} // namespace

//==============================================================================
CloudUserProductsBackgroundFetchController::CloudUserProductsBackgroundFetchController (mvc::ModelNode* main, ProductsMaker maker)
    : mainModel (main), makeProducts (std::move (maker))
{
    jobQueue.addListener (this);
}

CloudUserProductsBackgroundFetchController::~CloudUserProductsBackgroundFetchController()
{
    {
        const std::lock_guard lock (callbackLock);
        completion = nullptr;
        comment = nullptr;
    }
    jobQueue.removeListener (this);
}

void CloudUserProductsBackgroundFetchController::fetchCloudUserProducts (bool presets, bool captures, bool impulseResponses,
                                                                         std::function<void (bool)> completionToCall,
                                                                         std::function<void (const juce::String&)> commentToCall)
{
    {
        const std::lock_guard lock (callbackLock);
        completion = std::move (completionToCall);
        comment = std::move (commentToCall);
    }
    jobQueue.removeReportedJobs();

    auto directory = mainModel != nullptr ? mainModel->getSubModel ("directory") : nullptr;
    auto products = makeProducts ? makeProducts() : nullptr;
    auto job = std::make_unique<CloudDataFetchJob> (directory, std::move (products), pageSize, maxProductsPerType, presets, captures,
                                                    impulseResponses);
    job->setupCallbacks();
    jobQueue.addJob (std::move (job));
    VELMO_LOG_INFO ("fetchCloudUserProducts: job added to queue. total jobs: " << jobQueue.getNumJobs()
                                                                               << ", active jobs: " << jobQueue.getNumPoolJobs());
}

void CloudUserProductsBackgroundFetchController::backgroundJobComplete (int, int resultCode)
{
    VELMO_LOG_INFO ("CloudUserProductsBackgroundFetchController::backgroundJobComplete");
    const std::lock_guard lock (callbackLock);
    if (completion)
        completion (resultCode == 0);
}

void CloudUserProductsBackgroundFetchController::backgroundJobHasComment (int, const juce::String& text)
{
    VELMO_LOG_INFO ("CloudUserProductsBackgroundFetchController::backgroundJobHasComment");
    const std::lock_guard lock (callbackLock);
    if (comment)
        comment (text);
}

void CloudUserProductsBackgroundFetchController::allJobsComplete()
{
    VELMO_LOG_INFO ("CloudUserProductsBackgroundFetchController::allJobsComplete");
}

//==============================================================================
using Job = CloudUserProductsBackgroundFetchController::CloudDataFetchJob;

Job::CloudDataFetchJob (std::weak_ptr<mvc::ModelNode> directoryModel, std::shared_ptr<cloud::Products> service,
                        int size, int maximum, bool presets, bool captures, bool impulseResponses)
    : velmo::ThreadPoolJobWithProgress ("fetchJob"), directory (std::move (directoryModel)), products (std::move (service)),
      pageSize (size), maxProductsPerType (maximum), fetchPresets (presets), fetchCaptures (captures),
      fetchImpulseResponses (impulseResponses)
{
}

Job::~CloudDataFetchJob()
{
    if (products == nullptr)
        return;
    products->onGetUserProductCountSuccess = nullptr;
    products->onGetUserProductCountFailure = nullptr;
    products->onSearchUserProductsSuccess = nullptr;
    products->onSearchUserProductsUnauthorized = nullptr;
    products->onSearchUserProductsError = nullptr;
}

void Job::fail (int code)
{
    setResultCode (code);
    setComment (fetchErrorMessage);
}

int* Job::countOf (const cloud::ProductType& type)
{
    switch (type.flags)
    {
        case cloud::ProductType::preset: return &presetCount;
        case cloud::ProductType::capture: return &captureCount;
        case cloud::ProductType::impulseResponse: return &impulseResponseCount;
        default: return nullptr;
    }
}

void Job::onPageFailed (const cloud::rest::Response& response, const cloud::ProductType& type)
{
    pageAnswered = true;
    safeClearAllItemsForProductType (type);
    VELMO_LOG_ERROR ("Cloud product get request failed with status: " << response.statusCode << " - " << response.message);
    fail (4);
}

void Job::setupCallbacks()
{
    if (products == nullptr)
        return;
    products->onGetUserProductCountSuccess = [this] (const juce::var& json, const cloud::ProductType& type)
    {
        const auto count = cloud::Products::parseProductCount (json);
        if (count == -1)
        {
            VELMO_LOG_ERROR ("Invalid cloud product count response: " << juce::JSON::toString (json, true) << " for type: " << type.toString());
            fail (16);
            return;
        }
        VELMO_LOG_INFO ("Number of cloud products: " << count << ", for type: " << type.toString());
        if (auto* stored = countOf (type))
            *stored = count;
    };
    products->onGetUserProductCountFailure = [this] (const cloud::rest::Response& response, const cloud::ProductType&)
    {
        VELMO_LOG_ERROR ("Cloud product count request failed with status: " << response.statusCode << " - " << response.message);
        fail (8);
    };
    products->onSearchUserProductsSuccess = [this] (const juce::var& json, const cloud::ProductType& type)
    {
        pageAnswered = true;
        withFolder (directory, type, [json] (mvc::ListModelNode& folder) { DirectoryUtils::addCloudProducts (folder, json); });
    };
    products->onSearchUserProductsUnauthorized = [this] (const cloud::rest::Response& response, const cloud::ProductType& type)
    { onPageFailed (response, type); };
    products->onSearchUserProductsError = [this] (const cloud::rest::Response& response, const cloud::ProductType& type)
    { onPageFailed (response, type); };
}

void Job::safeClearAllItemsForProductType (const cloud::ProductType& type)
{
    withFolder (directory, type, [] (mvc::ListModelNode& folder) { folder.clearListItems (nullptr); });
}

juce::String Job::fetchUserProductsOfType (const cloud::ProductType& type)
{
    const auto maxPages = std::max (0, maxProductsPerType / std::max (1, pageSize));
    const cloud::VisibilityType visibility (cloud::VisibilityType::Builder (false).addPublic().addShared().addPrivate());

    safeClearAllItemsForProductType (type);
    if (products == nullptr)
    {
        fail (8);
        return terminate;
    }
    products->getUserProductCount (type, false);
    if (failed())
        return terminate;

    const auto* stored = countOf (type);
    const auto count = stored != nullptr ? *stored : -1;
    const auto needed = std::ceil (static_cast<double> (count) / static_cast<double> (pageSize));
    const auto pages = std::min (static_cast<double> (maxPages), needed);
    if (needed < 0 || pages < 1)
        return {};

    for (int page = 0; page < static_cast<int> (pages); ++page)
    {
        const auto offset = static_cast<std::uint32_t> (page * pageSize);
        VELMO_LOG_INFO ("Fetching user products for type: " << type.toString() << ", with offset: " << static_cast<juce::int64> (offset));
        pageAnswered = false;
        products->searchUserProducts ({}, visibility, {}, offset, static_cast<std::uint32_t> (pageSize), type,
                                      cloud::SortType (cloud::SortType::Builder().sortByCreatedAt()), false, false);
        // The service calls nothing for 400, 404, 409 and 412: that page is missing all the same.
        if (! pageAnswered)
        {
            safeClearAllItemsForProductType (type);
            VELMO_LOG_ERROR ("Cloud product get request failed for type: " << type.toString() << ", with offset: "
                                                                           << static_cast<juce::int64> (offset) << " - the answer was refused");
            fail (4);
        }
        if (failed())
            return terminate;
    }
    return {};
}

velmo::ThreadPoolJobWithProgress::JobStatus Job::runJobWithProgress()
{
    try
    {
        presetCount = impulseResponseCount = captureCount = 0;
        const std::pair<bool, cloud::ProductType::Builder> order[] = {
            { fetchPresets, cloud::ProductType::Builder (true).addPreset() },
            { fetchCaptures, cloud::ProductType::Builder (true).addCapture() },
            { fetchImpulseResponses, cloud::ProductType::Builder (true).addImpulseResponse() },
        };
        for (const auto& [wanted, builder] : order)
            if (wanted && fetchUserProductsOfType (builder).isNotEmpty())
                return jobHasFinished;
        setResultCode (0);
    }
    catch (const std::exception& e)
    {
        VELMO_LOG_ERROR ("Cloud product fetch job " << getJobNumber() << " ended with an exception: " << e.what());
        fail (1);
        juce::Thread::sleep (250);
    }
    catch (...)
    {
        VELMO_LOG_ERROR ("Cloud product fetch job " << getJobNumber() << " ended with an exception");
        fail (1);
        juce::Thread::sleep (250);
    }
    return jobHasFinished;
}
} // namespace velmo::malvor::common
