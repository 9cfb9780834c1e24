#pragma once

#include "app/ui/layout/EqGraph.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace velmo::malvor::common::layout
{
/** An EQ response curve: the bands its data source gives, drawn as one line from 20 Hz to
    20 kHz across the component. Message thread. */
class EqResponse : public juce::Component
{
public:
    EqResponse() = default;

    /** The source is not owned; null draws a flat line. */
    void setDataSource (EqGraph::DataSource* source) noexcept { dataSource = source; }

    /** Takes the source's bands again, rebuilds the curve and repaints. */
    void updateResponseCurve();

    /** How often the curve has been rebuilt. */
    int getCurveGeneration() const noexcept { return curveGeneration; }
    const std::vector<EqResponseCalculator::Band>& getBands() const noexcept { return bands; }
    const juce::Path& getCurve() const noexcept { return curve; }

    void paint (juce::Graphics& g) override;
    void resized() override { rebuildCurve(); }

private:
    /** The summed response, in decibels, at a frequency in hertz. */
    double responseAt (double frequency) const;
    void rebuildCurve();

    EqGraph::DataSource* dataSource = nullptr;
    std::vector<EqResponseCalculator::Band> bands;
    juce::Path curve;
    int curveGeneration = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EqResponse)
};
} // namespace velmo::malvor::common::layout
