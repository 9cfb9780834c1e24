#pragma once

#include "app/ui/shell/BaseMalvorViewController.h"

#include <optional>
#include <vector>

namespace velmo::mvc
{
class ArrayModelNode;
}

namespace velmo::malvor::common
{
class GridStateController;
class IGigViewModeStateController;

/** The 32-pixel bar above the grid: previous and next preset, the loaded preset's bank,
    letter, name and dirty mark (a click opens the grid preset window), save, the grid menu,
    the scene buttons, the gig view's page and mode buttons, and the audition hint laid over
    it all while a model is auditioned. It keeps nothing but the grid model and the current
    preset's model: what it shows comes from the unit's state controllers, what it changes
    goes through them. Message thread. */
class GridTopBarViewController final : public BaseMalvorViewController<velmo::mvc::ViewController>
{
public:
    static constexpr const char* defaultChildType = "gridTopBarViewController";
    static constexpr const char* defaultChildDefinition = "gridTopBarViewController.xml";
    /** The grid menu's left edge lies this far left of its button's right edge. */
    static constexpr int gridMenuWidth = 222;
    /** How long the spinner waits for the unit to load another preset. */
    static constexpr int presetSpinnerDelayMs = 1000;

    GridTopBarViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                              const juce::String& viewFile);
    GridTopBarViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                              const juce::String& viewFile, std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition);
    ~GridTopBarViewController() override;

    void registerActions() override;
    void viewDidLoad() override;
    void viewDidUnload() override;
    void viewDidAppear() override;
    void viewDidLayout() override;
    void connectToModel() override;

    void updateCurrentPreset();
    void updatePresetLabel();
    void updateSaveButton();
    void updateAuditioningLabel();
    void updateModeButton();
    void updatePageButtonsVisibility();
    void updateSelectedPageButtons();
    /** Asks the unit for the preset one step away (+1 or -1). */
    void selectAdjacentPreset (int step);
    void showGridMenu (const juce::String& buttonName);
    void showModeContextMenu (const juce::String& buttonName);
    void showModeConfigurationModal();
    /** Sends the gig-view mode after the selected one in the available list. */
    void selectNextMode();
    /** Makes the current preset a favourite, or no longer one. */
    void toggleCurrentPresetFavourite();

    std::shared_ptr<velmo::mvc::ModelNode> getCurrentPresetModel() const noexcept { return currentPresetModel; }
    /** The grid menu's items for the preset loaded now. */
    void fillGridMenu (juce::PopupMenu& menu);
    /** The mode button's menu: the modes window and, unless the modes are the default ones, their reset. */
    void fillModeMenu (juce::PopupMenu& menu);
    /** Where the grid menu opens for a button at that screen area: its left edge the menu's
        width left of the button's right edge. */
    static juce::Rectangle<int> gridMenuArea (juce::Rectangle<int> button);

    //==============================================================================
    /** The bank number, slot letter and a blank of a preset slot; empty when the count per
        bank is below 1, the index negative or the letter would lie past "H". */
    static juce::String bankPrefix (int index, int presetsPerBank, int letterOffset);
    /** A plug-in preset's name from its key: the last path part without its extension. */
    static juce::String pluginPresetName (const juce::String& key);
    /** The mode after the current one, wrapping; none when the current one is not listed. */
    static std::optional<int> nextMode (const std::vector<int>& modes, int current);
    /** Whether a plug-in preset key lies in a "User" folder (a whole path part). */
    static bool isUserPluginKey (const juce::String& key);
    /** Whether a favourites entry (its folder key and name) stands for the preset of that key:
        the key without its extension is exactly folder key + "/" + name. */
    static bool isFavouriteEntryFor (const juce::String& presetKey, const juce::String& folderKey, const juce::String& name);

private:
    GridStateController* gridState() const;
    IGigViewModeStateController* gigViewModes() const;
    velmo::mvc::ModelNode* mainModel() const;
    template <typename T>
    std::shared_ptr<T> find (const juce::String& name) const;
    void createPreset (bool canCreate);
    void editPresetDetails (bool userPlugin);
    void showPresetInDirectory();
    void deleteCurrentPreset();
    bool canCreatePreset() const;
    std::shared_ptr<const velmo::layout::Style> menuItemStyle (const juce::String& name, bool platform) const;

    std::shared_ptr<velmo::mvc::ArrayModelNode> gridModel;
    std::shared_ptr<velmo::mvc::ModelNode> currentPresetModel;
    velmo::mvc::Controller::AsyncMethod<&GridTopBarViewController::updateModeButton> updateModeButtonAsync;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GridTopBarViewController)
};
} // namespace velmo::malvor::common
