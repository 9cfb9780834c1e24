#pragma once

#include "app/ui/directory/CellController.h"

namespace velmo::malvor::common
{
/** A row of the captures section, or a capture in the recents and favourites list
    (forRecentFavorites). */
class CaptureCellController final : public CellController
{
public:
    CaptureCellController (layout::DirectoryCell* cellToUse, std::shared_ptr<velmo::mvc::ModelNode> itemToShow,
                           DirectorySectionViewControllerBase* owningSection, juce::uint64 indexInSection, bool forRecentFavoritesList);

    void initialize() override;
    void fillCaptureCell();

    /** "V1" for version 1, else "V2". */
    static juce::String getVersionText (const velmo::mvc::ModelNode& item);

private:
    bool forRecentFavorites;
};
} // namespace velmo::malvor::common
