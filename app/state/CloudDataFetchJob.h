#pragma once

#include "app/state/CloudUserProductsBackgroundFetchController.h"
#include "velmo_core/jobs/ThreadPoolJobWithProgress.h"

namespace velmo::malvor::common
{
/** One fetch: counts and pages of the asked-for types, presets first, then captures, then
    impulse responses. Result codes: 0 all fetched, 1 an exception, 4 a page request
    failed, 8 a count request failed, 16 a count reply without a valid count. */
class CloudUserProductsBackgroundFetchController::CloudDataFetchJob : public velmo::ThreadPoolJobWithProgress
{
public:
    /** The directory model is taken on the message thread when the job is made; the job
        itself never touches a model: folder changes are posted to the message thread. */
    CloudDataFetchJob (std::weak_ptr<mvc::ModelNode> directory, std::shared_ptr<cloud::Products> products,
                       int pageSize, int maxProductsPerType, bool presets, bool captures, bool impulseResponses);
    ~CloudDataFetchJob() override;

    float getProgress() override { return 0.0f; }
    JobStatus runJobWithProgress() override;

    /** Installs the job's result callbacks on its products service. */
    void setupCallbacks();
    /** Empty while the run may go on; "note: run job should terminate" when it must stop. */
    juce::String fetchUserProductsOfType (const cloud::ProductType& type);
    /** Empties the type's cloud folder on the message thread. */
    void safeClearAllItemsForProductType (const cloud::ProductType& type);

private:
    bool failed() const { return getResultCode() != -1 && getResultCode() != 0; }
    void fail (int code);
    int* countOf (const cloud::ProductType& type);
    void onPageFailed (const cloud::rest::Response& response, const cloud::ProductType& type);

    std::weak_ptr<mvc::ModelNode> directory;
    std::shared_ptr<cloud::Products> products;
    int pageSize, maxProductsPerType;
    bool fetchPresets, fetchCaptures, fetchImpulseResponses;
    int presetCount = 0, impulseResponseCount = 0, captureCount = 0;
    /** Whether the page request in progress reached one of the job's callbacks. */
    bool pageAnswered = false;
};
} // namespace velmo::malvor::common
