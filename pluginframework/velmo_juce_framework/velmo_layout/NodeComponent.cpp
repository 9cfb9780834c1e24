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
    if (auto copy = task)
        copy();
}

void MouseEventChecker::runCancelTask()
{
    if (auto copy = cancelTask)
        copy();
}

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
const std::unordered_map<juce::String, int>& focusStrategyNameTable()
{
    static const std::unordered_map<juce::String, int> names {
        { "arrowKeyNavigator", 0 }, { "knobLabel", 1 }, { "multiWidget", 2 }, { "indexedArrowKeyNavigator", 3 }
    };
    return names;
}
} // namespace

NodeComponent::NodeComponent (const Factory::BuilderCallbackArgs& args)
    : focusStrategyNames (focusStrategyNameTable()),
      actionDispatcher (std::make_unique<ActionDispatcher>()),
      traverserFactory (args.traverserFactory)
{
    jassert (args.animationManager != nullptr);
    animationManager = args.animationManager;
    clock = &args.animationManager->getClock();
}

AnimationLayer& NodeComponent::getAnimationLayer()
{
    if (animationLayer == nullptr)
        animationLayer = std::make_unique<AnimationLayer> (*animationManager);
    return *animationLayer;
}

juce::ComponentAnimator& NodeComponent::getComponentAnimator()
{
    if (componentAnimator == nullptr)
        componentAnimator = std::make_unique<juce::ComponentAnimator>();
    return *componentAnimator;
}

FocusControlContext& NodeComponent::getFocusControlContext()
{
    if (focusControlContext == nullptr)
        focusControlContext = std::make_unique<FocusControlContext>();
    return *focusControlContext;
}

NodeComponent::~NodeComponent()
{
    // Members go in the reverse order of their declaration; the checker first stops its
    // timer without running a task.
    focusControlContext.reset();
    longPressChecker.reset();
}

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

void NodeComponent::addBoundsAdjustment (int x, int y, int width, int height) noexcept
{
    boundsAdjustment[0] += x;
    boundsAdjustment[1] += y;
    boundsAdjustment[2] += width;
    boundsAdjustment[3] += height;
}

juce::Rectangle<int> NodeComponent::adjust (juce::Rectangle<int> bounds) const noexcept
{
    return { bounds.getX() + boundsAdjustment[0], bounds.getY() + boundsAdjustment[1],
             bounds.getWidth() + boundsAdjustment[2], bounds.getHeight() + boundsAdjustment[3] };
}

NodeComponent::TooltipRecord& NodeComponent::getTooltipRecord()
{
    tooltipRecord.first = tooltipComponent;
    if (tooltipComponent != nullptr)
    {
        const auto items = parseLayoutLengths (tooltipComponent->getProperties()["bounds"].toString());
        const auto numberAt = [&items] (size_t index) {
            return index < items.size() ? static_cast<int> (items[index].number) : 0;
        };
        tooltipRecord.second = { numberAt (2), numberAt (3) };
    }
    return tooltipRecord;
}

void NodeComponent::startLongPress (std::function<void()> onLongPress, std::function<void()> onCancel)
{
    if (longPressChecker != nullptr)
        return;
    jassert (onLongPress != nullptr);
    longPressTriggered = false;

    auto fired = [this, onLongPress] {
        if (onLongPress)
            onLongPress();
        longPressTriggered = true;
        longPressChecker.reset();
    };
    auto cancelled = [this, onCancel] {
        if (onCancel)
            onCancel();
        longPressChecker.reset();
    };
    longPressChecker = std::make_unique<MouseEventTaskChecker> (std::move (fired), std::move (cancelled), *clock);
    longPressChecker->startTimer (longPressTimeMs);
}

void NodeComponent::cancelLongPress()
{
    if (longPressChecker == nullptr)
        return;
    longPressChecker->stopTimer();
    longPressChecker->runCancelTask();
}
} // namespace velmo::layout
