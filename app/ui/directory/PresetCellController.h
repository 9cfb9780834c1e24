#pragma once

#include "app/ui/directory/CellController.h"

namespace velmo::malvor::common
{
/** A row of the presets and plug-in presets sections: bank, name, author, date, instrument,
    the active mark, the like button, and the bank column's width. */
class PresetCellController final : public CellController
{
public:
    using CellController::CellController;
    ~PresetCellController() override;

    void initialize() override;

    /** Fills the labels from the item; shared with the search results. */
    static void fillPresetCell (CellController& controller, MainStateController* main);
    /** The bank text of a preset slot: empty for downloads and plug-in presets, for a saved
        item without a slot, and where the unit's footswitch counts give no bank. */
    static juce::String getPresetBankText (const velmo::mvc::ModelNode& item, MainStateController* main);

    void updateActiveIndicator (bool isActive);
    void updateFavoriteButtonState();
    void toggleFavorite();
};
} // namespace velmo::malvor::common
