/*
 * Builds the row of columns from the style, lays it out from the data source and passes the
 * columns' gestures on to the state source. A style application destroys and remakes the columns;
 * updateSteps then reads the link flags and widens the first column of each group over the ones it
 * hides. A header press starts a drag that reports each step passed over, and since the state
 * source may regroup the steps during such a report, the highlighted column is looked up again
 * afterwards. Both sources may be null, and the code checks them before each use.
 */
#include "app/ui/layout/PatternTremoloSteps.h"

#include "velmo_core/logmessage/Logger.h"
#include "velmo_layout/LayoutImages.h"
#include "velmo_layout/WidgetFrame.h"

#include <cmath>

namespace velmo::malvor::common::layout
{
namespace
{
    using velmo::layout::styleColour;
    using velmo::layout::styleInt;
    using velmo::layout::styleNumber;
    using velmo::layout::styleText;

    std::unique_ptr<juce::Drawable> iconOf (const velmo::layout::ComponentStyle* style, juce::StringRef key)
    {
        const auto name = styleText (style, key);
        return name.isEmpty() ? nullptr : velmo::layout::getDrawable (name);
    }
} // namespace

PatternTremoloSteps::PatternTremoloSteps (const velmo::layout::Factory::BuilderCallbackArgs& args)
    : velmo::mvc::TreeComponent<juce::Component> (args)
{
}

PatternTremoloSteps::~PatternTremoloSteps()
{
    // The columns hold a reference to this widget and callbacks into it, so they are destroyed
    // first, while its other members still exist.
    steps.clear();
}

PatternTremoloStep* PatternTremoloSteps::getStep (int stepIndex) const noexcept
{
    return stepIndex >= 0 && stepIndex < (int) steps.size() ? steps[(size_t) stepIndex].get() : nullptr;
}

int PatternTremoloSteps::getStepWidth() const
{
    return styleInt (getComponentStyle(), "stepWidth", 0);
}

int PatternTremoloSteps::getStepMargin() const
{
    return styleInt (getComponentStyle(), "stepMargin", 0);
}

int PatternTremoloSteps::getMaskStart() const
{
    // The mask begins half a margin before the first inactive column: pitch 44, margin 4 and 12
    // active steps give 528 - 2 = 526.
    return getStepPitch() * activeStepCount - getStepMargin() / 2;
}

bool PatternTremoloSteps::isStepIndex (int stepIndex, const char* operation) const
{
    if (stepIndex >= 0 && stepIndex < (int) steps.size())
        return true;
    VELMO_LOG_ERROR ("PatternTremoloSteps::" << operation << ": no step " << stepIndex << " (the style made " << (int) steps.size() << ")");
    return false;
}

//==============================================================================
void PatternTremoloSteps::styleApplied (bool)
{
    // The columns have to exist before colours and icons can be handed to them. Their bounds and
    // labels are not set here but in updateSteps.
    setupSteps();
    applyStyleToSteps();
    repaint();
}

void PatternTremoloSteps::setupSteps()
{
    // Destroys the old columns, so a pointer obtained earlier from getStep is no longer valid.
    steps.clear();
    const auto* style = getComponentStyle();
    auto count = styleInt (style, "numSteps", 0);
    if (count > numPatternSteps)
    {
        // The pattern has 16 steps (its link flags, its levels): more columns have nothing to show.
        VELMO_LOG_ERROR ("PatternTremoloSteps: the style asks for " << count << " steps; the pattern has " << numPatternSteps);
        count = numPatternSteps;
    }
    const auto intervals = (double) styleNumber (style, "numStepIntervals", 0.0f);

    for (int index = 0; index < count; ++index)
    {
        linkFlags[(size_t) index] = false;
        auto step = std::make_unique<PatternTremoloStep> (*this, index);
        auto& slider = step->getSlider();
        // Without a positive interval count the slider keeps its default range, and numIntervals
        // at or below 0 makes it draw no bars.
        if (intervals > 0.0)
            slider.setRange (0.0, intervals, 1.0);
        slider.numIntervals = (int) intervals;
        // The captured slider belongs to the same column as this callback, so the reference cannot
        // outlive it. stateSource is read at call time and may therefore be set or changed after
        // the columns are made.
        slider.onValueChange = [this, index, &slider] {
            if (stateSource != nullptr)
                stateSource->stepLevelChanged (index, (float) slider.getValue());
        };
        step->onUnlinkClicked = [this, index] (const juce::MouseEvent&) {
            if (stateSource != nullptr)
                stateSource->unlinkStep (index);
        };
        step->onExpressionToggled = [this, index] (const juce::MouseEvent&, bool assigned) {
            if (stateSource != nullptr)
                stateSource->setStepExpressionAssigned (index, assigned);
        };
        step->onExpressionTargetClicked = [this, index] (const juce::MouseEvent&) {
            if (stateSource != nullptr)
                stateSource->toggleStepExpressionTarget (index);
        };
        step->onHeaderMenu = [this, index] (const juce::MouseEvent&, int) {
            if (stateSource != nullptr)
                if (auto* shown = getStep (index))
                    stateSource->showStepMenu (*shown, index);
        };
        step->onHeaderPressed = [this] (const juce::MouseEvent& e) { headerPressed (e); };
        step->onHeaderDragged = [this] (const juce::MouseEvent& e) { headerDragged (e); };
        step->onMouseReleased = [this] (const juce::MouseEvent&) { mouseReleasedInStep(); };
        addAndMakeVisible (*step);
        steps.push_back (std::move (step));
    }
}

void PatternTremoloSteps::applyStyleToSteps()
{
    const auto* style = getComponentStyle();
    const auto background = styleColour (style, "backgroundColour");
    const auto bar = styleColour (style, "barColour");
    const auto inactiveBar = styleColour (style, "barInactiveColour");
    const auto assigned = styleColour (style, "expAssignmentColour");
    unlinkIcon = iconOf (style, "unlinkIcon");
    unlinkIconHover = iconOf (style, "unlinkIconOn");
    expressionIcon = iconOf (style, "expAssignmentIcon");
    expressionIconOn = iconOf (style, "expAssignmentIconOn");
    sceneModeIcon = iconOf (style, "sceneModeIcon");

    for (auto& step : steps)
    {
        step->getExpressionHolder().backgroundColour = background;
        auto& slider = step->getSlider();
        slider.barColour = bar;
        slider.inactiveBarColour = inactiveBar;
        slider.expressionColour = assigned;
        step->getUnlinkButton().setImages (unlinkIcon.get(), unlinkIconHover.get());
        const auto* on = expressionIconOn.get();
        // The on icon also serves for hover and press while the toggle is off; the two null
        // entries are the disabled looks.
        step->getExpressionHolder().toggleButton.setImages (expressionIcon.get(), on, on, nullptr, on, on, on, nullptr);
        step->repaint();
    }
}

//==============================================================================
void PatternTremoloSteps::resized()
{
    updateSteps();
}

void PatternTremoloSteps::updateSteps()
{
    if (dataSource == nullptr)
        return;
    dataSource->getLinkedSteps (linkFlags.data());
    activeStepCount = dataSource->getNumberOfActiveSteps();

    const auto width = getStepWidth(), pitch = getStepPitch();
    const auto count = (int) steps.size();
    std::vector<int> hidden;
    int x = 0;
    for (int i = 0; i < count; ++i)
    {
        auto& step = *steps[(size_t) i];
        step.setVisible (true);
        step.setSceneMode (dataSource->isStepInSceneMode (i));
        juce::StringArray labels { juce::String (i + 1) };
        // A set flag links a step to the next one. With flags 2 and 3 set, pitch 44 and width 40,
        // column 2 gets labels 3, 4, 5 and width 40 + 2 * 44 = 128, and columns 3 and 4 are
        // hidden. Column 3 then runs the same walk and lists 4 again, which does no harm.
        int last = i;
        // A group ends at the last column there is, whatever its flag says.
        while (last + 1 < count && linkFlags[(size_t) last])
        {
            ++last;
            labels.add (juce::String (last + 1));
            hidden.push_back (last);
        }
        step.setHeaderLabels (labels);
        step.setBounds (x, 0, width + (last - i) * pitch, getHeight());
        step.repaint();
        // Covered columns keep their own x as well, because the header hit tests look up steps by
        // it.
        x += pitch;
    }
    // Hiding waits for a second pass: the loop above shows each column on its turn and would bring
    // back one that an earlier group had just hidden.
    for (const auto i : hidden)
        steps[(size_t) i]->setVisible (false);
    repaint();
}

//==============================================================================
void PatternTremoloSteps::setStepValue (int stepIndex, float level)
{
    // No notification is sent, so a level set from outside does not come back through
    // onValueChange as a user's change.
    if (isStepIndex (stepIndex, "setStepValue"))
        steps[(size_t) stepIndex]->getSlider().setValue ((double) level, juce::dontSendNotification);
}

void PatternTremoloSteps::setStepExpressionAssignment (int stepIndex, bool assigned, const juce::String& text)
{
    if (isStepIndex (stepIndex, "setStepExpressionAssignment"))
        steps[(size_t) stepIndex]->setExpressionAssignment (assigned, text);
}

void PatternTremoloSteps::setStepSceneMode (int stepIndex, bool inSceneMode)
{
    if (isStepIndex (stepIndex, "setStepSceneMode"))
        steps[(size_t) stepIndex]->setSceneMode (inSceneMode);
}

void PatternTremoloSteps::setExpAssignmentMode (bool on)
{
    for (auto& step : steps)
        step->setExpAssignmentMode (on);
}

//==============================================================================
int PatternTremoloSteps::headOf (int stepIndex) const
{
    // Covered columns are invisible, so the nearest visible one to the left is the group's first:
    // with 3 and 4 hidden, 4 leads to 2. The index must be a valid column.
    auto head = stepIndex;
    while (head > 0 && ! steps[(size_t) head]->isVisible())
        --head;
    return head;
}

float PatternTremoloSteps::widgetX (const juce::MouseEvent& e) const
{
    // The event is relative to the component that got the press, so x is converted to this
    // widget's coordinates. The cast is there because getEventRelativeTo takes a non-const
    // component.
    return e.getEventRelativeTo (const_cast<PatternTremoloSteps*> (this)).position.x;
}

void PatternTremoloSteps::headerPressed (const juce::MouseEvent& e)
{
    dragging = true;
    if (stateSource == nullptr)
        return;
    const auto x = widgetX (e);
    // A step is matched over one pitch from its own x, whatever width its column has, so a press
    // inside a wide group finds the exact step: with pitch 44, x 100 is step 2 (88 to 132).
    const auto reach = (float) getStepPitch();
    int found = -1;
    // Neighbours share their common edge: both take a press there, the later one wins.
    for (int i = 0; i < (int) steps.size(); ++i)
    {
        const auto left = (float) steps[(size_t) i]->getX();
        if (x < left || x > left + reach)
            continue;
        currentStepIndex = i;
        auto& head = *steps[(size_t) headOf (i)];
        head.setHeaderPressed (true);
        head.repaint();
        found = i;
    }
    // Called with -1 when no step was hit. dragGroupEnd remembers the last step reported, from
    // which headerDragged walks on.
    stateSource->headerDragStarted (found);
    dragGroupEnd = found;
}

void PatternTremoloSteps::headerDragged (const juce::MouseEvent& e)
{
    if (! dragging || stateSource == nullptr)
        return;
    const auto x = widgetX (e);
    const auto reach = (float) getStepPitch();
    const auto count = (int) steps.size();
    int target = -1;
    for (int i = 0; i < count; ++i)
    {
        const auto left = (float) steps[(size_t) i]->getX();
        // The ends are open: a pointer left of the first column counts as step 0 and one right of
        // the last as the last step, so a drag beyond the row still has a target.
        const bool matches = (i == 0 && x < left) || (i == count - 1 && x >= left) || (x >= left && x <= left + reach);
        if (! matches)
            continue;
        target = i;
        currentStepIndex = i;
    }

    // The first drag after a press only records its target, as lastDragStepIndex is still -1.
    // Later ones report when the target changes, so moving within one step reports nothing.
    if (lastDragStepIndex != -1 && target != -1 && target < count && target != lastDragStepIndex)
    {
        const auto from = dragGroupEnd;
        // A press that found no step has no group end to walk from.
        if (from >= 0 && std::abs (from - target) >= 2)
        {
            // A fast drag can skip columns, so the steps between are reported first, in order:
            // from 2 to 5 gives 3 and 4 here and 5 below; from 5 to 3 gives 4, then 3.
            const auto direction = target > from ? 1 : -1;
            for (auto k = from + direction; k != target; k += direction)
                stateSource->headerDraggedOverStep (k);
        }
        stateSource->headerDraggedOverStep (target);
        dragGroupEnd = target;
        // The panel may have regrouped the steps: the current step's head is found now.
        for (auto& step : steps)
        {
            step->setHeaderPressed (false);
            step->setHeaderHovered (false);
            step->getUnlinkButton().setVisible (false);
        }
        if (currentStepIndex >= 0 && currentStepIndex < (int) steps.size())
        {
            auto& head = *steps[(size_t) headOf (currentStepIndex)];
            head.setHeaderPressed (true);
            head.getUnlinkButton().setVisible (true);
        }
    }
    lastDragStepIndex = target;
}

void PatternTremoloSteps::mouseReleasedInStep()
{
    // Runs for each release in a column, so headerDragEnded also follows a slider drag that had no
    // headerDragStarted. The drag state is reset before that call and also without a state source.
    dragging = false;
    lastDragStepIndex = -1;
    if (stateSource != nullptr)
        stateSource->headerDragEnded();
    for (auto& step : steps)
    {
        step->setHeaderPressed (false);
        step->repaint();
    }
}

//==============================================================================
std::shared_ptr<velmo::layout::StylePainter> PatternTremoloSteps::createDefaultStylePainter()
{
    return std::make_shared<velmo::layout::StylePainter> (
        velmo::layout::StylePainter::PaintFunction {}, [] (juce::Graphics& g, juce::Component& component) {
            auto* widget = dynamic_cast<PatternTremoloSteps*> (&component);
            if (widget == nullptr)
                return;
            // The steps after the active ones lie under the mask.
            const auto start = widget->getMaskStart();
            // With the start at or past the right edge there is nothing to cover.
            if (start >= widget->getWidth())
                return;
            g.setColour (styleColour (widget->getComponentStyle(), "disabledColour"));
            g.fillRect (juce::Rectangle<int>::leftTopRightBottom (start, 0, widget->getWidth(), widget->getHeight()));
        });
}
} // namespace velmo::malvor::common::layout
