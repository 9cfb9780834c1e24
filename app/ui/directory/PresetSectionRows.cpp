/*
 * Finds the next saved preset among a section's rows and posts the context-menu notification.
 * Neither function keeps any state.
 */
#include "app/ui/directory/PresetSectionRows.h"

#include "app/state/DirectoryStateController.h"
#include "app/state/MainStateController.h"

namespace velmo::malvor::common::PresetSectionRows
{
std::shared_ptr<velmo::mvc::ModelNode> findNextSavedItem (const std::vector<DirectorySectionViewControllerBase::CellInfo>& rows,
                                                          const std::shared_ptr<velmo::mvc::ModelNode>& item)
{
    // Stays 0 when the item is not in the rows. With rows A, B, C, item B makes the search start
    // at 2, while item C makes it start at 3, past the end, which gives null.
    size_t start = 0;
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].item == item)
        {
            start = i + 1;
            break;
        }
    for (size_t i = start; i < rows.size(); ++i)
        if (const auto* row = rows[i].item.get(); row != nullptr && row->hasProperty ("isSaved") && row->get<bool> ("isSaved"))
            return rows[i].item;
    return nullptr;
}

void postContextMenuOverlay (velmo::mvc::ViewController& sender, bool open)
{
    velmo::mvc::Notification overlay;
    overlay.setName ("showContextMenuOverlayNotification");
    overlay.setData (open);
    sender.sendNotification (overlay);
}
} // namespace velmo::malvor::common::PresetSectionRows
