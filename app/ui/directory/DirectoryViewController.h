#pragma once

#include "app/ui/shell/BaseMalvorViewController.h"

namespace velmo::malvor::common
{
/** The library screen: the sidebar on the left and, beside it, exactly the section the
    sidebar's selected tree path calls for (search, favourites and recents, presets, captures,
    impulse responses or plug-in presets), with the bank column beside the presets while they
    are listed by bank outside their cloud and downloads folders. The other sections keep
    their controllers with their views unloaded. Every show-in-directory request of the
    program ("performShowInDirectoryNotification", "performShowCloudCounterpartInDirectoryNotification")
    shows this screen and goes to the first section that takes the item, which reveals it on a
    later loop turn. Message thread. */
class DirectoryViewController final : public BaseMalvorViewController<velmo::mvc::ViewController>
{
public:
    static constexpr const char* defaultChildType = "directoryViewController";

    DirectoryViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                             const juce::String& viewFile);
    DirectoryViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                             const juce::String& viewFile, std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition);
    ~DirectoryViewController() override;

    void viewDidAppear() override;
    void connectToModel() override;

    /** Subscribes to the two show-in-directory notifications; run once by the constructors. */
    void observerNotifications();
    /** Loads and attaches the section of the selected tree path (and the bank column when it
        is wanted) and unloads the views of the others. */
    void updateVisibleSection();
    /** Shows the directory and hands the payload's item to the first section that takes it;
        a payload that is no directory item record, or holds no item, is ignored. */
    void showItemInSection (const juce::var& payload, bool cloudCounterpart);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DirectoryViewController)
};
} // namespace velmo::malvor::common
