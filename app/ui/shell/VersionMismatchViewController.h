#pragma once

#include "app/ui/shell/MalvorDialogViewController.h"

namespace velmo::malvor::common
{
/** The modal dialog naming a unit whose operating-system version this application does not
    support, with both versions and a button to the maker's downloads page. With exactly one
    unit plugged it cannot be dismissed; it goes when the connection screen changes. Message
    thread. */
class VersionMismatchViewController final : public MalvorDialogViewController
{
public:
    static constexpr const char* defaultChildType = "versionMismatchViewController";
    static constexpr const char* defaultChildDefinition = "versionMismatchViewController.xml";

    using MalvorDialogViewController::MalvorDialogViewController;
    ~VersionMismatchViewController() override;

    void registerActions() override;
    void viewDidLoad() override;

    /** Writes the sentence naming this application's version and the unit's. */
    void setDeviceOsVersion (const juce::String& deviceOsVersion);

    /** Opens the configured downloads page in the browser. */
    void goToDownloads();
    /** Opens the address when it is an https address; otherwise logs a warning and opens
        nothing. Answers whether it was opened. */
    static bool openDownloadsPage (const juce::String& address);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VersionMismatchViewController)
};
} // namespace velmo::malvor::common
