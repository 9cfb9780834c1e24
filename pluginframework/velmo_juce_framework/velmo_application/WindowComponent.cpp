/*
 * Scales a user interface of fixed design size to the space the window gives it. The outer
 * component fits a transform to its bounds and sets it on the viewport, whose own size stays the
 * same, then passes the resulting factor to the manager. The viewport's lifetime also frames the
 * user interface: it is loaded into the viewport after that has its size and unloaded in the
 * viewport's destructor.
 */
#include "velmo_application/WindowComponent.h"

#include "velmo_mvc_controllers/manager/Manager.h"

namespace velmo::application
{
using ViewPortComponent = WindowDock::WindowComponent::ViewPortComponent;

float getScaleFactorOf (const juce::AffineTransform& transform) noexcept
{
    // A uniform scale of 1.5 has determinant 2.25, whose root is 1.5 again; the absolute value
    // keeps a mirrored transform from giving NaN.
    return std::sqrt (std::abs (transform.getDeterminant()));
}

ViewPortComponent::ViewPortComponent (velmo::mvc::Manager& m) : manager (m)
{
}

ViewPortComponent::~ViewPortComponent()
{
    // Focus inside the user interface is given up before unloading, while the focused component
    // still exists to be told.
    if (manager.isUserInterfaceLoaded())
        if (auto* focused = juce::Component::getCurrentlyFocusedComponent())
            if (focused->findParentComponentOfClass<ViewPortComponent>() == this)
                juce::Component::unfocusAllComponents();

    manager.unloadUserInterface();
}

void ViewPortComponent::resized()
{
    manager.resizeUserInterface (getScaleFactorOf (getTransform()));
}

WindowDock::WindowComponent::WindowComponent (velmo::mvc::Manager& m, velmo::layout::SizeSelector& sizeSelector,
                                              velmo::layout::RenderEngineSelector& renderEngineSelector,
                                              std::pair<int, int> baseSize)
    : manager (m), viewport (std::make_unique<ViewPortComponent> (m))
{
    viewport->setName ("WindowDock::WindowComponent::viewPortComponent");
    // This already calls the viewport's resized, so the manager gets a resize request with factor
    // 1 before the load below.
    viewport->setSize (baseSize.first, baseSize.second);

    manager.loadUserInterface (&sizeSelector, &renderEngineSelector, *viewport);

    if (juce::JUCEApplicationBase::createInstance != nullptr)
        viewport->setWantsKeyboardFocus (true);

    addAndMakeVisible (*viewport);
    setName ("WindowDock::WindowComponent");
    setSize (baseSize.first, baseSize.second);
}

WindowDock::WindowComponent::~WindowComponent()
{
    setLookAndFeel (nullptr);
    viewport.reset();
    onParentHierarchyChanged = nullptr;
}

void WindowDock::WindowComponent::parentHierarchyChanged()
{
    if (onParentHierarchyChanged)
        onParentHierarchyChanged();
}

void WindowDock::WindowComponent::resized()
{
    // Also covers a call after the destructor has released the viewport, and empty sizes, for
    // which no fit exists.
    if (viewport == nullptr || getWidth() < 1 || getHeight() < 1 || viewport->getWidth() < 1
        || viewport->getHeight() < 1)
        return;

    // A design size of 800 x 600 in 1600 x 900 is scaled by 1.5, the smaller of 2 and 1.5, and
    // centred with 200 pixels free on either side.
    const auto fit = juce::RectanglePlacement (juce::RectanglePlacement::centred)
                         .getTransformToFit (viewport->getLocalBounds().toFloat(), getLocalBounds().toFloat());
    if (fit != viewport->getTransform())
    {
        viewport->setTransform (fit);
        // Setting a transform does not call the viewport's resized, so the manager is told here.
        manager.resizeUserInterface (getScaleFactorOf (fit));
    }
}
} // namespace velmo::application
