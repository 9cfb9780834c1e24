#pragma once

#include "app/ui/panels/parameters/ParameterViewController.h"

namespace velmo::malvor::common
{
/** A parameter chosen from a drop-down list of its steps: the repository's step names, or,
    for a parameter whose steps the unit supplies at run time, its list of entries (a name,
    and optionally an icon and a second text, drawn as a rich menu item). The list is rebuilt
    whenever the unit changes it. The choice goes from the view to the parent panel; the
    control only fills the list and shows the current value. Message thread. */
class ComboBoxViewController : public ParameterViewController
{
public:
    static constexpr const char* containerId = "comboBoxContainer";
    static constexpr const char* comboBoxId = "comboBox";
    static constexpr const char* sceneIconId = "comboBoxSceneModeIcon";
    /** The menu-item style of the entries that carry an icon or a second text. */
    static constexpr const char* richItemStyle = "baseBlendComboboxItem";
    /** Names of this many characters or more take two lines. */
    static constexpr int multilineNameLength = 27;

    ComboBoxViewController (ModelType type, unsigned long parameterIndex, velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                            const juce::Identifier& identifier, const juce::String& viewFile);
    ~ComboBoxViewController() override;

    void connectToModel() override;
    void viewDidLoad() override;
    void updateSceneModeIndicator (bool shown) override;

    /** The unit's entries: the program parameter's list, else the repository parameter's. */
    std::shared_ptr<velmo::mvc::ListModelNode> getDynamicStepsList() const;
    void rebuildItems();
    void selectCurrentItem();

    /** The icon file an entry's icon names: its last path part, ".png" made "MenuItem.svg". */
    static juce::String getMenuItemIconFile (const juce::String& icon);

private:
    bool isDynamic() const;
    void setupController();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ComboBoxViewController)
};
} // namespace velmo::malvor::common
