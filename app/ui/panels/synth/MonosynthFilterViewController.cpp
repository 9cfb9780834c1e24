/*
 * Draws the low-pass filter of the selected block as a frequency response and hosts the controls
 * that edit it. connectToModel observes the block's values, and a refresh comes back through
 * updateParameterView, which updates the curve, the mode buttons, the mask or the envelope
 * readout. The actions write parameter values and leave the drawing to that path. viewDidAppear
 * sets the graph's axes first, then adds missing child controllers, then refreshes the view,
 * because the curve is sampled through the axes and the envelope readout needs its slider to
 * exist.
 */
#include "app/ui/panels/synth/MonosynthFilterViewController.h"

#include "app/program/ProgramNodes.h"
#include "app/ui/layout/AmplifierFilterNode.h"
#include "app/ui/panels/parameters/MonosynthSwitchViewController.h"
#include "app/ui/panels/parameters/TwoToneSliderViewController.h"
#include "velmo_layout/Graph.h"
#include "velmo_layout/TextEditor.h"
#include "velmo_layout/Tree.h"

namespace velmo::malvor::common
{
namespace
{
    constexpr unsigned long filterOn = 23, slope = 24, cutoff = 25, resonance = 27;
    // Observed for both value and scene mode; the envelope parameter is observed apart from these,
    // for its value alone.
    const unsigned long watched[] { filterOn, slope, cutoff, resonance };
    const char* const graphId = "filterVisualization";
    constexpr float floorLevel = -100.0f;
} // namespace

MonosynthFilterViewController::MonosynthFilterViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                                              const juce::Identifier& identifier, const juce::String& viewFile)
    : MonosynthBaseViewController (manager, parent, identifier, viewFile)
{
    setupController();
}

MonosynthFilterViewController::MonosynthFilterViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                                              const juce::Identifier& identifier, const juce::String& viewFile,
                                                              std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition)
    : MonosynthBaseViewController (manager, parent, identifier, viewFile, std::move (definition))
{
    setupController();
}

MonosynthFilterViewController::~MonosynthFilterViewController() = default;

void MonosynthFilterViewController::setupController()
{
    sceneModeIcons.max_load_factor (1.0f);
    // The key is the slope's parameter index, so slope is the one watched parameter with an icon
    // in this map.
    sceneModeIcons = { { 24, "modeSceneIcon" } };
}

std::unordered_map<int, juce::String> MonosynthFilterViewController::getSceneModeIcons() { return sceneModeIcons; }

void MonosynthFilterViewController::connectToModel()
{
    MonosynthBaseViewController::connectToModel();
    // Set before the observations below, so the callback is already in place when they start.
    parameterRefreshCallback = [this] (unsigned long index, bool) { updateParameterView (index); };
    for (auto index : watched)
    {
        observeParameterValue (index);
        observeSceneMode (index, [this, index] { updateSceneModeIcon ((int) index); });
    }
    observeParameterValue (filterEnvelopeParameter);
}

void MonosynthFilterViewController::registerActions()
{
    MonosynthBaseViewController::registerActions();
    registerAction ("setModeParameterValue", [this] (const ActionArguments& arguments)
    {
        // The tag of the pressed component is the slope value itself, not a parameter index.
        // Without a source it becomes -1, which the next test rejects, as it does when the block
        // has too few parameters to include the slope.
        const auto tag = arguments.source != nullptr ? getNodeTag (*arguments.source) : -1;
        if (tag >= 0 && slope < parameterValues.size())
            setParameterValue (slope, juce::var ((int) tag));
    });
    registerAction ("setParameterSceneMode", [this] (const ActionArguments& arguments)
    {
        if (model == nullptr || arguments.source == nullptr)
            return;
        // A button's tag holds a slope value, so it can't serve as an index here: tag 2 would
        // address parameter 2 instead of the slope, 24. Other sources carry their parameter index
        // as the tag, and a negative one finds no parameter.
        const auto index = arguments.source->getName().contains ("Button") ? (std::int64_t) slope : getNodeTag (*arguments.source);
        auto parameter = index >= 0 ? programParameterAt ((unsigned long) index) : nullptr;
        if (parameter != nullptr && parameter->hasNoExpression())
            handleParameterSceneModeMenu (*arguments.source, (unsigned long) index);
    });
    registerAction ("setCutOffFreq", [this] (const ActionArguments& arguments)
    {
        auto graph = findComponent<velmo::layout::Graph> (graphId);
        if (graph == nullptr || cutoff >= parameterValues.size())
            return;
        const float position = (float) (double) arguments.value;
        // The value is a horizontal position on the graph, turned into Hz by the graph's own axis.
        // That axis runs from 12 to 30000 Hz, wider than the cutoff's range, so a drag to the left
        // edge is written as 20 Hz and one to the right edge as 20000 Hz.
        const float frequency = juce::jlimit (lowestCutoff, highestCutoff, graph->proportionToValueX (&graph->getAxisMapping(), position));
        setParameterValue (cutoff, juce::var ((double) frequency));
    });
}

void MonosynthFilterViewController::viewDidAppear()
{
    MonosynthBaseViewController::viewDidAppear();
    // Must come before the curve is updated, since its points are taken at positions on this axis.
    setupFilterGraph();
    for (const auto& entry : sliderEntries)
    {
        if (entry.index >= parameterValues.size())
            continue;
        // The id is derived from the container name, and updateEnvelopeTimeSlider finds its slider
        // by the id built from "attackSliderContainer". Renaming that container means changing the
        // lookup there too. The test below keeps a second appearance from adding the same slider
        // twice.
        const juce::Identifier id (entry.container + "ViewController");
        if (findChild (id) != nullptr)
            continue;
        auto slider = std::make_shared<TwoToneSliderViewController> (modelType, entry.index, getManager(), this, id,
                                                                     TwoToneSliderViewController::defaultViewFile, entry.styles, false, false);
        slider->setContainer (entry.container);
        addAndShowChild (slider, {});
        slider->setLabelText (ParameterViewController::nameLabelId, entry.label, false);
    }
    if (filterOn < parameterValues.size() && findChild ("monosynthSwitchContainerViewViewController") == nullptr)
    {
        auto toggle = std::make_shared<MonosynthSwitchViewController> (modelType, filterOn, getManager(), this,
                                                                       juce::Identifier ("monosynthSwitchContainerViewViewController"),
                                                                       "monosynthOnOffButtonView.xml", "FILTER");
        toggle->setContainer ("monosynthSwitchContainerView");
        addAndShowChild (toggle, {});
    }
    // Brings the view up to date once the children exist; an envelope refresh that came earlier
    // found no slider and changed nothing.
    for (auto index : watched)
    {
        updateParameterView (index);
        updateSceneModeIcon ((int) index);
    }
    updateParameterView (filterEnvelopeParameter);
    updateFilterCurve();
    updateDisabledMasks();
    layoutView();
}

void MonosynthFilterViewController::updateParameterView (unsigned long index)
{
    switch (index)
    {
        case filterOn: updateDisabledMasks(); break;
        case slope:
        {
            const int selected = roundedValueOf (slope);
            // At most one button is selected. A missing slope reads as 0 and selects the first,
            // while a value past the last button selects none, although the curve is then drawn
            // with the slope limited to 3.
            for (int k = 0; k < modeButtons.size(); ++k)
                selectButton (modeButtons[k], k == selected);
            updateFilterCurve();
            break;
        }
        case cutoff:
        case resonance: updateFilterCurve(); break;
        case filterEnvelopeParameter: updateEnvelopeTimeSlider(); break;
        default: break;
    }
}

// A void value converts to false, so a block without the on/off parameter shows the mask just as a
// switched-off filter does.
void MonosynthFilterViewController::updateDisabledMasks() { showComponent ("sectionDisabledMask", ! (bool) valueOf (filterOn)); }

//==============================================================================
void MonosynthFilterViewController::setupFilterGraph()
{
    auto graph = findComponent<velmo::layout::Graph> (graphId);
    if (graph == nullptr)
        return;
    // Works on a copy that is handed back whole, so mapping settings not named here keep their
    // values.
    auto mapping = graph->getAxisMapping();
    mapping.x.scale = velmo::layout::Graph::logarithmic;
    mapping.x.min = 12.0f;
    mapping.x.max = 30000.0f;
    mapping.x.values = gridFrequencies;
    mapping.y.scale = velmo::layout::Graph::linear;
    mapping.y.min = -34.0f;
    mapping.y.max = 40.0f;
    graph->setAxisMapping (mapping);
}

juce::dsp::IIR::Coefficients<double>::Ptr MonosynthFilterViewController::makeCoefficients (double frequency, double resonanceValue)
{
    // The low pass is defined only below half the sample rate: a cutoff the unit reports
    // outside the control's range is drawn at the nearest end of it.
    const double clamped = juce::jlimit ((double) lowestCutoff, (double) highestCutoff, std::isfinite (frequency) ? frequency : (double) lowestCutoff);
    // Maps resonance linearly to the filter's Q: 0 gives 0.5, 50 gives 1.5 and 100 gives 2.5. A
    // resonance low enough to make Q zero or negative, or one that is not a number, yields no
    // coefficients, and callers must check for null.
    const double q = 2.0 * resonanceValue * 0.01 + 0.5;
    if (! (q > 0.0))
        return nullptr;
    return juce::dsp::IIR::Coefficients<double>::makeLowPass (sampleRate, clamped, q);
}

// Cascading identical stages multiplies their magnitudes, hence the power. A magnitude of 0.5 at
// slope 3 becomes 0.0625, about -24 dB. The test before the logarithm catches zero and
// not-a-number, and lower levels stop at the floor, so the graph is never given minus infinity.
float MonosynthFilterViewController::levelOf (double magnitude, int slopeValue)
{
    const double m = std::pow (magnitude, slopeValue + 1);
    if (! (m > 0.0))
        return floorLevel;
    const double level = 20.0 * std::log10 (m);
    return level > floorLevel ? (float) level : floorLevel;
}

MonosynthFilterViewController::Curve MonosynthFilterViewController::computeFilterCurve (const juce::dsp::IIR::Coefficients<double>& coefficients,
                                                                                        int slopeValue, const std::function<float (float)>& frequencyAt)
{
    Curve curve;
    for (int i = 0; i < numCurvePoints; ++i)
    {
        // Dividing by one less than the point count makes the positions include both 0 and 1.
        const float x = frequencyAt ((float) i / (float) (numCurvePoints - 1));
        // The axis reaches 30000 Hz but the response is defined below 24000 Hz, so points near the
        // right edge are dropped and the curve can hold fewer than 256. Written as a negation, the
        // test also drops a frequency that is not a number. Skipping before both pushes keeps x
        // and y the same length.
        if (! (x < (float) (sampleRate * 0.5)))
            continue;
        curve.x.push_back (x);
        curve.y.push_back (levelOf (coefficients.getMagnitudeForFrequency ((double) x, sampleRate), slopeValue));
    }
    return curve;
}

// Computes the line and the node from the same coefficients and slope, which keeps the node on the
// curve. Without a graph, a cutoff value or valid coefficients, the previous drawing stays.
void MonosynthFilterViewController::updateFilterCurve()
{
    auto graph = findComponent<velmo::layout::Graph> (graphId);
    const auto frequencyValue = valueOf (cutoff);
    if (graph == nullptr || frequencyValue.isVoid())
        return;
    const auto resonanceValue = valueOf (resonance);
    // A block without resonance is drawn as if it were 0, which gives a Q of 0.5.
    auto coefficients = makeCoefficients ((double) frequencyValue, resonanceValue.isVoid() ? 0.0 : (double) resonanceValue);
    if (coefficients == nullptr)
        return;
    const int slopeValue = juce::jlimit (0, 3, roundedValueOf (slope));
    const auto* mapping = &graph->getAxisMapping();
    auto curve = computeFilterCurve (*coefficients, slopeValue, [&] (float p) { return graph->proportionToValueX (mapping, p); });
    if (auto line = findComponent<velmo::layout::GraphCurve> ("filterCurve"))
    {
        line->setXValues (std::move (curve.x));
        line->setYValues (std::move (curve.y));
    }
    // Limited to the same range as in makeCoefficients, so the node stands at the cutoff the curve
    // was computed for.
    const double frequency = juce::jlimit ((double) lowestCutoff, (double) highestCutoff, (double) frequencyValue);
    if (auto node = findComponent<layout::AmplifierFilterNode> ("filterNode"))
    {
        node->xValue = (float) frequency;
        node->yValue = levelOf (coefficients->getMagnitudeForFrequency (frequency, sampleRate), slopeValue);
        node->repaint();
    }
}

// The parameter runs from -100 to 100, but the slider is to read as a decay or attack time. This
// replaces its name with the matching label and its text with whole milliseconds, and does nothing
// until viewDidAppear has added the slider.
void MonosynthFilterViewController::updateEnvelopeTimeSlider()
{
    const auto value = valueOf (filterEnvelopeParameter);
    if (value.isVoid())
        return;
    const auto display = getDecayAttackDisplay ((float) (double) value);
    auto slider = std::dynamic_pointer_cast<TwoToneSliderViewController> (findChild ("attackSliderContainerViewController"));
    if (slider == nullptr)
        return;
    slider->setLabelText (ParameterViewController::nameLabelId, display.label, false);
    if (auto* editor = dynamic_cast<juce::TextEditor*> (componentOf (*slider, TwoToneSliderViewController::editorId)))
        editor->setText (juce::String (juce::roundToInt (display.time)), juce::dontSendNotification);
    slider->updateUnitLabel();
}
} // namespace velmo::malvor::common
