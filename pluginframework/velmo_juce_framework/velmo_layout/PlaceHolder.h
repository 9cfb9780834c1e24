#pragma once

#include "velmo_layout/TreeComponent.h"

namespace velmo::layout
{
/** "placeHolder": an empty box that reserves space, paints a background and never takes
    the mouse. */
class PlaceHolder final : public velmo::mvc::TreeComponent<juce::Component>
{
public:
    explicit PlaceHolder (const Factory::BuilderCallbackArgs& args);
    ~PlaceHolder() override;

    void propertiesLoaded() override;
    std::shared_ptr<StylePainter> createDefaultStylePainter() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PlaceHolder)
};
} // namespace velmo::layout
