#pragma once
// What the presets and plug-in presets sections share about their rows and context menus.

#include "app/ui/directory/DirectorySectionViewControllerBase.h"

namespace velmo::malvor::common::PresetSectionRows
{
/** The first saved item after the item in the rows (from the first row when the item is not
    there); none after the last saved one. */
std::shared_ptr<velmo::mvc::ModelNode> findNextSavedItem (const std::vector<DirectorySectionViewControllerBase::CellInfo>& rows,
                                                          const std::shared_ptr<velmo::mvc::ModelNode>& item);
/** Tells the views that a context menu opened (true) or closed (false). */
void postContextMenuOverlay (velmo::mvc::ViewController& sender, bool open);
} // namespace velmo::malvor::common::PresetSectionRows
