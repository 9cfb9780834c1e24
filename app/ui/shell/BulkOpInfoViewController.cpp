/*
 * Shows a bulk operation's message and progress in a dialog, both read from the main model. The
 * message is fetched each time the dialog appears, while the bar also follows its property through
 * an observer.
 */
#include "app/ui/shell/BulkOpInfoViewController.h"

#include "app/state/MainStateController.h"
#include "app/ui/layout/ProgressBar.h"
#include "velmo_layout/TextLabel.h"

namespace velmo::malvor::common
{
namespace
{
// Null without a main state controller, so callers check the result before using it.
velmo::mvc::ModelNode* mainModel()
{
    auto* mainState = getMainStateController();
    return mainState != nullptr ? mainState->getMainModel() : nullptr;
}
} // namespace

BulkOpInfoViewController::~BulkOpInfoViewController() = default;

void BulkOpInfoViewController::connectToModel()
{
    auto* model = mainModel();
    if (model == nullptr)
        return;

    registerPropertyObserver (ModelObservation::ofProperties (*model, { "bulkOpProgress" }, [this] { updateProgress(); }));
}

void BulkOpInfoViewController::viewDidAppear()
{
    MalvorDialogViewController::viewDidAppear();

    auto* model = mainModel();
    const auto message = model != nullptr ? model->get ("bulkOpMessage").toString() : juce::String();
    // An empty message leaves the label's present text in place.
    if (message.isNotEmpty() && isViewLoaded())
        if (auto label = getView()->getTree()->getComponent<velmo::layout::TextLabel> ("bulkOpProgressMessageLabel"))
            label->setText (message, juce::dontSendNotification);

    // Catches up on progress changes that updateProgress() ignored while the view was not loaded.
    updateProgress();
}

void BulkOpInfoViewController::updateProgress()
{
    if (! isViewLoaded())
        return;

    auto* model = mainModel();
    // With no model or an unset property the value is void, which puts the bar at 0.
    const auto value = model != nullptr ? model->get ("bulkOpProgress") : juce::var();
    if (auto bar = getView()->getTree()->getComponent<layout::ProgressBar> ("bulkOpProgressBar"))
        bar->setProgress (value.isVoid() ? 0.0f : (float) (double) value);
}
} // namespace velmo::malvor::common
