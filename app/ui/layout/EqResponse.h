#pragma once

#include "velmo_layout/TreeComponent.h"

#include <cstddef>
#include <limits>
#include <vector>

namespace velmo::malvor::common::layout
{
/** The "eqResponse" layout widget: the summed response curve of a multi-band EQ with one
    round, numbered handle per band, which the user selects, drags, double-clicks and scrolls
    over. It knows nothing of parameters or the unit: it reads everything through a
    DataSource and reports selection and its own size through a StateSource, both kept by
    the panel that owns the view (normally answered from an EqResponseCalculator). Neither
    source is owned; their owner outlives the widget or clears them.

    Geometry, with W x H the widget's size and P the style's "pointSize":
    - a graph point (px, py) of the curve is drawn at ((W - P) px / W + P / 2,
      (H - P) py / H + P / 2) (toDrawingPosition along each side);
    - a band's handle centre, for its normalised position (x, y) = its graph point divided by
      W and H, is (m + x max (0, W - 2m), m + y max (0, H - 2m)) with m = trunc (P / 2) + 1;
    - its hit square is centred there with side P (P times "dragAreaScaler" for hovering
      while a band is held); left and top edges inside, right and bottom outside.

    Mouse (nothing while disabled, except the wheel; right-button presses and double clicks
    are ignored):
    - a press on a band (the lowest index when handles overlap) selects it through
      setSelectedBand (band, false). In expression-assignment mode, or on a bypassed band,
      nothing is held, and when the band is the first selected one (band 0 when none is)
      "mouseDown" fires with its index; otherwise the band is held;
    - a drag of the held band, once the pointer has moved at least "dragDistanceThreshold"
      pixels from the press, fires "valueChange" with [x, y], the pointer clamped into the
      inset area and normalised to 0..1 (y kept at the band's own for a band without gain),
      then "mouseDrag"; the release fires "valueChange" once more when a drag was sent. The
      handle itself moves only when the panel applies the value and refreshes;
    - every release outside assignment mode fires "mouseUp";
    - a double click on a band calls setSelectedBand (band, true): select and toggle bypass;
    - the wheel fires "mouseWheel" with its vertical delta.

    Style: "lineWidth" (1), "pointSize" (0), "fontName", "fontHeight" (11) and the colours
    "lineColour", "belowLineColour", "markerToBottomAxisColour", "point{Normal,Bypassed,
    Selected}[Over]Colour", the same with "OutlineColour", "text{Normal,Bypassed,Selected}
    [Over]Colour", "assignModeColour", "markerColourOn", "markerColourOff". Painting strokes
    the curve and fills below it to the bottom row, then the handles, the selected one last:
    a dashed line down from each, a disc, an outline when its colour differs from the fill,
    and the label ("X1" or "X2" while a pedal drives the band's bypass, with two dots above
    or below for the selected band in assignment mode). Nothing is painted without a data
    source. Message thread. */
class EqResponse final : public velmo::mvc::TreeComponent<juce::Component>
{
public:
    /** What the widget reads of the bands, in band order. */
    class DataSource
    {
    public:
        virtual ~DataSource() = default;
        virtual int getNumberOfBands() = 0;
        /** True while the band is bypassed. */
        virtual bool isBandOff (int band) = 0;
        virtual bool isBandSelected (int band) = 0;
        /** True when the band's filter type has a gain, so a drag may move it vertically
            (false for high and low pass). */
        virtual bool isBandGainAdjustable (int band) = 0;
        /** The band's handle point in graph pixels (the graph spans the widget). */
        virtual juce::Point<float> getBandPoint (int band) = 0;
        /** The response curve in graph pixels. */
        virtual std::vector<juce::Point<float>> getResponseData() = 0;
        /** True while the band's bypass follows the first expression pedal. */
        virtual bool isBandOnExpression (int) { return false; }
        /** True while it follows the second one. */
        virtual bool isBandOnExpression2 (int) { return false; }
    };

    /** What the widget reports. */
    class StateSource
    {
    public:
        virtual ~StateSource() = default;
        /** The widget now measures width x height; the owner rebuilds its graph area and
            calls refreshBandStates. */
        virtual void setGraphSize (int width, int height) = 0;
        /** The user picked a band; toggleBypass (a double click) asks to flip its bypass too. */
        virtual void setSelectedBand (int band, bool toggleBypass) = 0;
    };

    /** One band as the widget last read it. */
    struct BandState
    {
        std::size_t index = 0;
        /** Drawn in the handle: the 1-based index when made. */
        juce::String label;
        bool bypassed = false;
        bool selected = false;
        bool mouseOver = false;
        /** The handle point divided by the widget's width and height. */
        juce::Point<float> position;
        bool expressionAssigned = false;
        bool secondExpression = false;
    };

    static constexpr std::size_t noBand = std::numeric_limits<std::size_t>::max();

    explicit EqResponse (const velmo::layout::Factory::BuilderCallbackArgs& args);
    ~EqResponse() override;

    /** Stores the source; no repaint. */
    void setDataSource (DataSource* source) noexcept { dataSource = source; }
    /** Stores the source; one that comes while the widget already has a size hears it at once. */
    void setStateSource (StateSource* source);

    /** Makes one band state per band of the data source (labels "1", "2", ...), replacing
        any it had; repaints. */
    void reloadBands();
    /** Reads every band's flags and point and the curve again; repaints when the curve or a
        band changed. Nothing without a data source. */
    void refreshBandStates();
    /** Replaces the band's label and repaints; a band outside the list is ignored. */
    void setBandLabel (int band, const juce::String& label);
    /** The first band under the pointer; noBand when none is. */
    std::size_t getBandUnderMouse() const noexcept;
    /** Stores the flag; no repaint. */
    void setExpressionAssignmentMode (bool on) noexcept { expressionAssignmentMode = on; }
    bool isExpressionAssignmentMode() const noexcept { return expressionAssignmentMode; }

    /** Where a graph value along a side of the given extent is drawn:
        (extent - P) (value / extent) + P / 2; P / 2 for an empty extent. */
    float toDrawingPosition (float value, float extent) const;
    /** The centre of the band's handle in the widget. */
    juce::Point<float> getHandleCentre (const BandState& band) const;

    const std::vector<BandState>& getBandStates() const noexcept { return bands; }
    const juce::Path& getResponsePath() const noexcept { return responsePath; }
    float getDragAreaScaler() const noexcept { return dragAreaScaler; }
    int getDragDistanceThreshold() const noexcept { return dragDistanceThreshold; }

    velmo::layout::NodeComponent::SetupPropertyMap getSetupPropertyMap() override;
    std::shared_ptr<velmo::layout::StylePainter> createDefaultStylePainter() override;
    void styleApplied (bool usesDefaultPainter) override;
    void resized() override;
    void mouseMove (const juce::MouseEvent& event) override;
    void mouseExit (const juce::MouseEvent& event) override;
    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;
    void mouseDoubleClick (const juce::MouseEvent& event) override;
    void mouseWheelMove (const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel) override;

private:
    float pointSize() const;
    /** The first band whose hit square of the side holds the position; noBand for none. */
    std::size_t bandAt (juce::Point<float> position, float side) const;
    /** Fires "valueChange" with the normalised pointer for the held band. */
    void updateHeldBandPosition (juce::Point<float> mouse);
    void paintResponse (juce::Graphics& g);
    void paintBand (juce::Graphics& g, const BandState& band, float bottomRow);

    DataSource* dataSource = nullptr;
    StateSource* stateSource = nullptr;
    std::vector<BandState> bands;
    /** The band the current press holds (an index, so that the list may grow); noBand for none. */
    std::size_t heldBand = noBand;
    bool bandHeld = false;
    bool dragMoved = false;
    float dragAreaScaler = 1.0f;
    int dragDistanceThreshold = 0;
    juce::Path responsePath;
    bool expressionAssignmentMode = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EqResponse)
};
} // namespace velmo::malvor::common::layout
