/*
 * Marks and sends the impulse response of one capture parameter through an IR browser child. On
 * appearing, the picker registers itself as the browser's state source, through which rows are
 * marked and a chosen item comes back to irSelected(). Marks come from the parameter at
 * captureParameterIndex, and picks start from the same index, so the index has to be set for the
 * right parameter first. A change of that parameter's value marks the rows again.
 */
#include "app/ui/capture/VelmoCapturePickIrViewController.h"

#include "app/modelRepo/Model.h"
#include "app/modelRepo/Repository.h"
#include "app/state/MainStateController.h"
#include "app/ui/panels/CustomIrBrowserViewController.h"
#include "app/usb/UsbController.h"
#include "velmo_core/logmessage/Logger.h"
#include "velmo_mvc/mvc/collections/ArrayModelNode.h"

namespace velmo::malvor::common
{
namespace
{
// Indices that replace the stored one when the cabinet is an IR loader; getIndexToSend() chooses
// between them.
constexpr unsigned long singleIrSlot = 2;
constexpr unsigned long secondIrSlot = 10;
constexpr const char* browserChildName = "customIrBrowserViewController";

// Gives an empty string for a null node or a missing property, so callers can compare texts
// without testing the node first.
juce::String textOf (const std::shared_ptr<velmo::mvc::ModelNode>& node, const char* property)
{
    return node != nullptr && node->hasProperty (property) ? node->get (property).toString() : juce::String();
}
} // namespace

// The cast leaves captureModel null when there is no such main model or it is not an array;
// editedParameter() then answers null.
VelmoCapturePickIrViewController::VelmoCapturePickIrViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                                                    const juce::Identifier& identifier, const juce::String& viewFile)
    : MalvorDialogViewController (manager, parent, identifier, viewFile),
      captureModel (std::dynamic_pointer_cast<velmo::mvc::ArrayModelNode> (getCurrentMainModelNode ("velmoCapture")))
{
}

VelmoCapturePickIrViewController::VelmoCapturePickIrViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                                                    const juce::Identifier& identifier, const juce::String& viewFile,
                                                                    std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition)
    : MalvorDialogViewController (manager, parent, identifier, viewFile, std::move (definition)),
      captureModel (std::dynamic_pointer_cast<velmo::mvc::ArrayModelNode> (getCurrentMainModelNode ("velmoCapture")))
{
}

VelmoCapturePickIrViewController::~VelmoCapturePickIrViewController()
{
    // The browser child keeps a plain pointer to this picker.
    if (auto browser = std::dynamic_pointer_cast<CustomIrBrowserViewController> (findChild (browserChildName)))
        browser->setBrowserStateSource (nullptr);
    captureModel.reset();
}

//==============================================================================
void VelmoCapturePickIrViewController::viewDidAppear()
{
    MalvorDialogViewController::viewDidAppear();
    // Allows one pick again, since the same controller can appear more than once.
    pickMade = false;
    if (auto browser = std::dynamic_pointer_cast<CustomIrBrowserViewController> (findChild (browserChildName)))
    {
        // The source has to be set before the rows are marked, because the marks are worked out by
        // asking it.
        browser->setBrowserStateSource (this);
        browser->updateCellStates();
    }
    else
    {
        VELMO_LOG_WARN ("Capture IR picker: no IR browser child; nothing can be picked");
    }
}

void VelmoCapturePickIrViewController::viewDidDisappear()
{
    // The search is shared by every IR browser: the next opening starts unfiltered.
    auto grid = getCurrentMainModelNode ("grid");
    if (auto browserModel = grid != nullptr ? grid->getSubModel ("irBrowserModel") : nullptr)
        browserModel->set<juce::String> ("searchString", {});
    MalvorDialogViewController::viewDidDisappear();
}

//==============================================================================
std::shared_ptr<velmo::mvc::ModelNode> VelmoCapturePickIrViewController::editedParameter() const
{
    // getItemUnchecked() relies on this range test. With 23 elements, index 22 is the last one
    // found and 23 gives null.
    if (captureModel == nullptr || captureParameterIndex >= static_cast<unsigned long> (captureModel->getNumItems()))
        return nullptr;
    return captureModel->getItemUnchecked (static_cast<int> (captureParameterIndex));
}

void VelmoCapturePickIrViewController::setCaptureParameterIndex (unsigned long index)
{
    // Has to run before the index changes: editedParameter() looks up through
    // captureParameterIndex, so afterwards it would find the new parameter and the old one would
    // keep its observer.
    if (auto previous = editedParameter())
        removeModelObservers (previous.get());
    captureParameterIndex = index;
    if (auto parameter = editedParameter())
        registerPropertyObserver (ModelObservation::ofProperties (*parameter, { "value" }, [this] { refreshIrBrowser(); }));
    else
        VELMO_LOG_WARN ("Capture IR picker: the capture has no parameter " << (juce::int64) index << "; it is not followed");
    // Runs even when the index has no parameter, so that the mark of the previous parameter goes
    // away.
    refreshIrBrowser();
}

void VelmoCapturePickIrViewController::refreshIrBrowser()
{
    if (auto browser = std::dynamic_pointer_cast<CustomIrBrowserViewController> (findChild (browserChildName)))
        browser->updateCellStates();
}

//==============================================================================
bool VelmoCapturePickIrViewController::isItemAuditioned (std::shared_ptr<velmo::mvc::ModelNode>)
{
    return false;
}

bool VelmoCapturePickIrViewController::isItemSelected (std::shared_ptr<velmo::mvc::ModelNode> item)
{
    const auto held = textOf (editedParameter(), "value");
    // The held key is tested first, so a parameter that holds anything but a user IR marks no row,
    // even if an item's text happens to equal it.
    return IrUtils::isUserIrKey (held) && textOf (item, "key") == held;
}

unsigned long VelmoCapturePickIrViewController::getIndexToSend() const
{
    const auto capture = std::static_pointer_cast<velmo::mvc::ModelNode> (captureModel);
    const auto id = capture != nullptr && capture->hasProperty ("cabsimUUID") ? static_cast<int> (capture->get ("cabsimUUID")) : 0;
    const auto main = getCurrentMainModelNode ("main");
    const auto repository = main != nullptr ? main->getSubModel<velmo::malvor::modelRepo::Repository> ("modelRepoRepository") : nullptr;
    const auto model = repository != nullptr ? repository->getModel (id) : nullptr;
    // An unknown cabinet, or a missing repository, counts as no IR loader and leaves the stored
    // index in force.
    if (model == nullptr || ! model->isIrLoader())
        return captureParameterIndex;

    // A single loader gives slot 2 whatever this property holds. A dual loader gives 2 when
    // selectedDualIR is 1, and 10 for another value or when the property is missing.
    const auto dual = capture->hasProperty ("selectedDualIR") ? capture->get ("selectedDualIR") : juce::var();
    if (model->isSingleIrLoader() || (! dual.isVoid() && static_cast<int> (dual) == 1))
        return singleIrSlot;
    return secondIrSlot;
}

void VelmoCapturePickIrViewController::irSelected (std::shared_ptr<velmo::mvc::ModelNode> item, bool)
{
    // A double click reports twice before the close lands: one pick per opening.
    if (pickMade)
        return;
    pickMade = true;
    // Worked out at the moment of the pick, so a cabinet or a dual IR selection that changed while
    // the window was open is taken into account.
    const auto index = getIndexToSend();
    const auto key = textOf (item, "key");
    auto* main = getMainStateController();
    // Without a USB controller nothing is sent, yet the window still closes and the pick counts as
    // made.
    if (auto* usb = main != nullptr ? main->getUsbController() : nullptr)
        usb->updateCaptureIRParameter (index, key);
    closeSelf (AllowClosing::TopLevelOnly);
}
} // namespace velmo::malvor::common
