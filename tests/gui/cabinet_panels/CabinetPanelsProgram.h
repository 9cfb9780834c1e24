#pragma once
// The cabinet panels in the program over a booted simulated unit. Its catalogue has five cabinets
// on chain 0, in this order: a plain one without a plug-in family (12001), the MerrowX 32089, the
// Tolvar 12079, the Sevrin cabinet 33007 and another plug-in family's cabinet (21003); chain 1
// starts with a second plain cabinet. Each has 31 parameters of its own (the repository adds mute
// and bypass): per channel the bypass, IR, level, pan, distance, position and phase (0 to 6 and 8
// to 14), the filters 16 and 17, the output 18, and the room and missing-name parameters of its
// family. The library has the user IRs A, B and C and the factory IRs of the cabinets "PLAIN"
// and "Brenn Cab1". A selected cabinet shows its panel under the grid; the tests drive it
// through its actions and the unit's reports.

#include "gui/root_view/GridSectionProgram.h"

#include "app/fitcheck/FitCheckTestSupport.h"
#include "app/program/ProgramNodes.h"
#include "app/state/PresetState.h"
#include "app/ui/panels/CabsimChannelPanelViewController.h"
#include "app/ui/panels/CabsimPanelViewController.h"
#include "app/ui/panels/CustomIrBrowserViewController.h"
#include "app/ui/panels/parameters/ParameterViewController.h"
#include "support/LogCapture.h"
#include "support/simulated_unit/SimulatedUnitLibrary.h"
#include "velmo_layout/TextButton.h"

#include <functional>
#include <optional>

namespace malvor::test
{
namespace pb = malvor_protobuf_v2;

struct CabinetPanelsProgram : GridSectionProgram
{
    using Panel = velmo::malvor::common::CabsimPanelViewController;
    using Channel = velmo::malvor::common::CabsimChannelPanelViewController;

    static constexpr int plain = 12001, merrowX = 32089, tolvar = 12079, sevrinCab = 33007, plugin = 21003, secondPlain = 12002;
    static constexpr int ownParameters = 31;
    static constexpr int cabinets[] = { plain, merrowX, tolvar, sevrinCab, plugin };

    static velmo::IndexPath slotOf (int id)
    {
        if (id == secondPlain)
            return { 1, 0 };
        for (int column = 0; column < 5; ++column)
            if (cabinets[column] == id)
                return { 0, column };
        return { -1, -1 };
    }
    static bool isPlugin (int id) { return id != plain && id != secondPlain; }

    /** The parameter's kind in the cabinet: "switch", "string", "distance" or "float". */
    static juce::String kindOf (int id, int i)
    {
        if (i == 0 || i == 8 || i == 6 || i == 14)
            return "switch";
        if (i == 1 || i == 9)
            return "string";
        if (id == merrowX)
        {
            if (i == 19 || i == 21)
                return "switch";
            if (i == 24 || i == 25)
                return "distance";
            if (i == 26 || i == 27)
                return "string";
            return "float";
        }
        if (id == plain || id == secondPlain || id == sevrinCab)
            return i == 19 || i == 20 ? "string" : "float";
        if (i == 24 || i == 26)
            return "switch";
        return i == 29 || i == 30 ? "string" : "float";
    }

    static juce::String parameterXml (int id, int i)
    {
        const auto kind = kindOf (id, i);
        juce::String xml = "<Parameter name=\"P" + juce::String (i) + "\" ";
        if (kind == "switch")
            return xml + "type=\"switch\" min=\"0\" max=\"1\" steps=\"2\" stepNames=\"Off,On\"/>";
        if (kind == "string")
            return xml + "type=\"string\"/>";
        if (kind == "distance")
            return xml + "type=\"int\" min=\"0\" max=\"2\" steps=\"3\" stepNames=\"CLOSE,MID,FAR\" defaultValue=\"0\"/>";
        if (i == 16)
            return xml + "type=\"float\" min=\"20\" max=\"2000\" min_string=\"OFF\" units=\"Hz\" defaultValue=\"20\"/>";
        if (i == 17)
            return xml + "type=\"float\" min=\"1000\" max=\"20000\" max_string=\"OFF\" units=\"Hz\" defaultValue=\"20000\"/>";
        if (i == 3 || i == 11)
            return xml + "type=\"float\" min=\"0\" max=\"100\" min_string=\"L\" mid_string=\"C\" max_string=\"R\" defaultValue=\"50\"/>";
        return xml + "type=\"float\" min=\"0\" max=\"1\" defaultValue=\"0.5\"/>";
    }

    static juce::String catalogue()
    {
        struct Row
        {
            int category;
            const char* categoryName;
            std::vector<int> ids;
        };
        const Row rows[] = { { 12, "Cabsim Guitar (M)", { plain, secondPlain, tolvar } },
                             { 32, "Cabsim Guitar (ST)", { merrowX } },
                             { 21, "Cabsim Bass (M)", { plugin } },
                             { 33, "Cabsim Bass (ST)", { sevrinCab } } };
        juce::String xml;
        for (const auto& row : rows)
        {
            xml << "<Category id=\"" << row.category << "\" name=\"" << row.categoryName << "\">";
            for (const int id : row.ids)
            {
                xml << "<Model id=\"" << id << "\" name=\"Cab " << id << "\" blob=\"c\"" << (isPlugin (id) ? " plugin_id=\"7\"" : "") << ">";
                for (int i = 0; i < ownParameters; ++i)
                    xml << parameterXml (id, i);
                xml << "</Model>";
            }
            xml << "</Category>\n";
        }
        return juce::String (presetCatalogue).replace ("</Models>", xml + "</Models>");
    }

    /** The IRs each cabinet's channels start with. */
    static juce::String firstIr (int id) { return id == tolvar ? "Brenn Cab1_GR25_Dyn" : "1_PLAIN_Green 25"; }

    static ::Model cabinetMessage (int id)
    {
        ::Model made;
        made.set_hash ((std::uint32_t) id);
        for (int i = 0; i < ownParameters + 2; ++i)
        {
            auto* param = made.add_params();
            const auto kind = i < ownParameters ? kindOf (id, i) : juce::String ("switch");
            for (int scene = 0; scene < 8; ++scene)
            {
                if (kind == "string")
                    param->add_param_values()->set_string_value (i == 1 || i == 9 ? firstIr (id).toStdString() : std::string());
                else
                    param->add_param_values()->set_float_value (kind == "switch" || kind == "distance" ? 0.0f : 0.5f);
            }
        }
        return made;
    }

    /** The cabinets in their slots; the other slots as the function gives them (empty without one). */
    static ::BinaryPreset cabinetPreset (const std::function<::Model (int, int)>& others = {})
    {
        return gridPresetMessage ([&others] (int row, int column) {
            if (row == 0 && column < 5)
                return cabinetMessage (cabinets[column]);
            if (row == 1 && column == 0)
                return cabinetMessage (secondPlain);
            return others ? others (row, column) : ::Model();
        });
    }

    void fillLibrary()
    {
        library.stock();
        pb::FolderInfo root;
        root.set_key ("local_ir_root");
        root.set_name ("Library");
        root.set_parent_key ("irs");
        for (const char* letter : { "A", "B", "C" })
            *root.add_files() = SimulatedUnitLibrary::product (std::string ("CIR_") + letter, std::string ("IR ") + letter);
        library.addFolder (SimulatedUnitLibrary::impulseResponses, root);
        pb::FolderInfo factory;
        factory.set_key ("/opt/brantel/impulse_responses");
        factory.set_name ("Factory IRs");
        factory.set_parent_key ("irs");
        for (const char* name : { "1_PLAIN_Green 25", "2_PLAIN_Blue 30", "3_OTHER_Far", "Brenn Cab1_GR25_x", "Brenn Cab1_GR25_y",
                                  "Brenn Cab1_VN30_z", "Brenn Cab2_GR25_w" })
            *factory.add_files() = SimulatedUnitLibrary::product (std::string ("/opt/brantel/impulse_responses/") + name, name);
        library.addFolder (SimulatedUnitLibrary::impulseResponses, factory);
    }

    bool boot() { return bootWith (catalogue(), cabinetPreset(), {}); }

    /** Boots over that catalogue and preset; the blocks of the other ids fit as the cabinets do. */
    bool bootWith (const juce::String& models, const ::BinaryPreset& preset, const std::vector<int>& otherIds)
    {
        fillLibrary();
        return bootToGrid (models, preset, [this] (SimulatedUnit& booted) { library.teach (booted); },
                           [this, otherIds] {
                               velmo::malvor::dsp::StatsConfiguration statistics;
                               for (const int id : otherIds)
                                   statistics.stats[(std::uint32_t) id].cpuPercent = 2.0f;
                               for (const int id : { plain, merrowX, tolvar, sevrinCab, plugin, secondPlain })
                                   statistics.stats[(std::uint32_t) id].cpuPercent = 2.0f;
                               statistics.coreStats.assign (4, fitcheck::coreLimit());
                               if (auto state = grid()->getPresetState())
                                   state->setModuleStats (statistics);
                           });
    }

    std::shared_ptr<Panel> panel() const
    {
        auto made = host();
        return made != nullptr ? std::dynamic_pointer_cast<Panel> (made->getPanel()) : nullptr;
    }

    /** Selects the cabinet's slot; its panel once it shows with its channels. */
    std::shared_ptr<Panel> show (int id)
    {
        grid()->setSelectedSlot (slotOf (id));
        std::shared_ptr<Panel> shown;
        stepUntil ([&] {
            shown = panel();
            return shown != nullptr && shown->isViewAttached() && shown->getRepositoryModel() != nullptr
                   && shown->getRepositoryModel()->get<int> ("id") == id && channel (*shown, 1) != nullptr;
        },
                   clock.now - start + 5000.0);
        settle();
        return shown;
    }

    static std::shared_ptr<Channel> channel (Panel& shown, int c)
    {
        auto found = std::dynamic_pointer_cast<Channel> (shown.findChild (c == 0 ? "cabsimLeftChannelPanelViewController" : "cabsimRightChannelPanelViewController"));
        return found != nullptr && found->isViewAttached() ? found : nullptr;
    }

    void settle (double ms = 100.0) { stepTo (clock.now - start + ms); }

    using GridSectionProgram::valueText;
    juce::String valueText (int id, int index) const { return valueText (slotOf (id), index); }

    /** Runs the action and lets the program send what it sends (expected messages at least). */
    juce::String sentBy (const std::function<void()>& action, int expected = 1)
    {
        const auto mark = gridMark();
        action();
        stepUntil ([&] { return (int) parametersSentSince (mark).size() >= expected; }, clock.now - start + 2000.0);
        settle (50.0);
        return parametersSentSince (mark).joinIntoString (" ");
    }

    /** Whether the program comes to hold the number and still holds it a moment later: the
        unit's echo of an earlier write can arrive after the latest write was shown, and the
        echo of the latest one then puts it back. */
    bool holdsSoon (int id, int index, double expected)
    {
        const auto holds = [&] { return std::abs (valueText (id, index).getDoubleValue() - expected) < 1.0e-3; };
        const auto limit = clock.now - start + 2000.0;
        do
        {
            stepUntil (holds, limit);
            settle (50.0);
        } while (! holds() && clock.now - start <= limit);
        return holds();
    }

    /** The unit reports a text parameter, or a number (normalised), in every scene; waits until
        the program holds it. */
    void report (int id, int index, const juce::String& text)
    {
        if (valueText (id, index) == text)
            return;
        reportSlotParameter (slotOf (id), index, [&] (::Param& param) {
            for (int scene = 0; scene < 8; ++scene)
                param.add_param_values()->set_string_value (text.toStdString());
        });
        EXPECT_GE (stepUntil ([&] { return valueText (id, index) == text; }, clock.now - start + 2000.0), 0.0) << index << " " << text;
        settle (20.0);
    }
    void report (int id, int index, float normalised, const juce::String& held)
    {
        const auto holds = [&] { return std::abs (valueText (id, index).getDoubleValue() - held.getDoubleValue()) < 1.0e-4; };
        if (holds())
            return;
        unit->send (family.reportParameter ((std::uint32_t) slotOf (id).first, (std::uint32_t) slotOf (id).second, (std::uint32_t) index,
                                            std::vector<float> (8, normalised)));
        EXPECT_GE (stepUntil (holds, clock.now - start + 2000.0), 0.0) << index;
        settle (20.0);
    }
    void reportSwitch (int id, int index, bool on) { report (id, index, on ? 1.0f : 0.0f, on ? "1" : "0"); }

    /** Runs a controller's action as the component of that name would. */
    void act (velmo::mvc::ViewController& controller, const char* action, const juce::String& component, const juce::var& value = {})
    {
        auto source = controller.getComponent (component);
        EXPECT_NE (source, nullptr) << component;
        EXPECT_TRUE (controller.performAction (action, { source.get(), value })) << action;
        settle (20.0);
    }

    template <typename T = juce::Component>
    static std::shared_ptr<T> part (velmo::mvc::ViewController& shown, const juce::String& name)
    {
        auto found = std::dynamic_pointer_cast<T> (shown.getComponent (name));
        EXPECT_NE (found, nullptr) << name;
        return found;
    }
    static bool visible (velmo::mvc::ViewController& shown, const juce::String& name)
    {
        auto found = part (shown, name);
        return found != nullptr && found->isVisible();
    }
    /** Whether the parameter control in the container shows its mask. */
    static bool masked (velmo::mvc::ViewController& shown, const juce::String& container)
    {
        auto control = shown.findChild (container + "ViewController");
        EXPECT_NE (control, nullptr) << container;
        return control != nullptr && visible (*control, "disabledMask");
    }
    static juce::String buttonText (velmo::mvc::ViewController& shown, const juce::String& name)
    {
        auto button = part<juce::Button> (shown, name);
        return button != nullptr ? button->getButtonText() : juce::String ("(none)");
    }

    /** The library's IR of that letter, as the browser lists it. */
    static std::shared_ptr<velmo::mvc::ModelNode> ir (Panel& shown, const char* letter)
    {
        if (auto browser = shown.getIrBrowser())
            for (const auto& entry : browser->getEntries())
                if (entry.item->get ("key").toString() == juce::String ("CIR_") + letter)
                    return entry.item;
        ADD_FAILURE() << "the list has no IR " << letter;
        return nullptr;
    }

    juce::String gridText (const char* property) const { return grid()->getGridModel()->get (property).toString(); }
    bool listOpen() const { return static_cast<bool> (grid()->getGridModel()->get ("irLoaderListVisible")); }

    SimulatedUnitLibrary library;
};
} // namespace malvor::test
