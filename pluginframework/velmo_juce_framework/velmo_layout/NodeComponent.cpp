/*
 * Supplies the default behaviour and shared state behind a layout node, plus the timed check that
 * decides between a long press and its cancellation. State that few nodes need sits in one block
 * allocated on first request; "IfMade" and "IfSet" lookups and the destructor tolerate its
 * absence. A style passes through look-and-feel setup, cloning and painter selection before the
 * widget's hook sees it. A long press is a checker owned by the node: either its timer or a cancel
 * call runs one task, and that task removes the checker so the next press can start.
 */
#include "velmo_layout/NodeComponent.h"

#include "velmo_layout/Action.h"
#include "velmo_layout/AnimationLayer.h"
#include "velmo_layout/ComponentAnchors.h"
#include "velmo_layout/Style.h"
#include "velmo_layout/Tree.h"

namespace velmo::layout
{
MouseEventChecker::MouseEventChecker (std::function<void()> taskToRun, std::function<void()> cancelTaskToRun)
    : task (std::move (taskToRun)), cancelTask (std::move (cancelTaskToRun))
{
}

MouseEventChecker::~MouseEventChecker() = default;

// The tasks may destroy this checker: they run from a copy.
void MouseEventChecker::runTask()
{
    // The copy keeps the callable and its captures alive even when the call destroys this checker
    // and with it the stored task. An empty task converts to false and is skipped.
    if (auto copy = task)
        copy();
}

void MouseEventChecker::runCancelTask()
{
    if (auto copy = cancelTask)
        copy();
}

// The tick callback captures this, so the checker must stay at one address and stop ticking before
// it dies.
MouseEventTaskChecker::MouseEventTaskChecker (std::function<void()> taskToRun, std::function<void()> cancelTaskToRun,
                                              LayoutClock& clock)
    : MouseEventChecker (std::move (taskToRun), std::move (cancelTaskToRun)),
      timer (clock.createTickDriver ([this] { timerCallback(); }))
{
}

MouseEventTaskChecker::~MouseEventTaskChecker()
{
    stopTimer();
}

void MouseEventTaskChecker::startTimer (int intervalMs)
{
    timer->startTicking (intervalMs);
}

void MouseEventTaskChecker::stopTimer()
{
    timer->stopTicking();
}

// Stopping first makes a repeating tick act as a one-shot. It cannot move after runTask(), because
// the task may have destroyed this object; no member may be touched past that call.
void MouseEventTaskChecker::timerCallback()
{
    stopTimer();
    runTask();
}

FocusControlStrategy::~FocusControlStrategy() = default;

bool FocusControlStrategy::handleKeyPress (juce::Component&, const juce::KeyPress&)
{
    return false;
}

bool FocusControlStrategy::focusInitialComponent (juce::Component&)
{
    return false;
}

namespace
{
// Built on the first call and kept for the life of the program, so callers can hold the returned
// reference.
const std::unordered_map<juce::String, int>& focusStrategyNameTable()
{
    static const std::unordered_map<juce::String, int> names {
        { "arrowKeyNavigator", 0 }, { "knobLabel", 1 }, { "multiWidget", 2 }, { "indexedArrowKeyNavigator", 3 }
    };
    return names;
}
} // namespace

struct NodeComponent::RarelyUsed
{
    std::function<void()> onTimer;
    std::unique_ptr<AnimationLayer> animationLayer;
    std::unique_ptr<MouseEventTaskChecker> longPressChecker;
    std::unique_ptr<juce::ComponentAnimator> componentAnimator;
    std::unique_ptr<FocusControlContext> focusControlContext;
    int boundsAdjustment[4] { 0, 0, 0, 0 };
    juce::Component* tooltipComponent = nullptr;
    TooltipRecord tooltipRecord { nullptr, { 0, 0 } };
};

// The animation manager must not be null: its clock is read here, and the assertion only checks
// that in debug builds. Both are kept as plain pointers, so they must outlive the node.
NodeComponent::NodeComponent (const Factory::BuilderCallbackArgs& args)
    : traverserFactory (args.traverserFactory)
{
    jassert (args.animationManager != nullptr);
    animationManager = args.animationManager;
    clock = &args.animationManager->getClock();
}

NodeComponent::RarelyUsed& NodeComponent::getRarelyUsed()
{
    if (rarelyUsed == nullptr)
        rarelyUsed = std::make_unique<RarelyUsed>();
    return *rarelyUsed;
}

const std::unordered_map<juce::String, int>& NodeComponent::getFocusStrategyNames() const noexcept
{
    return focusStrategyNameTable();
}

AnimationLayer& NodeComponent::getAnimationLayer()
{
    auto& rare = getRarelyUsed();
    if (rare.animationLayer == nullptr)
        rare.animationLayer = std::make_unique<AnimationLayer> (*animationManager);
    return *rare.animationLayer;
}

AnimationLayer* NodeComponent::getAnimationLayerIfMade() const noexcept
{
    return rarelyUsed != nullptr ? rarelyUsed->animationLayer.get() : nullptr;
}

ActionDispatcher& NodeComponent::getActionDispatcher()
{
    if (actionDispatcher == nullptr)
        actionDispatcher = std::make_unique<ActionDispatcher>();
    return *actionDispatcher;
}

juce::ComponentAnimator& NodeComponent::getComponentAnimator()
{
    auto& rare = getRarelyUsed();
    if (rare.componentAnimator == nullptr)
        rare.componentAnimator = std::make_unique<juce::ComponentAnimator>();
    return *rare.componentAnimator;
}

std::function<void()>& NodeComponent::getTimerCallback()
{
    return getRarelyUsed().onTimer;
}

const std::function<void()>* NodeComponent::getTimerCallbackIfSet() const noexcept
{
    return rarelyUsed != nullptr && rarelyUsed->onTimer ? &rarelyUsed->onTimer : nullptr;
}

FocusControlContext& NodeComponent::getFocusControlContext()
{
    auto& rare = getRarelyUsed();
    if (rare.focusControlContext == nullptr)
        rare.focusControlContext = std::make_unique<FocusControlContext>();
    return *rare.focusControlContext;
}

// Explicit resets are needed because the block of rare state is declared last: left to the
// language, it would go first and take the animation layer with it, before the style and the
// actions. Keep new members in step with this order.
NodeComponent::~NodeComponent()
{
    // In the order the members went when each had its own place: the focus strategy, then
    // the long-press checker (it stops its timer without running a task), the animator, the
    // traverser factory, the style, the actions, the animation layer, the anchors' solver,
    // the anchors and the timer callback.
    if (rarelyUsed != nullptr)
    {
        rarelyUsed->focusControlContext.reset();
        rarelyUsed->longPressChecker.reset();
        rarelyUsed->componentAnimator.reset();
    }
    traverserFactory = nullptr;
    style.reset();
    actionDispatcher.reset();
    if (rarelyUsed != nullptr)
        rarelyUsed->animationLayer.reset();
    constraintSolver.reset();
    anchors.reset();
    rarelyUsed.reset();
}

// The look and feel is set from the caller's style before the clone replaces the old one. A
// default painter is put on the clone, and styleApplied() comes last so that overrides find the
// finished style. The base createDefaultStylePainter() returns nothing, so usesDefault can be true
// while there is still no painter.
void NodeComponent::setStyle (const Style& newStyle)
{
    setLookAndFeel (newStyle);
    style = newStyle.clone();
    bool usesDefault = false;
    if (style->getPainter() == nullptr)
    {
        style->setPainter (createDefaultStylePainter());
        usesDefault = true;
    }
    styleApplied (usesDefault);
}

void NodeComponent::reapplyStyle()
{
    if (style != nullptr)
        styleApplied (style->getPainter() == nullptr);
}

bool NodeComponent::setNodeProperty (const juce::String&, const juce::var&, bool) { return false; }
void NodeComponent::nodeDataLoaded (const juce::ValueTree&) {}
std::optional<juce::Rectangle<int>> NodeComponent::applyBounds (juce::Rectangle<int>) { return std::nullopt; }
void NodeComponent::parseAnchor (const juce::Identifier&) {}
std::int64_t NodeComponent::getPreferredSize() { return -1; }
NodeComponent::SetupPropertyMap NodeComponent::getSetupPropertyMap() { return {}; }
void NodeComponent::propertiesLoaded() {}
void NodeComponent::actionsLoaded() {}
bool NodeComponent::triggerAction (int) { return false; }
bool NodeComponent::triggerActionWithValue (int, const juce::var&) { return false; }
std::shared_ptr<StylePainter> NodeComponent::createDefaultStylePainter() { return {}; }
void NodeComponent::setLookAndFeel (const Style&) {}
void NodeComponent::styleApplied (bool) {}
std::shared_ptr<velmo::mvc::ViewModel> NodeComponent::getViewModelIfMade() { return getViewModel(); }
bool NodeComponent::hasViewModel() { return getViewModelIfMade() != nullptr; }

// Height goes to the upper half, width to the lower: 100 by 20 gives 20 * 2^32 + 100 =
// 85899346020. The cast to 32 unsigned bits stops a negative width from sign-extending over the
// height. -1 by -1 sets every bit and so equals the -1 that means no preferred size.
std::int64_t NodeComponent::packPreferredSize (int width, int height) noexcept
{
    return static_cast<std::int64_t> ((static_cast<std::uint64_t> (static_cast<std::uint32_t> (height)) << 32)
                                      | static_cast<std::uint32_t> (width));
}

int NodeComponent::preferredWidth (std::int64_t packed) noexcept
{
    return static_cast<int> (static_cast<std::uint32_t> (static_cast<std::uint64_t> (packed) & 0xffffffffu));
}

int NodeComponent::preferredHeight (std::int64_t packed) noexcept
{
    return static_cast<int> (static_cast<std::uint32_t> (static_cast<std::uint64_t> (packed) >> 32));
}

// Adjustments add up over calls: x of 5 and then 3 shifts the bounds by 8.
void NodeComponent::addBoundsAdjustment (int x, int y, int width, int height) noexcept
{
    auto& adjustment = getRarelyUsed().boundsAdjustment;
    adjustment[0] += x;
    adjustment[1] += y;
    adjustment[2] += width;
    adjustment[3] += height;
}

// With an adjustment of 2, 0, -4, 0, bounds of 10, 20, 100, 50 become 12, 20, 96, 50. Nothing
// clamps the size, so a large negative adjustment can make it negative.
juce::Rectangle<int> NodeComponent::adjust (juce::Rectangle<int> bounds) const noexcept
{
    if (rarelyUsed == nullptr)
        return bounds;
    const auto& adjustment = rarelyUsed->boundsAdjustment;
    return { bounds.getX() + adjustment[0], bounds.getY() + adjustment[1], bounds.getWidth() + adjustment[2],
             bounds.getHeight() + adjustment[3] };
}

void NodeComponent::setTooltipComponent (juce::Component* component) noexcept
{
    // Clearing a tooltip that was never set does not allocate the rare state.
    if (component != nullptr || rarelyUsed != nullptr)
        getRarelyUsed().tooltipComponent = component;
}

// Bounds items of 10, 20, 200, 40.9 give a size of 200 by 40, since the cast drops the fraction.
// Without a tooltip component the pointer becomes null but the size keeps its last value.
NodeComponent::TooltipRecord& NodeComponent::getTooltipRecord()
{
    auto& rare = getRarelyUsed();
    rare.tooltipRecord.first = rare.tooltipComponent;
    if (rare.tooltipComponent != nullptr)
    {
        const auto items = parseLayoutLengths (rare.tooltipComponent->getProperties()["bounds"].toString());
        const auto numberAt = [&items] (size_t index) {
            return index < items.size() ? static_cast<int> (items[index].number) : 0;
        };
        rare.tooltipRecord.second = { numberAt (2), numberAt (3) };
    }
    return rare.tooltipRecord;
}

bool NodeComponent::isLongPressPending() const noexcept
{
    return rarelyUsed != nullptr && rarelyUsed->longPressChecker != nullptr;
}

// The press time is read when the timer starts, so changing it later affects only the next press.
// While either callback runs the check still counts as pending, so starting another from inside it
// does nothing.
void NodeComponent::startLongPress (std::function<void()> onLongPress, std::function<void()> onCancel)
{
    if (isLongPressPending())
        return;
    jassert (onLongPress != nullptr);
    longPressTriggered = false;

    auto fired = [this, onLongPress] {
        if (onLongPress)
            onLongPress();
        longPressTriggered = true;
        // This destroys the checker and the stored original of this very lambda; it works because
        // runTask() calls a copy.
        rarelyUsed->longPressChecker.reset();
    };
    auto cancelled = [this, onCancel] {
        if (onCancel)
            onCancel();
        rarelyUsed->longPressChecker.reset();
    };
    auto& checker = getRarelyUsed().longPressChecker;
    checker = std::make_unique<MouseEventTaskChecker> (std::move (fired), std::move (cancelled), *clock);
    checker->startTimer (longPressTimeMs);
}

// The timer stops first so the long press can no longer fire. The cancel task then deletes the
// checker, which must not be used afterwards.
void NodeComponent::cancelLongPress()
{
    if (! isLongPressPending())
        return;
    rarelyUsed->longPressChecker->stopTimer();
    rarelyUsed->longPressChecker->runCancelTask();
}
} // namespace velmo::layout
