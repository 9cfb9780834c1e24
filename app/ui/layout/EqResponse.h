#pragma once

#include "app/ui/layout/EqGraph.h"
#include "velmo_layout/TreeComponent.h"

#include <vector>

namespace velmo::malvor::common::layout
{
/** The "eqResponse" layout widget: an EQ response curve with one draggable point per band.
    Fed by an EqGraph::DataSource it draws the summed response of those bands from 20 Hz to
    20 kHz; fed by a DataSource it draws that source's curve and band points (graph pixels)
    and reports to its StateSource. A value v along a side of length L is drawn at
    (L - d) * (v / L) + d / 2, d the style's "pointSize". Pressing a band point selects the
    band (a double click too, with a refresh); dragging the point of a band that is on raises
    the value-change action with [x, y] normalised to 0..1 (y from the top; kept at the
    point's height for a band whose gain cannot be adjusted) once the pointer moved
    "dragDistanceThreshold" pixels, and again on release. Right-button and ctrl clicks neither
    select nor drag. Message thread. */
class EqResponse : public velmo::mvc::TreeComponent<juce::Component>
{
public:
    /** What the graph reads of its bands. */
    class DataSource
    {
    public:
        virtual ~DataSource() = default;
        virtual int getNumberOfBands() = 0;
        virtual bool isBandOff (int band) = 0;
        virtual bool isBandSelected (int band) = 0;
        virtual bool isBandGainAdjustable (int band) = 0;
        /** The band's point in graph pixels. */
        virtual juce::Point<float> getBandPoint (int band) = 0;
        /** The response curve's points in graph pixels. */
        virtual std::vector<juce::Point<float>> getResponseData() = 0;
        virtual bool isBandOnExpression (int) { return false; }
        virtual bool isBandOnExpression2 (int) { return false; }
    };

    /** What the graph reports. */
    class StateSource
    {
    public:
        virtual ~StateSource() = default;
        /** Called whenever the graph's size changes. */
        virtual void setGraphSize (int width, int height) = 0;
        virtual void setSelectedBand (int band, bool refresh) = 0;
    };

    /** One band as the graph last read it. */
    struct BandEntry
    {
        juce::String label;
        juce::Point<float> point;
        bool off = true, selected = false, gainAdjustable = false, hovered = false;
        /** 0 none, 1 or 2 the expression its on switch follows. */
        int expression = 0;
    };

    explicit EqResponse (const velmo::layout::Factory::BuilderCallbackArgs& args);
    ~EqResponse() override;

    /** The source is not owned; null draws a flat line. */
    void setDataSource (EqGraph::DataSource* source) noexcept { eqBandSource = source; }
    /** Neither source is owned. */
    void setDataSource (DataSource* source) noexcept { dataSource = source; }
    void setStateSource (StateSource* source);

    /** Takes the EqGraph source's bands again, rebuilds the curve and repaints. */
    void updateResponseCurve();

    /** One entry per band of the data source, labelled by its 1-based number. */
    void reloadBands();
    void setBandLabel (int band, const juce::String& label);
    /** Reads each band's flags and point and the response curve again; repaints when
        something changed. */
    void refreshBandStates();
    void setExpressionAssignmentMode (bool on) noexcept { expressionAssignmentMode = on; }

    /** How often the curve has been rebuilt. */
    int getCurveGeneration() const noexcept { return curveGeneration; }
    const std::vector<EqResponseCalculator::Band>& getBands() const noexcept { return bands; }
    const std::vector<BandEntry>& getBandEntries() const noexcept { return entries; }
    const juce::Path& getCurve() const noexcept { return curve; }
    /** Where a point in graph pixels is drawn. */
    juce::Point<float> toDrawn (juce::Point<float> graphPoint) const;

    velmo::layout::NodeComponent::SetupPropertyMap getSetupPropertyMap() override;
    std::shared_ptr<velmo::layout::StylePainter> createDefaultStylePainter() override;
    void resized() override;
    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;
    void mouseMove (const juce::MouseEvent& event) override;
    void mouseExit (const juce::MouseEvent& event) override;
    void mouseDoubleClick (const juce::MouseEvent& event) override;
    void mouseWheelMove (const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel) override;

private:
    /** The summed response, in decibels, at a frequency in hertz. */
    double responseAt (double frequency) const;
    void rebuildCurve();
    float pointSize() const;
    /** The band whose point is under the position, -1 for none. */
    int bandAt (juce::Point<float> position) const;
    /** [x, y] normalised to 0..1 for the dragged band at the position. */
    juce::var dragValue (juce::Point<float> position) const;
    static bool isIgnoredClick (const juce::MouseEvent& event);
    void paintGraph (juce::Graphics& g);

    EqGraph::DataSource* eqBandSource = nullptr;
    DataSource* dataSource = nullptr;
    StateSource* stateSource = nullptr;
    std::vector<EqResponseCalculator::Band> bands;
    std::vector<BandEntry> entries;
    std::vector<juce::Point<float>> responseData;
    juce::Path curve;
    int curveGeneration = 0;
    bool expressionAssignmentMode = false;
    float dragDistanceThreshold = 0.0f;
    float dragAreaScaler = 1.0f;
    int draggedBand = -1;
    bool dragStarted = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EqResponse)
};
} // namespace velmo::malvor::common::layout
