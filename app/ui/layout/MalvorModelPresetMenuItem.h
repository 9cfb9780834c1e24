#pragma once

#include "app/ui/layout/MalvorMenuItem.h"

#include "velmo_layout/Tree.h"
#include "velmo_mvc/mvc/model/ModelNode.h"

namespace velmo::mvc
{
class ViewController;
}

namespace velmo::malvor::common::layout
{
/** One virtual device preset in the device browser's preset menus: a menu item background
    under "modelPresetMenuItemView.xml" with the preset's name (green on dark while it is the
    active preset, white on clear otherwise) and a "Default" label for the default one. A
    click on a preset that is not the active one hands it to the callback. It follows the
    preset and the active preset while the menu is open. Message thread. */
class MalvorModelPresetMenuItem : public MalvorMenuItem
{
public:
    using OnSelect = std::function<void (std::shared_ptr<velmo::mvc::ModelNode>)>;

    static constexpr const char* layoutFile = "modelPresetMenuItemView.xml";
    static constexpr int nameWidthWithDefault = 159;
    static constexpr int nameWidth = 182;

    MalvorModelPresetMenuItem (const velmo::layout::Style& style, velmo::mvc::ViewController& controller, velmo::layout::Factory& factory,
                               const std::shared_ptr<velmo::mvc::ModelNode>& preset, const std::shared_ptr<velmo::mvc::ModelNode>& specialPresets,
                               OnSelect onSelect, const juce::Identifier& treeIdentifier);
    ~MalvorModelPresetMenuItem() override;

    void resized() override;
    void mouseUp (const juce::MouseEvent& event) override;

    /** Updates the view while both the preset and the active preset's holder exist. */
    void refresh();
    void updateView (velmo::mvc::ModelNode& specialPresets, velmo::mvc::ModelNode& preset);

    bool isActivePreset() const noexcept { return isActive; }
    velmo::layout::Tree* getLayoutTree() const noexcept { return layoutTree.get(); }

    /** The preset held by the node's "activeVirtualDevicePreset"; null without one. */
    static std::shared_ptr<velmo::mvc::ModelNode> activePreset (const velmo::mvc::ModelNode* specialPresets);

private:
    bool isActive = false;
    juce::String shownName;
    unsigned long presetObserverId = 0;
    bool presetObserverRegistered = false;
    std::weak_ptr<velmo::mvc::ModelNode> preset;
    unsigned long specialPresetsObserverId = 0;
    bool specialPresetsObserverRegistered = false;
    std::weak_ptr<velmo::mvc::ModelNode> specialPresets;
    std::unique_ptr<velmo::layout::Tree> layoutTree;
    OnSelect onSelect;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MalvorModelPresetMenuItem)
};

/** Appends a preset item numbered after the menu's items; its component is disabled when the
    preset is the active one (the menu item itself stays enabled). */
void addMalvorModelPresetMenuItem (juce::PopupMenu& menu, velmo::mvc::ViewController& controller, const velmo::layout::Style& style,
                                   velmo::layout::Factory& factory, const std::shared_ptr<velmo::mvc::ModelNode>& preset,
                                   const std::shared_ptr<velmo::mvc::ModelNode>& specialPresets, MalvorModelPresetMenuItem::OnSelect onSelect,
                                   const juce::Identifier& treeIdentifier);
} // namespace velmo::malvor::common::layout
