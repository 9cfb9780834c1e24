#pragma once

#include "app/ui/shell/BaseMalvorViewController.h"

namespace velmo::malvor::common
{
class IFirmwareUpdaterStateController;

/** The firmware updater screen: one pane per phase of the unit's update (offer with the
    release notes, transfer, ready to install, installing, failed), chosen from the updater
    model each time the unit reports a status or a state; its buttons send the updater
    commands. Whether the screen is open at all is the main view's decision. Message thread. */
class UpdaterViewController final : public BaseMalvorViewController<velmo::mvc::ViewController>
{
public:
    static constexpr const char* defaultChildType = "updaterViewController";
    static constexpr const char* defaultChildDefinition = "updaterViewController.xml";

    using BaseMalvorViewController::BaseMalvorViewController;
    ~UpdaterViewController() override;

    /** Shows the pane of the current (status, state) and fills its texts. */
    void updateView();
    /** Puts the release notes into the page and loads it, unless the same notes are shown. */
    void loadChangeLog();
    void showNewVersionInfo();
    void updateDownloadProgress();
    void updateInstallationProgress();

    /** The release notes with only plain text-formatting tags (no attributes) kept; every
        other tag, comment or stray bracket becomes visible text. */
    static juce::String sanitiseReleaseNotes (const juce::String& notes);
    /** The page template with the notes (sanitised) and the embedded font put in. */
    static juce::String buildChangeLogPage (const juce::String& notes);

protected:
    void registerActions() override;
    void viewDidLoad() override;
    void viewDidAppear() override;
    void viewDidLayout() override;
    void connectToModel() override;

private:
    velmo::mvc::ModelNode* updaterModel() const;
    IFirmwareUpdaterStateController* updater() const;
    void updateProgress (const char* property, const char* labelName, const char* barName);
    void setAutomaticReboot (juce::Component* sender);
    void restartUnit();

    /** The notes the page holds, so that a report with the same notes does not reload it. */
    std::optional<juce::String> loadedChangeLog;
    /** The data URL of the page last loaded: the only address the page may go to. */
    juce::String pageUrl;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (UpdaterViewController)
};
} // namespace velmo::malvor::common
