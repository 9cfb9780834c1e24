#pragma once

#include "app/ui/directory/CellController.h"

namespace velmo::malvor::common
{
/** A preset entry of the recents and favourites list: it follows the current preset through
    "didUpdateSetlistPositionNotification". */
class PresetsReferencesCellController final : public CellController
{
public:
    PresetsReferencesCellController (layout::DirectoryCell* cellToUse, std::shared_ptr<velmo::mvc::ModelNode> itemToShow,
                                     DirectorySectionViewControllerBase* owningSection, juce::uint64 indexInSection);
    ~PresetsReferencesCellController() override;

    void initialize() override;
    void connectToModel();
    void updateActiveIndicator();

    /** The section's path, ":cell:" and the item's key (its index without one); empty without
        both. */
    static juce::String makeObserverId (const std::shared_ptr<velmo::mvc::ModelNode>& item, DirectorySectionViewControllerBase* section,
                                        juce::uint64 index);

private:
    juce::String observerId;
};
} // namespace velmo::malvor::common
