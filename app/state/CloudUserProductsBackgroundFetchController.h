#pragma once

#include "app/cloud/Products.h"
#include "velmo_mvc/mvc/model/ModelNode.h"
#include "velmo_core/jobs/BackgroundJobQueue.h"

#include <functional>
#include <memory>

namespace velmo::malvor::common
{
/** Refills the directory's three cloud folders (presets, captures, impulse responses) from
    the user's cloud products in the background: one queued job per request counts the
    products of each asked-for type and pages through them, 512 at a time and at most 2048
    per type. Each job has a products service of its own, so a later job never takes an
    earlier one's answers. Folder changes run on the message thread. */
class CloudUserProductsBackgroundFetchController : public velmo::BackgroundJobQueue::Listener
{
public:
    using ProductsMaker = std::function<std::shared_ptr<cloud::Products>()>;

    static constexpr const char* fetchErrorMessage
        = "An error occurred while fetching items from Malvor Cloud. If the issue persists, please contact support.";

    /** The main model must outlive the controller; the maker gives each job its service. */
    CloudUserProductsBackgroundFetchController (mvc::ModelNode* mainModel, ProductsMaker makeProducts);
    ~CloudUserProductsBackgroundFetchController() override;

    /** Message thread. The callbacks replace those of any earlier call; they are called on
        the queue's control thread. */
    void fetchCloudUserProducts (bool presets, bool captures, bool impulseResponses, std::function<void (bool)> completion,
                                 std::function<void (const juce::String&)> comment);

    void backgroundJobComplete (int jobNumber, int resultCode) override;
    void backgroundJobHasComment (int jobNumber, const juce::String& comment) override;
    void allJobsComplete() override;

    class CloudDataFetchJob;

private:
    mvc::ModelNode* mainModel;
    ProductsMaker makeProducts;
    int pageSize = 512;
    int maxProductsPerType = 2048;
    std::function<void (bool)> completion;
    std::function<void (const juce::String&)> comment;
    std::mutex callbackLock;
    velmo::BackgroundJobQueue jobQueue { 1 };

    JUCE_DECLARE_NON_COPYABLE (CloudUserProductsBackgroundFetchController)
};
} // namespace velmo::malvor::common
