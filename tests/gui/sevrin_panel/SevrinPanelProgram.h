#pragma once
// The Sevrin panel in the program over a booted simulated unit: the cabinet panels' program with
// a Sevrin block (3008) in slot (1, 1). Its model has 46 parameters of its own (the repository
// adds mute and bypass): the filter bands 0 to 7 (frequencies 0 and 6 in Hz, levels 2, 4 and 7 in
// dB), the six EQ bands 8 to 13, the cabinet from 14 on (channel bypasses 14 and 22, IRs 15 and
// 23, phases 20 and 28), the band switches 34 to 36 and the section switches 37 (EQ), 39
// (distortion) and 40 (cabinet); 38 and 41 are switches of their own. Every switch starts on but
// the channel bypasses.

#include "gui/cabinet_panels/CabinetPanelsProgram.h"

#include "app/ui/panels/CategoryAndModelNameViewController.h"
#include "app/ui/panels/SevrinCabsimPanelViewController.h"
#include "app/ui/panels/SevrinPanelViewController.h"

namespace malvor::test
{
struct SevrinPanelProgram : CabinetPanelsProgram
{
    using Sevrin = velmo::malvor::common::SevrinPanelViewController;
    using SevrinCab = velmo::malvor::common::SevrinCabsimPanelViewController;

    static constexpr int sevrin = 3008;
    static constexpr int sevrinParameters = 46;
    static inline const velmo::IndexPath sevrinSlot { 1, 1 };

    static bool isSwitch (int i) { return i == 14 || i == 22 || i == 20 || i == 28 || (i >= 34 && i <= 41); }
    static bool isText (int i) { return i == 15 || i == 23; }

    static juce::String sevrinParameterXml (int i)
    {
        juce::String xml = "<Parameter name=\"S" + juce::String (i) + "\" ";
        if (isSwitch (i))
            return xml + "type=\"switch\" min=\"0\" max=\"1\" steps=\"2\" stepNames=\"Off,On\" defaultValue=\"1\"/>";
        if (isText (i))
            return xml + "type=\"string\"/>";
        if (i == 0)
            return xml + "type=\"float\" min=\"20\" max=\"2000\" units=\"Hz\" defaultValue=\"200\"/>";
        if (i == 6)
            return xml + "type=\"float\" min=\"1000\" max=\"20000\" units=\"Hz\" defaultValue=\"4000\"/>";
        if (i == 2 || i == 4 || i == 7 || (i >= 8 && i <= 13))
            return xml + "type=\"float\" min=\"-12\" max=\"12\" units=\"dB\" defaultValue=\"0\"/>";
        return xml + "type=\"float\" min=\"0\" max=\"1\" defaultValue=\"0.5\"/>";
    }

    static juce::String sevrinCatalogue()
    {
        juce::String xml = "<Category id=\"3\" name=\"Guitar Overdrive\"><Model id=\"3008\" name=\"Sevrin\" blob=\"d\">";
        for (int i = 0; i < sevrinParameters; ++i)
            xml << sevrinParameterXml (i);
        xml << "</Model></Category>\n";
        return catalogue().replace ("</Models>", xml + "</Models>");
    }

    static ::Model sevrinMessage()
    {
        ::Model made;
        made.set_hash ((std::uint32_t) sevrin);
        for (int i = 0; i < sevrinParameters + 2; ++i)
        {
            auto* param = made.add_params();
            for (int scene = 0; scene < 8; ++scene)
            {
                if (i < sevrinParameters && isText (i))
                    param->add_param_values()->set_string_value (firstIr (sevrin).toStdString());
                else
                    param->add_param_values()->set_float_value (i >= sevrinParameters || i == 14 || i == 22 ? 0.0f : isSwitch (i) ? 1.0f : 0.5f);
            }
        }
        return made;
    }

    bool bootSevrin()
    {
        const auto preset = cabinetPreset ([] (int row, int column) {
            return row == sevrinSlot.first && column == sevrinSlot.second ? sevrinMessage() : ::Model();
        });
        return bootWith (sevrinCatalogue(), preset, { sevrin });
    }

    std::shared_ptr<Sevrin> sevrinPanel() const
    {
        auto made = host();
        return made != nullptr ? std::dynamic_pointer_cast<Sevrin> (made->getPanel()) : nullptr;
    }

    /** Selects the Sevrin slot; its panel once it shows. */
    std::shared_ptr<Sevrin> showSevrin()
    {
        grid()->setSelectedSlot (sevrinSlot);
        std::shared_ptr<Sevrin> shown;
        stepUntil ([&] {
            shown = sevrinPanel();
            return shown != nullptr && shown->isViewAttached() && shown->getRepositoryModel() != nullptr
                   && shown->getRepositoryModel()->get<int> ("id") == sevrin;
        },
                   clock.now - start + 5000.0);
        settle();
        return shown;
    }

    /** The cabinet section, once it shows with its channels. */
    std::shared_ptr<SevrinCab> cabinetOf (Sevrin& shown)
    {
        std::shared_ptr<SevrinCab> found;
        stepUntil ([&] {
            found = std::dynamic_pointer_cast<SevrinCab> (shown.findChild (Sevrin::cabinetChildId));
            return found != nullptr && found->isViewAttached() && channel (*found, 1) != nullptr;
        },
                   clock.now - start + 3000.0);
        return found != nullptr && found->isViewAttached() ? found : nullptr;
    }

    /** Presses the section button as the mouse does: the mouse-up selects, a double click then switches. */
    void pressSection (Sevrin& shown, int section, bool doubleClick = false)
    {
        const auto name = "section" + juce::String (section) + "Button";
        act (shown, "selectPanelSection", name);
        if (doubleClick)
            act (shown, "disablePanelSection", name);
    }

    juce::String sevrinValue (int index) const { return valueText (sevrinSlot, index); }
    bool sevrinHolds (int index, double expected) const { return std::abs (sevrinValue (index).getDoubleValue() - expected) < 1.0e-4; }
    bool sevrinHoldsSoon (int index, double expected)
    {
        stepUntil ([&] { return sevrinHolds (index, expected); }, clock.now - start + 2000.0);
        settle (50.0);
        return sevrinHolds (index, expected);
    }
    /** The unit reports the switch in every scene; waits until the program holds it. */
    void reportSevrinSwitch (int index, bool on)
    {
        const double held = on ? 1.0 : 0.0;
        if (sevrinHolds (index, held))
            return;
        unit->send (family.reportParameter ((std::uint32_t) sevrinSlot.first, (std::uint32_t) sevrinSlot.second, (std::uint32_t) index,
                                            std::vector<float> (8, (float) held)));
        EXPECT_GE (stepUntil ([&] { return sevrinHolds (index, held); }, clock.now - start + 2000.0), 0.0) << index;
        settle (20.0);
    }

    juce::String titleOf (Sevrin& shown)
    {
        auto name = std::dynamic_pointer_cast<velmo::malvor::common::CategoryAndModelNameViewController> (
            shown.getChildPanelController (velmo::malvor::common::CategoryAndModelNameViewController::defaultChildType));
        return name != nullptr ? name->getLabelText ("category") + "|" + name->getLabelText ("modelName") : juce::String ("(none)");
    }
};
} // namespace malvor::test
