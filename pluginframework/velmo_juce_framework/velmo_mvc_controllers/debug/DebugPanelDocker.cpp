#include "velmo_mvc_controllers/debug/DebugPanelDocker.h"

namespace velmo::mvc
{
namespace
{
const char* const dockedTip = "Docked to the application window. Click to undock";
const char* const floatingTip = "Floating. Click to dock to the application window";
} // namespace

DebugPanelDocker::DebugPanelDocker (juce::DocumentWindow& panelWindow, juce::TabbedComponent& tabbedComponent, juce::Component& application)
    : window (panelWindow),
      tabs (tabbedComponent),
      applicationComponent (&application),
      pinButton (std::make_unique<PinButton>()),
      tooltipWindow (std::make_unique<PanelTooltipWindow> (panelWindow))
{
    dockedWidth = juce::jmax (window.getWidth(), minimumWidth);

    pinButton->onClick = [this] { setDocked (pinButton->getToggleState()); };
    tabs.addAndMakeVisible (*pinButton);

    constrainer.setMinimumWidth (minimumWidth);
    edgeResizer = std::make_unique<juce::ResizableEdgeComponent> (&window, &constrainer, juce::ResizableEdgeComponent::rightEdge);
    edgeResizer->setAlwaysOnTop (true);
    tabs.addChildComponent (*edgeResizer);

    tabs.addComponentListener (this);
    window.addComponentListener (this);
    window.addMouseListener (this, true);
    application.addComponentListener (this);

    refreshDockTarget();
    layoutTabBar();
    setDocked (true);
}

DebugPanelDocker::~DebugPanelDocker()
{
    cancelPendingUpdate();
    stopListeningToDockTarget();
    if (auto* application = applicationComponent.get())
        application->removeComponentListener (this);
    window.removeMouseListener (this);
    window.removeComponentListener (this);
    tabs.removeComponentListener (this);
    tooltipWindow.reset();
    edgeResizer.reset();
    pinButton.reset();
}

void DebugPanelDocker::refreshDockTarget()
{
    auto* application = applicationComponent.get();
    auto* top = application != nullptr ? application->getTopLevelComponent() : nullptr;
    juce::Component* candidate = top != nullptr && top->isOnDesktop() ? top : nullptr;
    if (candidate == dockTarget.get())
        return;
    stopListeningToDockTarget();
    dockTarget = candidate;
    if (candidate != nullptr && candidate != application)
        candidate->addComponentListener (this);
}

void DebugPanelDocker::stopListeningToDockTarget()
{
    if (auto* target = dockTarget.get(); target != nullptr && target != applicationComponent.get())
        target->removeComponentListener (this);
    dockTarget = nullptr;
}

void DebugPanelDocker::layoutTabBar()
{
    auto& bar = tabs.getTabbedButtonBar();
    const auto area = bar.getBounds();
    if (area.getWidth() <= 0 || area.getHeight() <= 0)
        return;
    const auto m = juce::jmin (area.getWidth(), area.getHeight());
    pinButton->setBounds (area.getX() + 4, area.getY() + area.getHeight() - m + 4, juce::jmax (area.getWidth() - 8, 0), juce::jmax (m - 8, 0));
    bar.setBounds (area.getX(), area.getY(), area.getWidth(), area.getHeight() - m);
    const auto r = juce::jmin (tabs.getWidth(), 4);
    edgeResizer->setBounds (tabs.getWidth() - r, 0, r, tabs.getHeight());
}

std::optional<juce::Rectangle<int>> DebugPanelDocker::computeDockedBounds() const
{
    auto* target = dockTarget.get();
    if (target == nullptr)
        return std::nullopt;
    const auto a = target->getScreenBounds();
    if (expanded)
        return juce::Rectangle<int> (a.getRight(), a.getY(), dockedWidth, a.getHeight());

    // Linux reports no native frame insets: half the panel's title bar stands in.
    const auto t = window.getTitleBarHeight();
    return juce::Rectangle<int> (a.getX() + tabs.getTabBarDepth() + window.getContentComponentBorder().getRight(), a.getY(), a.getWidth(),
                                 a.getHeight() - t / 2);
}

void DebugPanelDocker::updatePosition()
{
    if (! docked)
        return;
    const auto bounds = computeDockedBounds();
    if (! bounds)
        return;
    const auto wasSetting = settingBounds;
    settingBounds = true;
    window.setBounds (*bounds);
    settingBounds = wasSetting;
    if (! shownOnce)
    {
        shownOnce = true;
        attachToApplicationWindow();
        window.setVisible (true);
        attachToApplicationWindow();
    }
}

void DebugPanelDocker::attachToApplicationWindow()
{
    // Linux has no child-window relation: the panel follows the main window through
    // updatePosition, and a collapsed one is kept right behind it in the stacking order.
    auto* target = dockTarget.get();
    if (! docked || attaching || target == nullptr)
        return;
    auto* targetPeer = target->getPeer();
    if (window.getPeer() == nullptr || targetPeer == nullptr || targetPeer->isMinimised())
        return;
    const auto wasAttaching = attaching;
    attaching = true;
    if (! expanded && window.isVisible())
        window.toBehind (target);
    attaching = wasAttaching;
}

void DebugPanelDocker::setDocked (bool shouldDock)
{
    docked = shouldDock;
    pinButton->setToggleState (shouldDock, juce::dontSendNotification);
    pinButton->setTooltip (shouldDock ? dockedTip : floatingTip);
    window.setBroughtToFrontOnMouseClick (! shouldDock);
    window.setDraggable (! shouldDock);
    window.setResizable (! shouldDock, false);

    if (shouldDock)
    {
        expanded = false;
        updatePosition();
        attachToApplicationWindow();
    }
    else
    {
        expanded = true; // the docked bounds of an expanded panel
        if (const auto bounds = computeDockedBounds())
            window.setBounds (*bounds);
        window.toFront (true);
    }
    edgeResizer->setVisible (docked && expanded);
}

void DebugPanelDocker::toggleExpanded (juce::Point<int> screenPosition, const juce::Component* clicked)
{
    if (! docked || clicked == pinButton.get() || clicked == edgeResizer.get())
        return;
    if (expanded)
    {
        const auto onTabBar = tabs.getTabbedButtonBar().getScreenBounds().contains (screenPosition);
        const auto onTitleBar = juce::Rectangle<int> (window.getScreenX(), window.getScreenY(), window.getWidth(), window.getTitleBarHeight())
                                    .contains (screenPosition);
        if (! onTabBar && ! onTitleBar)
            return;
    }
    expanded = ! expanded;
    updatePosition();
    edgeResizer->setVisible (docked && expanded);
    attachToApplicationWindow();
    triggerAsyncUpdate();
}

void DebugPanelDocker::componentMovedOrResized (juce::Component& component, bool, bool wasResized)
{
    if (&component == &tabs)
        layoutTabBar();
    else if (&component == &window)
    {
        if (wasResized && docked && expanded && ! settingBounds)
            dockedWidth = window.getWidth(); // the user dragged the right edge
    }
    else if (&component == dockTarget.get())
        updatePosition();
}

void DebugPanelDocker::componentBroughtToFront (juce::Component& component)
{
    if (&component == &window || &component == dockTarget.get())
    {
        attachToApplicationWindow();
        if (docked)
            triggerAsyncUpdate();
    }
}

void DebugPanelDocker::componentParentHierarchyChanged (juce::Component& component)
{
    if (&component == applicationComponent.get())
        refreshDockTarget();
    if (&component == applicationComponent.get() || &component == &window)
    {
        updatePosition();
        attachToApplicationWindow();
    }
}

void DebugPanelDocker::mouseDoubleClick (const juce::MouseEvent& e)
{
    toggleExpanded (e.getScreenPosition(), e.originalComponent);
}

void DebugPanelDocker::handleAsyncUpdate()
{
    attachToApplicationWindow();
}

//==============================================================================
DebugPanelDocker::PinButton::PinButton() : juce::Button ("Pin")
{
    setClickingTogglesState (true);
}

void DebugPanelDocker::PinButton::paintButton (juce::Graphics& g, bool highlighted, bool)
{
    const auto pinned = getToggleState();
    const auto bounds = getLocalBounds().toFloat();
    const auto area = bounds.reduced (bounds.getWidth() * 0.06f, bounds.getWidth() * 0.06f);
    const auto w = area.getWidth();
    const auto c = area.getCentre();

    juce::Path pin;
    if (pinned)
    {
        pin.addRoundedRectangle (c.x - w * 0.2f, c.y - w * 0.35f, w * 0.4f, w * 0.15f, w * 0.05f);
        pin.addRoundedRectangle (c.x - w * 0.3f, c.y - w * 0.1f, w * 0.6f, w * 0.15f, w * 0.05f);
        pin.startNewSubPath (c.x, c.y + w * 0.05f);
        pin.lineTo (c.x, c.y + w * 0.4f);
    }
    else
    {
        pin.addRoundedRectangle (c.x - w * 0.2f, c.y - w * 0.35f, w * 0.4f, w * 0.4f, w * 0.05f);
        pin.startNewSubPath (c.x, c.y + w * 0.05f);
        pin.lineTo (c.x, c.y + w * 0.4f);
    }
    pin.applyTransform (juce::AffineTransform::rotation (juce::MathConstants<float>::pi / 4.0f, c.x, c.y));

    g.setColour (juce::Colours::white.withAlpha (highlighted ? 1.0f : (pinned ? 0.85f : 0.5f)));
    g.strokePath (pin, juce::PathStrokeType (juce::jmax (1.5f, 0.09f * w), juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

DebugPanelDocker::PanelTooltipWindow::PanelTooltipWindow (juce::Component& panel) : juce::TooltipWindow (nullptr, 700), panelWindow (&panel)
{
}

juce::String DebugPanelDocker::PanelTooltipWindow::getTipFor (juce::Component& component)
{
    return panelWindow->isParentOf (&component) ? juce::TooltipWindow::getTipFor (component) : juce::String();
}
} // namespace velmo::mvc
