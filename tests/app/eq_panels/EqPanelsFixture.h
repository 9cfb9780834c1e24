#pragma once
// The EQ panels where the program shows them: the grid section over a connected simulated unit,
// a block selected on the grid and its panel in the host under it. The unit's catalogue adds
// the parametric EQs 4000 (eight bands) and 4001 (three), the graphic EQs 4002 and 4007 and an
// Odrins amplifier of fifteen parameters (fewer, for a fixture that asks); chain 3 holds the
// EQs, (2, 1) the amplifier. A test fails on an ERROR line for a
// missing style, component, document or picture logged from the selection of its first panel on.

#include "app/eq_panels/EqCatalogue.h"
#include "app/grid_screen/GridScreenFixture.h"

#include "app/program/ProgramNodes.h"
#include "app/ui/layout/EqResponse.h"
#include "support/LogCapture.h"
#include "velmo_layout/Tree.h"

namespace malvor::test
{
class EqPanelsFixture : public GridScreenFixture
{
protected:
    static constexpr velmo::IndexPath eightBandSlot { 3, 0 };
    static constexpr velmo::IndexPath threeBandSlot { 3, 1 };
    static constexpr velmo::IndexPath plainGraphicSlot { 3, 2 };
    static constexpr velmo::IndexPath modSwitchSlot { 3, 3 };

    /** How many parameters the catalogue's 4001 lists (its three bands and output take 16). */
    virtual int threeBandParameters() const { return 16; }

    juce::String unitCatalogue() const override
    {
        // The three bands' parameters, cut short when the fixture asks.
        auto threeBands = parametricEqParameters (3);
        for (int i = 0; i < 16 - threeBandParameters(); ++i)
            threeBands = threeBands.upToLastOccurrenceOf ("<Parameter", false, false);
        juce::String odrins = "<Model id=\"1139\" name=\"Odrins\" blob=\"a\">";
        for (int i = 0; i < 10; ++i)
            odrins << "<Parameter name=\"P" << i << "\" type=\"" << (i == 4 ? "empty" : "float") << "\" min=\"0\" max=\"10\"/>";
        for (const char* band : { "80", "240", "750", "2200", "6600" })
            odrins << "<Parameter name=\"" << band << "\" type=\"float\" min=\"-12\" max=\"12\"/>";
        odrins << "</Model>";
        const juce::String eqs = "<Category id=\"4\" name=\"Equalizer\">"
                                 "<Model id=\"4000\" name=\"Parametric 8\" blob=\"e\">" + parametricEqParameters (8) + "</Model>"
                                 "<Model id=\"4001\" name=\"Parametric 3\" blob=\"e\">" + threeBands + "</Model>"
                                 "<Model id=\"4002\" name=\"Graphic\" blob=\"e\">" + graphicEqParameters() + "</Model>"
                                 "<Model id=\"4007\" name=\"Graphic Mod\" blob=\"e\">" + graphicEqParameters() + "</Model>"
                                 "</Category>\n</Models>";
        return GridScreenFixture::unitCatalogue()
            .replace ("<Model id=\"1139\" name=\"Odrins\" blob=\"a\"><Parameter name=\"GAIN\" type=\"float\" min=\"0\" max=\"10\"/></Model>", odrins)
            .replace ("</Models>", eqs);
    }

    ::BinaryPreset eqPreset() const
    {
        auto made = screenPreset();
        auto& chain = *made.mutable_chains (3);
        *chain.mutable_models ((int) eightBandSlot.second) = parametricEqBlock (4000, 43, 8);
        *chain.mutable_models ((int) threeBandSlot.second) = parametricEqBlock (4001, threeBandParameters() + 2, 3);
        *chain.mutable_models ((int) plainGraphicSlot.second) = modelMessage (4002, 15, 8);
        *chain.mutable_models ((int) modSwitchSlot.second) = modelMessage (4007, 15, 8);
        *made.mutable_chains ((int) odrinsSlot.first)->mutable_models ((int) odrinsSlot.second) = modelMessage (1139, 17, 8);
        return made;
    }

    void TearDown() override
    {
        EXPECT_TRUE (screenFaults().isEmpty()) << screenFaults().joinIntoString ("\n");
        GridScreenFixture::TearDown();
    }

    /** The ERROR lines of missing styles, components, documents and pictures so far. */
    juce::StringArray screenFaults() const
    {
        juce::StringArray faults;
        for (const auto& line : log.linesWith ("[ERROR]"))
            for (const char* text : { "Cannot find style", "cannot find component", "not found in layout resources", "Invalid drawable",
                                      "Resource not found", "Layout file not loaded", "Cannot load", "CANNOT FIND" })
                if (line.contains (text))
                {
                    faults.add (line);
                    break;
                }
        return faults;
    }

    /** The grid section over the unit's EQ preset. What the rest of the section logged on the
        way is not the panels' to answer for. */
    bool openEqScreen()
    {
        if (screen != nullptr)
            return true;
        if (gridController == nullptr && openEditor (eqPreset()) == nullptr)
            return false;
        if (openScreen() == nullptr)
            return false;
        log.clear();
        return true;
    }

    /** The grid section with the slot selected; its panel as T. */
    template <typename T>
    std::shared_ptr<T> showPanel (velmo::IndexPath slot)
    {
        if (! openEqScreen())
            return nullptr;
        select (slot);
        auto panel = std::dynamic_pointer_cast<T> (host()->getPanel());
        if (panel == nullptr || ! panel->isViewLoaded())
            ADD_FAILURE() << "the slot shows " << shownPanel();
        return panel != nullptr && panel->isViewLoaded() ? panel : nullptr;
    }

    /** The unit reports the block's parameter at that normalised place in every scene; true once
        the program holds it. */
    bool report (velmo::IndexPath slot, int index, float normalised)
    {
        auto parameter = block ((int) slot.first, (int) slot.second)->getParameter (index);
        auto* repository = parameter != nullptr ? parameter->getRepositoryParameter() : nullptr;
        if (repository == nullptr)
            return false;
        const double value = static_cast<double> (repository->convertFrom0to1 ((double) normalised));
        unit->send (family().reportParameter ((std::uint32_t) slot.first, (std::uint32_t) slot.second, (std::uint32_t) index,
                                              std::vector<float> (8, normalised)));
        return until ([&] { return std::abs ((double) parameter->getValue (0)->get ("value") - value) < 1.0e-6; });
    }

    /** Until the unit's answers to every request sent so far are in: a report of the
        amplifier's first parameter comes after them, and is waited for. */
    bool settle()
    {
        fence = fence == 0.25f ? 0.75f : 0.25f;
        return report (odrinsSlot, 0, fence);
    }

    /** The value the program holds for the block's parameter in the selected scene. */
    double valueOf (velmo::IndexPath slot, int index)
    {
        return (double) block ((int) slot.first, (int) slot.second)->getParameter (index)->getValue (gridController->getSelectedScene())->get ("value");
    }

    /** (parameter index, normalised value) of every parameter the grid messages since the mark sent. */
    std::vector<std::pair<int, float>> sentParameters (size_t since)
    {
        flush();
        std::vector<std::pair<int, float>> sent;
        for (const auto& message : gridSince (since))
            for (const auto& chain : message.preset().chains())
                for (const auto& model : chain.models())
                    for (const auto& param : model.params())
                        sent.emplace_back ((int) param.index(), param.param_values_size() > 0 ? param.param_values (0).float_value() : -1.0f);
        return sent;
    }

    template <typename T = juce::Component>
    static T* partOf (velmo::mvc::ViewController& controller, const juce::String& id)
    {
        return part<T> (controller, id);
    }

    //==============================================================================
    // The user's hand on a widget.
    static juce::MouseEvent mouse (juce::Component& component, juce::Point<float> at, juce::Point<float> downAt, int clicks = 1,
                                   juce::ModifierKeys mods = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier))
    {
        const auto now = juce::Time::getCurrentTime();
        return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), at, mods, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, &component,
                                 &component, now, downAt, now, clicks, at != downAt);
    }

    /** Where band b's handle stands in the graph. */
    static juce::Point<float> handleOf (velmo::malvor::common::layout::EqResponse& graph, int band)
    {
        return graph.getHandleCentre (graph.getBandStates().at ((size_t) band));
    }

    static void press (juce::Component& component, juce::Point<float> at)
    {
        component.mouseDown (mouse (component, at, at));
        component.mouseUp (mouse (component, at, at));
        flush();
    }

    static void doubleClick (juce::Component& component, juce::Point<float> at)
    {
        press (component, at);
        component.mouseDoubleClick (mouse (component, at, at, 2));
        flush();
    }

    LogCapture log;
    float fence = 0.0f;
};
} // namespace malvor::test
