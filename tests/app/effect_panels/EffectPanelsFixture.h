#pragma once
// The effect panels where the program shows them: the grid section over a connected simulated
// unit, the selection on the grid and its panel in the host under it. Every chain has its
// splitter and mixer and the split and mix bypasses of eight scenes; the first pair is split at
// column 0 and mixed at column 8. The splitter (10004) has a two-step switch, a three-step switch,
// a level and a list; the mixer (11000) a level.

#include "app/grid_screen/GridScreenFixture.h"

#include "app/modelRepo/Parameter.h"
#include "app/program/ProgramNodes.h"
#include "support/LogCapture.h"
#include "support/PanelClicks.h"

namespace malvor::test
{
class EffectPanelsFixture : public GridScreenFixture
{
protected:
    static constexpr int numSplitterParameters = 4;

    juce::String unitCatalogue() const override
    {
        auto text = GridScreenFixture::unitCatalogue();
        const auto from = text.indexOf ("<Model id=\"10004\"");
        const auto to = text.indexOf (from, "</Model>") + juce::String ("</Model>").length();
        return text.replaceSection (from, to - from,
                                    "<Model id=\"10004\" name=\"Splitter\" blob=\"s\">"
                                    "<Parameter name=\"LINK\" type=\"switch\" min=\"0\" max=\"1\" steps=\"2\" stepNames=\"Off,On\"/>"
                                    "<Parameter name=\"MODE\" type=\"switch\" min=\"0\" max=\"2\" steps=\"3\" stepNames=\"A,B,C\"/>"
                                    "<Parameter name=\"BALANCE\" type=\"float\" min=\"0\" max=\"10\"/>"
                                    "<Parameter name=\"ROUTE\" type=\"comboBox\" min=\"0\" max=\"2\" steps=\"3\" stepNames=\"X,Y,Z\"/>"
                                    "</Model>");
    }

    static ::BinaryPreset pairPreset()
    {
        auto made = preset();
        addSplittersAndMixers (made, numSplitterParameters + 2, 3);
        made.mutable_chains (0)->mutable_split_control_points (0)->set_split (0);
        made.mutable_chains (0)->mutable_split_control_points (0)->set_mix (7); // column 8, as the unit counts
        return made;
    }

    /** The grid section over the pair preset. */
    bool openPairScreen()
    {
        if (gridController == nullptr && openEditor (pairPreset()) == nullptr)
            return false;
        return openScreen() != nullptr;
    }

    /** The grid selects the point; the panel the host shows for it. */
    template <typename Panel>
    std::shared_ptr<Panel> selectPoint (velmo::IndexPath point)
    {
        gridController->setSelectedInputPort (-1);
        gridController->setSelectedOutputPort (-1);
        gridController->setSelectedPoint (point);
        flush();
        return shown<Panel>();
    }

    template <typename Panel>
    std::shared_ptr<Panel> shown()
    {
        auto panel = host() != nullptr ? std::dynamic_pointer_cast<Panel> (host()->getPanel()) : nullptr;
        if (panel == nullptr || ! panel->isViewLoaded())
            ADD_FAILURE() << "the host shows " << shownPanel();
        return panel != nullptr && panel->isViewLoaded() ? panel : nullptr;
    }

    template <typename T>
    static T* part (velmo::mvc::ViewController& controller, const juce::String& id)
    {
        auto* tree = controller.getView() != nullptr ? controller.getView()->getTree() : nullptr;
        return tree != nullptr && tree->hasComponent (id) ? dynamic_cast<T*> (tree->findComponent (id).get()) : nullptr;
    }

    static juce::MouseEvent mouse (juce::Component& component, juce::Point<float> at, int clicks = 1,
                                   juce::ModifierKeys mods = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier))
    {
        return panelMouseEvent (component, at, clicks, mods);
    }

    /** A left click in the component's middle. */
    static void click (juce::Component& component) { clickCentre (component); }

    std::shared_ptr<velmo::malvor::program::SplitControlPoint> pairPoint (int chain = 0)
    {
        return program().getChain (chain)->getSplitControlPoint (0);
    }

    LogCapture log;
};
} // namespace malvor::test
