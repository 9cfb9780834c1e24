/*
 * Forwards each paint call to a stored std::function. Both calls are guarded because invoking an
 * empty std::function throws std::bad_function_call, so a painter may fill in either function,
 * both or neither.
 */
#include "velmo_layout/StylePainter.h"

namespace velmo::layout
{
StylePainter::StylePainter (PaintFunction paintToUse, PaintFunction paintOverChildrenToUse)
    : paintFunction (std::move (paintToUse)), paintOverChildrenFunction (std::move (paintOverChildrenToUse))
{
}

StylePainter::~StylePainter() = default;

void StylePainter::paint (juce::Graphics& g, juce::Component& component) const
{
    if (paintFunction)
        paintFunction (g, component);
}

void StylePainter::paintOverChildren (juce::Graphics& g, juce::Component& component) const
{
    if (paintOverChildrenFunction)
        paintOverChildrenFunction (g, component);
}
} // namespace velmo::layout
