#pragma once
// The effect panels where the program shows them: the grid section over a connected simulated
// unit, the selection on the grid and its panel in the host under it. Every chain has its
// splitter and mixer and the split and mix bypasses of eight scenes; the first pair is split at
// column 0 and mixed at column 8. The splitter (10004) has a two-step switch, a three-step switch,
// a level and a list; the mixer (11000) a level. Chain 3 column 0 holds the pattern tremolo
// (EffectCatalogue.h).

#include "app/effect_panels/EffectCatalogue.h"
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
    static constexpr velmo::IndexPath tremoloSlot { 3, 0 };

    juce::String unitCatalogue() const override
    {
        auto text = GridScreenFixture::unitCatalogue().replace ("<Model id=\"7040\" name=\"Pattern\" blob=\"t\"/>", tremoloModel());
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
        *made.mutable_chains ((int) tremoloSlot.first)->mutable_models ((int) tremoloSlot.second) = tremoloBlock();
        return made;
    }

    /** The grid section over the pair preset. */
    bool openPairScreen()
    {
        if (gridController == nullptr && openEditor (pairPreset()) == nullptr)
            return false;
        return openScreen() != nullptr;
    }

    /** The grid section over the pair preset with the block in the slot (the first call), then
        the slot selected; the panel the host shows for it. */
    template <typename Panel>
    std::shared_ptr<Panel> openBlock (velmo::IndexPath slot, const ::Model& block)
    {
        if (gridController == nullptr)
        {
            auto made = pairPreset();
            *made.mutable_chains ((int) slot.first)->mutable_models ((int) slot.second) = block;
            if (openEditor (made) == nullptr || openScreen() == nullptr)
                return nullptr;
        }
        return selectSlot<Panel> (slot);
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

    /** The grid selects the slot; the panel the host shows for it. */
    template <typename Panel>
    std::shared_ptr<Panel> selectSlot (velmo::IndexPath slot)
    {
        gridController->setSelectedPoint ({ -1, -1 });
        select (slot);
        return shown<Panel>();
    }

    std::shared_ptr<velmo::malvor::program::Parameter> parameterAt (velmo::IndexPath slot, int index)
    {
        return block ((int) slot.first, (int) slot.second)->getParameter (index);
    }

    /** The value the program holds for the block's parameter in the selected scene. */
    double valueOf (velmo::IndexPath slot, int index)
    {
        return (double) parameterAt (slot, index)->getValue (gridController->getSelectedScene())->get ("value");
    }

    /** The unit reports the block's parameter at that value in every scene; true once the program holds it. */
    bool report (velmo::IndexPath slot, int index, double value)
    {
        auto parameter = parameterAt (slot, index);
        auto* repository = parameter != nullptr ? parameter->getRepositoryParameter() : nullptr;
        if (repository == nullptr)
            return false;
        const auto normalised = (float) (double) repository->convertTo0to1 (value);
        const double held = (double) repository->convertFrom0to1 ((double) normalised);
        unit->send (family().reportParameter ((std::uint32_t) slot.first, (std::uint32_t) slot.second, (std::uint32_t) index,
                                              std::vector<float> (8, normalised)));
        return until ([&] { return std::abs (valueOf (slot, index) - held) < 1.0e-6; });
    }

    /** Whether the unit and the program both come to hold the block's parameter at that value:
        the unit's echo of an earlier write may still arrive after a later one. */
    bool bothHold (velmo::IndexPath slot, int index, double value)
    {
        auto* repository = parameterAt (slot, index)->getRepositoryParameter();
        const auto normalised = (float) (double) repository->convertTo0to1 (value);
        const auto unitHolds = [&] {
            const auto held = family().preset();
            const auto& chains = held.chains();
            if ((int) slot.first >= chains.size() || (int) slot.second >= chains[(int) slot.first].models_size())
                return false;
            const auto& params = chains[(int) slot.first].models ((int) slot.second).params();
            return index < params.size() && params[index].param_values_size() > 0
                   && std::abs (params[index].param_values (0).float_value() - normalised) < 1.0e-6f;
        };
        return until ([&] { return unitHolds() && std::abs (valueOf (slot, index) - value) < 1.0e-6; });
    }

    /** The parameter indexes the grid messages since the mark wrote, in order, once the unit holds
        the messages expected. */
    std::vector<int> written (size_t since, size_t expected)
    {
        flush();
        if (expected > 0)
            gridArrived (since, expected);
        std::vector<int> indexes;
        for (const auto& message : gridSince (since))
            for (const auto& chain : message.preset().chains())
                for (const auto& model : chain.models())
                    for (const auto& param : model.params())
                        indexes.push_back ((int) param.index());
        return indexes;
    }

    /** Whether the program and the unit come to hold the parameter at that value (to the
        float precision of the unit's report): an echo of an earlier write may still come. */
    bool settlesAt (velmo::IndexPath slot, int index, double v)
    {
        auto* repository = parameterAt (slot, index)->getRepositoryParameter();
        const auto normalised = (float) (double) repository->convertTo0to1 (v);
        return until ([&] {
            const auto held = family().preset();
            const auto& params = held.chains ((int) slot.first).models ((int) slot.second).params();
            return index < params.size() && params[index].param_values_size() > 0
                   && std::abs (params[index].param_values (0).float_value() - normalised) < 1.0e-6f && std::abs (valueOf (slot, index) - v) < 1.0e-3;
        });
    }

    /** Each of the pad's four actions, sent by the panel's component of that id (no thumb), writes
        nothing and says so in one WARN line. */
    void expectPadActionsIgnore (velmo::mvc::ViewController& panel, const char* strangerId)
    {
        auto* stranger = part<juce::Component> (panel, strangerId);
        ASSERT_NE (stranger, nullptr);
        for (const auto* action : { "setTapSliderPan", "setTapSliderDefault", "setTapSliderActive", "setTapSliderSelected" })
        {
            SCOPED_TRACE (action);
            log.clear();
            const auto since = gridMark();
            velmo::mvc::ViewController::ActionArguments arguments;
            arguments.source = stranger;
            panel.performAction (action, arguments);
            flush();
            EXPECT_TRUE (written (since, 0).empty());
            const auto said = log.linesWith (juce::String (action) + " from \"" + strangerId + "\", which is no thumb of the pad; nothing changes");
            ASSERT_EQ (said.size(), 1);
            EXPECT_TRUE (said[0].contains ("[WARN ]")) << said[0];
        }
    }

    /** The child controller of that name, of that class; none otherwise. */
    template <typename T>
    static std::shared_ptr<T> childOf (velmo::mvc::ViewController& panel, const char* name)
    {
        return std::dynamic_pointer_cast<T> (panel.findChild (juce::Identifier (name)));
    }

    static bool visible (velmo::mvc::ViewController& controller, const char* id)
    {
        auto* component = part<juce::Component> (controller, id);
        return component != nullptr && component->isVisible();
    }

    static juce::Point<float> middleOf (juce::Component& c) { return c.getLocalBounds().getCentre().toFloat(); }

    std::shared_ptr<velmo::malvor::program::SplitControlPoint> pairPoint (int chain = 0)
    {
        return program().getChain (chain)->getSplitControlPoint (0);
    }

    LogCapture log;
};
} // namespace malvor::test
