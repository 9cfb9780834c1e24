#pragma once

#include "app/ui/shell/BaseMalvorViewController.h"
#include "velmo_layout/LambdaTreeView.h"
#include "velmo_mvc_controllers/controllers/MultiplexerViewController.h"

#include <memory>
#include <unordered_map>

namespace velmo::malvor::common
{
/** The device settings window: the settings browser tree on the left and the page of the
    selected settings section on the right, one multiplexed page per section. The tree is
    built by the window each time it is shown; the item map points into the tree and owns
    nothing. Message thread. */
class DeviceSettingsViewController final : public BaseMalvorViewController<velmo::mvc::MultiplexerViewController>
{
public:
    using BaseMalvorViewController::BaseMalvorViewController;
    ~DeviceSettingsViewController() override;

    void viewDidLoad() override;

    velmo::layout::LambdaTreeViewItem* getSettingsTreeRoot() const noexcept { return settingsTreeRoot.get(); }
    const std::unordered_map<juce::String, velmo::layout::LambdaTreeViewItem*>& getSettingsTreeItems() const noexcept { return settingsTreeItems; }

private:
    std::unique_ptr<velmo::layout::LambdaTreeViewItem> settingsTreeRoot;
    /** The tree's items by settings-section name; valid only while the root above lives. */
    std::unordered_map<juce::String, velmo::layout::LambdaTreeViewItem*> settingsTreeItems;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DeviceSettingsViewController)
};
} // namespace velmo::malvor::common
