/*
 * Runs the global EQ page: it keeps the graph, the knobs, the masks and the connected unit in step
 * with one model. The model holds a flat list of normalised band parameters, plus gain, frequency
 * and Q of the selected band in their own units for the knobs. An edit is normalised, stored in
 * the band's element and sent to the unit by writeAndSend; the element's observer then updates the
 * response calculator, the graph and the knobs. Selecting a band reloads the knob properties from
 * its elements, and viewDidAppear does the same work once for the initial state.
 */
#include "app/ui/iosettings/GlobalEQViewController.h"

#include "app/modelRepo/Model.h"
#include "app/modelRepo/Parameter.h"
#include "app/modelRepo/Repository.h"
#include "app/program/ModelService.h"
#include "app/state/MainStateController.h"
#include "app/state/StateServices.h"
#include "app/ui/eq/EqFilterTypeMenuItem.h"
#include "app/ui/iosettings/GlobalEQSettingViewController.h"
#include "app/ui/layout/MalvorMenuItem.h"
#include "app/ui/settings/SettingsUnitLink.h"
#include "app/ui/shell/ModelObservation.h"
#include "app/usb/UsbController.h"
#include "app/usb/senders/GlobalEQMessageSender.h"
#include "velmo_core/logmessage/Logger.h"
#include "velmo_layout/DrawableSwitch.h"
#include "velmo_layout/Images.h"
#include "velmo_layout/LayoutImages.h"
#include "velmo_layout/TextButton.h"
#include "velmo_layout/TextLabel.h"
#include "velmo_mvc/mvc/collections/ArrayModelNode.h"

#include <cmath>
#include <typeinfo>

namespace velmo::malvor::common
{
namespace
{
enum BandParameter
{
    gainParameter = 0,
    frequencyParameter = 1,
    qParameter = 2,
    typeParameter = 3,
    onParameter = 4
};

// Place of a band's parameter in the flat list. Dividing by parametersPerBand gives the band back
// and the remainder gives the parameter, which the value observers rely on.
int bandParameter (int band, int which) noexcept { return band * GlobalEQViewController::parametersPerBand + which; }

bool isPassFilter (int type) noexcept { return type == eqFilterTypes::highPass || type == eqFilterTypes::lowPass; }

velmo::mvc::ModelNode* mainModel()
{
    auto* main = getMainStateController();
    return main != nullptr ? main->getMainModel() : nullptr;
}

// A missing node or an unset property reads as false, and as 0 in readDouble.
bool readBool (const velmo::mvc::ModelNode* node, const char* name) { return node != nullptr && (bool) node->get (name); }

double readDouble (const velmo::mvc::ModelNode* node, const char* name)
{
    const auto value = node != nullptr ? node->get (name) : juce::var();
    return value.isVoid() ? 0.0 : static_cast<double> (value);
}

/** The property's default as its definition gives it; 0 without one. */
double defaultOf (const velmo::mvc::ModelNode& node, const char* name)
{
    const auto definition = node.getPropertyDefinition (name);
    const auto value = definition != nullptr ? definition->getAttribute (velmo::mvc::PropertyAttributes::defaultValue) : juce::var();
    return value.isVoid() ? 0.0 : static_cast<double> (value);
}
} // namespace

GlobalEQViewController::GlobalEQViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                                const juce::Identifier& identifier, const juce::String& viewFile)
    : BaseMalvorViewController (manager, parent, identifier, viewFile)
{
    // The calculator must exist from construction on, in both constructors: the methods that use
    // it do not check for null.
    createResponseCalculator();
}

GlobalEQViewController::GlobalEQViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                                const juce::Identifier& identifier, const juce::String& viewFile,
                                                std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition)
    : BaseMalvorViewController (manager, parent, identifier, viewFile, std::move (definition))
{
    createResponseCalculator();
}

GlobalEQViewController::~GlobalEQViewController()
{
    // The graph may outlive the page by a moment: it must not ask a page that has gone.
    if (auto response = getResponse())
    {
        response->setDataSource (nullptr);
        response->setStateSource (nullptr);
    }
}

void GlobalEQViewController::createResponseCalculator()
{
    responseCalculator = std::make_unique<EqResponseCalculator> (0, (std::size_t) numBands);
}

std::shared_ptr<layout::EqResponse> GlobalEQViewController::getResponse() const { return findInView<layout::EqResponse> ("eqResponse"); }

//==============================================================================
void GlobalEQViewController::registerActions()
{
    BaseMalvorViewController::registerActions();

    // A knob's edit: its value in its units, normalised, into the selected band's element.
    const auto bandKnob = [this] (const char* action, const char* property, const juce::NormalisableRange<double>& range, int which) {
        registerAction (action, [this, property, &range, which] (const ActionArguments&) {
            if (globalEQModel != nullptr)
                writeAndSend (bandParameter (getSelectedBand(), which), range.convertTo0to1 (readDouble (globalEQModel.get(), property)));
        });
    };
    bandKnob ("setGain", "gain", gainRange, gainParameter);
    bandKnob ("setFrequency", "frequency", frequencyRange, frequencyParameter);
    bandKnob ("setQ", "q", qRange, qParameter);
    registerAction ("setBandBypass", [this] (const ActionArguments&) { toggleSelectedBandBypass(); });
    registerAction ("showTypeMenu", [this] (const ActionArguments&) { showTypeMenu(); });
    // One handler serves two action names. Output level and assignments belong to no band and have
    // no element in the list, so they are sent directly from their properties.
    const auto output = [this] (const ActionArguments&) {
        if (globalEQModel != nullptr)
            sendParameter (outputParameter, outputRange.convertTo0to1 (readDouble (globalEQModel.get(), "output")));
    };
    registerAction ("updateGlobalEQUsb", output);
    registerAction ("setResponse", [this] (const ActionArguments& arguments) {
        // The value is a pair of x and y; anything shorter, or no array, is ignored.
        const auto* point = arguments.value.getArray();
        if (point != nullptr && point->size() >= 2)
            moveSelectedBand (static_cast<double> ((*point)[0]), static_cast<double> ((*point)[1]));
    });
    registerAction ("setQMouseWheel", [this] (const ActionArguments& arguments) { turnBandQ (static_cast<double> (arguments.value)); });
    registerAction ("assignOut12", [this] (const ActionArguments&) {
        sendParameter (out12Parameter, readBool (globalEQModel.get(), "out12assigned") ? 1.0 : 0.0);
    });
    registerAction ("assignOut34", [this] (const ActionArguments&) {
        sendParameter (out34Parameter, readBool (globalEQModel.get(), "out34assigned") ? 1.0 : 0.0);
    });
    registerAction ("updateOutput", output);
}

void GlobalEQViewController::connectToModel()
{
    BaseMalvorViewController::connectToModel();
    // Registered before the model check, so the automatic mask follows the main model even without
    // a global EQ model.
    if (auto* main = mainModel())
        registerPropertyObserver (ModelObservation::ofProperties (*main, { "globalEQDisabled" }, [this] {
            setComponentVisible ("autoDisabledMask", readBool (mainModel(), "globalEQDisabled"));
        }));
    if (globalEQModel == nullptr)
        return;
    for (const auto& element : globalEQModel->getItems())
    {
        // The callback holds the element weakly, so the observer does not keep it alive.
        std::weak_ptr<velmo::mvc::ModelNode> weakElement = element;
        registerPropertyObserver (ModelObservation::ofProperties (*element, { "value" }, [this, weakElement] {
            const auto changed = weakElement.lock();
            // The band comes from the element's own index, so that must be right before its value
            // changes; writeAndSend sets them in this order.
            const int index = changed != nullptr ? (int) changed->get ("index") : 0;
            updateCalculatorBand (index / parametersPerBand);
            refreshResponse();
            updateSettingControllers();
            // A new type changes the cells' masks and texts; turning a band on or off changes
            // its switch and its mask.
            if (index % parametersPerBand == typeParameter || index % parametersPerBand == onParameter)
                updateSelectedBandControls();
        }));
    }
    // The selection changes no band values, so the calculator needs no update, but captions,
    // masks, knob values and the graph's band states do.
    registerPropertyObserver (ModelObservation::ofProperties (*globalEQModel, { "selectedBand" }, [this] {
        updateSelectedBandControls();
        updateSettingControllers();
        refreshResponse();
    }));
    registerPropertyObserver (ModelObservation::ofProperties (*globalEQModel, { "bypass" }, [this] {
        setComponentVisible ("disabledMask", readBool (globalEQModel.get(), "bypass"));
    }));
}

void GlobalEQViewController::viewDidLoad()
{
    BaseMalvorViewController::viewDidLoad();
    if (auto response = getResponse())
    {
        // Both sources are set before the reload so that the graph has a page to ask for its
        // bands.
        response->setDataSource (this);
        response->setStateSource (this);
        response->reloadBands();
    }
}

void GlobalEQViewController::viewDidAppear()
{
    BaseMalvorViewController::viewDidAppear();
    // Observers report only later changes, so the present values are pulled in once here. The
    // calculator is filled for all bands before the graph is refreshed from it.
    for (int band = 0; band < numBands; ++band)
        updateCalculatorBand (band);
    refreshResponse();
    setComponentVisible ("disabledMask", readBool (globalEQModel.get(), "bypass"));
    updateSelectedBandControls();
    setComponentVisible ("autoDisabledMask", readBool (mainModel(), "globalEQDisabled"));
    updateSettingControllers();
}

//==============================================================================
bool GlobalEQViewController::isBandOff (int band) { return getBandParameterValue (band, onParameter) == 0.0; }

bool GlobalEQViewController::isBandGainAdjustable (int band) { return ! isPassFilter (getBandType (band)); }

juce::Point<float> GlobalEQViewController::getBandPoint (int band)
{
    // A band outside the range gives the origin instead of reaching the calculator.
    return band >= 0 && band < numBands ? responseCalculator->getBandPoint ((std::size_t) band) : juce::Point<float>();
}

void GlobalEQViewController::setGraphSize (int width, int height)
{
    // The area spans 20 to 20000 in frequency and -12 to 12 in gain; the size in pixels comes from
    // the graph.
    responseCalculator->setGraphArea ((float) width, (float) height, 20.0f, 20000.0f, -12.0f, 12.0f);
    refreshResponse();
}

void GlobalEQViewController::setSelectedBand (int band, bool toggleBypass)
{
    if (globalEQModel == nullptr || band < 0 || band >= numBands)
        return;
    // The selection has to be stored first, as the toggle below acts on whichever band is
    // selected.
    globalEQModel->set ("selectedBand", band);
    if (toggleBypass)
        toggleSelectedBandBypass();
}

//==============================================================================
double GlobalEQViewController::getBandParameterValue (int band, int parameter) const
{
    const int place = bandParameter (band, parameter);
    if (globalEQModel == nullptr || ! juce::isPositiveAndBelow (place, globalEQModel->getNumItems()))
        return 0.0;
    return readDouble (globalEQModel->getItemUnchecked (place).get(), "value");
}

int GlobalEQViewController::getSelectedBand() const
{
    const auto value = globalEQModel != nullptr ? globalEQModel->get ("selectedBand") : juce::var();
    // Clamped so that the result can be used as a band number whatever the model holds; with
    // nothing set it is band 0.
    return value.isVoid() ? 0 : juce::jlimit (0, numBands - 1, (int) value);
}

// Types are stored in steps of a quarter: 0.5 * 4.0 gives type 2. Quarters are exact in binary, so
// cutting off the fraction loses nothing. Callers that index with the result clamp it first.
int GlobalEQViewController::getBandType (int band) const { return (int) (getBandParameterValue (band, typeParameter) * 4.0); }

// Searches by the index an element carries, unlike getBandParameterValue, which goes by position.
// The result may be null.
std::shared_ptr<velmo::mvc::ModelNode> GlobalEQViewController::elementFor (int parameter) const
{
    if (globalEQModel == nullptr)
        return nullptr;
    for (const auto& element : globalEQModel->getItems())
        if (element != nullptr && element->get ("index") == juce::var (parameter))
            return element;
    // Elements the unit has not reported yet still carry the default index.
    return juce::isPositiveAndBelow (parameter, globalEQModel->getNumItems()) ? globalEQModel->getItemUnchecked (parameter) : nullptr;
}

// Expects the value as it goes to the unit: normalised, or 0 and 1 for a switch. With no unit
// available nothing is sent, and the model keeps what was stored.
void GlobalEQViewController::sendParameter (int parameter, double value) const
{
    if (auto* unit = settingsUnitFor ("the global EQ"))
        GlobalEQMessageSender (unit).updateParameter (parameter, (float) value);
}

void GlobalEQViewController::writeAndSend (int parameter, double value)
{
    if (auto element = elementFor (parameter))
    {
        // The index goes in before the value, because setting the value wakes the observer, which
        // works out from the index which band to recalculate.
        element->set ("index", parameter);
        element->set ("value", value);
    }
    // Sent even when no element was found, so the unit still gets the edit.
    sendParameter (parameter, value);
}

void GlobalEQViewController::updateCalculatorBand (int band)
{
    if (band < 0 || band >= numBands)
        return;
    // The calculator works in real units, so gain, frequency and Q are converted back from their
    // normalised form. The type is clamped because it is cast to the enumeration.
    responseCalculator->setBand ((std::size_t) band, getBandParameterValue (band, onParameter) != 0.0,
                                 (EqFilterType) juce::jlimit (0, (int) eqFilterTypes::count - 1, getBandType (band)),
                                 (float) gainRange.convertFrom0to1 (getBandParameterValue (band, gainParameter)),
                                 (float) frequencyRange.convertFrom0to1 (getBandParameterValue (band, frequencyParameter)),
                                 (float) qRange.convertFrom0to1 (getBandParameterValue (band, qParameter)));
}

void GlobalEQViewController::refreshResponse()
{
    if (auto response = getResponse())
        response->refreshBandStates();
}

std::shared_ptr<GlobalEQSettingViewController> GlobalEQViewController::findSettingController (const juce::String& name) const
{
    auto child = findChild (name);
    if (child == nullptr)
    {
        VELMO_LOG_ERROR ("CANNOT FIND CHILD VIEW CONTROLLER: " << name);
        return nullptr;
    }
    // Only the exact class passes, which makes the static cast below valid. The null test must
    // come first, since typeid on a null pointer's target throws.
    if (typeid (*child) != typeid (GlobalEQSettingViewController))
    {
        VELMO_LOG_ERROR ("CANNOT CAST CONTROLLER TO TYPE " << GlobalEQSettingViewController::defaultChildType);
        return nullptr;
    }
    return std::static_pointer_cast<GlobalEQSettingViewController> (child);
}

void GlobalEQViewController::updateSelectedBandControls()
{
    // Model observers can call this before the view exists.
    if (! isViewLoaded())
        return;
    const int band = getSelectedBand();
    const auto types = getEqFilterTypeMenuItems();
    // Clamped, so an unexpected type value still picks an entry of the table.
    const auto& type = types[(size_t) juce::jlimit (0, (int) types.size() - 1, getBandType (band))];
    if (auto button = findInView<juce::Button> ("typeButton"))
        button->setButtonText (type.label);
    if (auto image = findInView<velmo::layout::DrawableImage> ("typeImage"))
        if (auto picture = velmo::layout::getDrawable (type.iconFile))
            image->setDrawable (std::move (picture));

    const auto number = juce::String (band + 1);
    if (auto label = findInView<velmo::layout::TextLabel> ("controlName0"))
        label->setText (number + label->getText().substring (1), juce::dontSendNotification);
    const std::pair<const char*, const char*> captions[] = { { "gainViewController", ": GAIN" },
                                                             { "frequencyViewController", ": FREQUENCY" },
                                                             { "qViewController", ": Q" } };
    for (const auto& [name, caption] : captions)
        if (auto row = findSettingController (name))
        {
            // Setting the name only stores it; the second call puts it into the label. Band 2
            // gives "3: GAIN" in the first row.
            row->setSettingName (number + caption);
            row->updateSettingNameText();
        }

    // On means that the band is active. It is set without notification so that showing the state
    // does not toggle the band.
    if (auto on = findInView<juce::Button> ("bandBypassButton"))
        on->setToggleState (getBandParameterValue (band, onParameter) != 0.0, juce::dontSendNotification);
    updateMasks();
}

// A band that is off gets the bypass mask alone. A pass filter that is on has its gain and Q
// covered, and other types that are on show no mask.
void GlobalEQViewController::updateMasks()
{
    const int band = getSelectedBand();
    const bool on = getBandParameterValue (band, onParameter) != 0.0;
    const bool pass = isPassFilter (getBandType (band));
    setComponentVisible ("bandBypassMask", ! on);
    setComponentVisible ("gainDisabledMask", pass && on);
    setComponentVisible ("qDisabledMask", pass && on);
}

// Copies the selected band into the properties the knobs show and renews the knobs' reset values.
// It writes no band element, so nothing stored for the band changes here.
void GlobalEQViewController::updateSettingControllers()
{
    if (globalEQModel == nullptr)
        return;
    const int band = getSelectedBand();
    const bool pass = isPassFilter (getBandType (band));
    auto* models = services::models();
    auto* repository = models != nullptr ? models->getModelRepository() : nullptr;
    const auto catalogued = repository != nullptr ? repository->getModel (repositoryModelId) : nullptr;

    // A knob's reset value: the catalogue's default of the parameter, else the model's own.
    const auto setReset = [&] (const char* row, int parameter, const char* property) {
        auto setting = findSettingController (row);
        auto knob = setting != nullptr ? setting->getKnob() : nullptr;
        if (knob == nullptr)
            return;
        double reset = defaultOf (*globalEQModel, property);
        if (catalogued != nullptr)
            for (int i = 0; i < catalogued->getNumParameters(); ++i)
                if (auto candidate = catalogued->getParameter (i); candidate != nullptr && candidate->get<int> ("index") == parameter)
                {
                    reset = candidate->get<double> ("defaultValue");
                    break;
                }
        // Besides a double click, a single click with Alt held resets the knob.
        knob->setDoubleClickReturnValue (true, reset, juce::ModifierKeys::altModifier);
    };

    const auto gainElement = elementFor (bandParameter (band, gainParameter));
    const auto frequencyElement = elementFor (bandParameter (band, frequencyParameter));
    const auto qElement = elementFor (bandParameter (band, qParameter));
    // The index the element carries is preferred for the catalogue search; the computed place
    // serves when there is no element.
    const auto indexOf = [] (const std::shared_ptr<velmo::mvc::ModelNode>& element, int fallback) {
        return element != nullptr ? (int) element->get ("index") : fallback;
    };
    setReset ("gainViewController", indexOf (gainElement, bandParameter (band, gainParameter)), "gain");
    setReset ("frequencyViewController", indexOf (frequencyElement, bandParameter (band, frequencyParameter)), "frequency");
    setReset ("qViewController", indexOf (qElement, bandParameter (band, qParameter)), "q");
    setReset ("outputLevelViewController", outputParameter, "output");

    // Pass filters show the default gain and Q in place of the band's own. The elements keep their
    // values, which reappear when the band gets another type.
    globalEQModel->set ("gain", pass ? defaultOf (*globalEQModel, "gain") : gainRange.convertFrom0to1 (getBandParameterValue (band, gainParameter)));
    globalEQModel->set ("frequency", frequencyRange.convertFrom0to1 (getBandParameterValue (band, frequencyParameter)));
    globalEQModel->set ("q", pass ? defaultOf (*globalEQModel, "q") : qRange.convertFrom0to1 (getBandParameterValue (band, qParameter)));
}

void GlobalEQViewController::toggleSelectedBandBypass()
{
    const int parameter = bandParameter (getSelectedBand(), onParameter);
    const auto element = elementFor (parameter);
    // A missing element counts as off, so the toggle turns the band on: 0 becomes 1, and any other
    // value becomes 0.
    const bool wasOff = element == nullptr || readDouble (element.get(), "value") == 0.0;
    writeAndSend (parameter, wasOff ? 1.0 : 0.0);
}

void GlobalEQViewController::showTypeMenu()
{
    auto button = findInView<juce::Button> ("typeButton");
    if (button == nullptr)
        return;
    // The caret button stays lit while the menu is open; the callback below switches it off, also
    // when nothing was chosen.
    if (auto caret = findInView<juce::Button> ("typeMenuButton"))
        caret->setToggleState (true, juce::dontSendNotification);

    // The band is fixed when the menu opens, so the choice still goes to it if another band is
    // selected meanwhile.
    const int band = getSelectedBand();
    const int current = getBandType (band);
    auto* factory = getManager().getLayoutFactory();
    // The menu answers later, perhaps after this page has gone. The callback tests the token
    // before it touches any member, and the function filling the menu does not use the page at
    // all.
    std::weak_ptr<bool> alive = aliveToken;
    showToggleButtonMenu (
        *button, getDefaultMenuOptions().withTargetComponent (button.get()), "malvorMenu",
        [factory, current] (juce::PopupMenu& menu) {
            const auto types = getEqFilterTypeMenuItems();
            for (size_t t = 0; t < types.size(); ++t)
                layout::addMalvorMenuItem (menu, layout::findMalvorMenuItemStyle (factory, types[t].itemName, false), types[t].label,
                                           (int) t == current, true, {});
        },
        [this, alive, band] (int chosen) {
            if (alive.lock() == nullptr)
                return;
            // Results count from 1, and 0 means that the menu was dismissed. The third entry gives
            // (3 - 1) * 0.25 = 0.5, which getBandType reads back as type 2.
            if (chosen > 0)
                writeAndSend (bandParameter (band, typeParameter), (chosen - 1) * 0.25);
            if (auto caret = findInView<juce::Button> ("typeMenuButton"))
                caret->setToggleState (false, juce::dontSendNotification);
        });
}

//==============================================================================
void GlobalEQViewController::moveSelectedBand (double x, double y)
{
    const auto points = responseCalculator->getNumPoints();
    // With no points, points - 1 would wrap around to a huge number, and a value that is not
    // finite has no defined conversion to an index.
    if (points == 0 || ! std::isfinite (x) || ! std::isfinite (y))
        return;
    const int band = getSelectedBand();
    // With 101 points, x = 0.5 gives index 50, whose frequency is then normalised. Clamping x
    // keeps the index within the points.
    const auto index = std::min (points - 1, (std::size_t) (juce::jlimit (0.0, 1.0, x) * (double) (points - 1)));
    const double frequency = frequencyRange.convertTo0to1 ((double) responseCalculator->getFrequencyAt (index));
    // y grows downwards, so it is reversed: y = 0.25 becomes a normalised gain of 0.75, and
    // positions beyond the edges stop at 0 or 1.
    const double gain = juce::jlimit (0.0, 1.0, 1.0 - y);
    writeAndSend (bandParameter (band, frequencyParameter), frequency);
    writeAndSend (bandParameter (band, gainParameter), gain);
}

// The wheel acts on the band under the mouse, which need not be the selected one.
void GlobalEQViewController::turnBandQ (double delta)
{
    auto response = getResponse();
    if (response == nullptr || ! std::isfinite (delta))
        return;
    const auto under = response->getBandUnderMouse();
    if (under == layout::EqResponse::noBand || under >= (std::size_t) numBands)
        return;
    const float d = (float) delta;
    const float sign = d < 0.0f ? -1.0f : 1.0f;
    const float q = (float) getBandParameterValue ((int) under, qParameter);
    // An eighth of the wheel's movement is added to the normalised Q: from 0.5, a delta of 0.4
    // leads to 0.55 and -0.4 to 0.45. Movements smaller than 0.00001 are raised to that size with
    // their direction kept, and a delta of 0 counts as upwards.
    const float turned = juce::jlimit (0.0f, 1.0f, q + sign * std::max (std::abs (d), 0.00001f) * 0.125f);
    writeAndSend (bandParameter ((int) under, qParameter), (double) turned);
}
} // namespace velmo::malvor::common
