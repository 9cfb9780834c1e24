/*
 * Shows the level controls and meters of a chain's output port and rebuilds them when the chain is
 * sent to another output. Connecting to the model fills the parameter list and the two meter
 * sources. updatePanelType turns these into controls in the mono or stereo container, and
 * updateMeters then carries levels from the sources to the bars and the decibel label. A change of
 * "output" is handled in two halves: what belongs to the old output is dropped before it, and
 * rebuilt after it. The sources must be filled before updatePanelType runs, because setupMeter
 * writes each bar's id into them.
 */
#include "app/ui/panels/OutputPanelViewController.h"

#include "app/modelRepo/Model.h"
#include "app/modelRepo/Parameter.h"
#include "app/program/ProgramNodes.h"
#include "app/state/GridStateController.h"
#include "velmo_mvc/mvc/properties/PropertyDefinition.h"
#include "app/ui/layout/ApplicationColours.h"
#include "app/ui/panels/CategoryAndModelNameViewController.h"
#include "app/ui/panels/InputPanelViewController.h"
#include "app/ui/panels/parameters/KnobViewController.h"
#include "app/ui/panels/parameters/TextButtonViewController.h"
#include "velmo_layout/Meters.h"
#include "velmo_layout/DrawableSwitch.h"
#include "velmo_layout/TextButton.h"
#include "velmo_mvc/mvc/observers/ModelObserver.h"

namespace velmo::malvor::common
{
namespace
{
    using Observation = velmo::mvc::ModelObserverSpec;

    // A repository parameter whose "type" equals this gets a text button; any other type gets a
    // knob.
    constexpr int switchKind = 2;
    // Position in the parameter list of the switch captioned MUTE; a switch at another position is
    // captioned SOLO.
    constexpr unsigned long muteParameter = 2;
} // namespace

OutputPanelViewController::OutputPanelViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                                      const juce::Identifier& identifier, const juce::String& viewFile)
    : BasePanelViewController (manager, parent, identifier, viewFile)
{
    setupModels();
}

OutputPanelViewController::OutputPanelViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                                      const juce::Identifier& identifier, const juce::String& viewFile,
                                                      std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition)
    : BasePanelViewController (manager, parent, identifier, viewFile, std::move (definition))
{
    setupModels();
}

OutputPanelViewController::~OutputPanelViewController() = default;

// Both constructors end here, so the meter models are looked up once per panel. Each step accepts
// a missing parent: without the main model or "deviceSettings" the pointer stays null, and a
// source that needs it is later left unobserved.
void OutputPanelViewController::setupModels()
{
    setPanelSource (OutputPort, false);
    auto* main = mainModel();
    auto settings = main != nullptr ? main->getSubModel ("deviceSettings") : nullptr;
    usbSettingsModel = settings != nullptr ? settings->getSubModel ("usbSettings") : nullptr;
    meterModel = main != nullptr ? main->getSubModel ("meter") : nullptr;
}

// Outputs 4 to 13, 20 and 21 are mono: 13 gives true, 14 false. Output 0 gives false too, so
// updatePanelType tests for "no output" separately instead of taking it for stereo.
bool OutputPanelViewController::isMonoOutput (int output)
{
    return (output >= 4 && output <= 13) || output == 20 || output == 21;
}

// Outputs 16, 17 and 18. None of them is mono, so an unmetered output always appears in the stereo
// container.
bool OutputPanelViewController::isUnmeteredOutput (int output)
{
    return output >= 16 && output <= 18;
}

// Returns 0 for "no output"; a missing chain and a negative stored value both end up there.
int OutputPanelViewController::getOutput() const
{
    return chain != nullptr ? std::max (0, chain->get<int> ("output")) : 0;
}

// The stored index counts from 0 and the text from 1: index 2 gives " Path 3". A missing chain or
// property reads as index 0, hence " Path 1".
juce::String OutputPanelViewController::getPathText() const
{
    const int index = chain != nullptr && chain->hasProperty ("index") ? chain->get<int> ("index") : 0;
    return " Path " + juce::String (index + 1);
}

//==============================================================================
void OutputPanelViewController::registerActions()
{
    registerPortPanelActions();
    registerAction ("toggleParameterValue", [this] (const ActionArguments& arguments) { setParameterValue (parameterTagOf (arguments)); });
    registerAction ("toggleBypassExpression",
                    [this] (const ActionArguments&) { applySwitchWithComboValue ("expressionBypassButton", "expressionBypassComboBox"); });
}

// Runs at the first connection and again after each output change, when disconnectPortModels has
// already emptied the list and the sources.
void OutputPanelViewController::connectToPortModels()
{
    const int count = repositoryModel != nullptr ? repositoryModel->getNumParameters() : 0;
    // The test also protects the cast: with no parameters, count - 1 would be -1 and turn into a
    // huge unsigned bound.
    if (count > 1)
        addParameterRange ({ 0ul, (unsigned long) (count - 1) }, true);

    auto* grid = gridState();
    // Clamped before the cast for the same reason: a negative index would become an enormous path
    // number.
    const auto index = chain != nullptr ? (std::uint64_t) std::max (0, chain->get<int> ("index")) : 0;
    const auto found = grid != nullptr ? grid->getOutputMeterSources (index) : std::vector<GridStateController::MeterSource>();
    // Both entries are reset even when fewer sources are found, so nothing of the previous output
    // stays behind. An output with one source leaves sources[1] without a model, and updateMeters
    // skips it.
    for (size_t c = 0; c < 2; ++c)
    {
        sources[c] = {};
        if (c >= found.size())
            continue;
        sources[c].model = found[c].first == "usbSettings" ? usbSettingsModel : meterModel;
        sources[c].property = found[c].second;
        // A change of either level updates both bars, since the label needs the louder of the two.
        if (sources[c].model != nullptr)
            observeModelNode (sources[c].model.get(), Observation (sources[c].property, Observation::didChangeLate, [this] { updateMeters(); }), 0);
    }
}

// Undoes connectToPortModels. The observers are removed through the source's model pointer, so
// that has to happen before the source is reset. Calling it twice does no harm to the sources: the
// second time they hold no model.
void OutputPanelViewController::disconnectPortModels()
{
    for (auto& source : sources)
    {
        if (source.model != nullptr)
            removeModelObservers (source.model.get());
        // This drops meterId as well, so setupMeter has to run again before updateMeters can find
        // the bar.
        source = {};
    }
    clearParameters();
}

// Connecting fills the sources and parameters but makes no controls; those come with viewDidAppear
// or the next output change.
void OutputPanelViewController::connectToModel()
{
    BasePanelViewController::connectToModel();
    if (chain != nullptr)
        observeModelNodeWithSpecs (chain.get(),
                                   { Observation ("output", Observation::willChangeLate, [this] { disconnectPortModels(); }),
                                     Observation ("output", Observation::didChangeLate,
                                           [this]
                                           {
                                               // The order matters: the new output's control is
                                               // fetched, then its parameters and sources are
                                               // collected, and updatePanelType comes last because
                                               // it reads both.
                                               model = chain->getOutputControl (0);
                                               connectToPortModels();
                                               updatePanelType();
                                           }) },
                                   0);
    if (gridModel != nullptr)
        observeModelNode (gridModel.get(), Observation ("parameterEditorVisibleSetting", Observation::didChangeLate, [this] { updateParameterEditorButton(); }), 0);
    connectToPortModels();
}

void OutputPanelViewController::disconnectFromModel()
{
    disconnectPortModels();
    BasePanelViewController::disconnectFromModel();
}

void OutputPanelViewController::viewDidAppear()
{
    BasePanelViewController::viewDidAppear();
    placeCategoryAndModelNameView();
    updateCategoryAndModelName (title, getPathText(), layout::paletteColour (14), {});
    updatePanelType();
    updateParameterEditorButton();
}

//==============================================================================
void OutputPanelViewController::updatePanelType()
{
    // The old controls go first, since the new ones reuse the same ids when the output stays mono
    // or stays stereo.
    removeParameterViewControllers();
    const int output = getOutput();
    const bool none = output == 0;
    const bool mono = isMonoOutput (output);
    if (auto* container = headerComponent ("monoOutputContainer"))
        container->setVisible (! none && mono);
    if (auto* container = headerComponent ("stereoOutputContainer"))
        container->setVisible (! none && ! mono);
    // By now the old controls are gone and both containers are hidden, so the rear panel stands
    // alone until an output is picked.
    if (none)
    {
        showPortsPanel (*this);
        return;
    }
    if (auto ports = findChild ("portsPanelViewController"))
        removeChild (ports);

    const juce::String prefix = mono ? "mono" : "stereo";
    const bool metered = ! isUnmeteredOutput (output);
    // Ids are built from the prefix and the position: i = 2 on a mono output gives the container
    // "monoParameter2" and the child "monoParameter2ViewController".
    for (unsigned long i = 0; i < 4; ++i)
    {
        // A mono output has no control for position 1, so it shows positions 0, 2 and 3 at most.
        if (mono && i == 1)
            continue;
        if (i >= parameterValues.size() || parameterValues[i] == nullptr)
            continue;
        auto* parameter = parameterValues[i]->getRepositoryParameter();
        if (parameter == nullptr)
            continue;
        const auto container = prefix + "Parameter" + juce::String ((juce::uint64) i);
        const juce::Identifier id (container + "ViewController");
        // The control is bound by the repository's own index, which need not equal the list
        // position i.
        const auto index = (unsigned long) std::max (0, parameter->get<int> ("index"));
        std::shared_ptr<velmo::mvc::ViewController> made;
        std::shared_ptr<TextButtonViewController> textButton;
        juce::Colour colour;
        if (parameter->get<int> ("type") == switchKind)
        {
            textButton = std::make_shared<TextButtonViewController> (OutputPort, index, getManager(), this, id, "outputTextButtonView.xml");
            colour = layout::paletteColour (i == muteParameter ? 23 : 19);
            // The flag is captured by value; that is enough because another output makes new
            // buttons.
            textButton->enabledPredicate = [metered] { return metered; };
            textButton->sceneModePredicate = [metered] (unsigned long) { return metered; };
            const bool mute = i == muteParameter;
            textButton->customTextCallback = [mute] (velmo::layout::TextButton& button)
            { button.setButtonText (mute ? (button.getToggleState() ? "MUTED" : "MUTE") : "SOLO"); };
            textButton->setAccentColourOverride (colour);
            made = textButton;
        }
        else
            made = std::make_shared<KnobViewController> (OutputPort, index, getManager(), this, id, "outputKnobView.xml");
        made->setContainer (container);
        addAndShowChild (made, {});
    }

    const auto meterId = prefix + "Meter";
    if (auto* mask = headerComponent (meterId + "DisabledMask"))
        mask->setVisible (! metered);
    meterValueLabelId = prefix + "MeterValue";
    if (mono)
        setupMeter (sources[0], "monoMeter");
    else
    {
        setupMeter (sources[0], "stereoMeter0");
        setupMeter (sources[1], "stereoMeter1");
    }
    updateMeters();
    if (parameterRefreshCallback)
        for (unsigned long i = 0; i < parameterValues.size(); ++i)
            parameterRefreshCallback (i, false);
}

// The bar's range comes from the property's "min" and "max", each falling back to 0 or 1 when
// absent. With -60 and 6 the bar runs from -60 to 6 and starts at -60. Without a model the bar
// rests at 0 and no id is stored.
void OutputPanelViewController::setupMeter (MeterSource& source, const juce::String& meterId)
{
    juce::Range<float> range (0.0f, 1.0f);
    if (source.model != nullptr)
    {
        source.meterId = meterId;
        float low = 0.0f, high = 1.0f;
        if (auto definition = source.model->getPropertyDefinition (source.property))
        {
            if (definition->hasAttribute ("min"))
                low = (float) (double) definition->getAttribute ("min");
            if (definition->hasAttribute ("max"))
                high = (float) (double) definition->getAttribute ("max");
        }
        // A minimum above the maximum is pulled down to it: "min" 5 with no "max" gives 1 to 1
        // rather than a reversed range.
        range = { std::min (low, high), high };
    }
    setBarMeterRangeAndValue (meterId, range, range.getStart());
}

// Levels -18 and -12 set the two bars and put -12 in the label. The label starts from silentLevel,
// so levels of -55 and -50 reach the bars as they are while the label stays at -40.
void OutputPanelViewController::updateMeters()
{
    // A source without a level (none sent yet, or no such property) counts as silence.
    float level = silentLevel;
    for (auto& source : sources)
    {
        if (source.model == nullptr)
            continue;
        const bool has = source.model->hasProperty (source.property);
        const float v = has ? (float) (double) source.model->get (source.property) : silentLevel;
        if (auto meter = findComponent<velmo::layout::BarMeter> (source.meterId))
            if (meter->getValue() != v)
                meter->setValue (v);
        level = std::max (level, v);
    }
    setDecibelLabel (meterValueLabelId, level);
}
} // namespace velmo::malvor::common
