#pragma once

#include "velmo_layout/Factory.h"
#include "velmo_layout/LayoutClock.h"
#include "velmo_vlang/core/IdentifierHash.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>

namespace velmo::mvc
{
class ViewModel;
class ComponentAnchors;
class ConstraintSolver;
namespace vlang
{
class MVCVarASTInterpreter;
}
} // namespace velmo::mvc

namespace velmo::layout
{
class Tree;
class Skin;
class Style;
class ComponentStyle;
class StylePainter;
class ActionManager;
class ActionDispatcher;
class AnimationLayer;

/** A task and a cancel task, run by whoever decides which of the two happens. */
class MouseEventChecker
{
public:
    MouseEventChecker (std::function<void()> task, std::function<void()> cancelTask);
    virtual ~MouseEventChecker();

    void runTask();
    void runCancelTask();

protected:
    std::function<void()> task;
    std::function<void()> cancelTask;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MouseEventChecker)
};

/** Runs its task when its timer fires first (the timer stops before). The timer ticks on
    the layout clock it is given. */
class MouseEventTaskChecker : public MouseEventChecker
{
public:
    MouseEventTaskChecker (std::function<void()> task, std::function<void()> cancelTask,
                           LayoutClock& clock = LayoutClock::getSystemClock());
    ~MouseEventTaskChecker() override;

    void startTimer (int intervalMs);
    void stopTimer();
    void timerCallback();

private:
    std::unique_ptr<TickDriver> timer;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MouseEventTaskChecker)
};

/** The strategy that moves the keyboard focus inside one component; it may own a
    following strategy that gets what it does not handle. This base handles nothing. */
class FocusControlStrategy
{
public:
    FocusControlStrategy() = default;
    virtual ~FocusControlStrategy();

    virtual bool handleKeyPress (juce::Component& component, const juce::KeyPress& key);
    virtual bool focusInitialComponent (juce::Component& component);

    FocusControlStrategy* getFollowingStrategy() const noexcept { return following.get(); }
    void setFollowingStrategy (std::unique_ptr<FocusControlStrategy> next) { following = std::move (next); }

private:
    std::unique_ptr<FocusControlStrategy> following;

    JUCE_DECLARE_NON_COPYABLE (FocusControlStrategy)
};

/** Holds a component's current focus strategy. */
class FocusControlContext
{
public:
    FocusControlContext() = default;

    void setStrategy (std::unique_ptr<FocusControlStrategy> newStrategy) { strategy = std::move (newStrategy); }
    FocusControlStrategy* getStrategy() const noexcept { return strategy.get(); }

private:
    std::unique_ptr<FocusControlStrategy> strategy;

    JUCE_DECLARE_NON_COPYABLE (FocusControlContext)
};

/** The node side of a layout component: every component a layout tree builds implements
    it beside its JUCE widget (velmo::mvc::TreeComponent does most of it). The plain
    operations here hold the state the tree, the generic setters and the widgets share. */
class NodeComponent
{
public:
    /** The tooltip component and its size (width, height). */
    using TooltipRecord = std::pair<juce::Component*, std::pair<int, int>>;
    using SetupPropertyMap = std::unordered_map<juce::Identifier, std::function<void (const juce::var&)>, velmo::vlang::IdentifierHash>;

    explicit NodeComponent (const Factory::BuilderCallbackArgs& args);
    virtual ~NodeComponent();

    // ---- virtual operations, in their fixed order ----
    virtual void setStyle (const Style& style);
    virtual void setupFromNode (juce::ValueTree node, ActionManager& actionManager, const juce::Identifier& ownerPath,
                                juce::ValueTree actionsData, velmo::mvc::vlang::MVCVarASTInterpreter* interpreter) = 0;
    virtual bool setNodeProperty (const juce::String& name, const juce::var& value, bool allowViewModel);
    virtual void nodeDataLoaded (const juce::ValueTree& node);
    virtual void clearAnchors() = 0;
    virtual void createViewModel() = 0;
    virtual std::shared_ptr<velmo::mvc::ViewModel> getViewModel() = 0;
    virtual bool setViewModelProperty (const juce::Identifier& name, const juce::var& value) = 0;
    virtual std::optional<juce::var> getViewModelProperty (const juce::Identifier& name) = 0;
    virtual void attachToParent (juce::Component* parent) = 0;
    virtual void setupBindings() = 0;
    virtual bool hasBindings() = 0;
    virtual void removeBindings() = 0;
    virtual void applySkin (Skin* skin, Skin* fallbackSkin) = 0;
    virtual void reloadStyle() = 0;
    virtual std::optional<juce::Rectangle<int>> applyBounds (juce::Rectangle<int> bounds);
    virtual void parseAnchor (const juce::Identifier& anchorName);
    /** Width in the low 32 bits, height in the high 32 bits; -1 (both -1) for none. */
    virtual std::int64_t getPreferredSize();
    virtual SetupPropertyMap getSetupPropertyMap();
    virtual void propertiesLoaded();
    virtual void actionsLoaded();
    virtual bool triggerAction (int eventId);
    virtual bool triggerActionWithValue (int eventId, const juce::var& value);
    virtual std::shared_ptr<StylePainter> createDefaultStylePainter();
    virtual void setLookAndFeel (const Style& style);
    virtual void styleApplied (bool usesDefaultPainter);
    virtual void reapplyStyle();
    /** The view model when it has been made; unlike getViewModel, never makes it. */
    virtual std::shared_ptr<velmo::mvc::ViewModel> getViewModelIfMade();
    /** Whether the component has a view model, made or to be made on first use. */
    virtual bool hasViewModel();

    // ---- plain operations ----
    static std::int64_t packPreferredSize (int width, int height) noexcept;
    static int preferredWidth (std::int64_t packed) noexcept;
    static int preferredHeight (std::int64_t packed) noexcept;

    void setLayoutTree (Tree* newTree) noexcept { tree = newTree; }
    Tree* getTree() const noexcept { return tree; }

    std::int64_t getTag() const noexcept { return tag; }
    void setTag (std::int64_t newTag) noexcept { tag = newTag; }

    bool isLongPressEnabled() const noexcept { return longPressEnabled; }
    void setLongPressEnabled (bool enabled) noexcept { longPressEnabled = enabled; }
    int getLongPressTimeMs() const noexcept { return longPressTimeMs; }
    void setLongPressTimeMs (int ms) noexcept { longPressTimeMs = ms; }
    bool isLongPressTriggered() const noexcept { return longPressTriggered; }
    /** Keeps the flag only while long presses are enabled; false otherwise. */
    void setLongPressTriggered (bool triggered) noexcept { longPressTriggered = longPressEnabled && triggered; }

    int getMainKeyCode() const noexcept { return mainKeyCode; }
    void setMainKeyCode (int keyCode) noexcept { mainKeyCode = keyCode; }

    float getTextHorizontalScale() const noexcept { return textHorizontalScale; }
    void setTextHorizontalScale (float scale) noexcept { textHorizontalScale = scale; }

    bool usesStackedX() const noexcept { return stackedX; }
    bool usesStackedY() const noexcept { return stackedY; }
    void setUsesStacked (bool x, bool y) noexcept { stackedX = x; stackedY = y; }

    /** Added to x, y, width and height of every bounds the tree computes. */
    void addBoundsAdjustment (int x, int y, int width, int height) noexcept;
    juce::Rectangle<int> adjust (juce::Rectangle<int> bounds) const noexcept;

    void setTooltipComponent (juce::Component* component) noexcept;
    /** The record, its size refreshed from the tooltip component's "bounds" (items three
        and four, whole pixels; 0 for a missing item). */
    TooltipRecord& getTooltipRecord();

    bool hasStyle() const noexcept { return style != nullptr; }
    ComponentStyle* getComponentStyle() const noexcept { return style.get(); }

    /** Starts a long-press check unless one is pending; the long-press callback must be set. */
    void startLongPress (std::function<void()> onLongPress, std::function<void()> onCancel);
    /** Runs the pending check's cancel task, if any. */
    void cancelLongPress();
    bool isLongPressPending() const noexcept;

    bool getIsSetUp() const noexcept { return isSetUp; }
    /** What publishes this component to the anchor expressions of its siblings; may be empty. */
    std::shared_ptr<velmo::mvc::ComponentAnchors> getComponentAnchors() const noexcept { return anchors; }
    /** Made on first use: most components never animate. */
    AnimationLayer& getAnimationLayer();
    /** The animation layer when it has been made; unlike getAnimationLayer, never makes it. */
    AnimationLayer* getAnimationLayerIfMade() const noexcept;
    /** Made on first use: most components have no actions. */
    ActionDispatcher& getActionDispatcher();
    /** The action dispatcher when it has been made; unlike getActionDispatcher, never makes it. */
    ActionDispatcher* getActionDispatcherIfMade() const noexcept { return actionDispatcher.get(); }
    /** Made on first use. */
    juce::ComponentAnimator& getComponentAnimator();
    /** What the tree's timer calls on every tick; empty by default. */
    std::function<void()>& getTimerCallback();
    /** The timer callback when one is set; null otherwise. Never makes anything. */
    const std::function<void()>* getTimerCallbackIfSet() const noexcept;
    const std::unordered_map<juce::String, int>& getFocusStrategyNames() const noexcept;

protected:
    /** The component this node is (the most derived object's juce::Component part). */
    virtual juce::Component& asComponent() = 0;
    FocusControlContext& getFocusControlContext();

    Skin* skins[2] { nullptr, nullptr };
    Tree* tree = nullptr;
    velmo::mvc::vlang::MVCVarASTInterpreter* interpreter = nullptr;
    std::shared_ptr<velmo::mvc::ComponentAnchors> anchors;
    std::shared_ptr<velmo::mvc::ConstraintSolver> constraintSolver;
    /** Made on first use (getActionDispatcher). */
    std::unique_ptr<ActionDispatcher> actionDispatcher;
    std::unique_ptr<ComponentStyle> style;
    Factory::TraverserFactory traverserFactory;
    AnimationManager* animationManager = nullptr; // what the animation layer is made for
    LayoutClock* clock = nullptr; // the animation manager's: long presses time on it
    std::int64_t tag = -1;
    int longPressTimeMs = 500;
    int mainKeyCode = juce::KeyPress::returnKey;
    float textHorizontalScale = 1.0f;
    bool isSetUp = false;
    bool longPressEnabled = false;
    bool longPressTriggered = false;
    bool stackedX = false, stackedY = false;

private:
    /** What few components use: a timer callback, animations, a long press, a focus strategy,
        a bounds adjustment, a tooltip. Made on first use, so that a plain node stays small. */
    struct RarelyUsed;
    RarelyUsed& getRarelyUsed();
    std::unique_ptr<RarelyUsed> rarelyUsed;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NodeComponent)
};
} // namespace velmo::layout
