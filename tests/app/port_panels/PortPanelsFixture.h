/*
 * Opens a port panel over a simulated unit whose catalogue and starting preset are known, so that
 * a test can press a jack and read what the unit receives. The catalogue text and the preset
 * messages describe the same models, so their parameter counts have to change together. The first
 * panel opened brings up the editor with that preset, and later ones reuse it. Opened panels are
 * held in a list, from which the teardown takes them off the root view before the base fixture
 * goes down.
 */
#pragma once
// The port panels over a connected simulated unit, on the root view beside the grid editor: the
// rear panel that picks a path's input or output, and the input and output panels.

#include "app/model_panel/ModelPanelFixture.h"

#include "app/ui/panels/PortsPanelViewController.h"
#include "velmo_layout/DrawableButton.h"
#include "velmo_layout/TextLabel.h"

namespace malvor::test
{
class PortPanelsFixture : public ModelPanelFixture
{
protected:
    using Ports = velmo::malvor::common::PortsPanelViewController;

    /** The gate: two knobs, the gate's off switch (1) and its gain reduction (2). The lane output:
        level, pan, MUTE (2) and SOLO (3). The repository adds MUTE and BYPASS to both. */
    static constexpr velmo::IndexPath minivoicerSlot { 1, 2 };
    // Has to exceed the highest index given a special type in unitCatalogue(), which is 24.
    static constexpr int numMinivoicerParameters = 25;

    // Edits the base catalogue as text: the minivoicer goes in front of model 13000, and the
    // one-parameter input and output models are swapped for fuller ones.
    juce::String unitCatalogue() const override
    {
        // The minivoicer: its mode (2, 0 to 5), the voice mode switch (15) and the voices' notes (23, 24).
        juce::String minivoicer = "<Model id=\"18007\" name=\"Minivoicer\" blob=\"v\">";
        for (int i = 0; i < numMinivoicerParameters; ++i)
        {
            minivoicer << "<Parameter name=\"V" << i << "\" ";
            if (i == 2)
                minivoicer << "type=\"int\" min=\"0\" max=\"5\"/>";
            else if (i == 15)
                minivoicer << "type=\"switch\" min=\"0\" max=\"1\" steps=\"2\" stepNames=\"Off,On\"/>";
            else if (i == 23 || i == 24)
                minivoicer << "type=\"int\" min=\"0\" max=\"127\"/>";
            else
                minivoicer << "type=\"float\" min=\"0\" max=\"10\"/>";
        }
        minivoicer << "</Model>\n";
        // Each search text has to match the base catalogue character for character.
        // String::replace returns the text unchanged when it finds nothing, so a changed base
        // would leave the old models in place with no error here.
        return ModelPanelFixture::unitCatalogue()
            .replace ("<Model id=\"13000\"", minivoicer + "<Model id=\"13000\"")
            .replace ("<Model id=\"28000\" name=\"Input\" blob=\"i\"><Parameter name=\"TRIM\" type=\"float\" min=\"0\" max=\"10\"/></Model>",
                      "<Model id=\"28000\" name=\"Input\" blob=\"i\">"
                      "<Parameter name=\"THRESHOLD\" type=\"float\" min=\"-80\" max=\"0\"/>"
                      "<Parameter name=\"GATE OFF\" type=\"switch\" min=\"0\" max=\"1\" steps=\"2\" stepNames=\"On,Off\"/>"
                      "<Parameter name=\"GR\" type=\"grMeter\" min=\"-40\" max=\"0\"/>"
                      "<Parameter name=\"RELEASE\" type=\"float\" min=\"0\" max=\"500\"/></Model>")
            .replace ("<Model id=\"23000\" name=\"Output\" blob=\"o\"><Parameter name=\"LEVEL\" type=\"float\" min=\"0\" max=\"10\"/></Model>",
                      "<Model id=\"23000\" name=\"Output\" blob=\"o\">"
                      "<Parameter name=\"LEVEL\" type=\"float\" min=\"-60\" max=\"12\"/>"
                      "<Parameter name=\"PAN\" type=\"float\" min=\"-1\" max=\"1\"/>"
                      "<Parameter name=\"MUTE\" type=\"switch\" min=\"0\" max=\"1\" steps=\"2\" stepNames=\"Off,On\"/>"
                      "<Parameter name=\"SOLO\" type=\"switch\" min=\"0\" max=\"1\" steps=\"2\" stepNames=\"Off,On\"/></Model>");
    }

    /** Path 1 takes input 1 and goes to outputs 1 and 2; path 2 has neither yet. */
    static ::BinaryPreset portPreset()
    {
        // The base preset needs at least two chains, and the second at least three models, because
        // the slot is overwritten and not added. The message carries 25 + 2 = 27 parameters, the
        // two extra being the MUTE and BYPASS that the repository adds.
        auto made = modelPanelPreset();
        *made.mutable_chains (1)->mutable_models ((int) minivoicerSlot.second) = modelMessage (18007, numMinivoicerParameters + 2, 8);
        for (int row = 0; row < made.chains_size(); ++row)
        {
            auto& chain = *made.mutable_chains (row);
            // A row without an input or output control stays without one. Where there is one, the
            // 6 parameters are the 4 from the catalogue plus the 2 added ones.
            if (chain.input_control_size() > 0)
                *chain.mutable_input_control (0) = modelMessage (28000, 6, 8);
            if (chain.output_control_size() > 0)
                *chain.mutable_output_control (0) = modelMessage (23000, 6, 8);
            // Every row after the first gets port 0 in both directions, not just path 2.
            chain.set_in_portid (row == 0 ? 1 : 0);
            chain.set_out_portid (row == 0 ? 1 : 0);
        }
        return made;
    }

    // A test that removes its panel itself also clears the list, so the loop has nothing left to
    // remove twice.
    void TearDown() override
    {
        for (auto& made : openedPanels)
            if (auto root = manager.getRootViewController())
                root->removeChild (made);
        openedPanels.clear();
        ModelPanelFixture::TearDown();
    }

    /** Selects the chain's input (or output) port on the grid and opens the definition there. */
    std::shared_ptr<velmo::mvc::ViewController> openPanel (const juce::String& definition, bool input, int chainIndex,
                                                           const juce::String& layoutFile = "portsPanelPmView.xml")
    {
        // The editor is opened with the port preset on the first call alone, so port changes made
        // through one panel are still there for the next.
        if (gridController == nullptr && openEditor (portPreset()) == nullptr)
            return nullptr;
        // Set before the panel is created, so that its view loads with this layout.
        mainModel().getSubModel ("io")->set ("portsPanelLayoutFile", layoutFile);
        // One direction gets the chain and the other -1, which leaves a single port selected and
        // so tells the panel its direction.
        gridController->setSelectedInputPort (input ? chainIndex : -1);
        gridController->setSelectedOutputPort (input ? -1 : chainIndex);
        auto root = manager.getRootViewController();
        auto made = root->getOrCreateChild (velmo::mvc::ModalWrapperControllerOptions().withDefinition (definition).attachedToRoot());
        if (made == nullptr)
            return nullptr;
        made->loadViewIfNeeded();
        flush();
        // Listed before the load check, so a panel whose view failed to load is still removed at
        // teardown.
        openedPanels.push_back (made);
        return made->isViewLoaded() ? made : nullptr;
    }

    // A failure is recorded without stopping the test and null is returned, so callers assert on
    // the result before using it.
    std::shared_ptr<Ports> openPorts (bool input, int chainIndex = 0, const juce::String& layoutFile = "portsPanelPmView.xml")
    {
        auto made = std::dynamic_pointer_cast<Ports> (openPanel ("portsPanelViewController.xml", input, chainIndex, layoutFile));
        if (made == nullptr)
            ADD_FAILURE() << "the ports panel did not load";
        return made;
    }

    velmo::layout::DrawableButton* jack (velmo::mvc::ViewController& panel, const juce::String& name)
    {
        return part<velmo::layout::DrawableButton> (panel, name + "Button");
    }

    std::vector<std::shared_ptr<velmo::mvc::ViewController>> openedPanels;
};
} // namespace malvor::test
