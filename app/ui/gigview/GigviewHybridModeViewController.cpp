/*
 * Drives a dialog in which the mode editor holds a working copy of the mode list while the gigview
 * mode state controller holds the stored one. The stored list is copied into the editor when the
 * window appears, when the main model's "availableModes" changes and after a reset; the edited
 * list goes back only through the done button. The hints, the unit's picture and the reset button
 * are worked out from the editor's list, so a reload of the editor has to come before their
 * refresh. One flag, showsDeviceImageUp, picks which of the two pictures stands for a hybrid mode.
 */
#include "app/ui/gigview/GigviewHybridModeViewController.h"

#include "app/state/IGigViewModeStateController.h"
#include "app/state/MainStateController.h"
#include "velmo_layout/Animation.h"
#include "velmo_layout/AnimationLayer.h"
#include "velmo_layout/Images.h"
#include "velmo_layout/TextButton.h"
#include "velmo_layout/TextLabel.h"
#include "velmo_layout/Tree.h"

namespace velmo::malvor::common
{
namespace
{
    using Options = velmo::mvc::ModalWrapperControllerOptions;
    using ModeEditor = layout::gigview::ModeEditor;

    // Looked up afresh on each call and null while there is no main state controller, so callers
    // test the result before use.
    IGigViewModeStateController* modes()
    {
        auto* main = getMainStateController();
        return main != nullptr ? main->getGigViewModeStateController() : nullptr;
    }

    std::shared_ptr<velmo::mvc::ModelNode> mainSubModel (const char* name)
    {
        auto* main = getMainStateController();
        auto* model = main != nullptr ? main->getMainModel() : nullptr;
        return model != nullptr ? model->getSubModel (name) : nullptr;
    }

    // A null node and an absent property both give an empty string, so callers cannot tell them
    // apart from an empty value.
    juce::String textOf (const velmo::mvc::ModelNode* node, const char* property)
    {
        return node != nullptr && node->hasProperty (property) ? node->get (property).toString() : juce::String();
    }
} // namespace

const juce::Identifier GigviewHybridModeViewController::fadeAnimationId ("gigviewHybridModeAlphaAnimation");

GigviewHybridModeViewController::GigviewHybridModeViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                                                  const juce::Identifier& identifier, const juce::String& viewFile)
    : MalvorDialogViewController (manager, parent, identifier, viewFile)
{
}

GigviewHybridModeViewController::GigviewHybridModeViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                                                  const juce::Identifier& identifier, const juce::String& viewFile,
                                                                  std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition)
    : MalvorDialogViewController (manager, parent, identifier, viewFile, std::move (definition))
{
}

GigviewHybridModeViewController::~GigviewHybridModeViewController() = default;

std::shared_ptr<GigviewHybridModeViewController> GigviewHybridModeViewController::open (velmo::mvc::ViewController& opener,
                                                                                        std::function<void()> onClosed)
{
    auto made = opener.getOrCreateChild (
        Options().attachedToRoot().withName ("modalView").withView ("gigviewHybridModeWindow.xml").asModal().withType (defaultChildType));
    // The child is found or made by name, so it may be of another type; the cast then gives null
    // and no actions are bound to it.
    auto dialog = std::dynamic_pointer_cast<GigviewHybridModeViewController> (made);
    if (dialog == nullptr)
        return nullptr;

    const auto close = [] (velmo::mvc::ViewController& shown) { shown.closeSelf (AllowClosing::TopLevelOnly); };
    dialog->setButtonAction ("closeButton", close);
    // The action works on the controller it is handed and does not capture the dialog's shared
    // pointer, which would make the dialog keep itself alive. The list is read and stored before
    // closing, while the editor is still there. Without an editor or state nothing is stored, but
    // the window still closes.
    dialog->setButtonAction ("doneButton", [close] (velmo::mvc::ViewController& shown) {
        auto* window = dynamic_cast<GigviewHybridModeViewController*> (&shown);
        auto* editor = window != nullptr ? window->getModeEditor() : nullptr;
        if (auto* state = modes(); state != nullptr && editor != nullptr)
            state->setAvailableModes (editor->getAvailableModes());
        close (shown);
    });
    dialog->setUnloadCallback ([onClosed] (velmo::mvc::ViewController&) {
        // Calling an empty std::function throws, and the default argument is empty.
        if (onClosed)
            onClosed();
    });
    return dialog;
}

//==============================================================================
template <typename T>
std::shared_ptr<T> GigviewHybridModeViewController::find (const juce::String& name) const
{
    auto view = getView();
    // Gives null until the view is loaded, so the update methods skip their work when called too
    // early.
    auto* tree = isViewLoaded() && view != nullptr ? view->getTree() : nullptr;
    return tree != nullptr ? tree->template getComponent<T> (name) : nullptr;
}

// The shared pointer is dropped at once, so the raw pointer lasts only as long as something else
// owns the editor. Fetch it again for each use and do not store it.
layout::gigview::ModeEditor* GigviewHybridModeViewController::getModeEditor() const { return find<ModeEditor> ("gigviewModeEditor").get(); }

void GigviewHybridModeViewController::registerActions()
{
    MalvorDialogViewController::registerActions();
    registerAction ("resetModeConfigurationToDefault", [this] (const ActionArguments&) { resetToDefaults(); });
}

void GigviewHybridModeViewController::viewDidLoad()
{
    MalvorDialogViewController::viewDidLoad();
    if (auto* editor = getModeEditor())
    {
        // The editor is not reloaded here: that would overwrite the edit just made with the stored
        // list.
        editor->onModesChanged = [this] (const ModeEditor&) {
            updateCycleHints();
            updateDeviceImageVisibility();
            updateResetToDefaultsButton();
        };
        editor->onPartsSwapped = [this] (const ModeEditor&) {
            // The flag is flipped first because updateDeviceImageUp reads it to choose the
            // picture.
            showsDeviceImageUp = ! showsDeviceImageUp;
            updateDeviceImageUp();
        };
    }
}

void GigviewHybridModeViewController::viewDidAppear()
{
    MalvorDialogViewController::viewDidAppear();
    updateDeviceImages();
    updateModeEditor();
    updateCycleHints();
    updateDeviceImageVisibility();
    updateResetToDefaultsButton();
}

void GigviewHybridModeViewController::connectToModel()
{
    MalvorDialogViewController::connectToModel();
    auto* main = getMainStateController();
    if (auto* model = main != nullptr ? main->getMainModel() : nullptr)
        registerPropertyObserver (ModelObservation::ofProperties (*model, { "availableModes" }, [this] {
            updateModeEditor();
            // The hints and the unit's picture follow the list the editor now shows.
            updateCycleHints();
            updateDeviceImageVisibility();
            updateResetToDefaultsButton();
        }));
}

//==============================================================================
void GigviewHybridModeViewController::updateDeviceImages()
{
    auto version = mainSubModel ("version");
    // Both file names share one stem: a deviceType of "unit" gives "unit_gigview.svg" and
    // "unit_gigviewUp.svg".
    const auto base = textOf (version.get(), "deviceType") + "_gigview";
    for (const auto& [name, file] : { std::pair { "deviceImage", base + ".svg" }, std::pair { "deviceImageUp", base + "Up.svg" } })
        if (auto image = find<velmo::layout::DrawableImage> (name))
        {
            if (auto* style = image->getComponentStyle())
            {
                // The new file is only a style property until reapplyStyle makes the image take it
                // up.
                style->setProperty ("backgroundImage", file);
                image->reapplyStyle();
            }
            image->repaint();
        }
    auto device = mainSubModel ("gridDevice");
    const auto bounds = textOf (device.get(), "modesConfigurationDeviceIconBounds");
    // Empty bounds leave the pictures where they are. Otherwise both get the same bounds, so
    // swapping them changes the picture in place.
    if (auto view = getView(); view != nullptr && bounds.isNotEmpty())
        for (const char* name : { "deviceImage", "deviceImageUp" })
            view->setNodeBounds (name, bounds);
}

void GigviewHybridModeViewController::updateModeEditor()
{
    auto* editor = getModeEditor();
    auto* state = modes();
    if (editor != nullptr && state != nullptr)
        editor->setAvailableModes (state->getAvailableModes());
}

void GigviewHybridModeViewController::updateCycleHints()
{
    auto* editor = getModeEditor();
    // Without an editor the count is 0, which takes the same branch as several modes. A count of 1
    // hides the cycle image and shows "SINGLE MODE"; a count of 3 shows the image and "CYCLE".
    const auto count = editor != nullptr ? editor->getAvailableModes().size() : 0;
    if (auto image = find<velmo::layout::DrawableImage> ("cycleImage"))
        image->setVisible (count != 1);
    const bool single = count == 1;
    if (auto hint = find<velmo::layout::TextLabel> ("hintLabel"))
        hint->setText (single ? "Click on the plus icon to add another mode" : "Drag a Mode on top of another to create a Hybrid Mode",
                       juce::dontSendNotification);
    if (auto cycle = find<velmo::layout::TextLabel> ("cycleLabel"))
        cycle->setText (single ? "SINGLE MODE" : "CYCLE", juce::dontSendNotification);
}

void GigviewHybridModeViewController::updateDeviceImageVisibility()
{
    auto shown = find<velmo::layout::DrawableImage> (showsDeviceImageUp ? "deviceImageUp" : "deviceImage");
    // The picture not chosen by the flag is hidden before any early return, so the two do not show
    // together.
    auto other = find<velmo::layout::DrawableImage> (showsDeviceImageUp ? "deviceImage" : "deviceImageUp");
    if (other != nullptr)
        other->setVisible (false);
    auto* editor = getModeEditor();
    if (shown == nullptr || editor == nullptr)
        return;

    // With no hybrid mode left the flag goes back to false, so the next hybrid mode starts with
    // "deviceImage" again.
    if (! editor->hasHybridMode())
    {
        shown->setVisible (false);
        showsDeviceImageUp = false;
        return;
    }
    // This runs on every change of the list; leaving a visible picture alone keeps the fade from
    // restarting on each edit.
    if (shown->isVisible())
        return;

    // Made transparent before it becomes visible, so it does not flash at full opacity ahead of
    // the fade.
    shown->setAlpha (0.0f);
    shown->setVisible (true);
    velmo::layout::VariantAnimationBuilder<float> fade;
    fade.name = fadeAnimationId;
    fade.start = 0.0f;
    fade.end = 1.0f;
    fade.durationMs = fadeMs;
    fade.easeType = velmo::layout::Animation::easeInSine;
    fade.hasEaseType = true;
    // The component may be deleted while the fade runs; the SafePointer then turns null and the
    // callbacks do nothing.
    const juce::Component::SafePointer<juce::Component> target (shown.get());
    fade.onValue = [target] (float alpha) {
        if (auto* image = target.getComponent())
            image->setAlpha (alpha);
    };
    // Sets full opacity outright, so the end state does not depend on the last value the animation
    // delivered.
    fade.onFinished = [target] {
        if (auto* image = target.getComponent())
            image->setAlpha (1.0f);
    };
    animateView (fade);
}

// Swaps the pictures at once, without the fade, and leaves exactly one of them visible when both
// exist.
void GigviewHybridModeViewController::updateDeviceImageUp()
{
    if (auto image = find<velmo::layout::DrawableImage> ("deviceImage"))
        image->setVisible (! showsDeviceImageUp);
    if (auto image = find<velmo::layout::DrawableImage> ("deviceImageUp"))
        image->setVisible (showsDeviceImageUp);
}

void GigviewHybridModeViewController::updateResetToDefaultsButton()
{
    auto button = find<velmo::layout::TextButton> ("resetToDefaultsButton");
    auto* editor = getModeEditor();
    auto* state = modes();
    if (button == nullptr || editor == nullptr || state == nullptr)
        return;
    // The button hides only when both the edited list equals the defaults and the state reports
    // that it has them. If the user edits the list back to the defaults while the state still
    // reports otherwise, the button stays, since a reset would still change something.
    const bool defaults = editor->getAvailableModes() == state->getDefaultAvailableModes() && state->hasDefaultAvailableModes();
    button->setVisible (! defaults);
}

void GigviewHybridModeViewController::resetToDefaults()
{
    // The reset comes before updateModeEditor, which reads the list back from the state; the other
    // way round the editor would show the old list. The later refreshes are called directly and so
    // do not rely on the editor announcing a list set from outside.
    if (auto* state = modes())
        state->resetAvailableModes();
    updateModeEditor();
    updateCycleHints();
    updateDeviceImageVisibility();
    updateResetToDefaultsButton();
}
} // namespace velmo::malvor::common
