#pragma once

#include "app/ui/shell/BaseMalvorViewController.h"

namespace velmo::malvor::common
{
/** Shown in a panel whose capture block names a capture the library does not hold: it names
    the capture and offers one way on (download it again from the cloud, sign in, or open the
    internet settings), or says that the cloud cannot give it back. A failed or unanswered
    cloud check is tried again the next time the view appears. Message thread. */
class ModelPanelMissingCaptureViewController final : public BaseMalvorViewController<velmo::mvc::ViewController>
{
public:
    static constexpr const char* defaultChildType = "modelPanelMissingCaptureViewController";
    static constexpr const char* defaultChildLayout = "missingCaptureView.xml";

    ModelPanelMissingCaptureViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                                            const juce::String& viewFile, const juce::String& captureName, const juce::String& captureKey);
    ~ModelPanelMissingCaptureViewController() override;

    void registerActions() override;
    void connectToModel() override;
    void disconnectFromModel() override;
    void viewDidAppear() override;

    void tryToTriggerMissingCaptureDownload();
    /** Reads the cloud's answer on whether the capture exists (also the seam tests use). */
    void handleProductExistsAnswer (const juce::var& answer);
    void handleProductExistsFailure();
    /** "cloudDownloadBatchFinishedNotification": a captures batch that ended while the capture
        is still missing lets the download button start again. */
    void downloadBatchFinished (const juce::var& payload);

    bool isDownloadRequested() const noexcept { return downloadRequested; }
    bool isDownloadNotPossible() const noexcept { return downloadNotPossible; }
    const juce::String& getCloudId() const noexcept { return cloudId; }
    /** The warning's text, its items joined. */
    juce::String getWarningText() const;

private:
    void refresh();
    void showDownloadNotPossible();
    void startCaptureDownload (const juce::String& id);
    void failed();
    void setWarning (const juce::String& tail);
    void openSettings (const juce::String& section, const juce::var& accountScreen);

    bool downloadRequested = false;
    juce::String captureName;
    juce::String captureKey;
    juce::String cloudId;
    bool downloadNotPossible = false;
    /** The last check failed or got no answer: it is not final. */
    bool checkFailed = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ModelPanelMissingCaptureViewController)
};
} // namespace velmo::malvor::common
