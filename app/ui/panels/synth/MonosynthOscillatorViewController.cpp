/*
 * Keeps the buttons, pictures, masks and knobs of two oscillators and a unison in step with the
 * block's parameters. connectToModel installs one refresh callback and observes the watched
 * parameters, so the toggle actions only write a value and the drawing follows in
 * updateParameterView. viewDidAppear makes the missing knobs and then runs the same updates by
 * hand, for the state that stands before any change arrives. The unison picture is worked out from
 * the toggle states of the two source buttons, so these have to be set before it is drawn.
 */
#include "app/ui/panels/synth/MonosynthOscillatorViewController.h"

#include "app/program/ProgramNodes.h"
#include "app/ui/panels/parameters/MonosynthKnobViewController.h"
#include "velmo_mvc/mvc/observers/ModelObserver.h"

namespace velmo::malvor::common
{
namespace
{
    constexpr unsigned long osc1On = 9, osc1Type = 10, osc2On = 14, osc2Type = 15, unisonSource = 19, unisonAmount = 20;
    constexpr int numTypes = 7;
    constexpr int numUnisonAmounts = 5;
    // The parameters that drive buttons, masks or pictures. unisonAmount is here although it also
    // has a knob, because it picks the unison picture; the other knob parameters need no work from
    // this class when they change.
    const unsigned long watched[] { osc1Type, osc2Type, unisonSource, unisonAmount, osc1On, osc2On };
    const char* const knobViewFile = "monosynthKnobView.xml";
} // namespace

MonosynthOscillatorViewController::MonosynthOscillatorViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                                                      const juce::Identifier& identifier, const juce::String& viewFile)
    : MonosynthBaseViewController (manager, parent, identifier, viewFile)
{
    setupController();
}

MonosynthOscillatorViewController::MonosynthOscillatorViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                                                      const juce::Identifier& identifier, const juce::String& viewFile,
                                                                      std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition)
    : MonosynthBaseViewController (manager, parent, identifier, viewFile, std::move (definition))
{
    setupController();
}

MonosynthOscillatorViewController::~MonosynthOscillatorViewController() = default;

// Both constructors call this, so the icon table is filled before connectToModel or viewDidAppear
// can ask for an icon.
void MonosynthOscillatorViewController::setupController()
{
    sceneModeIcons.max_load_factor (1.0f);
    // The keys are the parameter indices named at the top: osc1On, osc2On, osc1Type, osc2Type and
    // unisonSource. A change of those constants has to be made here too.
    sceneModeIcons = { { 9, "osc1SwitchSceneIcon" }, { 14, "osc2SwitchSceneIcon" }, { 10, "osc1TypeSceneIcon" },
                       { 15, "osc2TypeSceneIcon" }, { 19, "unisonSourceSceneIcon" } };
}

std::unordered_map<int, juce::String> MonosynthOscillatorViewController::getSceneModeIcons() { return sceneModeIcons; }

void MonosynthOscillatorViewController::connectToModel()
{
    MonosynthBaseViewController::connectToModel();
    parameterRefreshCallback = [this] (unsigned long index, bool) { updateParameterView (index); };
    for (auto index : watched)
    {
        observeParameterValue (index);
        // The index is captured by value because the observer is called long after the loop
        // variable is gone.
        observeSceneMode (index, [this, index] { updateSceneModeIcon ((int) index); });
    }
}

// Packs the two states into one number: 0 for none, 1 for the first, 2 for the second, 3 for both.
// With only the first on, a click on the second gives 1 + 2 = 3; a click on the first after that
// leaves 2.
int MonosynthOscillatorViewController::getUnisonSource (bool osc1, bool osc2, bool osc1Clicked)
{
    if (osc1Clicked)
        osc1 = ! osc1;
    else
        osc2 = ! osc2;
    return (osc1 ? 1 : 0) + (osc2 ? 2 : 0);
}

void MonosynthOscillatorViewController::registerActions()
{
    MonosynthBaseViewController::registerActions();
    registerActionForNames ({ "toggleOsc1Button", "toggleOsc2Button" }, [this] (const ActionArguments& arguments)
    {
        if (arguments.source == nullptr)
            return;
        // The button's tag is the waveform value to write, while its name tells the oscillator: a
        // name without "osc1Button" counts as the second one. A negative tag writes nothing.
        const auto tag = getNodeTag (*arguments.source);
        const auto index = arguments.source->getName().contains ("osc1Button") ? osc1Type : osc2Type;
        if (tag >= 0 && index < parameterValues.size())
            setParameterValue (index, juce::var ((int) tag));
    });
    registerAction ("toggleUnisonsButton", [this] (const ActionArguments& arguments)
    {
        if (arguments.source == nullptr || unisonSource >= parameterValues.size())
            return;
        // The buttons show the parameter; a toggle button may have flipped itself already.
        const auto current = valueOf (unisonSource);
        const int source = current.isVoid() ? 0 : (int) (double) current;
        // Unpacks the value into the two states: 1 or 3 means the first is on, 2 or 3 the second.
        // From 3, a click on osc1ActiveButton gives 2.
        const auto value = getUnisonSource (source == 1 || source == 3, source > 1, arguments.source->getName() == "osc1ActiveButton");
        setParameterValue (unisonSource, juce::var (value));
    });
    registerAction ("setParameterSceneMode", [this] (const ActionArguments& arguments)
    {
        if (model == nullptr || arguments.source == nullptr)
            return;
        const auto name = arguments.source->getName();
        // The tags of the waveform buttons hold a waveform, not a parameter index, so those
        // buttons are told by name; for other sources the tag is the index itself.
        const auto index = name.contains ("osc1Button") ? (std::int64_t) osc1Type
                           : name.contains ("osc2Button") ? (std::int64_t) osc2Type
                                                          : getNodeTag (*arguments.source);
        // The sign is tested before the cast, as a negative tag would turn into a huge unsigned
        // index.
        auto parameter = index >= 0 ? programParameterAt ((unsigned long) index) : nullptr;
        if (parameter != nullptr && parameter->hasNoExpression())
            handleParameterSceneModeMenu (*arguments.source, (unsigned long) index);
    });
}

void MonosynthOscillatorViewController::viewDidLoad()
{
    MonosynthBaseViewController::viewDidLoad();
    updateKnobNames();
}

void MonosynthOscillatorViewController::viewDidLayout()
{
    MonosynthBaseViewController::viewDidLayout();
    updateKnobNames();
}

void MonosynthOscillatorViewController::viewDidAppear()
{
    MonosynthBaseViewController::viewDidAppear();
    for (const auto& entry : knobEntries)
    {
        // A block without the parameter gets no knob.
        if (entry.index >= parameterValues.size())
            continue;
        // updateNoiseMasks looks the knobs up by this name, "osc1Param0ViewController" for the
        // first entry, so the containers in the table must keep their pattern.
        const juce::Identifier id (entry.container + "ViewController");
        // The view can appear more than once; a knob that is already there is kept.
        if (findChild (id) != nullptr)
            continue;
        // Drops the leading "#", so "#FFE44A5D" is read as FFE44A5D with the alpha byte first.
        const auto colour = juce::Colour::fromString (entry.colour.retainCharacters ("0123456789abcdefABCDEF"));
        auto knob = std::make_shared<MonosynthKnobViewController> (colour, modelType, entry.index, getManager(), this, id, knobViewFile);
        knob->setContainer (entry.container);
        addAndShowChild (knob, {});
    }
    for (auto index : watched)
    {
        updateParameterView (index);
        updateSceneModeIcon ((int) index);
    }
    updateDisabledMasks();
    updateKnobNames();
}

// Walks the children and the table together in one forward pass; n never steps back. If the block
// lacked parameter 12, the first knob would be 13, and n would move from 0 to 1 before the label
// is set.
void MonosynthOscillatorViewController::updateKnobNames()
{
    size_t n = 0;
    for (const auto& child : getChildControllers())
    {
        // Only the exact class matches, which is what makes the static_cast valid; a class derived
        // from the knob would be passed over.
        auto* knob = child != nullptr && typeid (*child) == typeid (MonosynthKnobViewController)
                         ? static_cast<MonosynthKnobViewController*> (child.get())
                         : nullptr;
        if (knob == nullptr)
            continue;
        // Knobs are made in table order, skipping parameters the block lacks.
        while (n < knobEntries.size() && knobEntries[n].index != knob->getParameterIndex())
            ++n;
        if (n >= knobEntries.size())
            break;
        knob->setLabelText (ParameterViewController::nameLabelId, knobEntries[n].label, false);
        knob->refreshControl (true);
        ++n;
    }
}

// A missing component, or one that is not a button, counts as off.
bool MonosynthOscillatorViewController::isOn (const juce::String& buttonId) const
{
    auto* button = dynamic_cast<juce::Button*> (headerComponent (buttonId));
    return button != nullptr && button->getToggleState();
}

void MonosynthOscillatorViewController::showType (unsigned long index, const juce::String& buttonPrefix, const juce::String& imagePrefix)
{
    const int rounded = roundedValueOf (index);
    const auto value = valueOf (index);
    // A void value becomes -1, which matches no k, so every picture is hidden. Otherwise the
    // fraction is cut off: 2.6 shows picture 2.
    const int truncated = value.isVoid() ? -1 : (int) (double) value;
    for (int k = 0; k < numTypes; ++k)
    {
        selectButton (buttonPrefix + juce::String (k), k == rounded);
        showComponent (imagePrefix + juce::String (k), k == truncated);
    }
    updateNoiseMasks (index);
}

void MonosynthOscillatorViewController::updateParameterView (unsigned long index)
{
    switch (index)
    {
        case osc1On:
            selectButton ("osc1Switch", (bool) valueOf (osc1On));
            updateDisabledMasks();
            break;
        case osc2On:
            selectButton ("osc2Switch", (bool) valueOf (osc2On));
            updateDisabledMasks();
            break;
        case osc1Type: showType (osc1Type, "osc1Button", "oscillatorGridLeftVisualization"); break;
        case osc2Type: showType (osc2Type, "osc2Button", "oscillatorGridRightVisualization"); break;
        case unisonSource:
        {
            const int source = valueOf (unisonSource).isVoid() ? 0 : (int) (double) valueOf (unisonSource);
            selectButton ("osc1ActiveButton", source == 1 || source == 3);
            selectButton ("osc2ActiveButton", source > 1);
            // The picture reads both buttons back, so this has to follow the two selectButton
            // calls.
            updateUnisonVisualization();
            break;
        }
        case unisonAmount: updateUnisonVisualization(); break;
        default: break;
    }
}

// The number of active sources picks the prefix and the amount picks the suffix: both sources on
// with amount 3 shows only "unisonsDouble3". Amount 0, also used for a void value, gives k == -1
// and hides all the pictures.
void MonosynthOscillatorViewController::updateUnisonVisualization()
{
    const int sources = (isOn ("osc1ActiveButton") ? 1 : 0) + (isOn ("osc2ActiveButton") ? 1 : 0);
    const auto amountValue = valueOf (unisonAmount);
    const int amount = amountValue.isVoid() ? 0 : (int) (double) amountValue;
    const char* const prefixes[] { "unisonsOff", "unisonsSingle", "unisonsDouble" };
    for (int d = 0; d < 3; ++d)
        for (int k = 0; k < numUnisonAmounts; ++k)
            showComponent (prefixes[d] + juce::String (k + 1), d == sources && k == amount - 1);
}

void MonosynthOscillatorViewController::updateNoiseMasks (unsigned long index)
{
    const auto value = valueOf (index);
    const int type = value.isVoid() ? 0 : (int) (double) value;
    // Types 5 and 6 are the noise waveforms. Only Param0 and Param1, steps and detune, are masked;
    // the level in Param2 still applies. Before the knobs exist the lookup finds nothing, which is
    // why viewDidAppear calls the updates after making them.
    const bool noise = type == 5 || type == 6;
    const juce::String oscillator = index == osc1Type ? "1" : "2";
    for (const char* knob : { "Param0ViewController", "Param1ViewController" })
        if (auto control = std::dynamic_pointer_cast<ParameterViewController> (findChild (juce::Identifier ("osc" + oscillator + knob))))
            control->setDisabledMaskVisible (noise);
}

// A void value converts to false, so a section whose on/off value is unknown is drawn masked.
void MonosynthOscillatorViewController::updateDisabledMasks()
{
    showComponent ("leftSectionDisabledMask", ! (bool) valueOf (osc1On));
    showComponent ("rightSectionDisabledMask", ! (bool) valueOf (osc2On));
}
} // namespace velmo::malvor::common
