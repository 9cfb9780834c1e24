#pragma once

#include "velmo_layout/TreeComponent.h"

namespace velmo::layout
{
/** "mask": paints everything of its area except a window, a rounded rectangle (its own
    bounds unless a window is given); with blocksMouse it catches the mouse on the painted
    part and lets it through the window. */
class Mask final : public velmo::mvc::TreeComponent<juce::Component>
{
public:
    explicit Mask (const Factory::BuilderCallbackArgs& args);
    ~Mask() override;

    SetupPropertyMap getSetupPropertyMap() override;
    void propertiesLoaded() override;
    std::shared_ptr<StylePainter> createDefaultStylePainter() override;
    void styleApplied (bool usesDefaultPainter) override;

    void resized() override;
    bool hitTest (int x, int y) override;
    bool keyPressed (const juce::KeyPress& key) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void mouseDoubleClick (const juce::MouseEvent& e) override;
    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;

    void setMaskArea (juce::Rectangle<float> area);
    /** The window as set (an empty one means the mask's own bounds). */
    juce::Rectangle<float> getMaskArea() const noexcept { return { maskX, maskY, maskW, maskH }; }
    void updateMaskPath();

    const juce::Path& getPath() const noexcept { return path; }

private:
    float maskX = 0.0f, maskY = 0.0f, maskW = 0.0f, maskH = 0.0f;
    juce::Path path;
    bool blocksMouse = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Mask)
};
} // namespace velmo::layout
