#pragma once

#include "velmo_layout/BaseButton.h"

namespace velmo::malvor::common::layout
{
/** The "topBarButton" layout type: the top bar's flat section button. Its caption comes from
    the layout's "text"; "sectionSelector" true puts it into the section radio group, so that
    turning one section on turns the others off. It draws with its style: background and
    outline with curved corners, the caption in the style's font (its on and over forms) and a
    60 px line centred on the top edge while it is on or under the mouse. Message thread. */
class TopBarButton final : public velmo::layout::BaseButton<juce::TextButton>
{
public:
    static constexpr int sectionRadioGroup = 1;

    explicit TopBarButton (const velmo::layout::Factory::BuilderCallbackArgs& args);
    ~TopBarButton() override;

    /** The area the caption is fitted into: the whole width, padded above and below by the
        smaller of 4 and 30 % of the height. */
    static juce::Rectangle<int> captionArea (int width, int height);

    void paintButton (juce::Graphics&, bool, bool) override {}
    velmo::layout::NodeComponent::SetupPropertyMap getSetupPropertyMap() override;
    void styleApplied (bool usesDefaultPainter) override;
    std::shared_ptr<velmo::layout::StylePainter> createDefaultStylePainter() override;

private:
    JUCE_LEAK_DETECTOR (TopBarButton)
};
} // namespace velmo::malvor::common::layout
