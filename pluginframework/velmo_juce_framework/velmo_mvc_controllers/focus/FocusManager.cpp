/*
 * Keeps one focus request alive across desktop-wide focus changes and draws corner brackets over
 * the focused control. Each focus change enters at globalFocusChanged, which first rebuilds the
 * highlight and then, if a group is pending, compares the newly focused component's group with it
 * and either keeps the request, drops it or grabs the focus back. Groups and outline choices are
 * read from string properties on the components, so layout data steers the behaviour. The
 * highlighter is a mouse-transparent child of the root component and is replaced or removed as the
 * focus moves.
 */
#include "velmo_mvc_controllers/focus/FocusManager.h"

#include "velmo_mvc/mvc/configuration/Configuration.h"

namespace velmo::mvc
{
namespace
{
const juce::Identifier focusGroupProperty ("focusGroup");

// An absent property yields a void var, which converts to false.
bool readFlag (const juce::Component& component, const char* name)
{
    return static_cast<bool> (component.getProperties()[name]);
}

// A null component and an absent property both read as empty text, so callers can compare the
// result without checking first.
juce::String readText (const juce::Component* component, const char* name)
{
    return component != nullptr ? component->getProperties()[name].toString() : juce::String();
}
} // namespace

//==============================================================================
void FocusManager::GlobalMouseListener::mouseDown (const juce::MouseEvent& event)
{
    auto* focused = juce::Component::getCurrentlyFocusedComponent();

    if (focused == nullptr)
        return;

    const auto& properties = focused->getProperties();

    // A component without the property, or with another value such as "false", keeps its focus
    // wherever the click lands.
    if (! properties.contains ("outsideClicksLosesFocus") || properties["outsideClicksLosesFocus"] != juce::var ("true"))
        return;

    // Screen coordinates are compared because the click may belong to any component. A click on a
    // child inside the bounds therefore keeps the focus.
    if (! focused->getScreenBounds().contains (event.getScreenPosition()))
        focused->giveAwayKeyboardFocus();
}

//==============================================================================
FocusManager::HighlighterImpl::HighlighterImpl (juce::Component& parent, juce::Component& target)
    : parentComponent (&parent), targetComponent (&target)
{
    targetComponent->addComponentListener (this);
    // The overlay covers the whole root, so it must let clicks through or nothing below it could
    // be used.
    setInterceptsMouseClicks (false, false);
    setBounds (parentComponent->getLocalBounds());
    targetArea = computeTargetArea();

    // Scrolling moves the component without telling its listeners.
    if (target.findParentComponentOfClass<juce::Viewport>() != nullptr)
        startTimer (viewportPollMs);
}

FocusManager::HighlighterImpl::~HighlighterImpl()
{
    stopTimer();

    if (targetComponent != nullptr)
        targetComponent->removeComponentListener (this);
}

// Converts through all parents between target and root: a target at (10, 20) in a panel at (100,
// 50) of the root gives (110, 70). Once either pointer is null, the last known area is returned.
juce::Rectangle<int> FocusManager::HighlighterImpl::computeTargetArea() const
{
    if (targetComponent == nullptr || parentComponent == nullptr)
        return targetArea;

    return parentComponent->getLocalArea (targetComponent, targetComponent->getLocalBounds());
}

void FocusManager::HighlighterImpl::componentMovedOrResized (juce::Component&, bool, bool)
{
    if (targetComponent == nullptr)
        return;

    targetArea = computeTargetArea();
    repaint();
}

void FocusManager::HighlighterImpl::timerCallback()
{
    if (targetComponent == nullptr)
        return;

    const auto area = computeTargetArea();

    // The poll runs every 20 ms, so it repaints only when the area has really changed.
    if (area != targetArea)
    {
        targetArea = area;
        repaint();
    }
}

// Clearing the pointer keeps the timer, later area look-ups and the destructor from touching the
// dead component.
void FocusManager::HighlighterImpl::componentBeingDeleted (juce::Component&)
{
    stopTimer();
    targetComponent = nullptr;
}

void FocusManager::HighlighterImpl::paint (juce::Graphics& g)
{
    const auto r = targetArea.expanded (outsetPixels);

    // Text that is not hexadecimal is skipped: "transparent" reads as alpha 0.
    const auto fill = juce::Colour::fromString (fillColour);
    if (! fill.isTransparent())
    {
        g.setColour (fill);
        g.fillRect (r);
    }

    g.setColour (juce::Colour::fromString (outlineColour));
    // The two exclusions cut the middle out of each side, so that drawRect leaves only the
    // corners. A 100 x 40 target at (50, 50) gives r = (47, 47, 106, 46); the first removes y 55
    // to 85, the second x 55 to 145, leaving arms of 8 pixels.
    g.excludeClipRegion ({ r.getX() - armPixels, r.getY() + armPixels, r.getWidth() + 2 * armPixels, r.getHeight() - 2 * armPixels });
    g.excludeClipRegion ({ r.getX() + armPixels, r.getY() - armPixels, r.getWidth() - 2 * armPixels, r.getHeight() + 2 * armPixels });
    g.drawRect (r.toFloat(), 1.0f);
}

//==============================================================================
FocusManager::FocusManager (juce::Component& root) : rootComponent (root)
{
    juce::Desktop::getInstance().addGlobalMouseListener (&mouseListener);
    juce::Desktop::getInstance().addFocusChangeListener (this);
}

FocusManager::~FocusManager()
{
    // The desktop holds plain pointers to this object and to mouseListener, so both must be
    // unregistered before the members are destroyed.
    juce::Desktop::getInstance().removeFocusChangeListener (this);
    currentHighlighter.reset();
    juce::Desktop::getInstance().removeGlobalMouseListener (&mouseListener);
    pendingComponent = nullptr;
}

void FocusManager::requestFocus (const juce::Identifier& group, juce::Component* component, int redirect, int keep)
{
    pendingGroup = group;
    pendingComponent = component;
    redirectOnFocusChange = redirect;
    keepAfterApplying = keep;
    // With both groups forgotten, the next focus change is judged by the new focus alone, not by
    // where the focus was before the request.
    currentGroup = {};
    previousGroup = {};
}

// Redirect is 0, so a focus change to another group does not pull the focus back.
void FocusManager::requestFocusForComponent (juce::Component* component, int keep)
{
    requestFocus (getFocusGroup (component), component, 0, keep);
}

void FocusManager::refocusGroup (const juce::Identifier& group)
{
    // The validity test matters because two null identifiers compare equal. currentGroup is filled
    // only while a request is pending and emptied with it, so without a pending request this does
    // nothing.
    if (group.isValid() && currentGroup == group)
        requestFocus (group, nullptr, 1, 0);
}

void FocusManager::clearRequest()
{
    requestFocus ({}, nullptr, 0, 0);
}

// Walks up until a component has the property or no parent is left. If only the root names "main",
// asking a grandchild stores "main" on the grandchild and on the child between them; from then on
// those copies answer, whatever the ancestor's property becomes.
juce::Identifier FocusManager::getFocusGroup (juce::Component* component)
{
    if (component == nullptr)
        return {};

    if (component->getProperties().contains (focusGroupProperty))
    {
        const auto text = component->getProperties()[focusGroupProperty].toString();
        // An empty value ends the search with no group, which keeps a component out of its
        // ancestor's group. An Identifier must not be built from empty text.
        return text.isEmpty() ? juce::Identifier() : juce::Identifier (text);
    }

    const auto inherited = getFocusGroup (component->getParentComponent());

    // Remembered on the way up, so the next look-up stops at the first step.
    if (inherited.isValid())
        component->getProperties().set (focusGroupProperty, inherited.toString());

    return inherited;
}

void FocusManager::applyPendingFocus()
{
    // The weak reference gives null once the component is deleted. A hidden component gets no
    // focus, but its request is still cleared below unless it is to be kept.
    if (auto* component = pendingComponent.get())
        if (component->isShowing() || component->isOnDesktop())
            component->grabKeyboardFocus();

    if (keepAfterApplying == 1 && pendingComponent.get() != nullptr)
        return;

    clearRequest();
}

void FocusManager::applyPendingFocusForGroup (const juce::Identifier& group)
{
    if (pendingGroup == group)
        applyPendingFocus();
}

void FocusManager::dropUnrelatedRequest()
{
    // The previous group gives one step of grace. With "A" pending and no redirect, focus moving
    // from "A" to "B" keeps the request; moving on to "C" clears it.
    if (pendingGroup.isValid() && (pendingGroup == currentGroup || pendingGroup == previousGroup))
        return;

    clearRequest();
}

void FocusManager::globalFocusChanged (juce::Component* focusedComponent)
{
    updateHighlight (focusedComponent);

    if (! pendingGroup.isValid())
        return;

    auto* focused = juce::Component::getCurrentlyFocusedComponent();

    if (focused == nullptr)
        return;

    previousGroup = currentGroup;
    currentGroup = getFocusGroup (focused);

    // Focus is pulled back only when redirect is 1 and the focus landed both outside the pending
    // group and on another component than the pending one.
    if (pendingComponent.get() == focused || redirectOnFocusChange != 1 || currentGroup == pendingGroup)
        dropUnrelatedRequest();
    else
        applyPendingFocus();
}

//==============================================================================
juce::Component* FocusManager::chooseOutlinedComponent (juce::Component& focused)
{
    if (auto* parent = focused.getParentComponent())
    {
        // The editor of a slider's text box: the multi-widget around the slider.
        if (readText (parent, "LayoutComponentId") == "SliderTextBox")
        {
            // Without a multi-widget above, the search falls through to the parent's own strategy
            // and finally to the focused component itself.
            for (auto* above = parent->getParentComponent(); above != nullptr; above = above->getParentComponent())
                if (readText (above, "focusControlStrategy") == "multiWidget")
                    return above;
        }

        if (parent->getProperties().contains ("focusControlStrategy"))
        {
            const auto strategy = readText (parent, "focusControlStrategy");
            if (strategy == "knobLabel" || strategy == "multiWidget")
                return parent;
        }
    }

    return &focused;
}

void FocusManager::updateHighlight (juce::Component* focusedComponent)
{
    if (focusedComponent == nullptr)
    {
        currentHighlighter.reset();
        return;
    }

    auto* outlined = chooseOutlinedComponent (*focusedComponent);

    const auto* configuration = Configuration::getInstance();
    const auto* window = configuration != nullptr ? configuration->getWindowSettings() : nullptr;
    // This setting overrides both showFocusOutline and the component's own "drawFocusOutline".
    const bool always = window != nullptr && window->alwaysShowFocusOutline;
    const bool shown = window != nullptr && window->showFocusOutline && readFlag (*outlined, "drawFocusOutline");

    if (! always && ! shown)
    {
        currentHighlighter.reset();
        return;
    }

    // The brackets are drawn in the root's coordinates, so only its descendants can be outlined;
    // the root itself does not count as one.
    if (! rootComponent.isParentOf (outlined))
        return;

    auto made = std::make_unique<HighlighterImpl> (rootComponent, *outlined);
    currentHighlighter = std::move (made);
    rootComponent.addAndMakeVisible (*currentHighlighter);
    // False brings the overlay forward without giving it the keyboard focus, which would start
    // another focus change.
    currentHighlighter->toFront (false);
}
} // namespace velmo::mvc
