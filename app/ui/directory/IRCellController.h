#pragma once

#include "app/ui/directory/CellController.h"

namespace velmo::malvor::common
{
/** A row of the impulse-responses section, or an impulse response in the recents and
    favourites list (forRecentFavorites). */
class IRCellController final : public CellController
{
public:
    IRCellController (layout::DirectoryCell* cellToUse, std::shared_ptr<velmo::mvc::ModelNode> itemToShow,
                      DirectorySectionViewControllerBase* owningSection, juce::uint64 indexInSection, bool forRecentFavoritesList);

    void initialize() override;
    void fillIRCell();

private:
    bool forRecentFavorites;
};
} // namespace velmo::malvor::common
