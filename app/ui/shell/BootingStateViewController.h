#pragma once

#include "app/ui/shell/BaseMalvorViewController.h"

#include <atomic>

namespace velmo::malvor::common
{
/** The screen in front of everything while a unit connects: a strip of loading icons that
    fills with colour from the left as a timed animation runs (its length estimated from the
    unit's user content), the name of the current loading step, and, when another unit than
    the last one connects, two lines that say so. The end of the animation is posted as
    "didCompleteBootingScreenAnimation". Message thread. */
class BootingStateViewController final : public BaseMalvorViewController<velmo::mvc::ViewController>
{
public:
    static constexpr const char* defaultChildType = "bootingStateViewController";
    static constexpr const char* defaultChildDefinition = "bootingStateViewController.xml";
    static constexpr const char* animationName = "bootingIcons";

    using BaseMalvorViewController::BaseMalvorViewController;
    ~BootingStateViewController() override;

    void connectToModel() override;
    void viewDidAppear() override;
    void viewDidDisappear() override;

    /** (Re)starts the icons' animation from the progress reached, over the whole duration
        the unit's content asks for; nothing without a unit's state or once it has ended. */
    void updateBootingAnimation();
    /** The animation's value: the coloured icons' clip, the stored progress and one queued
        message update. */
    void setBootingProgress (float progress);
    void updateBootingMessage (float progress);
    void bootingAnimationCompleted();
    /** Shows the connection-lost and connecting lines when both names are given; otherwise
        hides both. */
    void setConnectionChangeLabels (const juce::String& lastName, const juce::String& newName);

    /** The loading step shown at the progress. */
    static juce::String getBootingMessage (float progress);
    /** The animation's length: estimate × 0.6 + 2000 ms, 6000 ms more when the factory
        content differs from the unit's. */
    static float getAnimationDurationMs (float userContentSizeEstimate, bool factoryContentDiffers);

    float getBootingProgress() const noexcept { return bootingProgress; }
    bool isBootingAnimationRunning() const noexcept { return bootingAnimationRunning.load(); }

private:
    float bootingProgress = 0.0f;
    std::atomic<bool> bootingAnimationRunning { false };
    velmo::mvc::Controller::AsyncMethod<&BootingStateViewController::updateBootingMessage> updateBootingMessageAsync;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BootingStateViewController)
};
} // namespace velmo::malvor::common
