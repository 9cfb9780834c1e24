#pragma once

#include "app/directory/IDirectoryItemPostLoadOperations.h"
#include "app/usb/records/DataRecords.h"
#include "velmo_mvc/mvc/model/ModelNode.h"

#include <vector>

namespace velmo::malvor::common
{
class ReferenceResolver;

/** The captures' records: their default parameter values (kept as items of the library
    capture) and which captures are pinned. */
class VCsItemOperations : public IDirectoryItemPostLoadOperations
{
public:
    VCsItemOperations (mvc::ModelNode* mainModel, mvc::ModelNode* directoryModel, const ReferenceResolver& resolver);
    ~VCsItemOperations() override;

    juce::StringArray getNotificationNames() const override;
    void storeData (const juce::String& notificationName, const juce::var& payload) override;
    void applyStoredData() override;

    /** Each record whose capture and model are there is applied and leaves the list; the
        others stay for a later application. */
    void applyDefaultParameters();
    void applyPinnedCaptures();

private:
    mvc::ModelNode* mainModel;
    mvc::ModelNode* directoryModel;
    const ReferenceResolver& referenceResolver;
    std::vector<usb::PinnedCapturesData::Ptr> pendingPinned;
    std::vector<usb::CaptureDefaultParametersData::Ptr> pendingDefaults;
};
} // namespace velmo::malvor::common
