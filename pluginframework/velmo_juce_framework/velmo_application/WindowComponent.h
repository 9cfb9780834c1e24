#pragma once

#include "velmo_application/WindowDock.h"

namespace velmo::application
{
/** The factor by which a transform without rotation (scale and translation, as the window
    component gives its viewport) scales lengths: the square root of its determinant. */
float getScaleFactorOf (const juce::AffineTransform& transform) noexcept;

/** The window's content: holds the fixed-size viewport with the user interface and scales it
    uniformly to fit its own bounds. */
class WindowDock::WindowComponent : public juce::Component
{
public:
    /** Keeps the design size for its whole life; only its transform changes. */
    class ViewPortComponent : public juce::Component
    {
    public:
        explicit ViewPortComponent (velmo::mvc::Manager& manager);
        ~ViewPortComponent() override;
        void resized() override;

    private:
        velmo::mvc::Manager& manager;
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ViewPortComponent)
    };

    WindowComponent (velmo::mvc::Manager& manager, velmo::layout::SizeSelector& sizeSelector,
                     velmo::layout::RenderEngineSelector& renderEngineSelector, std::pair<int, int> baseSize);
    ~WindowComponent() override;

    void parentHierarchyChanged() override;
    void resized() override;

    ViewPortComponent& getViewport() noexcept { return *viewport; }

    std::function<void()> onParentHierarchyChanged;

private:
    velmo::mvc::Manager& manager;
    std::unique_ptr<ViewPortComponent> viewport;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WindowComponent)
};
} // namespace velmo::application
