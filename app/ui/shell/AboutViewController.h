#pragma once

#include "app/ui/shell/BaseMalvorViewController.h"

namespace velmo::malvor::common
{
class IDeviceStateController;

/** The about dialog: the application's name and version line, a button to the user manual
    and one that copies the version line to the clipboard. Message thread. */
class AboutViewController final : public BaseMalvorViewController<velmo::mvc::ViewController>
{
public:
    static constexpr const char* defaultChildType = "aboutViewController";
    static constexpr const char* defaultChildDefinition = "aboutViewController.xml";
    static constexpr const char* copiedMessage = "Application version info copied to clipboard.";

    using BaseMalvorViewController::BaseMalvorViewController;
    ~AboutViewController() override;

    void registerActions() override;
    void viewDidLoad() override;

    /** Fills "controlInfo" with the product name, the version pieces and the cloud suffix. */
    void setupVersionInfo();
    /** Opens the main model's "manualURL" when it is an https address; anything else is
        logged and opens nothing. Answers whether it was opened. */
    bool openUserManual();
    /** Copies the version line to the clipboard and confirms it with a toast. */
    void copyVersionInfo();

    /** " CLOUD_DEV" or " CLOUD_STG" for a unit on the development or staging cloud, else empty. */
    static juce::String cloudSuffix (const IDeviceStateController* device);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AboutViewController)
};
} // namespace velmo::malvor::common
