#pragma once

#include "velmo_layout/TreeComponent.h"

#include <functional>
#include <utility>
#include <vector>

namespace velmo::layout
{
/** The "analyzerDisplay" layout type: one filled vertical span per pixel column from the
    list its owner supplies, redrawn 30 times a second while the display is showing. */
class AnalyzerDisplay final : public velmo::mvc::TreeComponent<juce::Component>,
                              public juce::Timer
{
public:
    /** Per column (start, end) as proportions of the height, 0 top. */
    using Columns = std::vector<std::pair<float, float>>;

    explicit AnalyzerDisplay (const Factory::BuilderCallbackArgs& args);
    ~AnalyzerDisplay() override;

    void timerCallback() override;
    void resized() override;
    void visibilityChanged() override;
    void parentHierarchyChanged() override;
    NodeComponent::SetupPropertyMap getSetupPropertyMap() override { return {}; }
    void styleApplied (bool usesDefaultPainter) override;
    std::shared_ptr<StylePainter> createDefaultStylePainter() override;

    static void paintAnalyzer (juce::Graphics& g, AnalyzerDisplay& display);

    std::function<const Columns*()> dataSource;
    std::function<void (int)> onWidthChanged;
    juce::Colour graphColour { juce::Colours::transparentBlack };
    juce::Colour graphBackgroundColour { juce::Colours::transparentBlack };
    int plotHeight = 1024;

private:
    /** The repaint timer follows whether the display is on screen. */
    void updateTimer();

    JUCE_LEAK_DETECTOR (AnalyzerDisplay)
};
} // namespace velmo::layout
