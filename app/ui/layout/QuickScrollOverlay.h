#pragma once

#include "velmo_layout/TreeComponent.h"

namespace velmo::malvor::common::layout
{
/** The "quickScrollOverlay" layout widget: the large picture of the bucket under the pointer
    while the quick-scroll strip is dragged: an instrument or type picture, a gain value with
    its ten bars, a date, or a letter. Drawn entirely by its default style painter. Message
    thread. */
class QuickScrollOverlay final : public velmo::mvc::TreeComponent<juce::Component>
{
public:
    enum Category
    {
        icon = 0,
        gain = 1,
        date = 2,
        letter = 3
    };

    explicit QuickScrollOverlay (const velmo::layout::Factory::BuilderCallbackArgs& args);
    ~QuickScrollOverlay() override;

    /** The sort key chooses the category ("date"; "name" or "author"; "gain"; "instrument"
        or "type"; any other keeps the previous one). */
    void setContent (const juce::String& sortKey, const juce::String& label);

    int getCategory() const noexcept { return category; }
    const juce::String& getLabel() const noexcept { return label; }

    std::shared_ptr<velmo::layout::StylePainter> createDefaultStylePainter() override;

private:
    void paintOverlay (juce::Graphics& g);

    int category = icon;
    juce::String label;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QuickScrollOverlay)
};
} // namespace velmo::malvor::common::layout
