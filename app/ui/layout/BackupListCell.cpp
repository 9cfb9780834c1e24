/*
 * Ties a loaded layout to a list row, passing on the row's size changes and load requests.
 */
#include "app/ui/layout/BackupListCell.h"

namespace velmo::malvor::common::layout
{
BackupListCell::BackupListCell (const velmo::IndexPath& indexPath, int width, int height) : velmo::layout::ListCell (indexPath)
{
    // A non-zero size makes setBounds call resized at once, so layout.update already runs here,
    // before loadLayout has been called.
    setCellSize (width, height);
    // The layout is laid out in the row's own size from the start.
    setBounds (0, 0, width, height);
}

BackupListCell::~BackupListCell() = default;

void BackupListCell::resized()
{
    velmo::layout::ListCell::resized();
    // Runs after the base class has handled the new size.
    layout.update();
}

void BackupListCell::loadLayout (const juce::String& layoutFileName, velmo::layout::Factory& layoutContext, const juce::Identifier& ownerPath,
                                 velmo::mvc::vlang::MVCVarASTInterpreter* interpreter)
{
    layout.load (layoutFileName, layoutContext, ownerPath, interpreter, "CANNOT LOAD BACKUP LIST ITEM VIEW LAYOUT: ");
}
} // namespace velmo::malvor::common::layout
