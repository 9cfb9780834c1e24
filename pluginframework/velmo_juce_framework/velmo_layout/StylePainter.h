#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace velmo::layout
{
/** The drawing of a style: two functions a component calls from its paint and its
    paintOverChildren. Derived painters fill them in their constructors. */
class StylePainter
{
public:
    using PaintFunction = std::function<void (juce::Graphics&, juce::Component&)>;

    /** Either function may be empty. */
    explicit StylePainter (PaintFunction paintFunction = {}, PaintFunction paintOverChildrenFunction = {});
    virtual ~StylePainter();

    /** Call the function when it is set; do nothing otherwise. */
    void paint (juce::Graphics& g, juce::Component& component) const;
    void paintOverChildren (juce::Graphics& g, juce::Component& component) const;

protected:
    PaintFunction paintFunction;
    PaintFunction paintOverChildrenFunction;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StylePainter)
};
} // namespace velmo::layout
