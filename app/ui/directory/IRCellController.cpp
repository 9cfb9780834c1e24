#include "app/ui/directory/IRCellController.h"

#include "app/ui/layout/DirectoryCell.h"
#include "velmo_mvc/mvc/model/ModelNode.h"

namespace velmo::malvor::common
{
IRCellController::IRCellController (layout::DirectoryCell* cellToUse, std::shared_ptr<velmo::mvc::ModelNode> itemToShow,
                                    DirectorySectionViewControllerBase* owningSection, juce::uint64 indexInSection, bool forRecentFavoritesList)
    : CellController (cellToUse, std::move (itemToShow), owningSection, indexInSection), forRecentFavorites (forRecentFavoritesList)
{
}

void IRCellController::fillIRCell()
{
    setText ("nameLabel", readText ("name"));
    setText ("dateLabel", getDateText (item != nullptr && item->hasProperty ("date") ? (juce::int64) item->get ("date") : 0));
}

void IRCellController::initialize()
{
    setupNameLabelStateColourCallback();
    fillIRCell();
    if (forRecentFavorites)
        setupButtonsForRecentFavorites (1);
    else
        setupSectionButtons (1);
    if (cell != nullptr)
        cell->stateChanged();
}
} // namespace velmo::malvor::common
