// The EQ response widget with the shipped "eqResponse" and "cabEqResponse" styles over a
// data and state source standing in for a panel: where the handles and the curve sit, which
// presses select, hold or fire "mouseDown", what a drag reports and when, the overlapping
// handles, the ignored and disabled cases, and the picture (selected handle on top, the
// pedal dots, nothing without a source).
#include "PanelGraphicsFixture.h"

#include "app/ui/layout/EqResponse.h"

namespace
{
using velmo::malvor::common::layout::EqResponse;

/** A panel's side of the widget: bands whose points and flags the test sets; a selection
    selects only that band (a double click also flips its bypass) and refreshes, as the
    panels do. */
struct Bands : EqResponse::DataSource, EqResponse::StateSource
{
    struct Band
    {
        juce::Point<float> point;
        bool off = false, selected = false, gain = true, onFirst = false, onSecond = false;
    };

    int getNumberOfBands() override { return (int) bands.size(); }
    bool isBandOff (int b) override { return bands[(size_t) b].off; }
    bool isBandSelected (int b) override { return bands[(size_t) b].selected; }
    bool isBandGainAdjustable (int b) override { return bands[(size_t) b].gain; }
    juce::Point<float> getBandPoint (int b) override { return bands[(size_t) b].point; }
    std::vector<juce::Point<float>> getResponseData() override { return curve; }
    bool isBandOnExpression (int b) override { return bands[(size_t) b].onFirst; }
    bool isBandOnExpression2 (int b) override { return bands[(size_t) b].onSecond; }

    void setGraphSize (int width, int height) override
    {
        sizes.push_back ({ width, height });
        if (widget != nullptr)
            widget->refreshBandStates();
    }

    void setSelectedBand (int band, bool toggleBypass) override
    {
        selections.push_back ({ band, toggleBypass });
        for (size_t i = 0; i < bands.size(); ++i)
            bands[i].selected = (int) i == band;
        if (toggleBypass)
            bands[(size_t) band].off = ! bands[(size_t) band].off;
        if (widget != nullptr)
            widget->refreshBandStates();
    }

    std::vector<Band> bands;
    std::vector<juce::Point<float>> curve;
    std::vector<juce::Point<int>> sizes;
    std::vector<std::pair<int, bool>> selections;
    EqResponse* widget = nullptr;
};

struct EqResponseWidget : malvor::test::PanelGraphicsFixture
{
    EqResponseWidget()
    {
        load (R"(<eqResponse name="response" styleName="eqResponse" bounds="rx:0px, ry:0px, w:400px, h:200px" dragAreaScaler="2"
                             dragDistanceThreshold="6">)"
              + actionsFor ({ "mouseDown", "mouseUp", "mouseDrag", "valueChange", "mouseWheel" }) + "</eqResponse>");
        response = get<EqResponse> ("response");
    }

    /** The widget fed by the bands, as a panel sets it up after its view has loaded. */
    void connect (std::vector<Bands::Band> bands)
    {
        source.bands = std::move (bands);
        source.widget = response.get();
        response->setDataSource (&source);
        response->setStateSource (&source);
        response->reloadBands();
        response->refreshBandStates();
        fired.clear();
    }

    juce::Point<float> handle (size_t band) const { return response->getHandleCentre (response->getBandStates()[band]); }

    juce::String firedValue (const juce::String& id) const
    {
        for (const auto& f : fired)
            if (f.id == id)
                return f.value.isArray() ? juce::String ((double) f.value[0], 3) + "," + juce::String ((double) f.value[1], 3) : f.value.toString();
        return "none";
    }

    Bands source;
    std::shared_ptr<EqResponse> response;
};

TEST_F (EqResponseWidget, HandlesAndCurveSitInsideTheirInsetsAndTheSizeIsReportedAtOnce)
{
    ASSERT_NE (response, nullptr) << loadLog;
    EXPECT_EQ (response->getDragAreaScaler(), 2.0f);
    EXPECT_EQ (response->getDragDistanceThreshold(), 6);
    source.curve = { { 0.0f, 0.0f }, { 200.0f, 100.0f }, { 400.0f, 200.0f } };
    connect ({ { { 200.0f, 100.0f } }, { { 0.0f, 0.0f } }, { { 400.0f, 200.0f } } });
    ASSERT_EQ (source.sizes.size(), 1u) << "the widget had its size when the source came";
    EXPECT_EQ (source.sizes[0], juce::Point<int> (400, 200));

    // P 24: handles inset by trunc (P / 2) + 1 = 13, the curve by P / 2 = 12.
    EXPECT_EQ (handle (0), juce::Point<float> (13.0f + 0.5f * 374.0f, 13.0f + 0.5f * 174.0f));
    EXPECT_EQ (handle (1), juce::Point<float> (13.0f, 13.0f));
    EXPECT_EQ (handle (2), juce::Point<float> (387.0f, 187.0f));
    EXPECT_EQ (response->toDrawingPosition (400.0f, 400.0f), 388.0f);
    EXPECT_EQ (response->toDrawingPosition (100.0f, 200.0f), 176.0f * 0.5f + 12.0f);
    EXPECT_EQ (response->getResponsePath().getBounds(), juce::Rectangle<float> (12.0f, 12.0f, 376.0f, 176.0f));
    const auto labels = [this] {
        juce::StringArray out;
        for (const auto& band : response->getBandStates())
            out.add (juce::String ((int) band.index) + ":" + band.label);
        return out;
    };
    EXPECT_EQ (labels(), juce::StringArray ({ "0:1", "1:2", "2:3" }));
    response->setBandLabel (1, "L");
    response->setBandLabel (3, "X"); // outside the list: ignored
    EXPECT_EQ (labels(), juce::StringArray ({ "0:1", "1:L", "2:3" }));
    response->reloadBands();
    EXPECT_EQ (labels(), juce::StringArray ({ "0:1", "1:2", "2:3" })) << "a second load makes the list again, not a copy beside it";
    response->refreshBandStates();

    // The hit square: left and top edges inside, right and bottom outside.
    const auto centre = handle (0);
    for (const auto& [offset, over] : std::vector<std::pair<juce::Point<float>, bool>> {
             { { -12.0f, -12.0f }, true }, { { 11.9f, 11.9f }, true }, { { 12.0f, 0.0f }, false }, { { 0.0f, 12.0f }, false } })
    {
        response->mouseMove (mouse (*response, centre + offset));
        EXPECT_EQ (response->getBandUnderMouse(), over ? 0u : EqResponse::noBand) << offset.toString();
    }
    response->mouseMove (mouse (*response, handle (2)));
    EXPECT_EQ (response->getBandUnderMouse(), 2u);
    response->mouseExit (mouse (*response, { 500.0f, 500.0f }));
    EXPECT_EQ (response->getBandUnderMouse(), EqResponse::noBand);
}

TEST_F (EqResponseWidget, PressesThatHoldNothingSelectAndFireMouseDownOnlyOnTheSelectedBand)
{
    ASSERT_NE (response, nullptr) << loadLog;
    connect ({ { { 100.0f, 100.0f }, false, true }, { { 300.0f, 100.0f }, true } });

    // A bypassed band: the first press selects it, the second, now that it is selected,
    // fires "mouseDown" with its index; neither holds it.
    for (const auto* expected : { "none", "1" })
    {
        response->mouseDown (mouse (*response, handle (1)));
        EXPECT_EQ (firedValue ("mouseDown"), expected);
        response->mouseDrag (mouse (*response, handle (1) + juce::Point<float> (40.0f, 0.0f), handle (1)));
        response->mouseUp (mouse (*response, handle (1) + juce::Point<float> (40.0f, 0.0f), handle (1)));
        EXPECT_EQ (takeFired(), juce::StringArray (juce::String (expected) == "none" ? juce::StringArray ({ "mouseUp" })
                                                                                    : juce::StringArray ({ "mouseDown", "mouseUp" })));
    }
    EXPECT_EQ (source.selections, (std::vector<std::pair<int, bool>> { { 1, false }, { 1, false } }));

    // Assignment mode: nothing is held, releases fire nothing, and with no band selected
    // band 0 counts as the selected one.
    for (auto& band : source.bands)
        band.selected = false;
    response->refreshBandStates();
    response->setExpressionAssignmentMode (true);
    response->mouseDown (mouse (*response, handle (1)));
    EXPECT_EQ (takeFired(), juce::StringArray()) << "band 1 is not band 0";
    for (auto& band : source.bands)
        band.selected = false;
    response->refreshBandStates();
    response->mouseDown (mouse (*response, handle (0)));
    response->mouseDrag (mouse (*response, handle (0) + juce::Point<float> (50.0f, 30.0f), handle (0)));
    response->mouseUp (mouse (*response, handle (0) + juce::Point<float> (50.0f, 30.0f), handle (0)));
    EXPECT_EQ (fired.size(), 1u);
    EXPECT_EQ (firedValue ("mouseDown"), "0");
    EXPECT_EQ (source.selections.back(), std::make_pair (0, false));
}

TEST_F (EqResponseWidget, ADragReportsTheClampedPointerOnceBeyondItsThresholdAndAgainAtTheRelease)
{
    ASSERT_NE (response, nullptr) << loadLog;
    // Band 0 has a gain; band 1 is a high pass, at normalised y 0.3.
    connect ({ { { 100.0f, 100.0f } }, { { 300.0f, 60.0f }, false, false, false } });

    struct Case
    {
        const char* what;
        size_t band;
        juce::Point<float> to; // from the band's handle
        const char* value;     // of the drag's "valueChange", or none
    };
    const Case cases[] = {
        { "a gain band follows both ways", 0, { 12.0f + 0.25f * 376.0f, 12.0f + 0.75f * 176.0f }, "0.250,0.750" },
        { "a high pass keeps its y; past the right inset x is 1", 1, { 600.0f, 5.0f }, "1.000,0.300" },
        { "past the left inset x is 0", 1, { -50.0f, 190.0f }, "0.000,0.300" },
        { "under the threshold of 6 nothing is sent", 0, { -1.0f, -1.0f }, "none" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto from = handle (c.band);
        const auto to = juce::String (c.value) == "none" ? from + juce::Point<float> (5.0f, 0.0f) : c.to;
        response->mouseDown (mouse (*response, from));
        response->mouseDrag (mouse (*response, to, from));
        EXPECT_EQ (firedValue ("valueChange"), c.value);
        const auto duringDrag = takeFired();
        response->mouseUp (mouse (*response, to, from));
        if (juce::String (c.value) == "none")
        {
            EXPECT_EQ (duringDrag, juce::StringArray());
            EXPECT_EQ (takeFired(), juce::StringArray ({ "mouseUp" })) << "and the release sends none either";
        }
        else
        {
            EXPECT_EQ (duringDrag, juce::StringArray ({ "valueChange", "mouseDrag" }));
            EXPECT_EQ (firedValue ("valueChange"), c.value) << "the release sends the value once more";
            EXPECT_EQ (takeFired(), juce::StringArray ({ "valueChange", "mouseUp" }));
        }
    }
    // The widget does not move the handle itself: the panel does, then refreshes.
    EXPECT_EQ (response->getBandStates()[1].position, juce::Point<float> (0.75f, 0.3f));
}

TEST_F (EqResponseWidget, OverlappingHandlesGoToTheLowerIndexAndIgnoredClicksChangeNothing)
{
    ASSERT_NE (response, nullptr) << loadLog;
    connect ({ { { 200.0f, 100.0f } }, { { 204.0f, 100.0f } } });
    const auto between = (handle (0) + handle (1)) / 2.0f;

    response->mouseMove (mouse (*response, between));
    EXPECT_TRUE (response->getBandStates()[0].mouseOver);
    EXPECT_TRUE (response->getBandStates()[1].mouseOver) << "hovering may light both";
    EXPECT_EQ (response->getBandUnderMouse(), 0u);
    response->mouseDown (mouse (*response, between));
    response->mouseUp (mouse (*response, between));
    response->mouseDoubleClick (mouse (*response, between));
    EXPECT_EQ (source.selections, (std::vector<std::pair<int, bool>> { { 0, false }, { 0, true } }));
    EXPECT_TRUE (response->getBandStates()[0].bypassed) << "the double click toggled band 0's bypass";

    // A right-button press or double click does nothing; a disabled widget hears only the wheel.
    source.selections.clear();
    fired.clear();
    const juce::ModifierKeys right (juce::ModifierKeys::rightButtonModifier);
    response->mouseDown (mouse (*response, between, between, right));
    response->mouseUp (mouse (*response, between, between, right));
    response->mouseDoubleClick (mouse (*response, between, between, right, 2));
    response->setEnabled (false);
    response->mouseDown (mouse (*response, handle (1)));
    response->mouseUp (mouse (*response, handle (1)));
    response->mouseDoubleClick (mouse (*response, handle (1)));
    juce::MouseWheelDetails wheel {};
    wheel.deltaY = -0.25f;
    response->mouseWheelMove (mouse (*response, handle (1)), wheel);
    EXPECT_TRUE (source.selections.empty());
    ASSERT_EQ (fired.size(), 2u);
    EXPECT_EQ (fired[0].id, "mouseUp") << "the right button's release";
    EXPECT_EQ (fired[1].id, "mouseWheel");
    EXPECT_EQ ((double) fired[1].value, -0.25);
}

TEST_F (EqResponseWidget, TheSelectedHandleIsPaintedOnTopAndThePedalDotsAvoidTheTopEdge)
{
    ASSERT_NE (response, nullptr) << loadLog;
    const auto eq = paletteColour ("eq"), white = paletteColour ("N100"), black = paletteColour ("N0"), grey = paletteColour ("N50");
    // Band 0 selected under band 1: the selected one is drawn last, over it.
    connect ({ { { 200.0f, 100.0f }, false, true }, { { 200.0f, 100.0f } } });
    auto picture = draw (*response);
    const auto beside = (handle (0) + juce::Point<float> (-8.0f, 0.0f)).roundToInt();
    EXPECT_EQ (picture.getPixelAt (beside.x, beside.y), eq) << picture.getPixelAt (beside.x, beside.y).toDisplayString (true);
    source.bands[0].selected = false;
    response->refreshBandStates();
    picture = draw (*response);
    EXPECT_EQ (picture.getPixelAt (beside.x, beside.y), black) << "now band 1, a normal one, is on top";
    EXPECT_GT (picture.getPixelAt (beside.x - 3, beside.y).getBlue(), 0x60) << "its outline in the EQ colour";

    // A band on the first pedal, selected in assignment mode: "X1" with its dots, the lit one
    // left, above the handle, or below it near the top edge; the second pedal swaps them.
    struct Case
    {
        float pointY;
        bool second;
        float dotsY; // from the handle's top
    };
    for (const auto& c : { Case { 100.0f, false, -9.0f }, Case { 0.0f, false, 24.0f + 9.0f }, Case { 100.0f, true, -9.0f } })
    {
        SCOPED_TRACE (juce::String (c.pointY) + (c.second ? " second" : " first"));
        connect ({ { { 200.0f, c.pointY }, false, true, true, ! c.second, c.second } });
        response->setExpressionAssignmentMode (true);
        picture = draw (*response);
        const auto top = handle (0).y - 12.0f;
        const auto dotsY = juce::roundToInt (top + c.dotsY);
        const auto left = picture.getPixelAt (juce::roundToInt (handle (0).x) - 4, dotsY);
        const auto right = picture.getPixelAt (juce::roundToInt (handle (0).x) + 4, dotsY);
        EXPECT_EQ (left, c.second ? grey : white) << left.toDisplayString (true);
        EXPECT_EQ (right, c.second ? white : grey) << right.toDisplayString (true);
        response->setExpressionAssignmentMode (false);
    }

    // Without a data source nothing at all is painted.
    response->setDataSource (nullptr);
    picture = draw (*response);
    for (const auto& [x, y] : std::vector<std::pair<int, int>> { { 200, 100 }, { 12, 12 }, { 399, 199 } })
        EXPECT_EQ (picture.getPixelAt (x, y).getAlpha(), 0) << x << "," << y;
}
} // namespace
