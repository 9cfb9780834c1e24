/*
 * Shows and controls the IR slots and knobs of the loader that "cabsimUUID" names in the model
 * repository. Slot buttons send a value or an IR key over USB and leave the model alone; observers
 * on the capture model's elements then redraw the slots when a value there changes. Page and slot
 * selection are properties of the capture model itself, written here and observed here, so one
 * write leads to a rebuild of the knobs. Elements 0 to 2 hold bypass, phase and IR key of IR 1,
 * and 8 to 10 those of IR 2. rebuildKnobs runs the slot views too, and it can be re-entered
 * through its own writes.
 */
#include "app/ui/capture/VelmoCaptureIRLoaderViewController.h"

#include "app/modelRepo/Model.h"
#include "app/modelRepo/Repository.h"
#include "app/state/DirectoryStateController.h"
#include "app/state/MainStateController.h"
#include "app/state/SpecialPresetController.h"
#include "app/ui/capture/CaptureSpecialPresets.h"
#include "app/ui/capture/VelmoCaptureCabsimParameterViewController.h"
#include "app/ui/capture/VelmoCaptureWizardViewController.h"
#include "app/ui/layout/ApplicationColours.h"
#include "app/ui/panels/IrLoaderParameterIndices.h"
#include "app/ui/shell/SpecialPresetWindow.h"
#include "app/usb/UsbController.h"
#include "velmo_core/logmessage/Logger.h"
#include "velmo_layout/DrawableButton.h"
#include "velmo_layout/Images.h"
#include "velmo_layout/Meters.h"
#include "velmo_layout/NodeComponent.h"
#include "velmo_mvc/mvc/collections/CollectionModelNode.h"
#include "velmo_mvc/mvc/collections/ListModelNode.h"
#include "velmo_mvc/mvc/properties/PropertyDefinition.h"

#include <algorithm>

namespace velmo::malvor::common
{
namespace
{
// Palette colours of the slots: IR 1 purple, IR 2 yellow, the page-2 knobs white.
constexpr int black = 0;
constexpr int unselectedBackground = 2;
constexpr int white = 14;
constexpr int ir1Colour = 21;
constexpr int ir2Colour = 28;
constexpr int ir2Background = 35;
constexpr int ir1Background = 38;
// Opacity of a bypassed slot's container, set in updateBypassViews; a slot in use is drawn at 1.0.
constexpr float bypassedAlpha = 0.3f;
/** The 0-based container positions that end a row of knobs. */
constexpr int rowEnds[] { 4, 9, 10 };

// A source that is no button counts as off, so the bypass and phase actions would then send 1.0.
bool toggledOn (const velmo::mvc::ViewController::ActionArguments& arguments)
{
    auto* button = dynamic_cast<juce::Button*> (arguments.source);
    return button != nullptr && button->getToggleState();
}

// Calls send at once, before returning, and drops the request silently when there is no main
// controller or no USB controller.
void withUsb (const std::function<void (UsbController&)>& send)
{
    auto* main = getMainStateController();
    if (auto* usb = main != nullptr ? main->getUsbController() : nullptr)
        send (*usb);
}

// Null when the grid model or its browser node is missing; callers then fall back to sorting by
// name and register no sort observer.
std::shared_ptr<velmo::mvc::ModelNode> irBrowserModel()
{
    auto grid = getCurrentMainModelNode ("grid");
    return grid != nullptr ? grid->getSubModel ("irBrowserModel") : nullptr;
}
} // namespace

const CapturePresetOverlay VelmoCaptureIRLoaderViewController::presetOverlay { "irActivePresetOverlay", "irPresetCategoryLabel", "irPresetIcon",
                                                                               "irActivePresetLabel",   "IR Loader ",            false };

VelmoCaptureIRLoaderViewController::VelmoCaptureIRLoaderViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                                                        const juce::Identifier& identifier, const juce::String& viewFile)
    : BaseMalvorViewController (manager, parent, identifier, viewFile)
{
    initialise();
}

VelmoCaptureIRLoaderViewController::VelmoCaptureIRLoaderViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                                                        const juce::Identifier& identifier, const juce::String& viewFile,
                                                                        std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition)
    : BaseMalvorViewController (manager, parent, identifier, viewFile, std::move (definition))
{
    initialise();
}

VelmoCaptureIRLoaderViewController::~VelmoCaptureIRLoaderViewController() = default;

// The capture model has to be fetched before the loader lookup, because propertyOf reads
// "cabsimUUID" from it. connectToModel also depends on it: with a null model it registers no
// capture observers.
void VelmoCaptureIRLoaderViewController::initialise()
{
    presetHovered = false;
    userIrs.clear();
    captureModel = getCurrentMainModelNode ("velmoCapture");
    lookUpIrLoaderModel();
}

// Ends with either an IR loader or null in irLoaderModel. Null is the state for a missing id, a
// missing repository and a model of another kind: isDual is then false, rebuildKnobs makes no
// knobs and the preset overlay is left alone.
void VelmoCaptureIRLoaderViewController::lookUpIrLoaderModel()
{
    const auto id = propertyOf ("cabsimUUID");
    auto main = getCurrentMainModelNode ("main");
    auto repository = main != nullptr ? main->getSubModel<modelRepo::Repository> ("modelRepoRepository") : nullptr;
    irLoaderModel = repository != nullptr && ! id.isVoid() ? repository->getModel (static_cast<int> (id)) : nullptr;
    // A model of another kind is dropped here, since the rest of the class asks loader questions
    // of irLoaderModel after a null check alone.
    if (irLoaderModel != nullptr && ! irLoaderModel->isIrLoader())
    {
        VELMO_LOG_ERROR ("Capture IR loader: the model " << static_cast<int> (id) << " is no IR loader");
        irLoaderModel = nullptr;
    }
}

//==============================================================================
juce::var VelmoCaptureIRLoaderViewController::propertyOf (const char* property) const
{
    return captureModel != nullptr ? captureModel->get (property) : juce::var();
}

// Void stands for a missing model, a model that is no collection, an index outside it or a null
// element. The range is tested here because the item is fetched with getItemUnchecked.
juce::var VelmoCaptureIRLoaderViewController::elementValue (int index) const
{
    auto elements = std::dynamic_pointer_cast<velmo::mvc::CollectionModelNode> (captureModel);
    if (elements == nullptr || index < 0 || index >= elements->getNumItems())
        return {};
    auto element = elements->getItemUnchecked (index);
    return element != nullptr ? element->get ("value") : juce::var();
}

// Void reads as off. So does an element still at the default "0.0", as a text var turns to bool by
// its leading whole number, here 0.
bool VelmoCaptureIRLoaderViewController::elementFlag (int index) const
{
    const auto value = elementValue (index);
    return ! value.isVoid() && static_cast<bool> (value);
}

juce::String VelmoCaptureIRLoaderViewController::irKeyOf (int index) const
{
    // An element holds its default ("0.0") until the unit reports an IR: that is no key, and
    // neither is a number.
    auto elements = std::dynamic_pointer_cast<velmo::mvc::CollectionModelNode> (captureModel);
    if (elements == nullptr || index < 0 || index >= elements->getNumItems())
        return {};
    auto element = elements->getItemUnchecked (index);
    const auto value = element != nullptr ? element->get ("value") : juce::var();
    if (! value.isString())
        return {};
    // The default comes from the property's definition instead of a fixed "0.0". With that
    // default, a value "0.0" gives an empty key and any other text is returned as it is; with no
    // definition or a void default, every text counts as a key.
    const auto definition = element->getPropertyDefinition ("value");
    const auto fallback = definition != nullptr ? definition->getDefaultValue() : juce::var();
    return ! fallback.isVoid() && value.toString() == fallback.toString() ? juce::String() : value.toString();
}

// No loader counts as single, so the single view is the one shown until a loader is found.
bool VelmoCaptureIRLoaderViewController::isDual() const { return irLoaderModel != nullptr && irLoaderModel->isDualIrLoader(); }

void VelmoCaptureIRLoaderViewController::setEnabled (const juce::String& name, bool enabled) const
{
    if (auto component = findInView (name))
        component->setEnabled (enabled);
}

void VelmoCaptureIRLoaderViewController::setButtonText (const juce::String& name, const juce::String& text) const
{
    if (auto button = findInView<juce::Button> (name))
        button->setButtonText (text);
}

void VelmoCaptureIRLoaderViewController::setToggle (const juce::String& name, bool on) const
{
    // No notification, so showing the model's state does not act like a click and send a new
    // request to the unit.
    if (auto button = findInView<juce::Button> (name))
        button->setToggleState (on, juce::dontSendNotification);
}

void VelmoCaptureIRLoaderViewController::setStyleColours (const juce::String& name,
                                                          std::initializer_list<std::pair<const char*, juce::Colour>> colours) const
{
    auto component = findInView (name);
    auto* node = dynamic_cast<velmo::layout::NodeComponent*> (component.get());
    auto* style = node != nullptr ? node->getComponentStyle() : nullptr;
    // A null style also covers a component that was not found, since the cast of a null pointer
    // gives null; past this point component can be used without a check.
    if (style == nullptr)
        return;
    for (const auto& [key, colour] : colours)
        style->setColour (key, colour);
    component->repaint();
}

// A key with no match in the local library gives the same text as an empty slot. updateIrSlots
// still treats such a slot as loaded, because it tests the key and not this text.
juce::String VelmoCaptureIRLoaderViewController::slotText (const juce::String& key) const
{
    if (key.isEmpty())
        return emptySlotText;
    auto* main = getMainStateController();
    auto* directory = main != nullptr ? main->getDirectoryStateController() : nullptr;
    auto found = directory != nullptr ? directory->findLocalIR (key) : nullptr;
    return found != nullptr ? found->get ("name").toString() : juce::String (emptySlotText);
}

//==============================================================================
void VelmoCaptureIRLoaderViewController::registerActions()
{
    // Tag 1 addresses element 0 and any other tag element 8. A button that is on sends 0.0 and one
    // that is off sends 1.0; updateBypassViews sets the button again when the element changes.
    registerAction ("toggleIRBypass", [] (const ActionArguments& arguments) {
        const auto index = velmo::mvc::ViewController::getSourceTag (arguments) == 1 ? 0ul : 8ul;
        const auto value = toggledOn (arguments) ? 0.0f : 1.0f;
        withUsb ([=] (UsbController& usb) { usb.updateCaptureCabIRParameter (index, value); });
    });
    // Same scheme as the bypass, with element 1 for tag 1 and element 9 for any other tag.
    registerAction ("toggleIRPhase", [] (const ActionArguments& arguments) {
        const auto index = velmo::mvc::ViewController::getSourceTag (arguments) == 1 ? 1ul : 9ul;
        const auto value = toggledOn (arguments) ? 0.0f : 1.0f;
        withUsb ([=] (UsbController& usb) { usb.updateCaptureCabIRParameter (index, value); });
    });
    registerAction ("nextIR", [this] (const ActionArguments& arguments) { stepIr (velmo::mvc::ViewController::getSourceTag (arguments), 1); });
    registerAction ("prevIR", [this] (const ActionArguments& arguments) { stepIr (velmo::mvc::ViewController::getSourceTag (arguments), -1); });
    // The tags are the slots' IR element indices, not slot numbers: 2 selects IR 1 and any other
    // tag, such as 10, selects IR 2. The observer on "selectedDualIR" does the redrawing.
    registerAction ("setIRSection", [this] (const ActionArguments& arguments) {
        if (captureModel != nullptr)
            captureModel->set ("selectedDualIR", velmo::mvc::ViewController::getSourceTag (arguments) == 2 ? 1 : 2);
    });
    // Only the model is written; its observer switches the buttons and rebuilds the knobs. Tags
    // other than 1 and 2 are ignored, so the property cannot be given a page from here that has no
    // button.
    registerAction ("toggleIRParamsPage", [this] (const ActionArguments& arguments) {
        const auto page = velmo::mvc::ViewController::getSourceTag (arguments);
        if (captureModel != nullptr && (page == 1 || page == 2))
            captureModel->set ("irParamsPage", page);
    });
    // Clearing is sending an empty value for the slot's IR element. The tag check keeps a wrongly
    // tagged button from writing to a bypass, phase or knob element.
    registerAction ("clearIr", [] (const ActionArguments& arguments) {
        const auto tag = velmo::mvc::ViewController::getSourceTag (arguments);
        if (tag == 2 || tag == 10)
            withUsb ([tag] (UsbController& usb) { usb.updateCaptureIRParameter ((unsigned long) tag, {}); });
    });
    registerAction ("showSpecialPresetsWindow", [this] (const ActionArguments&) { showSpecialPresetsWindow(); });
    registerAction ("irConfigHoverStart", [this] (const ActionArguments&) {
        presetHovered = true;
        updatePresetOverlay();
    });
    registerAction ("irConfigHoverEnd", [this] (const ActionArguments&) {
        presetHovered = false;
        updatePresetOverlay();
    });
}

void VelmoCaptureIRLoaderViewController::connectToModel()
{
    if (auto elements = std::dynamic_pointer_cast<velmo::mvc::CollectionModelNode> (captureModel))
    {
        // Indices beyond the collection are skipped, so a shorter collection just leaves those
        // views without an observer. The reference to elements is fine because this helper is used
        // only inside this block; the callbacks that outlive it capture this alone.
        const auto observeElement = [this, &elements] (int index, std::function<void()> callback) {
            if (index < elements->getNumItems())
                if (auto element = elements->getItemUnchecked (index))
                    registerPropertyObserver (ModelObservation::ofProperties (*element, { "value" }, std::move (callback)));
        };
        for (int index : { 0, 8 })
            observeElement (index, [this] { updateBypassViews(); });
        for (int index : { 2, 10 })
            observeElement (index, [this] { updateIrSlots(); });
        // Changes that arrive while the view is connected are animated, unlike the first fill in
        // viewDidAppear.
        observeElement (1, [this] { updatePhaseViews (0, true); });
        observeElement (9, [this] { updatePhaseViews (1, true); });
    }
    if (captureModel != nullptr)
    {
        const auto observe = [this] (const char* property, std::function<void()> callback) {
            registerPropertyObserver (ModelObservation::ofProperties (*captureModel, { property }, std::move (callback)));
        };
        // The rebuild covers the knobs and their colours, while the masks and container borders of
        // the two slots are drawn only by updateSelectedSlotViews, so both calls are needed.
        observe ("selectedDualIR", [this] {
            rebuildKnobs();
            updateSelectedSlotViews();
        });
        observe ("irParamsPage", [this] { updatePageViews(); });
        observe ("cabsimUUID", [this] {
            // The lookup comes first, as everything after it reads irLoaderModel and would
            // otherwise still show the former loader.
            lookUpIrLoaderModel();
            rebuildKnobs();
            // A new loader starts on page 1. If page 2 was shown, this write brings in the page
            // observer, which sets the page buttons and rebuilds the knobs for page 1.
            captureModel->set ("irParamsPage", 1);
            updatePresetOverlay();
        });
        observe ("cabsimActive", [this] {
            const auto active = propertyOf ("cabsimActive");
            // The button shows bypass, the opposite of the property: active true turns it off, and
            // false or a missing value turns it on.
            setToggle ("irBypassButton", active.isVoid() || ! static_cast<bool> (active));
        });
    }
    // The IR browser's state may not be in the model yet: the list then stays in name order.
    if (auto browser = irBrowserModel())
        registerPropertyObserver (ModelObservation::ofProperties (*browser, { "sortMode" }, [this] { collectUserIrs(); }));
    if (auto presets = getCurrentMainModelNode ("specialPresets"))
        registerPropertyObserver (ModelObservation::ofProperties (*presets, { "activeVelmoCapturePreset", "activeVelmoCapture2Preset" },
                                                                  [this] { updatePresetOverlay(); }));
}

void VelmoCaptureIRLoaderViewController::viewDidLoad()
{
    BaseMalvorViewController::viewDidLoad();
    // Also makes the first set of knobs and fills the slot and bypass views, since updatePageViews
    // ends in rebuildKnobs.
    updatePageViews();
    collectUserIrs();
    updatePresetOverlay();
}

void VelmoCaptureIRLoaderViewController::viewDidAppear()
{
    BaseMalvorViewController::viewDidAppear();
    // Not animated: this shows the state the model already has, not a change.
    updatePhaseViews (0, false);
    updatePhaseViews (1, false);
    updateIrSlots();
    updateSelectedSlotViews();
    updatePresetOverlay();
    const auto active = propertyOf ("cabsimActive");
    setToggle ("irBypassButton", active.isVoid() || ! static_cast<bool> (active));
    if (auto icon = findInView<velmo::layout::DrawableImage> ("irPresetIcon"))
        if (auto* drawable = icon->getDrawable())
            drawable->replaceColour (getColour ("N80"), getColour ("cab"));
    auto* main = getMainStateController();
    // Paired with the unsubscribe in viewWillDisappear, so the subscription lasts only while the
    // view is on screen. A change to one needs the same change to the other.
    if (auto* presets = main != nullptr ? main->getSpecialPresetController() : nullptr)
        presets->subscribeCapturePresets();
}

void VelmoCaptureIRLoaderViewController::viewWillDisappear()
{
    auto* main = getMainStateController();
    if (auto* presets = main != nullptr ? main->getSpecialPresetController() : nullptr)
        presets->unsubscribeCapturePresets();
    BaseMalvorViewController::viewWillDisappear();
}

//==============================================================================
void VelmoCaptureIRLoaderViewController::collectUserIrs()
{
    // Cleared before the checks, so without a library folder the list is empty and stepIr finds
    // nothing to send.
    userIrs.clear();
    auto* main = getMainStateController();
    auto* directory = main != nullptr ? main->getDirectoryStateController() : nullptr;
    auto folder = directory != nullptr ? directory->getLocalIRsRootFolder() : nullptr;
    if (folder == nullptr)
        return;
    // An item that refers to another node is replaced by its target, and one that does not resolve
    // is kept itself. Null items are left out, which lets the sort and stepIr use the entries
    // without a check.
    for (const auto& item : folder->getItems())
        if (auto ir = directory->resolveReference (item); ir != nullptr)
            userIrs.push_back (ir);
        else if (item != nullptr)
            userIrs.push_back (item);

    auto browser = irBrowserModel();
    // The lower-cased sort mode is used directly as the name of the property to compare, so "Name"
    // sorts by "name". A missing browser model or an empty mode also gives "name".
    const auto mode = browser != nullptr ? browser->get ("sortMode").toString().toLowerCase() : juce::String ("name");
    const auto property = mode.isEmpty() ? juce::String ("name") : mode;
    const bool natural = property == "name";
    // Names compare naturally and without regard to case, so "IR 2" comes before "IR 10"; other
    // properties compare as plain text, where "10" comes before "2". The stable sort keeps folder
    // order among equal entries.
    std::stable_sort (userIrs.begin(), userIrs.end(), [&] (const auto& a, const auto& b) {
        const auto left = a->get (property).toString(), right = b->get (property).toString();
        return natural ? left.compareNatural (right, false) < 0 : left.compare (right) < 0;
    });
}

// Starts from the key in the capture model, so a slot that is empty or holds an IR outside the
// user list sends nothing. Tags other than the two IR elements are refused.
void VelmoCaptureIRLoaderViewController::stepIr (int tag, int direction)
{
    if (tag != 2 && tag != 10)
        return;
    const auto key = irKeyOf (tag);
    const auto n = (int) userIrs.size();
    for (int i = 0; i < n; ++i)
        if (userIrs[(size_t) i]->get ("key").toString() == key)
        {
            // Adding n keeps the left side of % from going negative. With three IRs, stepping back
            // from the first gives (0 - 1 + 3) % 3 = 2, the last, and stepping on from the last
            // gives (2 + 1 + 3) % 3 = 0.
            const auto next = userIrs[(size_t) ((i + direction + n) % n)]->get ("key").toString();
            withUsb ([tag, next] (UsbController& usb) { usb.updateCaptureIRParameter ((unsigned long) tag, next); });
        }
}

void VelmoCaptureIRLoaderViewController::rebuildKnobs()
{
    // Writing the page or the selected IR below comes back here through their observers:
    // this pass goes on with the new values instead.
    if (rebuilding)
        return;
    // The setter restores the flag on every way out, including the return for a missing loader
    // below; a flag left set would stop all later rebuilds.
    const juce::ScopedValueSetter<bool> guard (rebuilding, true);
    // The old knobs go first, because the new ones are put in containers of the same names.
    removeChildren();
    const bool dual = isDual();
    const bool singleOfSecondSet = irLoaderModel != nullptr && irLoaderModel->isIrLoaderSecondSet() && ! dual;
    // A single loader of the second set has one page only, so its page is forced to 1 and the page
    // buttons are hidden. This must come before the page is read below.
    if (singleOfSecondSet && captureModel != nullptr)
        captureModel->set ("irParamsPage", 1);
    setComponentVisible ("irPage1Button", ! singleOfSecondSet);
    setComponentVisible ("irPage2Button", ! singleOfSecondSet);

    updatePresetOverlay();
    setComponentVisible ("singleIRView", ! dual);
    setComponentVisible ("dualIRView", dual);
    // Has to run before "selectedDualIR" is read below: it can set the selection back to IR 1 when
    // a dual loader has no IR there, and the knobs must follow that.
    updateIrSlots();

    const auto pageValue = propertyOf ("irParamsPage");
    const auto page = pageValue.isVoid() ? 1 : static_cast<int> (pageValue);
    const auto selected = propertyOf ("selectedDualIR");
    const bool ir1 = selected.isVoid() || static_cast<int> (selected) == 1;
    // Only a dual loader has the separate area for page 2. A single loader's second page reuses
    // the containers of its first.
    const bool secondPageOfDual = page != 1 && dual;
    setComponentVisible ("irPage2Params", secondPageOfDual);

    // A single loader keeps the IR 1 colours even if the selection still says 2 from a dual loader
    // shown before.
    const bool purple = ir1 || ! dual;
    setStyleColours ("irKnobsView", { { "normalBackgroundColour", layout::paletteColour (purple ? ir1Background : ir2Background) } });
    // The views above are brought up to date even without a loader; only the knobs are left out.
    if (irLoaderModel == nullptr)
        return;

    const auto knobColour = secondPageOfDual ? layout::paletteColour (white) : layout::paletteColour (purple ? ir1Colour : ir2Colour);
    const auto indices = getIrLoaderParameterIndices (*irLoaderModel, page == 1, ir1);
    // Containers are named from 1. A dual loader's page 2 starts at "parameter6", all other pages
    // at "parameter1".
    int container = secondPageOfDual ? 6 : 1;
    for (const auto index : indices)
    {
        const auto name = "parameter" + juce::String (container);
        // rowEnds counts from 0, so position is one less than the number in the name: "parameter5"
        // is position 4, ends a row and gets no dividing line, while "parameter6" is position 5
        // and keeps its line.
        const auto position = container - 1;
        ++container;
        auto knob = VelmoCaptureCabsimParameterViewController::addTo (*this, irLoaderModel->getParameter (index).get(),
                                                                     (int) knobColour.getARGB(), name,
                                                                     VelmoCaptureCabsimParameterViewController::irLoaderKnobView);
        if (knob != nullptr)
            if (auto line = knob->getComponent ("irVertLine"))
                line->setVisible (std::find (std::begin (rowEnds), std::end (rowEnds), position) == std::end (rowEnds));
    }
}

// Fills the buttons of the single and the dual view alike, whichever is shown, so switching
// loaders needs no extra state. Whether a slot is loaded is decided by its key alone.
void VelmoCaptureIRLoaderViewController::updateIrSlots()
{
    const auto key1 = irKeyOf (2), key2 = irKeyOf (10);
    const bool has1 = key1.isNotEmpty(), has2 = key2.isNotEmpty();
    const auto text1 = slotText (key1);
    setButtonText ("loadButton", text1);
    setButtonText ("loadButton1", text1);
    for (const char* name : { "clearIRButton", "clearIRButton0" })
        setComponentVisible (name, has1);
    for (const char* name : { "singleIRPhaseButton", "invertButton0", "dualIR1BypassButton" })
        setEnabled (name, has1);
    // IR 2 cannot be used before IR 1.
    const bool ir2Blocked = ! has1 && isDual();
    setComponentVisible ("ir2DisabledMask", ir2Blocked);
    // Moves the selection off the blocked slot. Outside a rebuild this write leads to a full
    // rebuild through the observer; inside one, the guard stops the inner call and the outer pass
    // reads the new value.
    if (ir2Blocked && captureModel != nullptr)
        captureModel->set ("selectedDualIR", 1);

    setButtonText ("loadButton2", slotText (key2));
    setComponentVisible ("clearIRButton1", has2);
    // IR 1 cannot be cleared while IR 2 is loaded.
    setEnabled ("clearIRButton0", ! has2);
    for (const char* name : { "invertButton1", "dualIR2BypassButton" })
        setEnabled (name, has2);
    // The mask in the bypass views depends on whether the shown slot has an IR, so a changed key
    // must refresh them too.
    updateBypassViews();
}

void VelmoCaptureIRLoaderViewController::updateBypassViews()
{
    const bool bypass1 = elementFlag (0), bypass2 = elementFlag (8);
    setToggle ("dualIR2BypassButton", bypass2);
    setToggle ("dualIR1BypassButton", bypass1);
    const auto selected = propertyOf ("selectedDualIR");
    // The knobs belong to IR 2 only on a dual loader with 2 selected; in every other case the mask
    // follows the bypass of IR 1.
    const bool secondShown = isDual() && ! selected.isVoid() && static_cast<int> (selected) == 2;
    const bool shownBypassed = secondShown ? bypass2 : bypass1;
    if (auto mask = findInView ("irKnobsDisabledMask"))
    {
        mask->setVisible (shownBypassed);
        const bool noIr = irKeyOf (secondShown ? 10 : 2).isEmpty();
        // With an IR loaded, the mask only dims and lets clicks through, so the knobs of a
        // bypassed IR can still be turned. With an empty slot, the visible mask catches the clicks
        // and blocks them.
        mask->setInterceptsMouseClicks (noIr, noIr);
    }
    if (auto container = findInView ("selectorContainer0"))
        container->setAlpha (bypass1 ? bypassedAlpha : 1.0f);
    if (auto container = findInView ("selectorContainer1"))
        container->setAlpha (bypass2 ? bypassedAlpha : 1.0f);
}

void VelmoCaptureIRLoaderViewController::updatePhaseViews (int slot, bool animated)
{
    const bool on = elementFlag (slot == 0 ? 1 : 9);
    // IR 1 has a different phase button in the single and the dual view, so the name depends on
    // the loader; IR 2 has just one.
    const juce::String name = slot == 0 ? (isDual() ? "invertButton0" : "singleIRPhaseButton") : "invertButton1";
    auto button = findInView<velmo::layout::DrawableButton> (name);
    auto* layer = getAnimationLayer();
    // Without an animation layer, an animated call falls back to setting the button directly, so
    // the state is shown either way.
    if (animated && layer != nullptr)
        VelmoCaptureWizardViewController::animatePhaseIcon (*layer, button, on);
    else if (button != nullptr)
        button->setToggleState (on, juce::dontSendNotification);
    // Both LEDs of IR 1 are set regardless of the loader kind; one that is not found is skipped.
    const auto leds = slot == 0 ? std::vector<const char*> { "singleIRPhaseLed", "invertLed0" } : std::vector<const char*> { "invertLed1" };
    for (const char* led : leds)
        if (auto shown = findInView<velmo::layout::DrawableLed> (led))
            shown->setState (on);
}

void VelmoCaptureIRLoaderViewController::updateSelectedSlotViews()
{
    const auto selected = propertyOf ("selectedDualIR");
    const bool first = selected.isVoid() || static_cast<int> (selected) == 1;
    // The mask lies on the slot that is not selected. With no selection in the model, IR 1 counts
    // as selected, as in rebuildKnobs.
    setComponentVisible ("mask0", ! first);
    setComponentVisible ("mask1", first);
    // Gives background and border as a pair: the chosen slot gets its own colour for both, the
    // other the unselected background with a black border.
    const auto colours = [] (bool chosen, int chosenColour) {
        return std::pair { layout::paletteColour (chosen ? chosenColour : unselectedBackground), layout::paletteColour (chosen ? chosenColour : black) };
    };
    const auto [background0, border0] = colours (first, ir1Background);
    setStyleColours ("selectorContainer0", { { "normalBackgroundColour", background0 }, { "normalBorderColour", border0 } });
    const auto [background1, border1] = colours (! first, ir2Background);
    setStyleColours ("selectorContainer1", { { "normalBackgroundColour", background1 }, { "normalBorderColour", border1 } });
}

void VelmoCaptureIRLoaderViewController::updatePageViews()
{
    const auto value = propertyOf ("irParamsPage");
    const auto page = value.isVoid() ? 1 : static_cast<int> (value);
    setToggle ("irPage1Button", page == 1);
    setToggle ("irPage2Button", page == 2);
    setComponentVisible ("irPage1TopLine", page == 1);
    setComponentVisible ("irPage2TopLine", page == 2);
    // Rebuilds last and reads the page from the model again. When the rebuild itself wrote the
    // page, this inner call returns at once and only the buttons and lines above are changed.
    rebuildKnobs();
}

// Without a loader the overlay stays as it was. The overlay object is const and shared by all
// instances, so the view, the loader and the hover state are passed in on each call.
void VelmoCaptureIRLoaderViewController::updatePresetOverlay()
{
    if (irLoaderModel != nullptr)
        presetOverlay.update (*this, *irLoaderModel, presetHovered);
}

void VelmoCaptureIRLoaderViewController::showSpecialPresetsWindow()
{
    if (irLoaderModel == nullptr)
        return;
    // The browser is filled for this loader before the window opens. The sub-category name passed
    // to the window is empty if the loader has none.
    fillCaptureSpecialPresetsBrowser (*irLoaderModel);
    const auto* subCategory = irLoaderModel->getSubCategory();
    openSpecialPresetWindow (*this, subCategory != nullptr ? subCategory->get ("name").toString() : juce::String(),
                             irLoaderModel->get ("name").toString(), layout::paletteColour (ir1Colour), {});
}
} // namespace velmo::malvor::common
