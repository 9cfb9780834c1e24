/*
 * Sets up the simulated unit for the model panel's tests and opens the panel on a chosen slot. The
 * catalogue text describes the extra blocks, the preset places them on the grid, and openUnit()
 * loads that preset once per test. Both panel openers go through openUnit() and select the slot
 * before they create their panel. The helpers that look up views and parts read modelPanel without
 * a null check, so openModelPanel() must have succeeded before they are used.
 */
#pragma once
// The model panel and its list controls over a connected simulated unit, on the root view beside
// the grid editor. Beyond the control fixture's blocks the unit's catalogue has a block of
// thirteen parameters of every kind (5200, at (0, 6)), a block of list parameters with a timed
// one (5300, at (0, 7)), the Freeze block (26001, at (1, 0)), a block of no parameters of its
// own (7040, at (1, 1)), a capture (14000, at (1, 4)) and an amplifier of twelve parameters
// (1010, at (1, 5)).

#include "app/parameter_controls/ParameterControlFixture.h"

#include "app/ui/panels/ModelPanelViewController.h"
#include "velmo_mvc_controllers/controllers/ModalWrapperController.h"

namespace malvor::test
{
class ModelPanelFixture : public ParameterControlFixture
{
protected:
    using ModelPanel = velmo::malvor::common::ModelPanelViewController;

    // The ids are repeated as literals in the catalogue text below, and the counts must match the
    // parameters listed there, so a change here needs the same change there. The counts for this
    // block and the amplifier leave out MUTE and BYPASS, which is why the preset adds 2 to them.
    static constexpr int kindsBlock = 5200;
    static constexpr int kindsColumn = 6;
    static constexpr int numKindsParameters = 13;
    static constexpr int listBlock = 5300;
    static constexpr int listColumn = 7;
    // The first four values are parameter indexes in catalogue order. Indexes 4 and 5 belong to
    // the two added parameters, which makes the count 6.
    enum ListParameter
    {
        voice = 0,
        entries = 1,
        noSteps = 2,
        time = 3,
        numListParameters = 6 // with the repository's MUTE and BYPASS
    };
    // In each path the first number is the chain and the second the column within it.
    static constexpr velmo::IndexPath freezeSlot { 1, 0 };
    static constexpr velmo::IndexPath bareSlot { 1, 1 };
    static constexpr velmo::IndexPath captureSlot { 1, 4 };
    static constexpr velmo::IndexPath ampSlot { 1, 5 };
    static constexpr int numAmpParameters = 12;

    juce::String unitCatalogue() const override
    {
        juce::String kinds = "<Model id=\"5200\" name=\"Kinds Test\" blob=\"k\">"
                             "<Parameter name=\"K0\" type=\"float\" min=\"0\" max=\"10\"/>"
                             "<Parameter name=\"K1\" type=\"switch\" min=\"0\" max=\"1\" steps=\"2\" stepNames=\"Off,On\"/>"
                             "<Parameter name=\"K2\" type=\"switch\" min=\"0\" max=\"2\" steps=\"3\" stepNames=\"A,B,C\"/>"
                             "<Parameter name=\"K3\" type=\"grMeter\" min=\"-20\" max=\"0\"/>"
                             "<Parameter name=\"K4\" type=\"toggleButton\" min=\"0\" max=\"1\" steps=\"2\" stepNames=\"Off,On\"/>"
                             "<Parameter name=\"K5\" type=\"comboBox\" min=\"0\" max=\"2\" steps=\"3\" stepNames=\"X,Y,Z\"/>"
                             "<Parameter name=\"K6\" type=\"empty\" min=\"0\" max=\"1\"/>";
        // K7 to K12 bring the block to thirteen: three fill the first page of ten and three are
        // left for a second page.
        for (int i = 7; i < numKindsParameters; ++i)
            kinds << "<Parameter name=\"K" << i << "\" type=\"float\" min=\"0\" max=\"1\"/>";
        kinds << "</Model>\n"
                 "<Model id=\"5300\" name=\"List Test\" blob=\"l\">"
                 "<Parameter name=\"Voice\" type=\"comboBox\" min=\"0\" max=\"2\" steps=\"3\" stepNames=\"Warm,Flat,Bright\"/>"
                 "<Parameter name=\"Entries\" type=\"comboBox\" min=\"0\" max=\"1\" dynamic=\"true\"/>"
                 "<Parameter name=\"None\" type=\"comboBox\" min=\"0\" max=\"1\" steps=\"0\" stepNames=\"A,B\"/>"
                 "<Parameter name=\"Time\" type=\"float\" min=\"0\" max=\"2000\" units=\"ms\" expAssignable=\"true\"/>"
                 "</Model>\n"
                 "<Model id=\"26001\" name=\"Freeze\" blob=\"z\">";
        // These four and the two added parameters make the 6 that the preset passes for this
        // block.
        for (int i = 0; i < 4; ++i)
            kinds << "<Parameter name=\"F" << i << "\" type=\"float\" min=\"0\" max=\"1\"/>";
        kinds << "</Model>\n";
        juce::String amp = "<Model id=\"1010\" name=\"Test Amp\" blob=\"a\">";
        const char* const ampNames[] = { "GAIN", "BASS", "MID", "TREBLE", "PRESENCE", "MASTER", "BRIGHT", "DEPTH", "SAG", "BIAS", "HUM", "LEVEL" };
        // Only index 6, BRIGHT, is a switch. The 0 to 10 range of the others is what the actions
        // test divides by when it checks a sent value.
        for (int i = 0; i < numAmpParameters; ++i)
            amp << "<Parameter name=\"" << ampNames[i] << "\" "
                << (i == 6 ? "type=\"switch\" min=\"0\" max=\"1\" steps=\"2\" stepNames=\"Off,On\"" : "type=\"float\" min=\"0\" max=\"10\" defaultValue=\"5\"")
                << "/>";
        amp << "</Model>\n";
        // The new blocks are spliced in front of two entries of the base catalogue.
        // juce::String::replace returns the text unchanged when it finds no match, so if either id
        // left the base catalogue, the blocks would go missing without an error here.
        return ParameterControlFixture::unitCatalogue()
            .replace ("<Model id=\"13000\"", kinds + "<Model id=\"13000\"")
            .replace ("<Model id=\"1002\"", amp + "<Model id=\"1002\"");
    }

    static ::BinaryPreset modelPanelPreset()
    {
        // The base preset must already have two chains with models up to column 7 in the first and
        // column 5 in the second, because mutable_chains and mutable_models reach existing entries
        // and don't add any.
        auto made = controlPreset();
        *made.mutable_chains (0)->mutable_models (kindsColumn) = modelMessage (kindsBlock, numKindsParameters + 2, 8);
        *made.mutable_chains (0)->mutable_models (listColumn) = modelMessage (listBlock, numListParameters, 8);
        *made.mutable_chains (1)->mutable_models ((int) freezeSlot.second) = modelMessage (26001, 6, 8);
        *made.mutable_chains (1)->mutable_models ((int) bareSlot.second) = modelMessage (7040, 2, 8);
        *made.mutable_chains (1)->mutable_models ((int) captureSlot.second) = modelMessage (14000, 8, 8);
        *made.mutable_chains (1)->mutable_models ((int) ampSlot.second) = modelMessage (1010, numAmpParameters + 2, 8);
        return made;
    }

    void TearDown() override
    {
        // The panel leaves the root view and loses its last reference here before the base fixture
        // takes down what it was built on.
        if (modelPanel != nullptr)
            if (auto root = manager.getRootViewController())
                root->removeChild (modelPanel);
        modelPanel.reset();
        ParameterControlFixture::TearDown();
    }

    bool openUnit()
    {
        // An existing grid controller counts as an open unit, so a test can open several panels in
        // turn and edits made through one are still there for the next.
        if (gridController != nullptr)
            return true;
        return openEditor (modelPanelPreset()) != nullptr;
    }

    /** A host panel over the list block, for controls made one by one. */
    bool openListPanel()
    {
        // This fills the inherited panel and not modelPanel, so viewAt(), panelPart() and
        // panelShows() don't apply to it.
        if (! openUnit())
            return false;
        gridController->setSelectedSlot ({ 0, listColumn });
        auto root = manager.getRootViewController();
        panel = std::make_shared<HostPanel> (manager, root.get(), juce::Identifier ("blockPanelTest"), "controlHostView.xml");
        root->addAndShowChild (panel, {});
        flush();
        if (! panel->isViewLoaded())
            return false;
        bind (Panel::SlotModel, 0, (unsigned long) numListParameters);
        return true;
    }

    std::shared_ptr<velmo::malvor::program::Parameter> listParameter (int index) { return block (0, listColumn)->getParameter (index); }

    /** The program's model panel, made from its definition for the slot, on the root view. */
    std::shared_ptr<ModelPanel> openModelPanel (velmo::IndexPath slot)
    {
        if (! openUnit())
            return nullptr;
        // The earlier panel is taken off the root first, so pointers into its views must not be
        // used after this call.
        if (modelPanel != nullptr)
            manager.getRootViewController()->removeChild (modelPanel);
        gridController->setSelectedSlot (slot);
        auto made = manager.getRootViewController()->getOrCreateChild (
            velmo::mvc::ModalWrapperControllerOptions().withDefinition ("modelPanelViewController.xml").attachedToRoot());
        modelPanel = std::dynamic_pointer_cast<ModelPanel> (made);
        flush();
        // The failure is recorded without ending the test, so callers still have to assert on the
        // null result. A panel that didn't load stays in modelPanel, where TearDown() can remove
        // it.
        if (modelPanel == nullptr || ! modelPanel->isViewLoaded())
            ADD_FAILURE() << "the model panel did not load";
        return modelPanel != nullptr && modelPanel->isViewLoaded() ? modelPanel : nullptr;
    }

    /** The control a page position of the model panel holds; none when empty. */
    std::shared_ptr<velmo::mvc::ViewController> viewAt (unsigned long position)
    {
        // The position counts within the page shown and is not the parameter's index: on the
        // second page, position 0 holds parameter 10.
        return modelPanel->findChild ("parameter" + juce::String ((juce::uint64) position) + "ViewController");
    }

    template <typename T = juce::Component>
    T* panelPart (const juce::String& id)
    {
        return part<T> (*modelPanel, id);
    }

    bool panelShows (const juce::String& id) { return shown (*modelPanel, id); }

    std::shared_ptr<ModelPanel> modelPanel;
};
} // namespace malvor::test
