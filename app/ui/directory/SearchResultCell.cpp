/*
 * Turns a made list row into a finished one by handing it to the cell controller for its kind,
 * which is then kept in the struct. The controllers get no section and index 0, as these rows
 * stand outside a directory section. Presets also get a name width and the current mark, which
 * setCurrent can change later through the kept controller.
 */
#include "app/ui/directory/SearchResultCell.h"

#include "app/state/CurrentPresetStateController.h"
#include "app/state/DirectoryStateController.h"
#include "app/state/MainStateController.h"
#include "app/ui/directory/CaptureCellController.h"
#include "app/ui/directory/IRCellController.h"
#include "app/ui/directory/PresetCellController.h"
#include "app/ui/layout/DirectoryCell.h"
#include "velmo_layout/DrawableButton.h"
#include "velmo_layout/Tree.h"

namespace velmo::malvor::common
{
void SearchResultCell::setupResultCell (const std::shared_ptr<const velmo::layout::Style>& buttonStyle)
{
    auto* row = cell.getComponent();
    if (row == nullptr)
        return;
    auto* main = getMainStateController();
    if (kind == 2)
    {
        auto made = std::make_shared<CaptureCellController> (row, model, nullptr, 0, false);
        made->fillCaptureCell();
        controller = made;
    }
    else if (kind == 1)
    {
        auto made = std::make_shared<IRCellController> (row, model, nullptr, 0, false);
        made->fillIRCell();
        controller = made;
    }
    else
    {
        auto made = std::make_shared<PresetCellController> (row, model, nullptr, 0);
        PresetCellController::fillPresetCell (*made, main);
        if (auto* tree = row->getLayoutTree())
            if (auto name = tree->getComponent<juce::Component> ("nameLabel"))
                name->setSize (juce::jmax (0, nameWidth), name->getHeight());
        // Must be stored before setCurrent, which reaches the row through this field.
        controller = made;
        auto* directory = main != nullptr ? main->getDirectoryStateController() : nullptr;
        // The null test on model keeps a row without an item from matching when no preset is
        // current.
        setCurrent (directory != nullptr && model != nullptr && directory->getCurrentPresetStateController().getCurrentPresetModel() == model);
    }
    if (auto* tree = row->getLayoutTree())
        if (auto button = tree->getComponent<velmo::layout::DrawableButton> ("contextMenuButton"))
        {
            if (buttonStyle != nullptr)
                button->setStyle (*buttonStyle);
            button->setVisible (true);
        }
    row->stateChanged();
}

void SearchResultCell::setCurrent (bool isCurrent)
{
    // Other kinds carry no such mark, and the row may already have been deleted by the list.
    if (kind != 0 || cell == nullptr)
        return;
    if (auto preset = std::dynamic_pointer_cast<PresetCellController> (controller))
        preset->updateActiveIndicator (isCurrent);
}
} // namespace velmo::malvor::common
