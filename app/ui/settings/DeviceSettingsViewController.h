#pragma once

#include "app/ui/shell/BaseMalvorViewController.h"
#include "velmo_layout/LambdaTreeView.h"
#include "velmo_mvc_controllers/controllers/MultiplexerViewController.h"

#include <memory>
#include <unordered_map>

namespace velmo::layout
{
class TreeView;
}

namespace velmo::malvor::common
{
/** The device settings window: the browser of settings sections on the left, grouped under
    their category headers, and the page of the selected section on the right, one
    multiplexed page per section. The section shown is the browser model's
    "selectedSettingsSection": a click on a section writes it, and whoever writes it switches
    page and browser item. The browser is built again each time the window is shown, leaving
    out the sections the connected unit's type has no use for; the item map points into the
    tree and owns nothing. Message thread. */
class DeviceSettingsViewController final : public BaseMalvorViewController<velmo::mvc::MultiplexerViewController>
{
public:
    static constexpr const char* defaultChildType = "deviceSettingsViewController";
    static constexpr const char* defaultChildDefinition = "deviceSettingsViewController.xml";
    /** The section shown when the browser model names none of its sections. */
    static constexpr const char* fallbackSection = "myAccount";

    using BaseMalvorViewController::BaseMalvorViewController;
    ~DeviceSettingsViewController() override;

    void registerActions() override;
    void viewDidLoad() override;
    void viewWillUnload() override;
    void viewDidAppear() override;
    void connectToModel() override;

    /** Closes the window when a page posts "closeDeviceSettingsNotification". */
    void observeNotifications();
    /** Shows the page of the browser model's section and selects its item in the browser
        (quietly: the item's callback does not write the model again). */
    void updateSelectedSection();

    /** Whether a section whose "disabledDevices" is that comma-separated list of unit types
        is left out of the browser on a unit of that type: a token equal to the type, in exact
        case and without trimming. A unit of no known type hides nothing. */
    static bool isSectionHiddenOn (const juce::String& disabledDevices, const juce::String& deviceType);

    /** The browser's invisible root; null before the browser is first built. */
    velmo::layout::LambdaTreeViewItem* getRootItem() const noexcept { return rootItem.get(); }
    /** The browser's section items by section value. */
    const std::unordered_map<juce::String, juce::TreeViewItem*>& getSectionItems() const noexcept { return sectionItems; }

private:
    std::shared_ptr<velmo::mvc::ModelNode> browserModel() const;
    std::shared_ptr<velmo::layout::TreeView> browserView() const;
    void rebuildBrowser();
    /** Takes the root item off the browser while the view has it, then deletes the tree. */
    void releaseRootItem();

    std::unique_ptr<velmo::layout::LambdaTreeViewItem> rootItem;
    /** Points into the tree under rootItem: valid only while that root lives. */
    std::unordered_map<juce::String, juce::TreeViewItem*> sectionItems = [] {
        std::unordered_map<juce::String, juce::TreeViewItem*> map;
        map.max_load_factor (1.0f);
        return map;
    }();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DeviceSettingsViewController)
};
} // namespace velmo::malvor::common
