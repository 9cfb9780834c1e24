// What the grid shows while the unit plays: ports clipping at the unit's full-scale levels, the
// input gate marker and its level, blocks redrawn by the parameters that change their picture,
// the looper's halo, and blocks whose capture or impulse response the library does not hold.
#include "GridEditorFixture.h"

#include "app/state/DirectoryStateController.h"
#include "app/state/MainStateController.h"
#include "app/ui/layout/grid/Chain.h"
#include "app/ui/layout/grid/Port.h"
#include "app/ui/layout/grid/SlotContent.h"
#include "velmo_mvc/mvc/collections/ListModelNode.h"

#include <numeric>

using namespace malvor::test;
using velmo::IndexPath;

namespace
{
using Sources = std::vector<std::pair<juce::String, juce::String>>;

// Drives the grid editor from a simulated unit, a catalogue and a preset, then checks what its
// ports and blocks show. One group of helpers causes a change: a level report, a key written to a
// block, a library item added or removed. The other reads the result, either from the widgets or
// as the number of observers the editor holds on a node. Those counts catch what the picture
// hides, such as a watch registered twice or left behind. The helpers work on the open editor and
// its program, so tests call openEditor before using them.
struct GridEditorIndicators : GridEditorFixture
{
    /** Adds a guitar cabinet (its impulse responses in 1 and 9) and a modulation whose second
        footswitch parameter is 2, and gives model 3008 its two impulse responses (15 and 23). */
    juce::String unitCatalogue() const override
    {
        // Names the parameters P0 upwards from a zero-based index, and the listed indices become
        // strings while the rest stay floats. For example, count 10 with { 1, 9 } gives P0 to P9
        // with P1 and P9 as strings, and an empty list gives floats throughout.
        auto parameters = [] (int count, std::initializer_list<int> strings) {
            juce::String text;
            for (int i = 0; i < count; ++i)
                text << "<Parameter name=\"P" << i << "\" type=\""
                     << (std::find (strings.begin(), strings.end(), i) != strings.end() ? "string" : "float") << "\" min=\"0\" max=\"1\"/>";
            return text;
        };
        // Each replacement must match the base catalogue's text exactly, because
        // juce::String::replace returns the text unchanged when it finds nothing. A change to one
        // of these elements in editorCatalogue would therefore drop the addition without an error
        // here, and only the tests that need it would fail.
        return editorCatalogue()
            .replace ("<Model id=\"28000\" name=\"Input\" blob=\"i\"><Parameter name=\"TRIM\" type=\"float\" min=\"0\" max=\"10\"/></Model>",
                      "<Model id=\"28000\" name=\"Input\" blob=\"i\"><Parameter name=\"TRIM\" type=\"float\" min=\"0\" max=\"10\"/>"
                      "<Parameter name=\"GATE OFF\" type=\"int\" min=\"0\" max=\"1\"/><Parameter name=\"GATE\" type=\"float\" min=\"-80\" max=\"0\"/></Model>")
            .replace ("<Model id=\"3008\" name=\"Boost\" blob=\"b\"/>", "<Model id=\"3008\" name=\"Boost\" blob=\"b\">" + parameters (24, { 15, 23 }) + "</Model>")
            .replace ("<Model id=\"7040\" name=\"Pattern\" blob=\"t\"/>", "<Model id=\"7040\" name=\"Pattern\" blob=\"t\"/><Model id=\"7041\" name=\"Stomped\" blob=\"t\" "
                                                                        "secondary_stomp_parameter=\"2\">" + parameters (4, {}) + "</Model>")
            .replace ("</Models>", "<Category id=\"12\" name=\"Cabsim Guitar (M)\"><Model id=\"12001\" name=\"Cab\" blob=\"k\">" + parameters (10, { 1, 9 })
                                       + "</Model></Category>\n</Models>");
    }

    /** The fixture's preset with an input block of three parameters on every chain: its gate
        switch in 1 and its gate level in 2. */
    static ::BinaryPreset gatedPreset()
    {
        auto made = preset();
        for (auto& chain : *made.mutable_chains())
        {
            // The order of the values is the parameter index, so it has to match TRIM, GATE OFF
            // and GATE in the catalogue above. Index 1 gets 0.0, which leaves the gate on and its
            // marker showing, and index 2 gets the normalised level 0.5.
            auto input = modelMessage (28000);
            for (float normalised : { 0.5f, 0.0f, 0.5f })
                *input.add_params() = paramMessage (8, normalised);
            *chain.add_input_control() = input;
        }
        return made;
    }

    velmo::layout::grid::Port& inputPort (unsigned long c) { return widget().getChain (c)->getInputPort(); }
    velmo::layout::grid::Port& outputPort (unsigned long c) { return widget().getChain (c)->getOutputPort(); }
    velmo::layout::grid::SlotContent& contentAt (IndexPath p) { return *widget().getSlotContent (p); }
    // Counts only the observers this editor registered on the node. Those of other objects do not
    // show here, so the tests can compare exact numbers.
    size_t observersOn (velmo::mvc::ModelNode* node) { return editor->getModelObserverIds (node).size(); }

    /** The unit reports the levels; returns once the model holds the last one. */
    void report (const std::function<void (pb::IOMeterMessage&)>& fill, const std::function<bool()>& arrived)
    {
        // Each report starts from a fresh message, so it carries only the fields that fill sets.
        pb::IOMeterMessage levels;
        fill (levels);
        auto frames = family().reportIOLevels (levels);
        // A fatal assertion in a helper leaves the helper, not the test that called it. After a
        // failure here the test carries on with the old levels, so the first failure reported is
        // the one to read.
        ASSERT_EQ (frames.size(), 1u) << "the I/O meter stream is off";
        unit->send (frames.front());
        // The condition must become true through this very report. One that already held would
        // return before the message reached the model. The flush then runs the queued updates, so
        // that the caller sees the ports as they are after the new level.
        ASSERT_TRUE (until (arrived));
        flush();
    }
    double level (const char* model, const char* property)
    {
        // The grid's own meters hang below the main model and the others below the device
        // settings, so "meter" is the one name that needs a different parent.
        auto node = juce::String (model) == "meter" ? mainModel().getSubModel ("meter") : deviceSettings()->getSubModel (model);
        return (double) node->get (property);
    }

    auto gateValue (int chain, int scene)
    {
        return program().getChain (chain)->getInputControl (0)->getParameter (2)->getValue (scene);
    }
    size_t gateObservers (int chain)
    {
        // Adds up the observers over the scene values of parameter 2, so one watch per scene in an
        // eight-scene preset gives 8, and a second registration of the same watches would give 16.
        size_t n = 0;
        auto gate = program().getChain (chain)->getInputControl (0)->getParameter (2);
        for (int k = 0; k < gate->getNumValues(); ++k)
            n += observersOn (gate->getValue (k).get());
        return n;
    }

    /** Observers the editor holds on each scene value of a block's parameter. */
    std::vector<size_t> watchesOf (IndexPath p, int parameter)
    {
        // A block without the parameter yields an empty list, which differs from a list of zeros.
        // A row that expects eight zeros thus also proves that the parameter exists and has eight
        // scene values.
        std::vector<size_t> counts;
        auto node = block ((int) p.first, (int) p.second)->getParameter (parameter);
        for (int k = 0; node != nullptr && k < node->getNumValues(); ++k)
            counts.push_back (observersOn (node->getValue (k).get()));
        return counts;
    }
    void setKey (IndexPath p, int parameter, const juce::String& key, int scene)
    {
        // Writes straight to the model, so the editor learns of the change only through its own
        // observer on that scene value.
        block ((int) p.first, (int) p.second)->getParameter (parameter)->getValue (scene)->set ("value", key);
    }

    velmo::malvor::common::DirectoryStateController& directory()
    {
        return *velmo::malvor::common::getMainStateController()->getDirectoryStateController();
    }
    /** The library root folder of a section, made when the simulated unit has listed none. */
    std::shared_ptr<velmo::mvc::ListModelNode> rootFolder (bool captures)
    {
        auto folder = captures ? directory().getLocalVCsRootFolder() : directory().getLocalIRsRootFolder();
        if (folder != nullptr)
            return folder;
        // The folder gets its key before it joins the section, so anything that reacts to the new
        // list entry can already tell which root it is.
        folder = std::dynamic_pointer_cast<velmo::mvc::ListModelNode> (documents.create ("folderModel.xml"));
        folder->set ("folderKey", captures ? "local_vc_root" : "local_ir_root");
        auto section = captures ? directory().getVCsModel() : directory().getIRsModel();
        section->getSubModel<velmo::mvc::ListModelNode> ("subfolders")->addListItem (folder, nullptr);
        return folder;
    }
    std::shared_ptr<velmo::mvc::ModelNode> addItem (bool capture, const juce::String& key)
    {
        // The key is set before the item enters the list, since the editor has to match the
        // arriving item against the keys its blocks wait for.
        auto item = documents.create (capture ? "captureModel.xml" : "irModel.xml");
        item->set ("key", key);
        rootFolder (capture)->addListItem (item, nullptr);
        flush();
        return item;
    }
    void removeItem (bool capture, const std::shared_ptr<velmo::mvc::ModelNode>& item)
    {
        ASSERT_TRUE (rootFolder (capture)->removeListItem (item, nullptr));
        flush();
    }
    size_t watchesFor (const juce::String& key)
    {
        // An absent entry and an empty one both count as 0, so the tests do not depend on whether
        // the editor erases an entry when its last watch goes.
        const auto& all = editor->getMissingCaptureObservers();
        const auto found = all.find (key);
        return found != all.end() ? found->second.size() : 0u;
    }
    bool missing (IndexPath p) { return contentAt (p).isMissingVisible(); }
};
} // namespace

TEST_F (GridEditorIndicators, PortsClipWhenAMeterTheirPortListsReachesFullScale)
{
    ASSERT_NE (openEditor(), nullptr);
    ASSERT_TRUE (family().ioMetersOn());
    // Each row gives a port and the meters its chain must read, as pairs of sub-model and
    // property. An empty list means the port has no meter and cannot clip. Outputs 1 and 19 share
    // the same pair, which the later check on two chains relies on.
    const struct
    {
        int chain;
        bool input;
        int port;
        Sources sources;
    } routes[] = {
        { 0, true, 3, { { "input1Settings", "levelMeter" }, { "input2Settings", "levelMeter" } } },
        { 1, true, 7, {} },
        { 0, false, 14, { { "usbSettings", "out3lMeter" }, { "usbSettings", "out3rMeter" } } },
        { 1, false, 16, {} },
        { 1, false, 17, {} },
        { 1, false, 18, {} },
        { 2, false, 1, { { "meter", "gridXlr1" }, { "meter", "gridXlr2" } } },
        { 3, false, 19, { { "meter", "gridXlr1" }, { "meter", "gridXlr2" } } },
    };
    for (const auto& route : routes)
    {
        // The sources are read right after the port changes, with no flush between. The last row
        // for each chain stays in force for the rest of the test: chain 0 keeps input 3 and output
        // 14, chain 1 input 7 and output 18, chain 2 output 1 and chain 3 output 19.
        program().getChain (route.chain)->set (route.input ? "input" : "output", route.port);
        const auto& sources = editor->getPortMeterSources ((unsigned long) route.chain);
        EXPECT_EQ (route.input ? sources.input : sources.output, route.sources) << route.port;
    }

    // input 3 reads both inputs: -0.1 dB is not full scale, 0.0 on either is
    report ([] (auto& m) { m.set_input_1 (39.9f / 40.0f); m.set_input_2 (0.5f); },
            [&] { return level ("input1Settings", "levelMeter") > -0.2; });
    EXPECT_FALSE (inputPort (0).isClipping());
    report ([] (auto& m) { m.set_input_2 (1.0f); }, [&] { return level ("input2Settings", "levelMeter") == 0.0; });
    EXPECT_TRUE (inputPort (0).isClipping());
    // The full level now moves from input 2 to input 1. The wait is on input 2 dropping below
    // -1.0, which shows that the new report has arrived, so the port can only be clipping because
    // of input 1.
    report ([] (auto& m) { m.set_input_1 (1.0f); m.set_input_2 (0.5f); }, [&] { return level ("input2Settings", "levelMeter") < -1.0; });
    EXPECT_TRUE (inputPort (0).isClipping());
    EXPECT_FALSE (inputPort (1).isClipping()) << "input 7 has no meter";

    // Only the right one of output 14's two meters is full, which is enough for the port to clip.
    report ([] (auto& m) { m.set_usb_output_3r (1.0f); }, [&] { return level ("usbSettings", "out3rMeter") == 0.0; });
    EXPECT_TRUE (outputPort (0).isClipping());

    // one "gridXlr2" change refreshes the chains on outputs 1 and 19 alike
    report ([] (auto& m) { m.set_grid_xlr_2 (1.0f); }, [&] { return level ("meter", "gridXlr2") == 0.0; });
    EXPECT_TRUE (outputPort (2).isClipping());
    EXPECT_TRUE (outputPort (3).isClipping());
    EXPECT_FALSE (outputPort (1).isClipping());

    // a chain moved from output 4 to 20 leaves port 4's entry first
    program().getChain (3)->set ("output", 4);
    EXPECT_EQ (editor->getOutputMeterChains().at (4).count (3u), 1u);
    program().getChain (3)->set ("output", 20);
    const auto& chains = editor->getOutputMeterChains();
    // Accepts both outcomes for port 4: the entry erased with its last chain, or kept without
    // chain 3. What matters is that a change of port 4's meters no longer reaches this chain.
    EXPECT_TRUE (chains.count (4) == 0 || chains.at (4).count (3u) == 0);
    EXPECT_EQ (chains.at (20).count (3u), 1u);
    // The level of "gridXlr2" is still at full scale here, so the mark clears only because the
    // chain has stopped reading it.
    EXPECT_FALSE (outputPort (3).isClipping()) << "output 20 reads its own meter";
}

TEST_F (GridEditorIndicators, AMeterNotReportedReadsAsTheFloorAndTheMetersAreWatchedOnceByIdAcrossMoves)
{
    // The first row matters because an empty juce::var converts to the number 0.0, which is full
    // scale. The check has to tell "not reported" from a real 0.0, and -0.1 shows that nothing
    // below the top counts.
    const struct
    {
        juce::var level;
        bool full;
    } levels[] = { { juce::var(), false }, { -40.0, false }, { -0.1, false }, { 0.0, true } };
    for (const auto& row : levels)
        EXPECT_EQ (Editor::isAtFullScale (row.level), row.full) << row.level.toString();

    ASSERT_NE (openEditor(), nullptr);
    auto usb = deviceSettings()->getSubModel ("usbSettings");
    auto meters = mainModel().getSubModel ("meter");
    // The number at opening serves as the baseline, as this node also carries observers that are
    // not meters. The move must take away exactly the meter watches and the end of the move must
    // bring back the same total, neither fewer nor doubled.
    const auto onUsb = observersOn (usb.get());
    // eight usb meters with "dryWet" beside them, six grid meters, each once
    EXPECT_EQ (observersOn (meters.get()), 6u);
    EXPECT_EQ (observersOn (deviceSettings()->getSubModel ("input1Settings").get()), 1u);
    post ("willMoveGridModelsNotification");
    EXPECT_EQ (observersOn (meters.get()), 0u);
    EXPECT_TRUE (editor->getInputMeterChains().empty());
    EXPECT_EQ (observersOn (usb.get()), onUsb - 6u) << "the meters go by id, the other observers stay";
    post ("didMoveGridModelsNotification");
    EXPECT_EQ (observersOn (usb.get()), onUsb);
}

TEST_F (GridEditorIndicators, TheGateMarkerFollowsTheInputAndItsLevelIsWatchedOncePerScene)
{
    ASSERT_NE (openEditor (gatedPreset()), nullptr);
    ASSERT_NE (program().getChain (0)->getInputControl (0), nullptr);
    ASSERT_NE (program().getChain (0)->getInputControl (0)->getParameter (2), nullptr);
    // Input 1 shows the gate marker and input 7, used further down, does not. Setting it
    // explicitly makes the starting state independent of the port in the fixture's preset.
    program().getChain (0)->set ("input", 1);
    const auto scenes = (size_t) program().getChain (0)->getInputControl (0)->getParameter (2)->getNumValues();
    ASSERT_EQ (scenes, 8u);
    EXPECT_TRUE (inputPort (0).isGateVisible());
    EXPECT_EQ (gateObservers (0), 8u);
    editor->checkInputGateListener (0, true);
    EXPECT_EQ (gateObservers (0), 8u) << "a second enable stacks nothing";

    const int scene = gridController->getSelectedScene();
    auto value = gateValue (0, scene);
    // The port is compared with the value read back from the model rather than with 0.75, so the
    // check still holds if the model adjusts what it is given.
    value->setNormalised ("value", nullptr, 0.75);
    EXPECT_NEAR (inputPort (0).getGateLevel(), (float) value->getNormalisedValue(), 1e-6f);

    // Leaving the gated input must remove all eight watches, and returning must put back eight. A
    // leak on either side would show as a count other than 0 or 8.
    program().getChain (0)->set ("input", 7);
    EXPECT_FALSE (inputPort (0).isGateVisible());
    EXPECT_EQ (gateObservers (0), 0u);
    program().getChain (0)->set ("input", 1);
    EXPECT_EQ (gateObservers (0), 8u);

    // The switch applies to every chain at once, without any change of input. The loop can read a
    // gate on all four because gatedPreset gives each chain its own input block.
    mainModel().set ("inputGateControlDisabled", true);
    for (int c = 0; c < 4; ++c)
    {
        EXPECT_FALSE (inputPort ((unsigned long) c).isGateVisible()) << c;
        EXPECT_EQ (gateObservers (c), 0u) << c;
    }
}

TEST_F (GridEditorIndicators, BlocksWatchTheParametersThatChangeTheirPictureByKind)
{
    ASSERT_NE (openEditor(), nullptr);
    const IndexPath loader { 3, 0 }, cabinet { 3, 1 }, boost { 3, 2 }, capture { 3, 3 }, stomped { 3, 4 };
    editor->setSlotModel (stomped, 7041, {});
    editor->setSlotModel (loader, 29001, {});
    editor->setSlotModel (cabinet, 12001, {});
    editor->setSlotModel (boost, 3008, {});
    editor->setSlotModel (capture, 14000, juce::String::repeatedString ("k", 64));
    // Comparing whole lists pins one watch on each of the eight scene values. A plain sum would
    // also accept two watches on one scene and none on another.
    const std::vector<size_t> everyScene (8, 1u), none (8, 0u);
    const struct
    {
        IndexPath position;
        int parameter;
        std::vector<size_t> watches;
    } rows[] = {
        { loader, 2, everyScene }, { loader, 10, everyScene }, { loader, 0, none },
        { cabinet, 1, everyScene }, { cabinet, 9, everyScene }, { cabinet, 2, none },
        { boost, 15, everyScene }, { boost, 23, everyScene }, { boost, 1, none },
        { stomped, 2, everyScene }, { stomped, 1, none },
    };
    for (const auto& row : rows)
        EXPECT_EQ (watchesOf (row.position, row.parameter), row.watches) << row.position.second << " " << row.parameter;
    // The first value has one watch and the sum over all values is also 1, so the remaining scene
    // values have none. A capture differs here from the other kinds, which are watched in every
    // scene.
    const auto captureWatches = watchesOf (capture, 5);
    ASSERT_FALSE (captureWatches.empty());
    EXPECT_EQ (captureWatches.front(), 1u);
    EXPECT_EQ (std::accumulate (captureWatches.begin(), captureWatches.end(), size_t { 0 }), 1u) << "only scene value 0";
}

TEST_F (GridEditorIndicators, AChangedImpulseResponseKeyMarksTheBlockWhenTheLibraryLacksIt)
{
    ASSERT_NE (openEditor(), nullptr);
    addItem (false, "CIR_here");
    addItem (false, "factory_here");
    const IndexPath loader { 3, 0 }, cabinet { 3, 1 }, boost { 3, 2 };
    editor->setSlotModel (loader, 29001, {});
    editor->setSlotModel (cabinet, 12001, {});
    editor->setSlotModel (boost, 3008, {});
    const int scene = gridController->getSelectedScene();
    // Rows that share a block run in order, and each writes both keys, so nothing carries over
    // from the row before. One absent key is enough to mark a block, whichever of the two it is.
    // For the cabinet, "factory_gone" stays unmarked although the library lacks it, while
    // "CIR_gone" is marked. The loader marks "gone" and "absent" as they are.
    const struct
    {
        IndexPath position;
        int first, second;
        const char* firstKey;
        const char* secondKey;
        bool missing;
    } rows[] = {
        { loader, 2, 10, "", "absent", true },           // the second loader key alone
        { loader, 2, 10, "factory_here", "", false },
        { loader, 2, 10, "gone", "factory_here", true }, // a loader's keys need no prefix
        { cabinet, 1, 9, "factory_gone", "", false },    // a factory impulse response lives in the unit
        { cabinet, 1, 9, "CIR_gone", "", true },
        { cabinet, 1, 9, "CIR_here", "", false },
        { cabinet, 1, 9, "", "CIR_gone", true },
        { boost, 15, 23, "", "CIR_gone", true },
        { boost, 15, 23, "CIR_here", "", false },
    };
    for (const auto& row : rows)
    {
        setKey (row.position, row.first, row.firstKey, scene);
        setKey (row.position, row.second, row.secondKey, scene);
        EXPECT_EQ (missing (row.position), row.missing) << row.position.second << " " << row.firstKey << " " << row.secondKey;
    }
    // another scene's key is not the selected scene's
    setKey (cabinet, 9, "", scene);
    // Clearing parameter 9 leaves the selected scene with two empty keys, so the only absent key
    // sits in the next scene, where scene 7 wraps to 0. The explicit update that follows examines
    // the block afresh, so the result does not depend on which observer fired.
    setKey (cabinet, 1, "CIR_gone", (scene + 1) % 8);
    editor->updateSlotMissingState (cabinet);
    EXPECT_FALSE (missing (cabinet));
}

TEST_F (GridEditorIndicators, ALooperAboveStateOneShowsItsHalo)
{
    ASSERT_NE (openEditor(), nullptr);
    const IndexPath looper { 1, 2 };
    ASSERT_EQ (editor->getLooperSlot(), looper);
    auto state = gridModel().getSubModel ("looper");
    state->set ("currentState", 1);
    post ("stateChangedNotification");
    flush();
    EXPECT_FALSE (contentAt (looper).isHaloVisible());
    // two notifications before the update runs queue one update, which reads the state then
    for (int i = 0; i < 2; ++i)
        manager.getNotificationManager()->sendNotification (velmo::mvc::Notification().setName ("stateChangedNotification"));
    EXPECT_TRUE (editor->isLooperUpdatePending());
    // The state changes after both notifications and before the flush. The halo can then appear
    // only if the queued update reads the state when it runs, not when it was requested.
    state->set ("currentState", 2);
    flush();
    EXPECT_FALSE (editor->isLooperUpdatePending());
    EXPECT_TRUE (contentAt (looper).isHaloVisible());
    EXPECT_EQ (editor->getLooperState(), 2);

    editor->setSlotModel (looper, 1001, {});
    EXPECT_EQ (editor->getLooperSlot(), (IndexPath { -1, -1 })) << "the looper's place goes with its block";
    EXPECT_EQ (editor->getLooperState(), 0);
}

TEST_F (GridEditorIndicators, AMissingCaptureIsWatchedOncePerSlotUntilItIsImportedAndARemovalMarksEveryUser)
{
    ASSERT_NE (openEditor(), nullptr);
    // The folder has to exist before the editor is told to observe it. It may be missing when the
    // editor opens, which is why the call is repeated here by hand.
    rootFolder (true);
    editor->observeVCsListForCaptureRemovals(); // the simulated unit lists no captures of its own
    const auto key = juce::String::repeatedString ("m", 64);
    const IndexPath first { 3, 3 }, second { 3, 4 };
    editor->setSlotModel (first, 14000, key);
    EXPECT_TRUE (missing (first));
    EXPECT_TRUE (contentAt (first).isBypassed());
    EXPECT_EQ (watchesFor (key), 1u);
    // refreshes and scene changes find it missing again: still one watch
    editor->refreshGrid();
    gridController->setSelectedScene ((gridController->getSelectedScene() + 1) % 8, false);
    editor->updateSlotMissingState (first);
    EXPECT_EQ (watchesFor (key), 1u);

    auto item = addItem (true, key);
    EXPECT_FALSE (missing (first));
    EXPECT_FALSE (contentAt (first).isBypassed());
    EXPECT_EQ (watchesFor (key), 0u) << "the watch goes once the capture is found";

    // the block's capture key changes: its look, mark and bypass follow
    const auto other = juce::String::repeatedString ("o", 64);
    block (3, 3)->setCaptureKey (other);
    EXPECT_TRUE (missing (first));
    EXPECT_TRUE (contentAt (first).isBypassed());
    EXPECT_EQ (watchesFor (other), 1u);
    // The first capture is still in the library, so going back to its key finds it at once. The
    // watch for the other key must go as well, or a later import of that capture would reach a
    // slot that no longer uses it.
    block (3, 3)->setCaptureKey (key);
    EXPECT_FALSE (missing (first));
    EXPECT_FALSE (contentAt (first).isBypassed());
    EXPECT_EQ (watchesFor (other), 0u) << "the slot no longer waits for the other capture";

    // two blocks use it; its removal marks both, with one watch each
    editor->setSlotModel (second, 14000, key);
    EXPECT_FALSE (missing (second));
    ASSERT_EQ (editor->getCaptureSlots().count (key), 1u);
    removeItem (true, item);
    EXPECT_TRUE (missing (first));
    EXPECT_TRUE (missing (second));
    EXPECT_EQ (watchesFor (key), 2u);

    // a capture nobody uses comes and goes unnoticed
    const auto before = editor->getNumModelObservers();
    // The inner call adds the item and flushes before the outer one removes it, so the editor sees
    // both changes. The equal observer count shows that neither left a watch behind.
    removeItem (true, addItem (true, "unused"));
    EXPECT_EQ (editor->getNumModelObservers(), before);
}

TEST_F (GridEditorIndicators, WhileTheApplicationIsSuspendedTheMissingMarksStay)
{
    ASSERT_NE (openEditor(), nullptr);
    rootFolder (true);
    editor->observeVCsListForCaptureRemovals();
    const auto key = juce::String::repeatedString ("s", 64);
    const IndexPath slot { 3, 3 };
    editor->setSlotModel (slot, 14000, key);
    ASSERT_TRUE (missing (slot));

    mainModel().set ("applicationSuspended", true);
    auto item = addItem (true, key);
    EXPECT_TRUE (missing (slot)) << "the import waits for the resume";
    // Even a direct request to update the slot leaves the mark alone during the suspension,
    // although the capture is in the library by now.
    editor->updateSlotMissingState (slot);
    EXPECT_TRUE (missing (slot));
    mainModel().set ("applicationSuspended", false);
    flush();
    EXPECT_FALSE (missing (slot)) << "the resume re-examines every block";

    mainModel().set ("applicationSuspended", true);
    // The opposite direction: a capture removed during the suspension does not mark its block,
    // which keeps the look it had when the suspension began.
    removeItem (true, item);
    EXPECT_FALSE (missing (slot));
}

TEST_F (GridEditorIndicators, AChainBeyondTheShownOnesHasNoMeterRecordAndIsNeverRead)
{
    auto five = preset();
    // The fifth chain has index 4, one past the last chain the editor shows, and eight empty slots
    // like a real row. Its input is port 1, the same as chain 0 gets below, so a record that took
    // in every chain of the program would list it there.
    auto& extra = *five.add_chains();
    extra.set_row (4);
    extra.set_in_portid (1);
    extra.set_out_portid (4);
    for (int column = 0; column < 8; ++column)
        *extra.add_models() = ::Model();
    ASSERT_NE (openEditor (five), nullptr);
    ASSERT_EQ (program().getNumChains(), 5);
    ASSERT_EQ (editor->getNumChains(), 4u);
    program().getChain (0)->set ("input", 1);
    for (const auto& [port, chains] : editor->getInputMeterChains())
        EXPECT_EQ (chains.count (4u), 0u) << port;
    for (const auto& [port, chains] : editor->getOutputMeterChains())
        EXPECT_EQ (chains.count (4u), 0u) << port;
    // Index 4 has no chain in the widget, so both calls must return without touching a port. The
    // report that follows shows that chain 0, on the same input, still works.
    editor->updateInputPortClipping (4);
    editor->updateOutputPortClipping (4);
    report ([] (auto& m) { m.set_input_1 (1.0f); }, [&] { return level ("input1Settings", "levelMeter") == 0.0; });
    EXPECT_TRUE (inputPort (0).isClipping());
}
