/*
 * Runs the booting screen from one stored progress value between 0 and 1. The directory model's
 * size estimate and the state of the factory content set the length of a timed animation. Each
 * step of it goes through setBootingProgress, which clips the coloured icons, stores the value and
 * queues the message text. The stored value outlives a stopped animation, so a restart goes on
 * from where the strip stood. When the animation ends, a notification is posted through the
 * message loop.
 */
#include "app/ui/shell/BootingStateViewController.h"

#include "app/state/DirectoryStateController.h"
#include "app/state/MainStateController.h"
#include "app/ui/shell/DisconnectedStateViewController.h"
#include "velmo_layout/Images.h"
#include "velmo_layout/TextLabel.h"

#include <cmath>

namespace velmo::malvor::common
{
namespace
{
// DEVICE_NAME is the token that setConnectionChangeLabels replaces with the unit's name, so both
// places must spell it alike.
const juce::String connectingTemplate ("Connecting to \"DEVICE_NAME\"...");

// Null while there is no main state controller, no main model or no directory below it; callers
// must check.
std::shared_ptr<velmo::mvc::ModelNode> directoryModel()
{
    auto* mainState = getMainStateController();
    auto* main = mainState != nullptr ? mainState->getMainModel() : nullptr;
    return main != nullptr ? main->getSubModel ("directory") : nullptr;
}
} // namespace

BootingStateViewController::~BootingStateViewController() = default;

// The steps are tested from the highest down and the first match wins, so 0.65 gives the favorites
// text. Exactly 0 falls through to "Booting...".
juce::String BootingStateViewController::getBootingMessage (float progress)
{
    if (progress >= 0.7f)
        return "Loading Preset...";
    if (progress >= 0.6f)
        return "Loading Favorites and Recent...";
    if (progress >= 0.5f)
        return "Loading Files...";
    if (progress >= 0.4f)
        return "Loading Settings...";
    if (progress > 0.0f)
        return "Loading Virtual Devices...";
    return "Booting...";
}

// With an estimate of 5000 and differing factory content this is 3000 + 2000 + 6000 = 11000 ms;
// with neither it is 2000 ms.
float BootingStateViewController::getAnimationDurationMs (float userContentSizeEstimate, bool factoryContentDiffers)
{
    return userContentSizeEstimate * 0.6f + 2000.0f + (factoryContentDiffers ? 1.0f : 0.0f) * 6000.0f;
}

void BootingStateViewController::connectToModel()
{
    auto directory = directoryModel();
    if (directory == nullptr)
        return;

    // The estimate can arrive or change while the animation runs; each change restarts it with a
    // new length.
    registerPropertyObserver (ModelObservation::ofProperties (*directory, { "userContentSizeEstimate" }, [this] { updateBootingAnimation(); }));
}

void BootingStateViewController::viewDidAppear()
{
    updateBootingAnimation();
}

void BootingStateViewController::viewDidDisappear()
{
    stopViewAnimation (animationName);
}

void BootingStateViewController::updateBootingAnimation()
{
    auto* mainState = getMainStateController();
    if (mainState == nullptr)
        return;

    const auto start = bootingProgress;
    // A finished run is not started again by a late change of the estimate.
    if (start >= 1.0f)
        return;

    bootingAnimationRunning.exchange (true);
    // The old run has to stop first, since the new one carries the same name and drives the same
    // progress.
    stopViewAnimation (animationName);

    auto directory = directoryModel();
    const auto estimate = directory != nullptr ? directory->get ("userContentSizeEstimate") : juce::var();
    auto* directoryState = mainState->getDirectoryStateController();
    const bool factoryDiffers = directoryState != nullptr && directoryState->isFactoryContentOutdated();

    velmo::layout::VariantAnimationBuilder<float> animation;
    animation.name = animationName;
    animation.start = start;
    animation.end = juce::jmax (1.0f, start);
    // A restart at 0.5 spends the full length on the remaining half. An estimate not yet set
    // counts as 0.
    animation.durationMs = (double) getAnimationDurationMs (estimate.isVoid() ? 0.0f : (float) estimate, factoryDiffers);
    animation.easeType = velmo::layout::Animation::easeOutCubic;
    animation.hasEaseType = true;

    // The layer dies with the view, and its callbacks with it; the alive token covers a
    // controller that goes while the last step runs.
    const std::weak_ptr<bool> alive (aliveToken);
    animation.onValue = [this, alive] (float value) {
        if (alive.lock() != nullptr)
            setBootingProgress (value);
    };
    animation.onFinished = [this, alive] {
        if (alive.lock() != nullptr)
            bootingAnimationCompleted();
    };
    animateView (animation);
}

void BootingStateViewController::setBootingProgress (float progress)
{
    if (isViewLoaded())
        if (auto* tree = getView()->getTree())
            if (auto icons = tree->getComponent<velmo::layout::DrawableImage> ("iconsSaturated"))
            {
                // The clip is cut down to whole pixels: a strip 301 wide at 0.5 shows 150.
                const auto width = juce::jmax (0, (int) std::trunc ((float) icons->getWidth() * progress));
                icons->setClipRectangle ({ 0, 0, width, icons->getHeight() });
            }

    // Stored even when no view is loaded, because updateBootingAnimation starts from it.
    bootingProgress = progress;
    updateBootingMessageAsync.triggerOnceFor (*this, this, progress);
}

void BootingStateViewController::updateBootingMessage (float progress)
{
    if (! isViewLoaded())
        return;
    if (auto* tree = getView()->getTree())
        if (auto label = tree->getComponent<velmo::layout::TextLabel> ("bootingLabel"))
            label->setText (getBootingMessage (progress), juce::dontSendNotification);
}

void BootingStateViewController::bootingAnimationCompleted()
{
    // Posting lets the animation's last callback return before listeners react. The flag is
    // cleared first, so they already find the animation not running.
    safeCallAsync ([this] {
        bootingAnimationRunning.exchange (false);
        postNotification ("didCompleteBootingScreenAnimation");
    });
}

void BootingStateViewController::setConnectionChangeLabels (const juce::String& lastName, const juce::String& newName)
{
    auto* tree = isViewLoaded() ? getView()->getTree() : nullptr;
    if (tree == nullptr)
        return;

    auto lost = tree->getComponent<velmo::layout::TextLabel> ("lastConnectedDeviceLabel");
    auto booted = tree->getComponent<velmo::layout::TextLabel> ("bootedDeviceLabel");
    // One name alone is not enough. When the lines are hidden their old texts stay in place.
    const bool visible = lastName.isNotEmpty() && newName.isNotEmpty();

    for (auto& label : { lost, booted })
        if (label != nullptr)
            label->setVisible (visible);

    if (! visible)
        return;
    if (lost != nullptr)
        lost->setText (DisconnectedStateViewController::getConnectionLostText (lastName), juce::dontSendNotification);
    if (booted != nullptr)
        booted->setText (connectingTemplate.replace ("DEVICE_NAME", newName), juce::dontSendNotification);
}
} // namespace velmo::malvor::common
