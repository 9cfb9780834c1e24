#pragma once
// The mono synth panel where the program shows it: the grid section over a connected simulated
// unit, the synth block selected on the grid and its panel in the host under it. The unit's
// catalogue adds the mono synth 30001 with the parameters its panel edits (fewer, or a pattern of
// more steps, for a fixture that asks); chain 3 column 0 holds the block.

#include "app/grid_screen/GridScreenFixture.h"
#include "app/synth_panels/SynthCatalogue.h"

#include "app/modelRepo/Parameter.h"
#include "app/program/ProgramNodes.h"
#include "app/ui/layout/BaseMalvorMenuItem.h"
#include "app/ui/panels/synth/MonosynthPanelViewController.h"
#include "support/LogCapture.h"
#include "support/PanelClicks.h"

namespace malvor::test
{
class SynthPanelFixture : public GridScreenFixture
{
protected:
    using SynthPanel = velmo::malvor::common::MonosynthPanelViewController;
    static constexpr velmo::IndexPath synthSlot { 3, 0 };
    /** The parameters of the panel's map, 0 to 51. */
    static constexpr int numMapParameters = numMonosynthParameters;

    /** How many parameters the catalogue's 30001 lists (the repository adds its MUTE and BYPASS). */
    virtual int synthParameters() const { return numMapParameters; }
    /** The arpeggiator pattern's step names. */
    virtual juce::String patternSteps() const { return "Up,Down,Up &amp; Down,Down &amp; Up,Random"; }

    juce::String unitCatalogue() const override
    {
        return GridScreenFixture::unitCatalogue().replace (
            "</Models>", "<Category id=\"30\" name=\"Synth\">" + monosynthModel (synthParameters(), patternSteps()) + "</Category>\n</Models>");
    }

    ::BinaryPreset synthPreset() const
    {
        auto made = screenPreset();
        *made.mutable_chains ((int) synthSlot.first)->mutable_models ((int) synthSlot.second) = modelMessage (30001, synthParameters() + 2, 8);
        return made;
    }

    /** The grid section with the synth selected; its panel. */
    std::shared_ptr<SynthPanel> showSynth()
    {
        if (screen == nullptr)
        {
            if (gridController == nullptr && openEditor (synthPreset()) == nullptr)
                return nullptr;
            if (openScreen() == nullptr)
                return nullptr;
        }
        log.clear();
        select (synthSlot);
        auto panel = std::dynamic_pointer_cast<SynthPanel> (host()->getPanel());
        if (panel == nullptr || ! panel->isViewLoaded())
            ADD_FAILURE() << "the slot shows " << shownPanel();
        return panel != nullptr && panel->isViewLoaded() ? panel : nullptr;
    }

    std::shared_ptr<velmo::malvor::program::Parameter> synthParameter (int index)
    {
        return block ((int) synthSlot.first, (int) synthSlot.second)->getParameter (index);
    }

    /** The value the program holds for the synth's parameter in the selected scene. */
    double valueOf (int index)
    {
        return (double) synthParameter (index)->getValue (gridController->getSelectedScene())->get ("value");
    }

    /** The unit reports the synth's parameter at that value in every scene; true once the program holds it. */
    bool report (int index, double value)
    {
        auto parameter = synthParameter (index);
        auto* repository = parameter != nullptr ? parameter->getRepositoryParameter() : nullptr;
        if (repository == nullptr)
            return false;
        const auto normalised = (float) (double) repository->convertTo0to1 (value);
        const double held = (double) repository->convertFrom0to1 ((double) normalised);
        unit->send (family().reportParameter ((std::uint32_t) synthSlot.first, (std::uint32_t) synthSlot.second, (std::uint32_t) index,
                                              std::vector<float> (8, normalised)));
        return until ([&] { return std::abs (valueOf (index) - held) < 1.0e-6; });
    }

    /** (parameter index, value) of every parameter the grid messages since the mark sent, the
        normalised value turned back into the parameter's, once the unit holds at least the
        messages expected (it reads them on its own thread). */
    std::vector<std::pair<int, double>> sentValues (size_t since, size_t expectedMessages = 1)
    {
        flush();
        if (expectedMessages > 0)
            gridArrived (since, expectedMessages);
        std::vector<std::pair<int, double>> sent;
        for (const auto& message : gridSince (since))
            for (const auto& chain : message.preset().chains())
                for (const auto& model : chain.models())
                    for (const auto& param : model.params())
                    {
                        auto parameter = synthParameter ((int) param.index());
                        auto* repository = parameter != nullptr ? parameter->getRepositoryParameter() : nullptr;
                        const float normalised = param.param_values_size() > 0 ? param.param_values (0).float_value() : -1.0f;
                        sent.emplace_back ((int) param.index(), repository != nullptr ? (double) repository->convertFrom0to1 ((double) normalised) : -1.0);
                    }
        return sent;
    }

    /** The pedal assignments the unit received since the mark: (parameter index, pedal). */
    std::vector<std::pair<std::uint32_t, int>> pedalsSince (size_t since)
    {
        flush();
        std::vector<std::pair<std::uint32_t, int>> found;
        for (const auto& message : gridSince (since))
            for (const auto& chain : message.preset().chains())
                for (const auto& model : chain.models())
                    for (const auto& param : model.params())
                        if (param.has_expression())
                            found.emplace_back (param.index(), param.expression());
        return found;
    }

    /** The controller of the panel's tree of that identifier; none without one. */
    template <typename T = velmo::mvc::ViewController>
    std::shared_ptr<T> controller (SynthPanel& panel, const juce::String& identifier)
    {
        return std::dynamic_pointer_cast<T> (panel.findDescendant (juce::Identifier (identifier)));
    }

    static juce::MouseEvent mouse (juce::Component& component, juce::Point<float> at, int clicks = 1,
                                   juce::ModifierKeys mods = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier))
    {
        return panelMouseEvent (component, at, clicks, mods);
    }

    /** A left click in the component's middle. */
    static void click (juce::Component& component) { clickCentre (component); }

    /** The user picks a page with the top bar's button of that tag. */
    void choosePage (SynthPanel& panel, int page)
    {
        auto bar = controller (panel, "monosynthTopbarViewController");
        ASSERT_NE (bar, nullptr);
        auto* button = part<juce::Button> (*bar, "section" + juce::String (page) + "Button");
        ASSERT_NE (button, nullptr);
        click (*button);
    }

    /** A property of the style of each custom item of a combo box, in order. */
    static juce::StringArray itemStyleProperties (juce::ComboBox& box, const char* property)
    {
        juce::StringArray found;
        for (juce::PopupMenu::MenuItemIterator items (*box.getRootMenu()); items.next();)
            if (auto* item = dynamic_cast<velmo::malvor::common::layout::BaseMalvorMenuItem*> (items.getItem().customComponent.get()))
                found.add (item->getStyle().getString (property));
        return found;
    }

    LogCapture log;
};
} // namespace malvor::test
