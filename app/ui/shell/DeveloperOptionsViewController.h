#pragma once

#include "app/ui/shell/BaseMalvorViewController.h"

namespace velmo::malvor::common
{
/** The developer dialog: the address of the cloud browser page ("customMLURL" of the main
    model) in the editor "cloudTabURLEditor". It closes on request and whenever the device
    settings close. Nothing in the application opens it. Message thread. */
class DeveloperOptionsViewController final : public BaseMalvorViewController<velmo::mvc::ViewController>
{
public:
    static constexpr const char* defaultChildType = "developerOptionsViewController";
    static constexpr const char* defaultChildDefinition = "developerOptionsViewController.xml";

    using BaseMalvorViewController::BaseMalvorViewController;
    ~DeveloperOptionsViewController() override;

    void registerActions() override;
    void viewWillUnload() override;
    void viewDidAppear() override;
    void connectToModel() override;

    /** Stores the editor's text as the cloud browser's address when it is empty (the cloud's
        own address again) or an https address; anything else is refused with a warning.
        Answers whether it was stored. */
    bool storeCloudTabAddress (const juce::String& address);

private:
    void observeNotifications();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DeveloperOptionsViewController)
};
} // namespace velmo::malvor::common
