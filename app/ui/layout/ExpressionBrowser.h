#pragma once

#include "app/ui/layout/ListBrowser.h"

namespace velmo::malvor::common::layout
{
/** The "expressionBrowser" layout widget: the expression-pedal browser's frame around one
    multi list that fills it, one list per pedal, with the pedal's picture
    ("expression_pedal.svg") behind the lists. It paints its style's "backgroundColour" and
    gives the labels inside it "fontName" at "fontHeight" (11 by default). Message thread. */
class ExpressionBrowser final : public ListBrowser<ExpressionBrowser, velmo::layout::MultiList>
{
public:
    /** Where the pedal's picture sits, in the browser's coordinates. */
    static constexpr int pedalX = 77, pedalY = 321, pedalWidth = 103, pedalHeight = 225;

    explicit ExpressionBrowser (const velmo::layout::Factory::BuilderCallbackArgs& args);
    ~ExpressionBrowser() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ExpressionBrowser)
};
} // namespace velmo::malvor::common::layout
