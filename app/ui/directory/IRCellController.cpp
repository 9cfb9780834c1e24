/*
 * Fills one impulse-response row with its name and date, gives it the buttons that fit its list,
 * and shows or removes the on-device mark. The constructor only stores its arguments, so nothing
 * appears until initialize runs.
 */
#include "app/ui/directory/IRCellController.h"

#include "app/ui/layout/DirectoryCell.h"
#include "velmo_layout/Tree.h"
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
    // A missing item or date passes 0 to getDateText instead of reading a property that is not
    // there.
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

    // The mark sits beside the name, which keeps its height.
    if (isShownOnDevice())
    {
        addOnDeviceIndicator();
        if (auto* tree = hasOnDeviceIndicator() ? cell->getLayoutTree() : nullptr)
        {
            // The 16 px icon at 544 ends at 560, where the label begins, so the two positions must
            // be changed together.
            tree->setNodeBounds ("onDeviceLabel", "rx:560px, ry:0px, w:70px, h:100%");
            tree->setNodeBounds ("onDeviceIcon", "rx:544px, my:50%, w:16px, h:16px");
        }
    }
    else
    {
        removeOnDeviceIndicator();
    }
}
} // namespace velmo::malvor::common
