/*
 * Runs the panel of a step-sequenced tremolo: it feeds parameter values to a step widget and a
 * preview graph, and writes the user's edits back as parameters. Changes come in through
 * parameterChanged, which updates the part concerned and then the preview; gestures come in
 * through the step callbacks, which write levels, links, scene mode and pedal assignments. Both
 * views pull their figures from this object as their data source, so it must be installed before
 * they are refreshed, as viewDidAppear does. Link k joins steps k and k + 1, and a run of set
 * links makes a group. A drag across step headers keeps its current step in dragSourceStep between
 * callbacks.
 */
#include "app/ui/panels/PatternTremoloPanelViewController.h"

#include "app/modelRepo/Parameter.h"
#include "app/program/ProgramNodes.h"
#include "app/state/GridStateController.h"
#include "velmo_mvc/mvc/observers/ModelObserver.h"

namespace velmo::malvor::common
{
namespace
{
    using Observation = velmo::mvc::ModelObserverSpec;

    // The upper bound the step buttons clamp to; the lower bound there is 1.
    constexpr int maxStepCount = 16;
    /** The parameters views 0 to 8 show; 7 and 8 share a place, one shown as parameter 0 says. */
    constexpr unsigned long shownParameters[] { 0, 3, 4, 5, 6, 7, 8, 1, 2 };
    // These are places in shownParameters, not parameter indices: view 7 shows parameter 1 and
    // view 8 shows parameter 2.
    constexpr int firstAlternateView = 7;
    constexpr int secondAlternateView = 8;

    // The arithmetic is unsigned, so a step of -1 would land on the parameter just before the
    // first step. Callers given a step from outside check it with isStep first.
    unsigned long stepParameter (int step) { return PatternTremoloPanelViewController::firstStepParameter + (unsigned long) step; }
    unsigned long linkParameter (int link) { return PatternTremoloPanelViewController::firstLinkParameter + (unsigned long) link; }
    bool isStep (int step) { return step >= 0 && step < PatternTremoloPanelViewController::numSteps; }

    // A void value, which valueOf gives for a parameter that isn't there, reads as 0 here and as
    // false in boolOf, so callers need no check of their own.
    int intOf (const juce::var& value) { return value.isVoid() ? 0 : (int) value; }
    bool boolOf (const juce::var& value) { return ! value.isVoid() && (bool) value; }
} // namespace

PatternTremoloPanelViewController::PatternTremoloPanelViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                                                      const juce::Identifier& identifier, const juce::String& viewFile)
    : ModelPanelViewController (manager, parent, identifier, viewFile)
{
    setupController();
}

PatternTremoloPanelViewController::PatternTremoloPanelViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                                                      const juce::Identifier& identifier, const juce::String& viewFile,
                                                                      std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition)
    : ModelPanelViewController (manager, parent, identifier, viewFile, std::move (definition))
{
    setupController();
}

PatternTremoloPanelViewController::~PatternTremoloPanelViewController() = default;

// Shared by both constructors. The callback is what routes value changes to parameterChanged;
// without it the widget, the count label and the preview would keep their old figures.
void PatternTremoloPanelViewController::setupController()
{
    dragSourceStep = -1;
    parameterValueChangedCallback = [this] (unsigned long index) { parameterChanged (index); };
}

juce::String PatternTremoloPanelViewController::expressionLabel (int expression) { return expression == 1 ? "X1" : "X2"; }

//==============================================================================
juce::var PatternTremoloPanelViewController::valueOf (unsigned long index) const
{
    // An index past the list or an empty entry gives a void var, so a block with fewer parameters
    // than expected is read without going out of bounds.
    return index < parameterValues.size() && parameterValues[index] != nullptr ? parameterValues[index]->getValue() : juce::var();
}

bool PatternTremoloPanelViewController::linkIsSet (int link) const
{
    // A link outside 0 to numLinks - 1 counts as not set, which lets callers ask about a neighbour
    // without checking the range.
    return link >= 0 && link < numLinks && boolOf (valueOf (linkParameter (link)));
}

std::shared_ptr<program::Parameter> PatternTremoloPanelViewController::programParameterAt (unsigned long index) const
{
    return index < programParameters.size() ? programParameters[index] : nullptr;
}

// The parameter in the source model, where this class reads scene mode; pedal assignments are read
// from programParameterAt instead. Null without a source model or when the index is past its
// parameters.
std::shared_ptr<program::Parameter> PatternTremoloPanelViewController::sourceParameterAt (unsigned long index) const
{
    auto source = getSourceModel();
    return source != nullptr && (int) index < source->getNumParameters() ? source->getParameter ((int) index) : nullptr;
}

layout::PatternTremoloSteps* PatternTremoloPanelViewController::steps() const
{
    // Null while the view has no such component or it is of another type, hence the check at each
    // use.
    return dynamic_cast<layout::PatternTremoloSteps*> (headerComponent ("patternTremoloSteps"));
}

//==============================================================================
void PatternTremoloPanelViewController::registerActions()
{
    ModelPanelViewController::registerActions();
    const auto stepTo = [this] (int change)
    {
        return [this, change] (const ActionArguments& arguments)
        {
            // The count is read from the step count parameter but written to the parameter the
            // pressed control is tagged with, so the buttons must carry the step count's tag. At
            // 16 an increase writes 16 again, at 1 a decrease writes 1, and a missing count (0)
            // also ends at 1.
            const int count = intOf (valueOf (stepCountParameter));
            setParameterValue (parameterTagOf (arguments), juce::jlimit (1, maxStepCount, count + change));
        };
    };
    registerAction ("decreaseSteps", stepTo (-1));
    registerAction ("increaseSteps", stepTo (1));
    registerAction ("setParameterSceneMode", [this] (const ActionArguments& arguments)
    {
        if (arguments.source != nullptr)
            handleParameterSceneModeMenu (*arguments.source, parameterTagOf (arguments));
    });
}

void PatternTremoloPanelViewController::connectToModel()
{
    ModelPanelViewController::connectToModel();
    if (auto count = sourceParameterAt (stepCountParameter))
        observeModelNode (count.get(), Observation ("sceneMode", Observation::didChangeLate, [this] { updateStepCountSceneModeIcon(); }), 0);
    // Steps are observed on two models: scene mode on the source parameter, the pedal on the
    // program parameter. Either may be missing, and then that observer is left out.
    for (int s = 0; s < numSteps; ++s)
    {
        if (auto parameter = sourceParameterAt (stepParameter (s)))
            observeModelNode (parameter.get(), Observation ("sceneMode", Observation::didChangeLate, [this, s] { updateStepSceneModeIcon (s); }), 0);
        // The lambda keeps its own shared pointer to the parameter, so the parameter still exists
        // when the callback runs.
        if (auto parameter = programParameterAt (stepParameter (s)))
            observeModelNode (parameter.get(), Observation ("expression", Observation::didChangeLate, [this, s, parameter]
            {
                if (auto* widget = steps())
                    widget->setStepExpressionAssignment (s, ! parameter->hasNoExpression(), expressionLabel (parameter->getExpression()));
                // A step with a pedal shows no scene mode icon, so a change of pedal can show or
                // hide the icon although scene mode itself stayed the same.
                updateStepSceneModeIcon (s);
            }), 0);
    }
}

void PatternTremoloPanelViewController::parameterChanged (unsigned long index)
{
    // A change of count or of a link alters how the steps are laid out or grouped, so the widget
    // reads its sources again; a level change is handed to the one step. The subtraction below
    // can't wrap, as its branch has checked the lower bound.
    if (index == stepCountParameter)
    {
        updateCountLabel();
        if (auto* widget = steps())
            widget->updateSteps();
    }
    else if (index >= firstStepParameter && index < firstStepParameter + numSteps)
    {
        if (auto* widget = steps())
            widget->setStepValue ((int) (index - firstStepParameter), (float) (double) valueOf (index));
    }
    else if (index >= firstLinkParameter && index < firstLinkParameter + numLinks)
    {
        if (auto* widget = steps())
            widget->updateSteps();
    }
    else if (index == switchParameter)
        updateAlternateParameterViews();
    // Runs for an index that matches no branch too, since the curve also depends on parameters 3,
    // 4 and 5, read in getShapeValues.
    refreshPreview();
}

//==============================================================================
void PatternTremoloPanelViewController::refreshPreview()
{
    // A value can change before viewDidAppear has given the graph its data source; the refresh is
    // skipped until then.
    if (auto* graph = dynamic_cast<layout::PatternTremoloVisualization*> (headerComponent ("stepsGraph")))
        if (graph->getDataSource() != nullptr)
            graph->refresh();
}

void PatternTremoloPanelViewController::updateCountLabel()
{
    if (auto* label = dynamic_cast<juce::Label*> (headerComponent ("stepsCountLabel")))
        label->setText (juce::String (intOf (valueOf (stepCountParameter))), juce::dontSendNotification);
}

void PatternTremoloPanelViewController::updateStepCountSceneModeIcon()
{
    auto count = sourceParameterAt (stepCountParameter);
    // Hidden when the count parameter is missing or has a pedal on it, even if scene mode is set.
    if (auto* icon = headerComponent ("stepsSceneModeIcon"))
        icon->setVisible (count != nullptr && count->hasNoExpression() && count->get<bool> ("sceneMode"));
}

void PatternTremoloPanelViewController::updateStepSceneModeIcon (int step)
{
    auto parameter = sourceParameterAt (stepParameter (step));
    if (auto* widget = steps())
        widget->setStepSceneMode (step, parameter != nullptr && parameter->hasNoExpression() && isStepInSceneMode (step));
}

void PatternTremoloPanelViewController::updateAlternateParameterViews()
{
    // Exactly one of the two views is shown: view 7 while the switch is off or missing, view 8
    // while it is on.
    const bool on = boolOf (valueOf (switchParameter));
    if (auto* first = headerComponent ("parameter" + juce::String (firstAlternateView)))
        first->setVisible (! on);
    if (auto* second = headerComponent ("parameter" + juce::String (secondAlternateView)))
        second->setVisible (on);
}

void PatternTremoloPanelViewController::createParameterViews()
{
    // The old controllers go first, so calling this again replaces the views rather than adding a
    // second set.
    removeParameterViewControllers();
    for (unsigned long n = 0; n < std::size (shownParameters); ++n)
    {
        const auto index = shownParameters[n];
        auto* parameter = index < parameterValues.size() && parameterValues[index] != nullptr ? parameterValues[index]->getRepositoryParameter()
                                                                                              : nullptr;
        // The view keeps its number n even when an earlier parameter is missing, so the rest stay
        // in their places. For example n = 1 shows parameter 3 whether or not parameter 0 exists.
        if (parameter != nullptr)
            createParameterViewController (n, *parameter);
    }
    // The views just made don't yet follow the switch, so this has to come after the loop.
    updateAlternateParameterViews();
}

//==============================================================================
void PatternTremoloPanelViewController::viewDidAppear()
{
    ModelPanelViewController::viewDidAppear();
    updateCountLabel();
    updateStepCountSceneModeIcon();

    auto* widget = steps();
    if (widget != nullptr)
    {
        // Both sources are set before updateSteps below, which makes the widget ask for its links
        // and step count.
        widget->setStateSource (this);
        widget->setDataSource (this);
    }
    if (auto* graph = dynamic_cast<layout::PatternTremoloVisualization*> (headerComponent ("stepsGraph")))
        graph->setDataSource (this);
    if (widget != nullptr)
    {
        for (int s = 0; s < numSteps; ++s)
        {
            // The step widget gets the parameter's plain value, while getStepLevels hands out the
            // normalised one.
            widget->setStepValue (s, (float) (double) valueOf (stepParameter (s)));
            if (auto parameter = programParameterAt (stepParameter (s)))
                widget->setStepExpressionAssignment (s, ! parameter->hasNoExpression(), expressionLabel (parameter->getExpression()));
        }
        widget->updateSteps();
        if (auto* grid = gridState())
            widget->setExpAssignmentMode (grid->isExpAssignmentSelected());
    }
    // Needs the graph's data source set above; without it refreshPreview would do nothing.
    refreshPreview();
    createParameterViews();

    if (gridModel != nullptr)
    {
        gridModel->set ("bigPanelVisible", true);
        gridModel->set ("bigPanelHeight", expandedHeight);
        gridModel->set ("bigPanelCollapsedHeight", collapsedHeight);
    }
    rebuildParameterViews();
}

void PatternTremoloPanelViewController::viewDidDisappear()
{
    ModelPanelViewController::viewDidDisappear();
    // The two heights stay in the grid model; viewDidAppear writes them again.
    if (gridModel != nullptr)
        gridModel->set ("bigPanelVisible", false);
}

unsigned long PatternTremoloPanelViewController::getNumberOfPages()
{
    auto* grid = gridState();
    // The gig view splits the panel into the step controls and the parameter knobs, one page each,
    // matching sections 0 and 1 in rebuildParameterViews; elsewhere both share one page.
    return grid != nullptr && grid->isGigviewSelected() ? 2 : 1;
}

void PatternTremoloPanelViewController::updateDisabledMask()
{
    ModelPanelViewController::updateDisabledMask();
    // Set after the base class has run, so the bypass state has the last word on the mask.
    if (auto* mask = headerComponent (disabledMaskId))
        mask->setVisible (isBypassed());
}

void PatternTremoloPanelViewController::rebuildParameterViews()
{
    // Done in either view; the layout below is for the gig view, where the parameter container
    // takes the bounds of the step controls and selectedSection decides which of the two is
    // visible.
    updateSectionButtons();
    auto* grid = gridState();
    if (grid == nullptr || ! grid->isGigviewSelected())
        return;
    auto* controls = headerComponent ("patternTremoloCustomControls");
    auto* container = headerComponent ("modelPanelContainer");
    if (controls == nullptr || container == nullptr)
        return;
    container->setBounds (controls->getBounds());
    controls->setVisible (selectedSection == 0);
    container->setVisible (selectedSection == 1);
    for (const char* id : { "patternTremoloPanelView", "parametersMask" })
        if (auto* part = headerComponent (id))
            part->setSize (part->getWidth(), gigviewPageHeight);
}

//==============================================================================
void PatternTremoloPanelViewController::stepLevelChanged (int stepIndex, float level)
{
    if (! isStep (stepIndex))
        return;
    setParameterValue (stepParameter (stepIndex), (double) level);
    // The level spreads to the right through the group and stops at the first unset link. With
    // links 4 and 5 set and 6 not, a change of step 4 writes steps 4, 5 and 6; a change of step 5
    // writes 5 and 6 and leaves step 4 alone.
    for (int k = stepIndex; k < numLinks && linkIsSet (k); ++k)
        setParameterValue (stepParameter (k + 1), (double) level);
}

// A start outside the steps stores -1, which makes the drag callbacks that follow do nothing.
void PatternTremoloPanelViewController::headerDragStarted (int stepIndex) { dragSourceStep = isStep (stepIndex) ? stepIndex : -1; }

void PatternTremoloPanelViewController::headerDragEnded() { dragSourceStep = -1; }

void PatternTremoloPanelViewController::headerDraggedOverStep (int stepIndex)
{
    const int from = dragSourceStep;
    // Without a drag started on a step there is nothing to group (step -1's "level" would be
    // the step count).
    if (! isStep (from) || ! isStep (stepIndex) || std::abs (stepIndex - from) != 1)
        return;
    // The link between two neighbours has the lower step's number: dragging from 2 to 3 and from 3
    // to 2 both give link 2. A move that skips a step was turned away above, leaving the source
    // step where it was.
    const int link = from < stepIndex ? stepIndex - 1 : stepIndex;
    // A step linked on both sides is the middle of a group. With links 1 and 2 set, leaving step 2
    // either way just moves the source on, so passing through a group doesn't break it.
    if (from >= 1 && from <= numLinks - 1 && linkIsSet (from - 1) && linkIsSet (from))
    {
        dragSourceStep = stepIndex; // inside a group: the group stays as it is
        return;
    }
    // The link is toggled, so dragging over a linked neighbour at a group's end parts the two. The
    // level, scene mode and pedal below are copied in either case.
    setParameterValue (linkParameter (link), ! linkIsSet (link));
    setParameterValue (stepParameter (stepIndex), valueOf (stepParameter (from)));
    if (auto source = sourceParameterAt (stepParameter (from)))
        setParameterSceneMode (stepParameter (stepIndex), source->get<bool> ("sceneMode"));
    auto target = programParameterAt (stepParameter (stepIndex));
    auto origin = programParameterAt (stepParameter (from));
    if (target != nullptr && origin != nullptr)
    {
        sendExpressionAssignment (*target, origin->getExpression());
        // This write is what the "expression" observer from connectToModel hears, so the widget
        // shows the copied pedal.
        target->set ("expression", origin->get ("expression"));
    }
    // The step just reached becomes the source, so one continuous drag can link a whole row,
    // carrying the first step's level along.
    dragSourceStep = stepIndex;
}

void PatternTremoloPanelViewController::unlinkStep (int stepIndex)
{
    // Clears links from this step to the right until the first unset one; the link to the step
    // before stays. With links 2, 3 and 4 set, unlinking step 3 clears 3 and 4 and leaves steps 2
    // and 3 joined. A negative step starts at link 0.
    for (int k = std::max (0, stepIndex); k < numLinks && linkIsSet (k); ++k)
        setParameterValue (linkParameter (k), false);
}

void PatternTremoloPanelViewController::setStepExpressionAssigned (int stepIndex, bool assigned)
{
    if (! isStep (stepIndex))
        return;
    if (auto parameter = programParameterAt (stepParameter (stepIndex)))
        sendExpressionAssignment (*parameter, assigned ? 1 : noPedal);
}

void PatternTremoloPanelViewController::toggleStepExpressionTarget (int stepIndex)
{
    if (! isStep (stepIndex))
        return;
    if (auto parameter = programParameterAt (stepParameter (stepIndex)))
        sendExpressionAssignment (*parameter, parameter->getExpression() == 2 ? 1 : 2);
}

void PatternTremoloPanelViewController::showStepMenu (juce::Component& step, int stepIndex)
{
    if (! isStep (stepIndex))
        return;
    auto parameter = sourceParameterAt (stepParameter (stepIndex));
    // A step with a pedal gets no menu, in line with its scene mode icon being hidden.
    if (parameter != nullptr && parameter->hasNoExpression())
        handleParameterSceneModeMenu (step, stepParameter (stepIndex));
}

//==============================================================================
int PatternTremoloPanelViewController::getNumberOfActiveSteps() { return intOf (valueOf (stepCountParameter)); }

void PatternTremoloPanelViewController::getLinkedSteps (bool* linkFlags)
{
    // The caller's array must have room for numLinks flags.
    for (int k = 0; k < numLinks; ++k)
        linkFlags[k] = linkIsSet (k);
}

bool PatternTremoloPanelViewController::isStepInSceneMode (int stepIndex)
{
    auto parameter = isStep (stepIndex) ? sourceParameterAt (stepParameter (stepIndex)) : nullptr;
    return parameter != nullptr && parameter->hasNoExpression() && parameter->get<bool> ("sceneMode");
}

// The caller's array must have room for numSteps levels. Steps beyond the active count are filled
// in too, and a missing parameter gives 0.
void PatternTremoloPanelViewController::getStepLevels (float* levels)
{
    for (int s = 0; s < numSteps; ++s)
    {
        const auto index = stepParameter (s);
        const auto normalised = index < parameterValues.size() && parameterValues[index] != nullptr ? parameterValues[index]->getNormalisedValue()
                                                                                                   : juce::var();
        levels[s] = normalised.isVoid() ? 0.0f : (float) (double) normalised;
    }
}

// Smoothing, swing and depth come normalised from parameters 5, 3 and 4, while the active step
// count is the plain number. Missing parameters give 0, and none of the four pointers may be null.
void PatternTremoloPanelViewController::getShapeValues (float* smoothing, float* swing, float* depth, juce::int64* activeSteps)
{
    const auto normalised = [this] (unsigned long index)
    {
        const auto value = index < parameterValues.size() && parameterValues[index] != nullptr ? parameterValues[index]->getNormalisedValue()
                                                                                              : juce::var();
        return value.isVoid() ? 0.0f : (float) (double) value;
    };
    *smoothing = normalised (5);
    *swing = normalised (3);
    *depth = normalised (4);
    *activeSteps = (juce::int64) intOf (valueOf (stepCountParameter));
}
} // namespace velmo::malvor::common
