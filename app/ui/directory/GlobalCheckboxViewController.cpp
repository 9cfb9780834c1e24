/*
 * Draws the select-all box from the shared selection list, the section's totalItemCount and the
 * mouse position, read anew at each update. Changes to the list arrive through
 * updateCheckboxTrigger, while loading the view and the "updateCheckbox" action call the update
 * directly. The model can report changes while no view is loaded, which is why the methods that
 * touch components test for one first.
 */
#include "app/ui/directory/GlobalCheckboxViewController.h"

#include "app/state/MainStateController.h"
#include "velmo_layout/TextLabel.h"
#include "velmo_mvc/mvc/collections/ListModelNode.h"

namespace velmo::malvor::common
{
namespace
{
// Gives null as soon as one step of the way is missing; updateCheckbox counts that as nothing
// selected.
std::shared_ptr<velmo::mvc::ListModelNode> selectedPaths()
{
    auto* main = getMainStateController();
    auto* model = main != nullptr ? main->getMainModel() : nullptr;
    auto browser = model != nullptr ? model->getSubModel ("directoryBrowser") : nullptr;
    return browser != nullptr ? browser->getSubModel<velmo::mvc::ListModelNode> ("selectedPaths") : nullptr;
}
} // namespace

GlobalCheckboxViewController::~GlobalCheckboxViewController()
{
    // A call still pending from updateCheckboxTrigger must not reach a destroyed controller.
    cancelAsyncCalls();
}

void GlobalCheckboxViewController::registerActions()
{
    // totalItemCount is a plain field, so writing it redraws nothing; this action lets a redraw be
    // asked for by name.
    registerAction ("updateCheckbox", [this] (const ActionArguments&) { updateCheckbox(); });
}

void GlobalCheckboxViewController::connectToModel()
{
    if (auto selection = selectedPaths())
    {
        // One handler serves both callbacks and ignores the index, since the update counts the
        // whole list again.
        const auto changed = [this] (int) { updateCheckboxTrigger.trigger (*this); };
        observeModel (selection, velmo::mvc::ModelObserverSpec (velmo::mvc::ModelObserverSpec::didChangeLate, changed, changed, {}), 0);
    }
}

void GlobalCheckboxViewController::viewDidLoad()
{
    updateCheckbox();
    // Added on load and removed in viewDidUnload, so loading the view again does not leave a
    // second set of observers.
    addNotificationObserver (velmo::mvc::NotificationObserver (this).forNotification ("willUpdateCloudFoldersNotification").setCallback (
        [this] (const velmo::mvc::NotificationManager&, const juce::var&) { setTriggerZoneClickable (false); }));
    addNotificationObserver (velmo::mvc::NotificationObserver (this).forNotification ("cloudFoldersUpdatedNotification").setCallback (
        [this] (const velmo::mvc::NotificationManager&, const juce::var&) { setTriggerZoneClickable (true); }));
}

void GlobalCheckboxViewController::viewDidUnload()
{
    removeAllNotificationObservers();
}

void GlobalCheckboxViewController::setTriggerZoneClickable (bool clickable)
{
    if (! isViewLoaded())
        return;
    if (auto zone = getComponent ("mouseTriggerZone"))
        zone->setInterceptsMouseClicks (clickable, clickable);
}

void GlobalCheckboxViewController::updateCheckbox()
{
    if (! isViewLoaded())
        return;

    auto selection = selectedPaths();
    const int selected = selection != nullptr ? selection->getNumItems() : 0;

    // Hovering is sampled at this moment, not tracked, so the result holds until the next update.
    bool hovered = false;
    if (auto root = getView()->getRootNode())
        hovered = root->isMouseOverOrDragging (true) || root->isMouseOver (true);

    const auto show = [this] (const char* name, bool visible)
    {
        if (auto component = getComponent (name))
            component->setVisible (visible);
    };
    // With totalItemCount 5: 0 selected shows the empty box and its label under the mouse and
    // nothing otherwise, 3 shows the partial icon, 5 the full one. Requiring at least 1 keeps the
    // full icon hidden for an empty list, where 0 equals 0.
    show ("noItemsSelectedIcon", hovered && selected == 0);
    show ("selectAllLabel", hovered && selected == 0);
    show ("numSelectedLabel", selected >= 1);
    show ("someItemsSelectedIcon", selected >= 1 && selected != totalItemCount);
    show ("allItemsSelectedIcon", selected >= 1 && selected == totalItemCount);

    auto label = std::dynamic_pointer_cast<velmo::layout::TextLabel> (getComponent ("numSelectedLabel"));
    if (label == nullptr)
        return;
    if (selected != 0)
    {
        // The icons go by all selected entries, the text only by those not empty: 4 selected with
        // 1 empty slot reads "3 selected".
        int counted = 0;
        for (const auto& entry : selection->getItems())
            if (entry != nullptr && ! entry->get<bool> ("isEmpty"))
                ++counted;
        label->setText (juce::String (counted) + " selected", juce::dontSendNotification);
    }
    else
    {
        label->setText ("Select All", juce::dontSendNotification);
    }
}
} // namespace velmo::malvor::common
