/*
 * Runs a graphic equaliser panel: faders for the bands, knobs and a switch for the rest, and up to
 * two response graphs. Connecting to the model creates the calculators and the observers;
 * appearing creates the parameter views and feeds the band gains in. After that a parameter change
 * goes through the refresh callback into a calculator, and the graph is told to update and fetches
 * its points from getResponseData. The repository model's id picks the variant: one has no filter
 * graph, one has a switch that renames the faders, and the Sevrin section has faders without
 * graphs or calculators. The steps in viewDidAppear depend on their order, because the layout and
 * the labels look for views made earlier in it.
 */
#include "app/ui/panels/GraphicEqPanelViewController.h"

#include "app/modelRepo/Model.h"
#include "app/modelRepo/Parameter.h"
#include "app/program/ProgramNodes.h"
#include "app/state/GridStateController.h"
#include "app/state/MainStateController.h"
#include "app/state/SpecialPresetController.h"
#include "app/ui/panels/parameters/KnobViewController.h"
#include "app/ui/panels/parameters/SliderViewController.h"
#include "app/ui/panels/parameters/TwoWaySwitchViewController.h"
#include "velmo_core/logmessage/Logger.h"
#include "velmo_layout/DrawableSwitch.h"
#include "velmo_layout/Tree.h"
#include "velmo_mvc/mvc/collections/ArrayModelNode.h"
#include "velmo_mvc/mvc/observers/ModelObserver.h"

#include <algorithm>
#include <optional>
#include <typeinfo>

namespace velmo::malvor::common
{
namespace
{
    using Observation = velmo::mvc::ModelObserverSpec;

    constexpr unsigned menuOptions = 507;
    constexpr int noFilterGraphModel = 4002;
    constexpr int modSwitchModel = 4007;
    // The Sevrin block's six-band EQ section: faders only, its bands from parameter 8 on.
    constexpr int sevrinModel = 3008;
    constexpr unsigned long sevrinFirstBand = 8;
    const char* const expressionBypassButtonId = "expressionBypassButton";
    const char* const expressionBypassComboBoxId = "expressionBypassComboBox";
    const char* const resetButtonId = "resetButton";

    // Row 0 holds the names for the switch off, row 1 those for the switch at 1; the columns
    // follow the faders from left to right.
    const char* const modSwitchLabels[2][GraphicEqPanelViewController::maxBands] {
        { "65Hz", "125Hz", "250Hz", "500Hz", "1kHz", "2kHz", "4kHz", "8kHz", "16kHz" },
        { "75Hz", "150Hz", "250Hz", "400Hz", "800Hz", "1.5kHz", "4.5kHz", "8kHz", "12kHz" },
    };

    // A void value becomes 0, so a parameter without a value gives a flat band rather than an
    // undefined gain.
    float floatOf (const juce::var& value) { return value.isVoid() ? 0.0f : (float) static_cast<double> (value); }
} // namespace

// Faders count from 1 here: fader 2 is "125Hz" with the switch at 0 and "150Hz" with it at 1. Any
// switch value other than 1 uses the first row, and a fader out of range gives an empty string,
// which the caller takes as no change.
juce::String GraphicEqPanelViewController::getModSwitchLabel (int switchValue, int fader)
{
    if (fader < 1 || fader > (int) maxBands)
        return {};
    return modSwitchLabels[switchValue == 1 ? 1 : 0][fader - 1];
}

GraphicEqPanelViewController::GraphicEqPanelViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                                            const juce::Identifier& identifier, const juce::String& viewFile)
    : BasePanelViewController (manager, parent, identifier, viewFile)
{
    setupController();
}

GraphicEqPanelViewController::GraphicEqPanelViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                                            const juce::Identifier& identifier, const juce::String& viewFile,
                                                            std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition)
    : BasePanelViewController (manager, parent, identifier, viewFile, std::move (definition))
{
    setupController();
}

GraphicEqPanelViewController::~GraphicEqPanelViewController()
{
    // A graph that outlives the panel by a moment must not ask it for a curve.
    for (const char* id : { eqGraphId, filterGraphId })
        if (auto graph = findComponent<layout::EqGraph> (id))
        {
            graph->setDataSource (nullptr);
            graph->setStateSource (nullptr);
        }
}

// Gives 0 without a repository model. That matches none of the special ids, so such a panel is
// treated as an ordinary one with a filter graph.
int GraphicEqPanelViewController::modelId() const { return repositoryModel != nullptr ? repositoryModel->get<int> ("id") : 0; }

bool GraphicEqPanelViewController::hasFilterGraph() const { return modelId() != noFilterGraphModel && ! isSevrinEq(); }

bool GraphicEqPanelViewController::isSevrinEq() const { return modelId() == sevrinModel; }

// Maps a band counted from 0 to its parameter. In the Sevrin block band 2 is parameter 10;
// elsewhere the bands start at firstBandParameter.
unsigned long GraphicEqPanelViewController::bandParameter (std::size_t band) const
{
    return (isSevrinEq() ? sevrinFirstBand : firstBandParameter) + (unsigned long) band;
}

std::size_t GraphicEqPanelViewController::getNumberOfBands() { return maxBands; }

// Despite its name this is the number of all parameter values, not of the faders;
// makeParameterViews uses it as an upper limit.
unsigned long GraphicEqPanelViewController::getNumberOfBandViews() { return (unsigned long) parameterValues.size(); }

void GraphicEqPanelViewController::setupController()
{
    // showsBypassControls is this class's here: a subclass's answer counts from connectToModel on.
    setPanelSource (SlotModel, true);
    const int count = repositoryModel != nullptr ? repositoryModel->getNumParameters() : 0;
    // With 14 parameters the range is given as 0 and 12. Two or fewer add no range, which also
    // keeps a negative difference from turning into a huge unsigned number.
    if (count > 2)
        addParameterRange ({ 0ul, (unsigned long) (count - 2) }, true);
    connectToBypassParameter();

    // Sorts a changed parameter by its index: a band goes to the band calculator, a filter to the
    // filter calculator, and others are ignored here. The calculator is updated before the graph
    // is refreshed, or the graph would draw the old curve.
    parameterRefreshCallback = [this] (unsigned long index, bool)
    {
        if (isSevrinEq())
        {
            // The line through the faders' thumbs follows every band.
            if (index >= sevrinFirstBand && index < sevrinFirstBand + getNumberOfBands())
                if (auto background = isViewLoaded() ? findComponent<juce::Component> (sevrinBackgroundId) : nullptr)
                    background->repaint();
            // Must leave here: this block numbers its parameters differently, so the tests below
            // would take them for other bands or filters.
            return;
        }
        if (index >= firstBandParameter && index < firstBandParameter + getNumberOfBands())
        {
            updateBandGain (index - firstBandParameter);
            refreshGraph (eqGraphId);
        }
        else if (hasFilterGraph() && (index == highPassParameter || index == lowPassParameter))
        {
            updateFilterBand (index == highPassParameter ? 0 : 1);
            refreshGraph (filterGraphId);
        }
    };
}

// Does its work once: a later connectToModel finds the band calculator and returns, keeping both
// calculators. The bands start at gain 0 here and get their real gains in viewDidAppear, while the
// filters are read at once.
void GraphicEqPanelViewController::prepareCalculators()
{
    if (bandCalculator != nullptr || isSevrinEq())
        return;
    const auto bands = std::min (getNumberOfBands(), maxBands);
    bandCalculator = std::make_unique<EqResponseCalculator> (1, bands);
    // With nine bands, band 0 is the low shelf, band 8 the high shelf and 1 to 7 are peaks. The
    // limit to maxBands above bounds the index into bandFrequencies.
    for (std::size_t band = 0; band < bands; ++band)
    {
        // A low shelf first, a high shelf last, peaks between.
        const auto type = band == 0 ? eqFilterTypes::lowShelf : band + 1 == bands ? eqFilterTypes::highShelf : eqFilterTypes::peak;
        bandCalculator->setBand (band, true, type, 0.0f, bandFrequencies[band], bandQ);
    }
    if (! hasFilterGraph())
        return;
    filterCalculator = std::make_unique<EqResponseCalculator> (0, 2);
    // Filter 0 is the high pass and filter 1 the low pass; updateFilterBand and the refresh
    // callback rely on these positions. Both start disabled, with frequency 0, until their
    // parameters are read below.
    filterCalculator->setBand (0, false, eqFilterTypes::highPass, 0.0f, 0.0f, filterQ);
    filterCalculator->setBand (1, false, eqFilterTypes::lowPass, 0.0f, 0.0f, filterQ);
    updateFilterBand (0);
    updateFilterBand (1);
}

// Does nothing without a calculator, as in the Sevrin block, or when the band lies outside the
// calculator or the parameter list. Callers can therefore loop over all bands unchecked.
void GraphicEqPanelViewController::updateBandGain (std::size_t band)
{
    const auto index = firstBandParameter + band;
    if (bandCalculator == nullptr || band >= bandCalculator->getNumBands() || index >= parameterValues.size())
        return;
    bandCalculator->setBandGain (band, floatOf (parameterValues[index]->get ("value")));
}

void GraphicEqPanelViewController::updateFilterBand (std::size_t filter)
{
    const auto index = filter == 0 ? highPassParameter : lowPassParameter;
    if (filterCalculator == nullptr || index >= parameterValues.size())
        return;
    const auto value = parameterValues[index]->get ("value");
    auto* parameter = parameterValues[index]->getRepositoryParameter();
    // Off is recognised by the parameter's display text, not by a number, so filterOffText must
    // match what getText returns exactly. A missing repository parameter or a void value also
    // counts as off.
    const bool off = parameter == nullptr || value.isVoid() || parameter->getText (value, true).first == filterOffText;
    filterCalculator->setBandEnabled (filter, ! off);
    // The frequency is written even when the filter is off; the enabled flag set just before is
    // what takes it out of the curve.
    filterCalculator->setBandFrequency (filter, floatOf (value));
}

void GraphicEqPanelViewController::refreshGraph (const char* graphId)
{
    // Changes that arrive before the view is loaded need no drawing: the calculator already holds
    // them when the graph asks later.
    if (! isViewLoaded())
        return;
    auto view = getView();
    auto* tree = view != nullptr ? view->getTree() : nullptr;
    if (tree != nullptr && tree->hasComponent (graphId))
        if (auto graph = tree->getComponent<layout::EqGraph> (graphId))
            graph->updateResponseCurve();
}

//==============================================================================
std::vector<juce::Point<float>> GraphicEqPanelViewController::getResponseData (const layout::EqGraph& graph)
{
    // The graph's component name decides the calculator, and any name but eqGraphId means the
    // filters. Without a calculator the graph gets no points.
    auto* calculator = graph.getName() == eqGraphId ? bandCalculator.get() : filterCalculator.get();
    return calculator != nullptr ? calculator->getResponsePoints() : std::vector<juce::Point<float>>();
}

void GraphicEqPanelViewController::setGraphSize (layout::EqGraph& graph, float width, float height)
{
    const bool bands = graph.getName() == eqGraphId;
    auto* calculator = bands ? bandCalculator.get() : filterCalculator.get();
    // Band 1's gain range spans both graphs; without it they stay empty.
    auto* gain = repositoryParameterAt (firstBandParameter);
    if (calculator == nullptr || gain == nullptr)
        return;
    // The band graph runs from 65 to 16000, the same ends as the first row of fader labels, and
    // the filter graph from 45 to 20000. Both take their vertical range from Band 1's minimum and
    // maximum.
    calculator->setGraphArea (width, height, bands ? 65.0f : 45.0f, bands ? 16000.0f : 20000.0f, (float) gain->get<double> ("min"),
                              (float) gain->get<double> ("max"));
    // The points depend on the area just set, so the curve has to be worked out again after it.
    graph.updateResponseCurve();
}

//==============================================================================
void GraphicEqPanelViewController::writeSwitch (const ActionArguments& arguments, juce::var value)
{
    const auto index = parameterTagOf (arguments);
    // A void value means toggle and goes to the overload without a value; 1 and 0 are written as
    // they are.
    if (value.isVoid())
        setParameterValue (index);
    else
        setParameterValue (index, value);
    // The refresh callback does not touch the labels, so they are renamed here, after the write,
    // because updateModSwitchLabels reads the value back from the parameter.
    if (index == modSwitchParameter)
        updateModSwitchLabels();
}

void GraphicEqPanelViewController::registerActions()
{
    BasePanelViewController::registerActions();

    registerMenuActions ([] { return menuOptions; });
    // Two kinds of reset: the Sevrin section writes its bands' defaults one by one and skips those
    // that have none, while other models load their default preset into the selected slot.
    registerAction ("resetBands", [this] (const ActionArguments&)
    {
        auto* main = mainState();
        auto* grid = gridState();
        if (isSevrinEq())
        {
            // Only the section's bands: the block's other sections keep their settings.
            for (std::size_t band = 0; band < getNumberOfBands(); ++band)
                if (const auto value = getParameterDefaultValue (bandParameter (band)); ! value.isVoid())
                    setParameterValue (bandParameter (band), value);
            return;
        }
        auto* presets = main != nullptr ? main->getSpecialPresetController() : nullptr;
        // If the controller, the grid state or the repository model is missing, the button does
        // nothing.
        if (presets != nullptr && grid != nullptr && repositoryModel != nullptr)
            presets->loadDefaultModelPreset (repositoryModel, grid->getSelectedSlot());
    });
    registerAction ("setModelBypass", [this] (const ActionArguments&) { toggleBypass(); });
    registerAction ("setParameterValue", [this] (const ActionArguments& arguments) { setParameterValue (parameterTagOf (arguments), arguments.value); });
    registerAction ("setParameterValueFromText",
                    [this] (const ActionArguments& arguments) { setParameterValue (parameterTagOf (arguments), arguments.value.toString()); });
    registerAction ("toggleParameterValue", [this] (const ActionArguments& arguments) { writeSwitch (arguments, {}); });
    registerAction ("setParameterValueOn", [this] (const ActionArguments& arguments) { writeSwitch (arguments, 1); });
    registerAction ("setParameterValueOff", [this] (const ActionArguments& arguments) { writeSwitch (arguments, 0); });
    registerBypassActions ([this] { updateDisabledMask(); });
}

void GraphicEqPanelViewController::connectToModel()
{
    BasePanelViewController::connectToModel();
    // Comes before the observers below: a change reported while there was no calculator would be
    // dropped by updateBandGain and updateFilterBand.
    prepareCalculators();

    if (showsBypassControls())
        observeBypassStates ([this] { updateDisabledMask(); });

    // Collects the parameters whose changes move a curve or the Sevrin line. The bands go through
    // bandParameter, so the Sevrin block watches from 8 on, and the two filters join where there
    // is a filter graph.
    std::vector<unsigned long> watched;
    for (std::size_t band = 0; band < getNumberOfBands(); ++band)
        watched.push_back (bandParameter (band));
    if (hasFilterGraph())
        watched.insert (watched.end(), { highPassParameter, lowPassParameter });
    for (const auto index : watched)
        observeParameterValue (index);

    if (model != nullptr)
        observeModelNode (model.get(), Observation ("notify_flag", Observation::didChangeLate, [this] { updateModelUpdateMarker(); }), 0);
    if (gridModel != nullptr)
        observeModelNode (gridModel.get(), Observation ("parameterEditorVisibleSetting", Observation::didChangeLate,
                                                        [this] { updateParameterEditorButton(); }), 0);
}

void GraphicEqPanelViewController::viewDidLoad()
{
    BasePanelViewController::viewDidLoad();
    placeCategoryAndModelNameView();
    if (showsBypassControls())
        setupBypassExpressionTypeComboBox (expressionBypassComboBoxId);
    for (const char* id : { eqGraphId, filterGraphId })
    {
        // The Sevrin section has no calculators, so neither graph id is given a source.
        if (isSevrinEq())
            break;
        if (id == filterGraphId && ! hasFilterGraph())
            continue;
        if (auto graph = findComponent<layout::EqGraph> (id))
        {
            // The panel registers itself as both sources by pointer; the destructor takes these
            // pointers back.
            graph->setDataSource (this);
            graph->setStateSource (this);
        }
    }
}

void GraphicEqPanelViewController::viewDidAppear()
{
    BasePanelViewController::viewDidAppear();
    placeCategoryAndModelNameView();
    // Has to come before the layout and the label update further down, since both search the
    // panel's children. Views that exist from an earlier appearance are kept.
    makeParameterViews();
    if (showsBypassControls() && ! hasFilterGraph())
        layoutWithoutFilterGraph(); // the switch's view is there now
    updateMenuButton();
    updateMissingCaptureView();
    layoutBypassAndSectionControls (0);
    if (! isSevrinEq())
        layoutTopBar (resetButtonId);
    updateModelUpdateMarker();
    if (showsBypassControls())
    {
        updateDisabledMask();
        updateBypassSceneModeIcons();
    }
    // The first time the bands' present gains reach the calculator, and a catch-up on later
    // appearances. The graph is refreshed once after the loop rather than for each band.
    for (std::size_t band = 0; band < getNumberOfBands(); ++band)
        updateBandGain (band);
    refreshGraph (eqGraphId);
    // Renames the faders made above, so it would find none if it ran before makeParameterViews.
    updateModSwitchLabels();
    if (showsBypassControls())
    {
        setupPanelChrome (expressionBypassButtonId, expressionBypassComboBoxId);
        updateBypassExpressionState (expressionBypassButtonId, expressionBypassComboBoxId);
        // Lays the top bar out a second time, now that the chrome and the expression controls have
        // been set up.
        layoutTopBar (resetButtonId);
    }
    updateParameterEditorButton();
}

void GraphicEqPanelViewController::viewDidLayout()
{
    BasePanelViewController::viewDidLayout();
    // Panels without bypass controls keep the base class's layout as it is.
    if (! showsBypassControls())
        return;
    // Repeated after each layout pass, following the base class, so that the positions for the
    // panel without a filter graph are the last ones set.
    if (! hasFilterGraph())
        layoutWithoutFilterGraph();
    updateHeaderPosition();
    layoutBypassAndSectionControls (sectionLayoutMode);
    layoutTopBar (resetButtonId);
}

void GraphicEqPanelViewController::makeParameterViews()
{
    if (isSevrinEq())
    {
        // View number and parameter differ here: the view named for band 0 controls parameter 8.
        // The smaller of the two counts limits the loop.
        for (std::size_t band = 0; band < std::min<std::size_t> (getNumberOfBandViews(), getNumberOfBands()); ++band)
        {
            const auto index = bandParameter (band);
            auto* parameter = repositoryParameterAt (index);
            const juce::Identifier name (getParameterViewControllerId (band));
            if (parameter == nullptr || findChild (name) != nullptr)
                continue;
            // The parameter's own index is clamped at 0 before the cast, since a negative one
            // would wrap to a huge unsigned value.
            auto made = std::make_shared<SliderViewController> (modelType, (unsigned long) std::max (0, parameter->get<int> ("index")), getManager(),
                                                                this, name, "sevrinSliderView.xml");
            made->setContainer (getParameterViewId (band));
            addAndShowChild (made, {});
        }
        return;
    }
    const auto views = std::min (getNumberOfBandViews(), (unsigned long) parameterValues.size());
    for (unsigned long i = 0; i < views; ++i)
    {
        const auto& value = parameterValues[i];
        auto* parameter = value != nullptr ? value->getRepositoryParameter() : nullptr;
        // The display list leaves out the parameters the unit hides.
        if (parameter == nullptr || std::find (displayParameters.begin(), displayParameters.end(), value) == displayParameters.end())
            continue;
        const juce::Identifier name (getParameterViewControllerId (i));
        // The panel can appear more than once; the name, built from the position in the list,
        // keeps a parameter from getting a second view.
        if (findChild (name) != nullptr)
            continue;
        VELMO_LOG_INFO ("Creating view for parameter " + parameter->get ("name").toString());
        const auto index = (unsigned long) std::max (0, parameter->get<int> ("index"));
        std::shared_ptr<velmo::mvc::ViewController> made;
        // The switch is tested first, ahead of the fader range, and is given its position in the
        // list; faders and knobs get the index stored in the parameter. What is neither switch nor
        // band becomes a knob.
        if (i == modSwitchParameter)
            made = std::make_shared<TwoWaySwitchViewController> (modelType, i, getManager(), this, name, "graphicEqSwitchView.xml");
        else if (i >= firstBandParameter && i < firstBandParameter + maxBands)
            made = std::make_shared<SliderViewController> (modelType, index, getManager(), this, name, "sliderView.xml");
        else
            made = std::make_shared<KnobViewController> (modelType, index, getManager(), this, name, "graphicEqKnobView.xml");
        made->setContainer (getParameterViewId (i));
        addAndShowChild (made, {});
    }
}

void GraphicEqPanelViewController::updateModSwitchLabels()
{
    if (modelId() != modSwitchModel || modSwitchParameter >= parameterValues.size())
        return;
    // A void value converts to 0 and so selects the first row of labels.
    const int value = static_cast<int> (parameterValues[modSwitchParameter]->get ("value"));
    VELMO_LOG_INFO ("brenn mod switch value = " + juce::String (value));
    for (const auto& child : getChildren())
    {
        auto* slider = dynamic_cast<SliderViewController*> (child.get());
        // Compares the exact type, so children of classes derived from SliderViewController keep
        // their own labels.
        if (slider == nullptr || typeid (*slider) != typeid (SliderViewController))
            continue;
        // The slider's parameter index serves as the fader number counted from 1. Index 0, or one
        // beyond the last band, gives an empty label and leaves the slider alone.
        const auto label = getModSwitchLabel (value, (int) slider->getParameterIndex());
        if (label.isNotEmpty())
            slider->setLabelText (ParameterViewController::nameLabelId, label, false);
    }
}

void GraphicEqPanelViewController::layoutWithoutFilterGraph()
{
    // An empty coordinate keeps the component's present one, and a component that is not there is
    // skipped. The positions are absolute, so running the layout again gives the same result.
    const auto move = [this] (const char* id, std::optional<int> x, std::optional<int> y)
    {
        if (auto* component = headerComponent (id))
            component->setTopLeftPosition (x.value_or (component->getX()), y.value_or (component->getY()));
    };
    move ("parameter10", std::nullopt, 107);
    move ("parameter0", 690, std::nullopt);
    // The faders move right to the middle of the room the knobs leave, unless the block has its
    // switch: its column lies between the faders' last band and the knobs, so the faders stay at
    // the left and the switch stands in the middle of its column.
    const bool withSwitch = findChild (juce::Identifier (getParameterViewControllerId (modSwitchParameter))) != nullptr;
    // Without the switch the faders start at 47 and the line stands at 685; with it they start at
    // 0 and the line moves to 596, leaving the column for the switch.
    move ("graphContainer", withSwitch ? 0 : 47, std::nullopt);
    move ("verticalLine", withSwitch ? 596 : 685, std::nullopt);
    move ("parameter11", std::nullopt, withSwitch ? 53 : 107);
    // Hidden on every pass, with or without the switch.
    if (auto* twelfth = headerComponent ("parameter12"))
        twelfth->setVisible (false);
}

void GraphicEqPanelViewController::updateDisabledMask()
{
    // This call both brings the bypass expression controls up to date and returns the bypass
    // state, so it must run even when the view has no mask.
    const bool bypassed = updateBypassExpressionControls();
    if (auto* mask = headerComponent ("disabledMask"))
        mask->setVisible (bypassed);
}
} // namespace velmo::malvor::common
