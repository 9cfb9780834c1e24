// The capture wizard's cabinet step in the program over a booted simulated unit, inside the
// stand-in wizard of either capture version, with a repository whose guitar cabinets are a
// full one (12043: both channels, the filters and the output, the IRs "X_Cab412_...") and a
// short one (12044: the left channel's first six parameters only), and three factory IRs of
// the full cabinet among one of another. What the step writes is read from the capture model,
// what it sends from the unit.
#include "CaptureStepsFixture.h"

#include "app/ui/capture/VelmoCaptureCabsimViewController.h"
#include "app/ui/layout/MicSlider.h"
#include "velmo_layout/Meters.h"
#include "velmo_layout/MultiTextLabel.h"
#include "velmo_mvc/mvc/properties/PropertyTypeModel.h"

#include <limits>
#include "support/simulated_unit/SimulatedUnitLibrary.h"

namespace
{
using namespace malvor::test;
using velmo::malvor::common::VelmoCaptureCabsimViewController;

// The order matters to the menu test, which numbers the full cabinet's IRs from the last: Cond87
// is 1, Rib121 is 2 and Dyn57 is 3. The X_Cab210 entry belongs to another cabinet and has to stay
// out of that list.
const char* const cabinetIrs[] = { "X_Cab412_Dyn57_Center", "X_Cab210_Dyn57_Center", "X_Cab412_Rib121_Edge", "X_Cab412_Cond87_Far" };

// Builds one cabinet model whose parameters run from 0 up to and including lastParameter, so 18
// gives nineteen of them and 5 gives the first six. The tests address parameters by these indices,
// so an entry can't be dropped or moved without shifting those after it.
std::string cabinetModelXml (int id, const char* name, int lastParameter)
{
    std::string xml = "<Model id=\"" + std::to_string (id) + "\" name=\"" + name + "\" blob=\"cab\">";
    for (int i = 0; i <= lastParameter; ++i)
    {
        // The right channel repeats the left one's layout eight places higher. Index 13 has
        // channel 8 and so becomes case 5, the right POSITION, while index 5 reaches the same case
        // with the "L " prefix.
        const auto channel = i >= 8 && i <= 14 ? 8 : 0;
        const auto prefix = juce::String (channel == 8 ? "R " : "L ");
        // Indices 7 and 15 go to -1 and so to the EMPTY default, which holds their places and
        // keeps the right channel at 8 and the filters at 16. From 16 on the index is used as it
        // stands.
        switch (i == 7 || i == 15 ? -1 : i >= 16 ? i : i - channel)
        {
            case 0: xml += CaptureStepsProgram::parameterXml ("name=\"" + prefix + "BYPASS\" type=\"switch\" min=\"0\" max=\"1\" steps=\"2\" stepNames=\"Off,On\""); break;
            case 6: xml += CaptureStepsProgram::parameterXml ("name=\"" + prefix + "PHASE\" type=\"switch\" min=\"0\" max=\"1\" steps=\"2\" stepNames=\"Off,On\""); break;
            case 1:
                xml += CaptureStepsProgram::parameterXml ("name=\"" + prefix + "IR\" type=\"string\" defaultValue=\""
                                                          + juce::String (channel == 8 ? "X_Cab412_Rib121_Edge" : "X_Cab412_Dyn57_Center") + "\"");
                break;
            case 2: xml += CaptureStepsProgram::parameterXml ("name=\"" + prefix + "LEVEL\" type=\"float\" min=\"MIN_CABSIM_DB\" max=\"MAX_CABSIM_DB\" units=\"dB\" defaultValue=\"0\""); break;
            case 3: xml += CaptureStepsProgram::parameterXml ("name=\"" + prefix + "PAN\" type=\"float\" min=\"0\" max=\"100\" min_string=\"L\" mid_string=\"C\" max_string=\"R\" defaultValue=\"50\""); break;
            case 4: xml += CaptureStepsProgram::parameterXml ("name=\"" + prefix + "DISTANCE\" type=\"float\" min=\"0\" max=\"1\" defaultValue=\"0\""); break;
            case 5: xml += CaptureStepsProgram::parameterXml ("name=\"" + prefix + "POSITION\" type=\"float\" min=\"0\" max=\"1\" defaultValue=\"0.5\""); break;
            // The "OFF" here and the "off" of the high cut differ in case on purpose: the filter
            // test needs both spellings to switch a band off.
            case 16: xml += CaptureStepsProgram::parameterXml ("name=\"LOW CUT\" type=\"float\" min=\"20\" max=\"2000\" min_string=\"OFF\" units=\"Hz\" skew=\"LOG_SKEW\" defaultValue=\"20\""); break;
            case 17: xml += CaptureStepsProgram::parameterXml ("name=\"HIGH CUT\" type=\"float\" min=\"1000\" max=\"20000\" max_string=\"off\" units=\"Hz\" skew=\"LOG_SKEW\" defaultValue=\"20000\""); break;
            case 18: xml += CaptureStepsProgram::parameterXml ("name=\"OUTPUT\" type=\"float\" min=\"MIN_CABSIM_DB\" max=\"MAX_CABSIM_DB\" units=\"dB\" defaultValue=\"0\""); break;
            default: xml += CaptureStepsProgram::parameterXml ("name=\"EMPTY\" type=\"empty\""); break;
        }
    }
    return xml + "</Model>";
}

// The full cabinet and the short one share one category, so the chooser lists both. The short one
// ends at parameter 5, before the left PHASE, which leaves it without a right channel, filters or
// output.
std::string cabinetCatalogue()
{
    return CaptureStepsProgram::gzipped ("<Models><Category id=\"90\" name=\"Delay\" hidden=\"true\"><Model id=\"25000\" name=\"Tempo\" blob=\"t\">"
                                         "<Parameter name=\"BPM\" type=\"float\" min=\"40\" max=\"240\" defaultValue=\"120\"/></Model></Category>"
                                         "<Category id=\"12\" name=\"Cabsim Guitar (M)\">"
                                         + cabinetModelXml (12043, "Brit 4x12", 18) + cabinetModelXml (12044, "Blue 2x12", 5)
                                         + "</Category></Models>");
}

// Fixture for the cabinet tests: it boots the unit with the catalogue above, feeds it IRs, and
// offers the step in either wizard version along with helpers to drag, set elements and read
// labels.
struct CaptureCabinet : CaptureStepsProgram
{
    /** The step of the full cabinet in the wizard of the first capture version. */
    std::shared_ptr<VelmoCaptureCabsimViewController> openCabinet()
    {
        // The catalogue has to be in the script before openWizard gets it, since the models 12043
        // and 12044 used below come from it.
        auto script = UnitConnection::bootable();
        script.catalogueBytes = cabinetCatalogue();
        if (! openWizard (script))
            return nullptr;
        // The unit reports its factory IRs and one of the user's.
        std::vector<malvor_protobuf_v2::ProductData> files;
        for (const auto* name : cabinetIrs)
            files.push_back (SimulatedUnitLibrary::product ("/opt/brantel/impulse_responses/" + std::string (name), name));
        reportIrs ("/opt/brantel/impulse_responses", files);
        // True once the factory folder holds all four IRs. The folder may not exist yet, hence the
        // null check, and "at least" lets further files pass.
        const auto listed = [&] {
            auto factory = directory().getImpulseResponsesFolder();
            return factory != nullptr && factory->getNumItems() >= (int) std::size (cabinetIrs);
        };
        // The wait gives up after 3000 on the test clock. The step is made again only after this,
        // so that it finds the IRs in place.
        EXPECT_GE (stepUntil (listed, clock.now - start + 3000.0), 0.0);
        reportIrs ("local_ir_root", { SimulatedUnitLibrary::product ("CIR_mine", "My Room") });
        // The wizard made the step before the IRs came; another cabinet and back makes it again.
        capture()->set ("cabsimUUID", 12044);
        stepTo (clock.now - start + 100.0);
        return shownAfterSlide (showStep<VelmoCaptureCabsimViewController> (12043));
    }

    /** The step once the wizard's panel has slid into place. */
    std::shared_ptr<VelmoCaptureCabsimViewController> shownAfterSlide (std::shared_ptr<VelmoCaptureCabsimViewController> step)
    {
        // stepTo takes a time counted from start, so the elapsed time plus 1000 moves the clock on
        // by 1000 from wherever it stands.
        stepTo (clock.now - start + 1000.0);
        return step;
    }

    /** Files arriving in an IR folder of the stock library, as the unit reports them. */
    void reportIrs (const std::string& folderKey, const std::vector<malvor_protobuf_v2::ProductData>& files)
    {
        library.stock();
        unit->send (library.addFiles (SimulatedUnitLibrary::impulseResponses, folderKey, files));
    }

    /** The step again, in the wizard of the second capture version. */
    std::shared_ptr<VelmoCaptureCabsimViewController> secondVersionCabinet()
    {
        // A failed switch gives a null step, which inBothVersions reports before it runs its
        // check.
        return switchToSecondVersion() ? shownAfterSlide (showStep<VelmoCaptureCabsimViewController> (12043)) : nullptr;
    }

    // Gives the text of the label's first item. A missing label or one without items reads
    // "(none)", so the comparison fails with a readable text instead of a crash.
    static juce::String labelText (velmo::mvc::ViewController& screen, const char* name)
    {
        auto label = componentOf<velmo::layout::MultiTextLabel> (screen, name);
        return label != nullptr && ! label->getTextItems().empty() ? label->getTextItems().front().text : juce::String ("(none)");
    }

    // Kept for the whole test, so the factory IRs and the user's IR reported after them go through
    // the same library object.
    SimulatedUnitLibrary library;

    /** The check on the step in the first version's wizard, then in the second's. */
    void inBothVersions (std::shared_ptr<VelmoCaptureCabsimViewController>& step, const std::function<void()>& check)
    {
        // Pass 0 uses the step handed in; pass 1 replaces it through the reference. A check that
        // captures the caller's step by reference therefore sees the new one, and after the call
        // the caller holds the second version's step.
        for (const auto version : { 0, 1 })
        {
            SCOPED_TRACE (version);
            if (version == 1)
                step = secondVersionCabinet();
            // A fatal failure here leaves this helper only; the calling test goes on with its next
            // statement.
            ASSERT_NE (step, nullptr);
            check();
        }
    }

    /** A press at one point of the component, a move and a release at another, through the
        window, in the component's coordinates. */
    void drag (juce::Component& component, juce::Point<float> from, juce::Point<float> to)
    {
        auto* peer = program.getWindow()->getPeer();
        ASSERT_NE (peer, nullptr);
        const auto inWindow = [&] (juce::Point<float> p) { return program.getWindow()->getLocalPoint (&component, p); };
        // Each event takes the next millisecond, so the times rise strictly through the gesture.
        auto time = juce::Time::currentTimeMillis();
        const auto event = [&] (juce::Point<float> at, juce::ModifierKeys buttons) {
            peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, inWindow (at), buttons, juce::MouseInputSource::defaultPressure,
                                    juce::MouseInputSource::defaultOrientation, time++);
        };
        const juce::ModifierKeys left (juce::ModifierKeys::leftButtonModifier);
        // The pointer first arrives with no button down, so that the next event is a press at that
        // point and not a drag coming in from elsewhere.
        event (from, {});
        event (from, left);
        // A halfway move makes this a drag in two steps: from x 50 to x 150 the pointer passes
        // 100. Whatever the component sends on each move thus comes more than once, which is why
        // the tests look at the last values sent.
        event ((from + to) / 2.0f, left);
        event (to, left);
        event (to, {});
        stepTo (clock.now - start + 100.0);
    }

    // Writes straight into the capture model's element, as opposed to going through a control, and
    // then gives the step 30 on the clock to follow the change.
    void setElement (int index, const juce::var& value)
    {
        element (index)->set ("value", value);
        stepTo (clock.now - start + 30.0);
    }
};

// The drag's end points come from the slider itself: it is set to each position in turn and asked
// where its handle stands. The test thus needs no knowledge of the pad's margins or of its
// mirroring.
TEST_F (CaptureCabinet, AMicrophoneDragWritesPositionAndDistanceThenSendsThemPositionFirst)
{
    struct Case
    {
        const char* slider;
        float x, y; // as the pad's position gives them
        // The distance element is the one just below: 4 for the left pad and 12 for the right.
        int positionElement;
        float position;
    };
    // The position element holds the pad's x turned round, 1 - 0.25 = 0.75 and 1 - 0.2 = 0.8,
    // while y goes to the distance element unchanged.
    const Case cases[] = { { "leftCabsimMic", 0.25f, 0.6f, 5, 0.75f }, { "rightCabsimMic", 0.2f, 0.7f, 13, 0.8f } };
    auto step = openCabinet();
    inBothVersions (step, [&] {
        for (const auto& c : cases)
        {
            SCOPED_TRACE (c.slider);
            auto slider = componentOf<velmo::malvor::common::layout::MicSlider> (*step, c.slider);
            ASSERT_NE (slider, nullptr);
            slider->setPosition (0.5f, 0.0f);
            const auto from = slider->getThumbCentre();
            // Where the handle stands at the position: the slider places it itself.
            slider->setPosition (c.x, c.y);
            const auto to = slider->getThumbCentre();
            // The handle goes back to the start, because the press at "from" has to land on it.
            slider->setPosition (0.5f, 0.0f);
            const auto sent = cabinetSends ([&] { drag (*slider, from, to); });
            // The handle follows the pointer in whole pixels: within half of one of the
            // pad's 164 or 167 pixels of travel.
            const auto halfPixel = 0.5 / 164.0;
            EXPECT_NEAR (static_cast<double> (element (c.positionElement)->get ("value")), c.position, halfPixel);
            EXPECT_NEAR (static_cast<double> (element (c.positionElement - 1)->get ("value")), c.y, halfPixel);
            // Moves on the way may send pairs of their own, so only the last two messages count.
            // The check also keeps the unsigned subtraction below from wrapping round.
            ASSERT_GE (sent.size(), 2u);
            const auto last = sent.size() - 2;
            EXPECT_EQ (sent[last].index, c.positionElement);
            // The sent value is held to the element and not to the intended position: the pixel
            // rounding is already in the element, so the two have to agree much more closely.
            EXPECT_NEAR (static_cast<double> (sent[last].value), static_cast<double> (element (c.positionElement)->get ("value")), 1.0e-6);
            EXPECT_EQ (sent[last + 1].index, c.positionElement - 1);
            EXPECT_NEAR (static_cast<double> (sent[last + 1].value), static_cast<double> (element (c.positionElement - 1)->get ("value")), 1.0e-6);
        }
    });
}

TEST_F (CaptureCabinet, AFilterWhoseValueReadsOffInAnyCaseSwitchesItsBandOff)
{
    auto step = openCabinet();
    ASSERT_NE (step, nullptr);
    struct Case
    {
        int element;
        double value;
        int band;
        bool on;
    };
    // The low cut reads "OFF" at its minimum, the high cut "off" at its maximum.
    const Case cases[] = { { 16, 0.0, 0, false }, { 16, 0.5, 0, true }, { 17, 1.0, 1, false }, { 17, 0.3, 1, true }, { 17, 1.0, 1, false } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.element) + " at " + juce::String (c.value));
        setElement (c.element, c.value);
        EXPECT_EQ (step->getEqCalculator().getBand ((size_t) c.band).enabled, c.on);
        // The filter's type has to stay the same whether the band is on or off: 1 for the low
        // cut's band, 2 for the high cut's.
        EXPECT_EQ (step->getEqCalculator().getBand ((size_t) c.band).filter.type, c.band == 0 ? 1 : 2);
    }
    auto graph = componentOf<velmo::malvor::common::layout::EqResponse> (*step, "cabEqResponse");
    ASSERT_NE (graph, nullptr);
    ASSERT_EQ (graph->getBandStates().size(), 2u);
    // A low cut lets the highs pass and a high cut the lows, so the bands read "H" and "L", the
    // reverse of the parameters' names.
    EXPECT_EQ (graph->getBandStates()[0].label, "H");
    EXPECT_EQ (graph->getBandStates()[1].label, "L");
}

TEST_F (CaptureCabinet, AGraphDragSetsTheSelectedFilterAndAPointerPastTheGraphTakesItsEdge)
{
    struct Case
    {
        int selectedBand;
        double x;
        int element;
    };
    // The x values cover the middle, both sides beyond the graph and a value that is no number.
    // The selected band alone decides the element: 0 writes 16, 1 writes 17.
    const Case cases[] = { { 0, 0.5, 16 }, { 1, 0.5, 17 }, { 1, 1.7, 17 }, { 0, -0.4, 16 }, { 1, std::numeric_limits<double>::quiet_NaN(), 17 } };
    auto step = openCabinet();
    inBothVersions (step, [&] {
        // Fetched inside the check, since the second version brings another step with its own
        // calculator.
        const auto& calculator = step->getEqCalculator();
        ASSERT_GT (calculator.getNumPoints(), 1u);
        for (const auto& c : cases)
        {
            SCOPED_TRACE (juce::String (c.selectedBand) + " at " + juce::String (c.x));
            capture()->set ("cabResponseSelectedBand", c.selectedBand);
            const auto last = (int) calculator.getNumPoints() - 1;
            // With 101 points last would be 100, and x 0.5 gives point 50, 1.7 gives 100 and -0.4
            // gives 0. NaN is taken out first: it would come through jlimit unchanged, and turning
            // it into an int is undefined.
            const auto index = std::isnan (c.x) ? 0 : juce::jlimit (0, last, (int) std::trunc (juce::jlimit (0.0, 1.0, c.x) * last));
            const auto* parameter = parameterOf (12043, c.element);
            ASSERT_NE (parameter, nullptr);
            const auto range = parameter->getRange();
            // The point's frequency is first held to the parameter's own range and then turned
            // into 0 to 1. For the high cut, a point below 1000 Hz counts as 1000 Hz and gives 0.
            const auto expected = static_cast<double> (
                parameter->convertTo0to1 (juce::jlimit ((double) range.getStart(), (double) range.getEnd(), (double) calculator.getFrequencyAt ((size_t) index))));
            const auto sent = cabinetSends ([&] {
                EXPECT_TRUE (fire (*step, "setResponse", "cabEqResponse", juce::Array<juce::var> { c.x, 0.5 }));
            });
            EXPECT_NEAR (static_cast<double> (element (c.element)->get ("value")), expected, 1.0e-6);
            // Exactly one message: the y of 0.5 sends nothing of its own.
            ASSERT_EQ (sent.size(), 1u);
            EXPECT_EQ (sent[0].index, c.element);
            EXPECT_NEAR (static_cast<double> (sent[0].value), expected, 1.0e-6);
        }
    });
}

TEST_F (CaptureCabinet, PressingAFiltersPointSelectsItAndADragPastTheGraphTakesItsEnd)
{
    auto step = openCabinet();
    ASSERT_NE (step, nullptr);
    // The graph is on page 2 and has to be showing before the mouse events can reach it.
    EXPECT_TRUE (fire (*step, "toggleCabParamsPage", "cabPage2Button"));
    stepTo (clock.now - start + 100.0);
    auto graph = componentOf<velmo::malvor::common::layout::EqResponse> (*step, "cabEqResponse");
    ASSERT_NE (graph, nullptr);
    ASSERT_TRUE (graph->isShowing());
    // At 0.5 the high cut is on and its point stands away from the right end, leaving room to
    // drag. The handle's centre is read after this because it moves with the value.
    setElement (17, 0.5);
    const auto lowPass = graph->getHandleCentre (graph->getBandStates()[1]);
    // The release is 80 pixels beyond the right edge at the same height, so the value has to stop
    // at 1.0.
    const auto sent = cabinetSends ([&] { drag (*graph, lowPass, { (float) graph->getWidth() + 80.0f, lowPass.y }); });
    EXPECT_EQ (capture()->get<int> ("cabResponseSelectedBand"), 1);
    EXPECT_NEAR (static_cast<double> (element (17)->get ("value")), 1.0, 1.0e-6);
    ASSERT_FALSE (sent.empty());
    EXPECT_EQ (sent.back().index, 17);
    EXPECT_NEAR (static_cast<double> (sent.back().value), 1.0, 1.0e-6);
    EXPECT_FALSE (step->getEqCalculator().getBand (1).enabled) << "at its top the low pass reads off";
}

TEST_F (CaptureCabinet, ThePresetsButtonOpensTheWindowForTheChosenCabinet)
{
    auto step = openCabinet();
    ASSERT_NE (step, nullptr);
    auto box = componentOf<juce::ComboBox> (*step, "cabsimSelectionComboBox");
    ASSERT_NE (box, nullptr);
    // Only the box changes, without a notification, and the model still names 12043. The window's
    // title and presets below therefore show that the button goes by the box's choice.
    box->setSelectedId (12044, juce::dontSendNotification);
    EXPECT_TRUE (fire (*step, "showSpecialPresetsWindow", "specialPresetsButton"));
    auto browser = subModel ("specialPresets")->getSubModel ("specialPresetsBrowser");
    EXPECT_EQ (browser->get ("headerCategory").toString(), "G Cab (M)");
    EXPECT_EQ (browser->get ("headerTitle").toString(), " Blue 2x12");
    EXPECT_EQ (juce::Colour::fromString (browser->get ("headerColour").toString()), juce::Colour (0xff6954ff));
    // Compares the nodes themselves: the browser has to point at the repository's own preset list
    // for 12044.
    EXPECT_EQ (velmo::mvc::PropertyTypeModel::getNode (browser->get ("factoryPresetsSourceModel")),
               repository()->getModel (12044)->getSubModel ("factoryPresets"));
}

TEST_F (CaptureCabinet, TheIrButtonNamesTheMicrophoneOrTheUserIrAndMasksWhatAUserIrOrABypassLeavesUnused)
{
    auto step = openCabinet();
    ASSERT_NE (step, nullptr);
    struct Case
    {
        // The channel is the index of its first parameter, 0 for left and 8 for right, so the
        // bypass is at channel and the IR at channel + 1.
        int channel;
        const char* ir;
        bool bypassed;
        const char* text;
        bool alert, micMasked, knobsMasked;
    };
    // A missing IR and a user's IR mask both the pad and the knobs, but only the missing one
    // raises the alert. A bypass masks the pad and leaves the knobs' own masks off. "X_Cab412" has
    // no microphone part, so the button's text is empty without an alert.
    const Case cases[] = {
        { 0, "X_Cab412_Dyn57_Center", false, "Dyn57", false, false, false },
        { 0, "CIR_nowhere", false, "Missing IR File", true, true, true },
        { 0, "CIR_mine", false, "My Room", false, true, true },
        { 0, "X_Cab412", false, "", false, false, false },
        { 0, "X_Cab412_Rib121_Edge", true, "Rib121", false, true, false },
        { 8, "CIR_nowhere", false, "Missing IR File", true, true, true },
        { 8, "X_Cab412_Cond87_Far", false, "Cond87", false, false, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.channel) + " " + c.ir + (c.bypassed ? " bypassed" : ""));
        const juce::String side = c.channel == 8 ? "right" : "left";
        setElement (c.channel, c.bypassed);
        setElement (c.channel + 1, juce::String (c.ir));
        EXPECT_EQ (textOf (*step, (side + "IrButton").toRawUTF8()), c.text);
        EXPECT_EQ (isVisible (*step, (side + "MissingIrIcon").toRawUTF8()), c.alert);
        EXPECT_EQ (isVisible (*step, (side + "CabsimMicDisabledMask").toRawUTF8()), c.micMasked);
        EXPECT_EQ (isVisible (*step, (side + "CabsimChannelDisabledMask").toRawUTF8()), c.bypassed);
        EXPECT_EQ (componentOf<juce::Button> (*step, (side + "BypassButton").toRawUTF8())->getToggleState(), c.bypassed);
        // Distance and position, the two values the microphone pad sets: for the right channel
        // these are cabParameter12 and cabParameter13.
        for (const auto offset : { 4, 5 })
        {
            auto knob = step->findChild ("cabParameter" + juce::String (c.channel + offset) + "ViewController");
            ASSERT_NE (knob, nullptr) << offset;
            EXPECT_EQ (isVisible (*knob, "disabledMask"), c.knobsMasked) << offset;
        }
    }
}

TEST_F (CaptureCabinet, HoveringTheChooserWithoutAPresetOffersThePresetsAndLeavingShowsTheCabinet)
{
    auto step = openCabinet();
    ASSERT_NE (step, nullptr);
    EXPECT_EQ (labelText (*step, "cabsimActivePresetLabel"), "Brit 4x12");
    EXPECT_EQ (labelText (*step, "cabsimPresetCategoryLabel"), "G-Cab ");
    EXPECT_TRUE (fire (*step, "cabsimComboBoxHoverStart", "cabsimSelectionComboBox"));
    EXPECT_EQ (labelText (*step, "cabsimActivePresetLabel"), "Virtual Device Presets");
    EXPECT_EQ (componentOf<juce::Component> (*step, "cabsimPresetIcon")->getWidth(), 0) << "no preset, no icon";
    EXPECT_TRUE (fire (*step, "cabsimComboBoxHoverEnd", "cabsimSelectionComboBox"));
    EXPECT_EQ (labelText (*step, "cabsimActivePresetLabel"), "Brit 4x12");

    // The chooser lists the cabinets of the subcategory with the current one chosen.
    auto box = componentOf<juce::ComboBox> (*step, "cabsimSelectionComboBox");
    ASSERT_NE (box, nullptr);
    EXPECT_EQ (box->getNumItems(), 2);
    EXPECT_EQ (box->getSelectedId(), 12043);
    EXPECT_EQ (box->getItemText (box->indexOfItemId (12044)), "Blue 2x12");

    // Choosing another asks the unit for it.
    box->setSelectedId (12044, juce::dontSendNotification);
    EXPECT_TRUE (fire (*step, "setCabModel", "cabsimSelectionComboBox"));
    const auto asked = [&] {
        // Looks through the capture messages for one that names the chosen cabinet, as other
        // messages may surround it.
        for (const auto& message : framesOf<malvor_protobuf_v2::VelmoCaptureMessage> ((int) velmo::malvor::usb::MalvorMessageType::VelmoCapture))
            if (message.has_model_ab() && message.model_ab().hash() == 12044u)
                return true;
        return false;
    };
    EXPECT_GE (stepUntil (asked, clock.now - start + 2000.0), 0.0);
}

TEST_F (CaptureCabinet, TheIrMenuNumbersTheCabinetsIrsFromTheLastAndSendsTheChosenOne)
{
    auto step = openCabinet();
    ASSERT_NE (step, nullptr);
    ASSERT_EQ (step->getCabIrs().size(), 3u) << "the other cabinet's IR is not among them";
    // Writes a menu as one line: the number where an item has one above 0, its text, " *" when
    // ticked and "--" for a separator. The tag is the IR's element, 1 for left and 9 for right.
    const auto itemsOf = [&] (int tag) {
        juce::PopupMenu menu;
        step->fillIrMenu (menu, tag);
        juce::StringArray items;
        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        {
            const auto& item = it.getItem();
            items.add (item.isSeparator ? juce::String ("--") : (item.itemID > 0 ? juce::String (item.itemID) + " " : juce::String()) + item.text + (item.isTicked ? " *" : ""));
        }
        return items.joinIntoString ("|");
    };
    setElement (1, juce::String ("X_Cab412_Rib121_Edge"));
    EXPECT_EQ (itemsOf (1), "1 Cond87|2 Rib121 *|3 Dyn57|--|Load custom IR...");
    setElement (9, juce::String ("CIR_mine"));
    // With a user's IR chosen, no factory IR is ticked and the last entry shows that IR's name in
    // place of "Load custom IR...".
    EXPECT_EQ (itemsOf (9), "1 Cond87|2 Rib121|3 Dyn57|--|My Room *");

    inBothVersions (step, [&] {
        auto caret = componentOf<juce::Button> (*step, "rightIrMenuButton");
        // Switched on first, as if the menu were open, so that the check below can see the choice
        // switch it off.
        caret->setToggleState (true, juce::dontSendNotification);
        const auto sent = cabinetSends ([&] { step->takeIrMenuChoice (9, 1); });
        EXPECT_EQ (sent, (std::vector<Sent> { { 9, juce::String ("X_Cab412_Cond87_Far") } }));
        EXPECT_FALSE (caret->getToggleState());
        // A popup menu closed without a choice gives 0, which has to send nothing.
        EXPECT_TRUE (cabinetSends ([&] { step->takeIrMenuChoice (1, 0); }).empty()) << "a menu closed without a choice";
    });
}

TEST_F (CaptureCabinet, SwitchesAskTheUnitForTheOtherStateAndFollowItsEcho)
{
    auto step = openCabinet();
    ASSERT_NE (step, nullptr);
    inBothVersions (step, [&] {
        // The elements still stand at off here, so both presses ask for 1.0, in the second version
        // as in the first.
        EXPECT_EQ (cabinetSends ([&] { fire (*step, "toggleRightCabBypass", "rightBypassButton"); }), (std::vector<Sent> { { 8, 1.0f } }));
        EXPECT_EQ (cabinetSends ([&] { fire (*step, "toggleLeftMicPhase", "leftMicPhaseButton"); }), (std::vector<Sent> { { 6, 1.0f } }));
    });
    // Stands in for the unit's echo. The LED follows the element, and the next press then asks for
    // 0.0.
    setElement (6, true);
    auto led = componentOf<velmo::layout::DrawableLed> (*step, "leftMicPhaseLed");
    ASSERT_NE (led, nullptr);
    EXPECT_TRUE (led->getState());
    EXPECT_EQ (cabinetSends ([&] { fire (*step, "toggleLeftMicPhase", "leftMicPhaseButton"); }), (std::vector<Sent> { { 6, 0.0f } }));

    // The pages.
    EXPECT_TRUE (fire (*step, "toggleCabParamsPage", "cabPage2Button"));
    stepTo (clock.now - start + 30.0);
    EXPECT_EQ (capture()->get<int> ("cabParamsPage"), 2);
    EXPECT_TRUE (isVisible (*step, "cabPage2Params"));
    EXPECT_TRUE (isVisible (*step, "cabPage2TopLine"));
    EXPECT_FALSE (isVisible (*step, "cabPage1TopLine"));
    EXPECT_TRUE (componentOf<juce::Button> (*step, "cabPage2Button")->getToggleState());
}

TEST_F (CaptureCabinet, ACabinetOrParameterTheRepositoryLacksGetsNoKnob)
{
    auto step = openCabinet();
    ASSERT_NE (step, nullptr);
    // Four knobs for each channel (level, pan, distance, position) and three for the low cut, high
    // cut and output make 11. Switches, IRs and empty places get none.
    EXPECT_EQ (step->getChildren().size(), 11u);
    capture()->set ("cabsimUUID", 12044);
    stepTo (clock.now - start + 100.0);
    // Another cabinet gets a new step, so the wizard has to be asked for it again; the old pointer
    // would still show the full cabinet's knobs.
    step = std::dynamic_pointer_cast<VelmoCaptureCabsimViewController> (shownWizard()->getCabsimStepChild());
    ASSERT_NE (step, nullptr);
    juce::StringArray knobs;
    for (const auto& child : step->getChildren())
        knobs.add (child->getIdentifier().toString());
    // Sorted so that the comparison doesn't depend on the order in which the step made its knobs.
    knobs.sort (false);
    EXPECT_EQ (knobs.joinIntoString (","), "cabParameter2ViewController,cabParameter3ViewController,cabParameter4ViewController,cabParameter5ViewController");

    // The knobs' texts moved to the columns of a mono cabinet.
    capture()->set ("cabsimUUID", 12043);
    stepTo (clock.now - start + 100.0);
    step = std::dynamic_pointer_cast<VelmoCaptureCabsimViewController> (shownWizard()->getCabsimStepChild());
    ASSERT_NE (step, nullptr);
    struct Place
    {
        const char* knob;
        int nameX, valueX;
    };
    // The channels' knobs are named "cabParameter" and the shared ones from 16 on "parameter",
    // each followed by its index. The label stands in the same column as the value.
    for (const auto& place : { Place { "cabParameter2", 23, 60 }, Place { "cabParameter11", 26, 55 }, Place { "cabParameter13", 12, 72 },
                               Place { "parameter17", 28, 58 }, Place { "parameter18", 32, 128 } })
    {
        SCOPED_TRACE (place.knob);
        auto knob = step->findChild (juce::String (place.knob) + "ViewController");
        ASSERT_NE (knob, nullptr);
        EXPECT_EQ (knob->getComponent ("name")->getX(), place.nameX);
        EXPECT_EQ (knob->getComponent ("knobValue")->getX(), place.valueX);
        EXPECT_EQ (knob->getComponent ("label")->getX(), place.valueX);
    }

    // A model the repository does not hold: the wizard shows no step, and nothing breaks.
    capture()->set ("cabsimUUID", 12099);
    stepTo (clock.now - start + 100.0);
    EXPECT_EQ (shownWizard()->getCabsimStepChild(), nullptr);
}
} // namespace
