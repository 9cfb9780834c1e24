#pragma once
// The IR loader panels in the program over a booted simulated unit: its catalogue has the eight
// IR loaders 29001 to 29008 (24 parameters each: per channel the bypass, invert, IR and five
// knobs, then six shared knobs and the two names kept for missing IRs; the repository adds mute
// and bypass), its library's IR root holds the user IRs A, B and C, and the recalled preset
// puts the loaders on chain 0 in id order, the first IR of each being A. A selected loader
// shows its panel under the grid; the tests drive it through its actions and the unit's reports.

#include "gui/root_view/GridSectionProgram.h"

#include "app/fitcheck/FitCheckTestSupport.h"
#include "app/program/ProgramNodes.h"
#include "app/state/PresetState.h"
#include "app/ui/panels/CustomIrBrowserViewController.h"
#include "app/ui/panels/IrLoaderDualPanelViewController.h"
#include "app/ui/panels/IrLoaderSinglePanelViewController.h"
#include "app/ui/panels/parameters/ParameterViewController.h"
#include "gui/shell/WindowPictures.h"
#include "support/LogCapture.h"
#include "support/simulated_unit/SimulatedUnitLibrary.h"
#include "velmo_layout/DrawableButton.h"
#include "velmo_layout/Images.h"
#include "velmo_layout/Meters.h"
#include "velmo_layout/NodeComponent.h"
#include "velmo_layout/Style.h"
#include "velmo_layout/TextButton.h"
#include "velmo_mvc/mvc/collections/ArrayModelNode.h"

#include <optional>

namespace malvor::test
{
namespace pb = malvor_protobuf_v2;

struct IrLoaderPanelsProgram : GridSectionProgram
{
    using Panel = velmo::malvor::common::IrLoaderPanelViewController;
    using Dual = velmo::malvor::common::IrLoaderDualPanelViewController;
    using Single = velmo::malvor::common::IrLoaderSinglePanelViewController;

    static constexpr int numLoaderParameters = 24;
    static constexpr int numRepositoryParameters = numLoaderParameters + 2;
    static constexpr int firstLoader = 29001;
    /** A loader's slot: chain 0, the columns in id order. */
    static velmo::IndexPath slotOf (int id) { return { 0, id - firstLoader }; }
    static bool isDualId (int id) { return id == 29003 || id == 29004 || id == 29007 || id == 29008; }

    /** The catalogue with the eight loaders; with `own` parameters each when given. */
    static juce::String loaderCatalogue (int own = numLoaderParameters)
    {
        juce::String loaders = "<Category id=\"29\" name=\"IRLoaders\">";
        for (int id = firstLoader; id <= 29008; ++id)
        {
            loaders << "<Model id=\"" << id << "\" name=\"Loader " << id << "\" blob=\"i\">";
            for (int i = 0; i < own; ++i)
            {
                loaders << "<Parameter name=\"P" << i << "\" ";
                if (i == 0 || i == 1 || i == 8 || i == 9)
                    loaders << "type=\"switch\" min=\"0\" max=\"1\" steps=\"2\" stepNames=\"Off,On\"/>";
                else if (i == 2 || i == 10 || i == 22 || i == 23)
                    loaders << "type=\"string\"/>";
                else
                    loaders << "type=\"float\" min=\"0\" max=\"10\" defaultValue=\"5\"/>";
            }
            loaders << "</Model>";
        }
        loaders << "</Category>\n</Models>";
        return juce::String (presetCatalogue).replace ("</Models>", loaders);
    }

    /** A loader's message: text values for the IRs and the kept names, the switches (the
        repository's mute and bypass too) off and the knobs half way. */
    static ::Model loaderMessage (int id, const juce::String& firstIr, const juce::String& secondIr = {}, int own = numLoaderParameters)
    {
        ::Model made;
        made.set_hash ((std::uint32_t) id);
        for (int i = 0; i < own + 2; ++i)
        {
            auto* param = made.add_params();
            for (int scene = 0; scene < 8; ++scene)
            {
                if (i == 2 || i == 10 || i == 22 || i == 23)
                    param->add_param_values()->set_string_value ((i == 2 ? firstIr : i == 10 ? secondIr : juce::String()).toStdString());
                else
                    param->add_param_values()->set_float_value (i == 0 || i == 1 || i == 8 || i == 9 || i >= own ? 0.0f : 0.5f);
            }
        }
        return made;
    }

    static ::BinaryPreset loaderPreset (int own = numLoaderParameters)
    {
        auto made = gridPresetMessage ([own] (int row, int column) {
            return row == 0 ? loaderMessage (firstLoader + column, "CIR_A", {}, own) : ::Model();
        });
        // as a unit sends it: with the layout codes of both cores
        made.add_layout_code_1 (0);
        made.add_layout_code_2 (0);
        return made;
    }

    /** The library's IR root with the user IRs A, B and C (none when empty is asked for), added
        on the last day of 1999, of 2024 and of 2001. */
    void fillLibrary (bool empty = false)
    {
        library.stock();
        pb::FolderInfo root;
        root.set_key ("local_ir_root");
        root.set_name ("Library");
        root.set_parent_key ("irs");
        const std::pair<const char*, const char*> irs[] = { { "A", "1999-12-31T12:00:00.000Z" },
                                                            { "B", "2024-12-31T12:00:00.000Z" },
                                                            { "C", "2001-12-31T12:00:00.000Z" } };
        if (! empty)
            for (const auto& [name, date] : irs)
            {
                auto file = SimulatedUnitLibrary::product (std::string ("CIR_") + name, std::string ("IR ") + name);
                file.set_date (date);
                *root.add_files() = file;
            }
        library.addFolder (SimulatedUnitLibrary::impulseResponses, root);
    }

    /** Boots the unit with the loaders, the library and the preset, and shows the grid; every
        loader is cheap on four roomy cores, so the fit check has its answers. */
    bool boot (int own = numLoaderParameters, bool emptyLibrary = false)
    {
        fillLibrary (emptyLibrary);
        return bootToGrid (loaderCatalogue (own), loaderPreset (own), [this] (SimulatedUnit& booted) { library.teach (booted); },
                           [this] {
                               velmo::malvor::dsp::StatsConfiguration statistics;
                               for (std::uint32_t id = firstLoader; id <= 29008; ++id)
                                   statistics.stats[id].cpuPercent = 2.0f;
                               statistics.coreStats.assign (4, fitcheck::coreLimit());
                               if (auto state = grid()->getPresetState())
                                   state->setModuleStats (statistics);
                           });
    }

    /** Runs the action and waits for the grid messages it sends (their parameters as
        "index=value") and for the unit's answers to them to be applied. */
    juce::StringArray sentBy (int id, const std::function<void()>& action, int expected = 1)
    {
        const auto mark = gridMark();
        action();
        stepUntil ([&] { return parametersSentSince (mark).size() >= expected; }, clock.now - start + 2000.0);
        quiesce (id);
        return parametersSentSince (mark);
    }

    /** Waits until the unit's reports sent so far are applied: the unit reports a change of the
        loader's last shared knob (21) after them, and the program shows it. */
    void quiesce (int id)
    {
        marker = ! marker;
        unit->send (family.reportParameter ((std::uint32_t) slotOf (id).first, (std::uint32_t) slotOf (id).second, 21,
                                            std::vector<float> (8, marker ? 1.0f : 0.0f)));
        const auto expected = marker ? juce::String ("10") : juce::String ("0");
        stepUntil ([&] { return valueText (id, 21).getDoubleValue() == expected.getDoubleValue(); }, clock.now - start + 2000.0);
        settle (20.0);
    }

    /** Selects the loader's slot (or the given one); its panel once it shows. */
    std::shared_ptr<Panel> show (int id, std::optional<velmo::IndexPath> slot = {})
    {
        grid()->setSelectedSlot (slot.value_or (slotOf (id)));
        std::shared_ptr<Panel> shown;
        stepUntil ([&] {
            shown = panel();
            return shown != nullptr && shown->isViewAttached() && shown->getRepositoryModel() != nullptr
                   && shown->getRepositoryModel()->get<int> ("id") == id && ! shown->getIrBrowserItems().empty() == withIrs;
        },
                   clock.now - start + 5000.0);
        settle();
        return shown;
    }

    std::shared_ptr<Panel> panel() const
    {
        auto made = host();
        return made != nullptr ? std::dynamic_pointer_cast<Panel> (made->getPanel()) : nullptr;
    }

    /** Lets the loop and the layout clock run 100 ms. */
    void settle (double ms = 100.0) { stepTo (clock.now - start + ms); }

    /** Runs a panel action as the component of that name would. */
    void act (Panel& shown, const char* action, const juce::String& component, const juce::var& value = {})
    {
        auto source = shown.getComponent (component);
        EXPECT_NE (source, nullptr) << component;
        EXPECT_TRUE (shown.performAction (action, { source.get(), value })) << action;
        settle (20.0);
    }

    /** The library's IR of that letter, as the browser lists it. */
    std::shared_ptr<velmo::mvc::ModelNode> ir (Panel& shown, const char* letter) const
    {
        for (const auto& item : shown.getIrBrowserItems())
            if (item->get ("key").toString() == juce::String ("CIR_") + letter)
                return item;
        ADD_FAILURE() << "the list has no IR " << letter;
        return nullptr;
    }

    /** The grid model's text property. */
    juce::String gridText (const char* property) const { return grid()->getGridModel()->get (property).toString(); }
    void setGridFlag (const char* property, bool on) const { grid()->getGridModel()->set (property, on); }
    bool listOpen() const { return static_cast<bool> (grid()->getGridModel()->get ("irLoaderListVisible")); }

    /** The block's parameter value (selected scene) as text, in the program. */
    juce::String valueText (int id, int index) const { return valueText (slotOf (id), index); }
    using GridSectionProgram::valueText;

    /** The unit reports a parameter of the loader's slot, as the filler makes it. */
    void reportParameter (int id, int index, const std::function<void (::Param&)>& fill) { reportSlotParameter (slotOf (id), index, fill); }

    /** The unit reports a parameter of the loader's slot: a text in every scene. A value the
        program holds already is not reported (its arrival could not be waited for). */
    void report (int id, int index, const juce::String& text)
    {
        if (valueText (id, index) == text)
            return;
        reportParameter (id, index, [&] (::Param& param) {
            for (int scene = 0; scene < 8; ++scene)
                param.add_param_values()->set_string_value (text.toStdString());
        });
        stepUntil ([&] { return valueText (id, index) == text; }, clock.now - start + 2000.0);
        settle (20.0);
    }

    /** The unit reports a switch or IR parameter of the loader following the scenes, or not,
        with the values it holds. */
    void reportSceneMode (int id, int index, bool on)
    {
        const auto held = valueText (id, index);
        reportParameter (id, index, [&] (::Param& param) {
            param.set_scene_mode (on);
            for (int scene = 0; scene < 8; ++scene)
            {
                if (index == 2 || index == 10)
                    param.add_param_values()->set_string_value (held.toStdString());
                else
                    param.add_param_values()->set_float_value ((float) held.getDoubleValue());
            }
        });
        quiesce (id);
    }

    /** The unit reports a switch parameter of the loader (normalised 0 or 1); nothing when the
        program holds that state already. */
    void reportSwitch (int id, int index, bool on)
    {
        const auto holds = [&] { return valueText (id, index).getDoubleValue() == (on ? 1.0 : 0.0); };
        if (holds())
            return;
        unit->send (family.reportParameter ((std::uint32_t) slotOf (id).first, (std::uint32_t) slotOf (id).second, (std::uint32_t) index,
                                            std::vector<float> (8, on ? 1.0f : 0.0f)));
        EXPECT_GE (stepUntil (holds, clock.now - start + 2000.0), 0.0) << "the unit's report of parameter " << index;
    }

    template <typename T = juce::Component>
    static std::shared_ptr<T> part (Panel& shown, const juce::String& name)
    {
        auto found = std::dynamic_pointer_cast<T> (shown.getComponent (name));
        EXPECT_NE (found, nullptr) << name;
        return found;
    }
    static bool visible (Panel& shown, const juce::String& name)
    {
        auto found = part (shown, name);
        return found != nullptr && found->isVisible();
    }
    static juce::String buttonText (Panel& shown, const juce::String& name)
    {
        auto button = part<velmo::layout::TextButton> (shown, name);
        return button != nullptr ? button->getButtonText() : juce::String ("(none)");
    }

    /** A press and release of the left button at the component's centre, through the window;
        a second one right after makes a double click. */
    void click (juce::Component& component)
    {
        auto* window = program.getWindow();
        auto* peer = window->getPeer();
        ASSERT_NE (peer, nullptr);
        const auto at = window->getLocalPoint (&component, component.getLocalBounds().getCentre()).toFloat();
        auto* hit = window->getComponentAt (at.roundToInt());
        EXPECT_TRUE (hit == &component || component.isParentOf (hit))
            << component.getName() << " is covered by " << (hit != nullptr ? hit->getName() : juce::String ("nothing"));
        for (auto buttons : { juce::ModifierKeys(), juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier), juce::ModifierKeys() })
            peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, at, buttons, juce::MouseInputSource::defaultPressure,
                                    juce::MouseInputSource::defaultOrientation, eventTime++);
        settle (20.0);
    }
    void click (Panel& shown, const juce::String& name)
    {
        if (auto component = part (shown, name))
            click (*component);
    }

    /** Selects the dual loader's channel with a click on its selector, beside its buttons. */
    void selectChannel (Panel& shown, int channel)
    {
        auto selector = part (shown, "selectorContainer" + juce::String (channel));
        ASSERT_NE (selector, nullptr);
        auto* window = program.getWindow();
        auto* peer = window->getPeer();
        const auto at = window->getLocalPoint (selector.get(), juce::Point<int> (200, 28)).toFloat();
        EXPECT_EQ (window->getComponentAt (at.roundToInt()), selector.get()) << "the selector itself";
        for (auto buttons : { juce::ModifierKeys(), juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier), juce::ModifierKeys() })
            peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, at, buttons, juce::MouseInputSource::defaultPressure,
                                    juce::MouseInputSource::defaultOrientation, eventTime += 1000);
        settle (20.0);
    }

    /** The grid slot's channel of the dual loader. */
    int selectedChannel (int id) const
    {
        auto chain = std::dynamic_pointer_cast<velmo::mvc::ArrayModelNode> (grid()->getGridModel()->getItemUnchecked ((int) slotOf (id).first));
        auto slot = chain != nullptr ? chain->getItemUnchecked ((int) slotOf (id).second) : nullptr;
        return slot != nullptr ? (int) slot->get ("selectedIrLoaderChannel") : -1;
    }

    /** The shown views as "view:parameter", in view order. */
    static juce::String views (Panel& shown)
    {
        juce::StringArray made;
        for (int view = 0; view < 10; ++view)
        {
            auto control = std::dynamic_pointer_cast<velmo::malvor::common::ParameterViewController> (
                shown.findChild ("parameter" + juce::String (view) + "ViewController"));
            const bool place = visible (shown, "parameter" + juce::String (view));
            EXPECT_EQ (place, control != nullptr) << "view " << view << ": its place shows exactly when it is used";
            if (control != nullptr)
                made.add (juce::String (view) + ":" + juce::String ((int) control->getParameterIndex()));
        }
        return made.joinIntoString (" ");
    }

    /** A style colour of the component, as its own style copy holds it. */
    static juce::Colour styleColour (Panel& shown, const juce::String& name, const char* colour)
    {
        auto* node = dynamic_cast<velmo::layout::NodeComponent*> (part (shown, name).get());
        auto* style = node != nullptr ? node->getComponentStyle() : nullptr;
        return style != nullptr ? style->getColour (colour) : juce::Colour();
    }

    /** The browser's list row of the IR, clicked through the window. */
    void clickIr (Panel& shown, const char* letter)
    {
        auto browser = shown.getIrBrowser();
        ASSERT_NE (browser, nullptr);
        const auto& entries = browser->getEntries();
        for (size_t row = 0; row < entries.size(); ++row)
            if (entries[row].item->get ("key").toString() == juce::String ("CIR_") + letter)
            {
                auto* cell = browser->getIrList()->findCell ({ 0, (juce::int64) row });
                ASSERT_NE (cell, nullptr);
                click (*cell);
                return;
            }
        ADD_FAILURE() << "the list has no IR " << letter;
    }

    /** The IR keys the browser marks selected, and auditioned, as "A B|B". */
    static juce::String marks (Panel& shown)
    {
        juce::StringArray selected, auditioned;
        for (const auto& item : shown.getIrBrowserItems())
        {
            const auto letter = item->get ("key").toString().fromFirstOccurrenceOf ("CIR_", false, false);
            if (shown.isItemSelected (item))
                selected.add (letter);
            if (shown.isItemAuditioned (item))
                auditioned.add (letter);
        }
        return selected.joinIntoString (" ") + "|" + auditioned.joinIntoString (" ");
    }

    /** The log lines that mark a defect of a screen's documents. */
    static juce::StringArray documentFaults (const LogCapture& log)
    {
        juce::StringArray faults;
        for (const char* needle : { "Cannot find style", "cannot find component", "Resource not found", "Layout file not loaded", "CANNOT FIND" })
            faults.addArray (log.linesWith (needle));
        return faults;
    }

    SimulatedUnitLibrary library;
    juce::int64 eventTime = juce::Time::currentTimeMillis();
    bool marker = false;
    /** Whether a shown panel's list is to hold IRs (the empty library holds none). */
    bool withIrs = true;
};
} // namespace malvor::test
