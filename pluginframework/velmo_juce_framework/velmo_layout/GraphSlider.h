#pragma once

#include "velmo_layout/Graph.h"

#include <functional>
#include <memory>

namespace velmo::layout
{
/** The "graphSlider" layout type: a handle on a graph that moves along one axis, placed at the
    pixel of its value through its own mapping; a rounded box with the value as text. Takes
    no mouse input itself: its container drives it. */
class GraphSlider : public velmo::mvc::TreeComponent<juce::Component>
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void graphSliderDragStarted() = 0;
        virtual void graphSliderValueChanged() = 0;
        virtual void graphSliderDragEnded() = 0;
        virtual void graphSliderResetRequested() = 0;
    };

    explicit GraphSlider (const Factory::BuilderCallbackArgs& args);
    ~GraphSlider() override;

    void addListener (Listener* listener);
    /** A listener that goes away before the slider takes itself off. */
    void removeListener (Listener* listener);

    void updatePosition();
    /** The value for a point measured from the plot area's origin, clamped to the axis and
        then to the limits; tells the listeners. */
    void setValueFromPosition (juce::Point<float> position);
    float getValue() const noexcept { return value; }
    void setValue (float newValue) { value = newValue; }
    bool isStandby() const noexcept { return standby; }
    bool isVerticalSlider() const noexcept { return isVertical != 0; }

    std::shared_ptr<StylePainter> createDefaultStylePainter() override;
    void styleApplied (bool usesDefaultPainter) override;
    virtual void startInteraction();
    virtual void dragStarted();
    virtual void dragged();
    virtual void resetRequested();
    virtual void dragEnded();
    virtual void endInteraction();

    /** Draws the prefix and the value text. */
    std::function<void (juce::Graphics&)> valueTextPainter;

    Graph::AxisMapping mapping;
    float crossPosition = 0.0f;
    float normalWidth = 0.0f, normalHeight = 0.0f;
    float minimum = 0.0f, maximum = 0.0f;
    juce::String valueText;
    Graph* graph = nullptr;

protected:
    void resizeAroundCentre (float width, float height);

    int isVertical = 0;
    float value = 0.0f;
    float offsetPixelsOnActiveAxis = 0.0f;
    float scaledWidth = 0.0f, scaledHeight = 0.0f;
    bool standby = true;
    juce::String valuePrefix;
    std::shared_ptr<juce::ListenerList<Listener>> listeners;

    JUCE_LEAK_DETECTOR (GraphSlider)
};

/** The "graphBarSlider" layout type: a graph slider drawn as a bar inside its box. */
class GraphBarSlider final : public GraphSlider
{
public:
    explicit GraphBarSlider (const Factory::BuilderCallbackArgs& args);
    std::shared_ptr<StylePainter> createDefaultStylePainter() override;
    void styleApplied (bool usesDefaultPainter) override;
    juce::Rectangle<int> getBarBounds() const noexcept { return barBounds; }

private:
    juce::Rectangle<int> barBounds;

    JUCE_LEAK_DETECTOR (GraphBarSlider)
};

/** The "drawableGraphSlider" layout type: a graph slider drawn as a picture. */
class DrawableGraphSlider final : public GraphSlider
{
public:
    explicit DrawableGraphSlider (const Factory::BuilderCallbackArgs& args);
    std::shared_ptr<StylePainter> createDefaultStylePainter() override;
    void styleApplied (bool usesDefaultPainter) override;

private:
    std::unique_ptr<juce::Drawable> sliderImage;

    JUCE_LEAK_DETECTOR (DrawableGraphSlider)
};

/** The "graphSliderContainer" layout type: a graph element over the whole graph that
    hit-tests its sliders, grows the one under the pointer and drives it from the mouse. */
class GraphSliderContainer final : public velmo::mvc::TreeComponent<juce::Component>,
                                   public Graph::Element
{
public:
    explicit GraphSliderContainer (const Factory::BuilderCallbackArgs& args);
    ~GraphSliderContainer() override;

    void addSlider (GraphSlider& slider);
    GraphSlider* sliderAt (juce::Point<float> position) const;
    GraphSlider* getCurrentSlider() const noexcept { return currentSlider; }

    void fitToGraph() override;
    std::shared_ptr<StylePainter> createDefaultStylePainter() override;
    void childrenChanged() override;

    void mouseMove (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void mouseDoubleClick (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;

private:
    GraphSlider* currentSlider = nullptr;
    std::vector<juce::Component::SafePointer<GraphSlider>> sliders;
    juce::Point<float> dragStart;

    JUCE_LEAK_DETECTOR (GraphSliderContainer)
};
} // namespace velmo::layout
