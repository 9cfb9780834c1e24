#pragma once
// The I/O settings window in the program over a booted simulated unit that keeps its settings
// and answers their changes, with a preset recalled on the grid whose chains send to the outputs
// a test gives: the window opened where the program opens it (the top bar's I/O settings, the
// bottom bar's global EQ), its pages and rows, clicks given through the window, the messages the
// unit receives.

#include "gui/root_view/GridSectionProgram.h"

#include "app/ui/iosettings/IOSettingViewController.h"
#include "app/ui/iosettings/IOSettingsViewController.h"
#include "app/ui/shell/BottomBarViewController.h"
#include "app/ui/shell/TopBarViewController.h"
#include "support/simulated_unit/SimulatedSettingsFamily.h"
#include "velmo_layout/TextLabel.h"

namespace malvor::test
{
struct IOSettingsProgram : GridSectionProgram
{
    static constexpr int pm = 0, udra = 1;

    /** The unit's answers use the settings family: the program stops before it goes. */
    ~IOSettingsProgram() override { program.shutdown(); }

    /** Boots a unit of the type with the preset's chains sending to the outputs, on the grid. */
    bool boot (std::vector<std::uint32_t> outputs = { 1, 0, 0, 0 }, int deviceType = pm)
    {
        connection.deviceType = deviceType;
        auto preset = gridPresetMessage ([] (int, int) { return ::Model(); });
        while (preset.chains_size() < (int) outputs.size())
        {
            *preset.add_chains() = preset.chains (0);
            preset.mutable_chains (preset.chains_size() - 1)->set_row ((std::uint32_t) preset.chains_size() - 1);
            *preset.add_bypass() = preset.bypass (0);
        }
        for (int i = 0; i < preset.chains_size() && i < (int) outputs.size(); ++i)
            preset.mutable_chains (i)->set_out_portid (outputs[(size_t) i]);
        // The unit's catalogue holds the models of the I/O settings' and the global EQ's presets.
        const auto catalogue = juce::String (presetCatalogue)
                                   .replace ("</Models>", "<Category id=\"92\" name=\"Settings\" hidden=\"true\"><Model id=\"31000\" name=\"I/O Settings\" blob=\"x\"/>"
                                                          "<Model id=\"4004\" name=\"Global EQ\" blob=\"g\"/></Category></Models>");
        const auto booted = bootToGrid (catalogue, preset, [this] (SimulatedUnit& unitNow) { settings.teach (unitNow); });
        stepTo (clock.now - start + 200.0);
        return booted;
    }

    /** The top bar's "I/O Settings", as the user chooses it. */
    bool openFromTopBar()
    {
        auto root = program.getRoot();
        auto bar = root != nullptr ? root->findDescendant ("topBarViewController") : nullptr;
        if (bar == nullptr)
            return false;
        bar->performAction ("ioSettings", {});
        return shown();
    }

    /** The bottom bar's global EQ entry. */
    bool openFromBottomBar()
    {
        auto root = program.getRoot();
        auto bar = root != nullptr ? root->findDescendant ("bottomBarViewController") : nullptr;
        if (bar == nullptr)
            return false;
        bar->performAction ("globalEQAction", {});
        // The global EQ page may show nothing yet: the window is enough.
        const auto ok = stepUntil ([&] { return window() != nullptr && window()->isViewAttached(); }, clock.now - start + 3000.0);
        stepTo (clock.now - start + 100.0);
        return ok >= 0.0;
    }

    bool shown()
    {
        const auto ok = stepUntil ([&] { return window() != nullptr && window()->isViewAttached() && window()->getCurrentChild() != nullptr
                                                && window()->getCurrentChild()->isViewAttached(); },
                                   clock.now - start + 3000.0);
        stepTo (clock.now - start + 100.0);
        return ok >= 0.0;
    }

    std::shared_ptr<velmo::malvor::common::IOSettingsViewController> window() const
    {
        auto root = program.getRoot();
        return root != nullptr ? std::dynamic_pointer_cast<velmo::malvor::common::IOSettingsViewController> (
                                     root->findChild ("modalIOSettingsViewController"))
                               : nullptr;
    }

    juce::String pageName() const
    {
        auto shownWindow = window();
        auto page = shownWindow != nullptr ? shownWindow->getCurrentChild() : nullptr;
        return page != nullptr ? page->getIdentifier().toString() : juce::String ("(none)");
    }

    std::shared_ptr<velmo::malvor::common::IOSettingViewController> row (const juce::String& name) const
    {
        auto page = window() != nullptr ? window()->getCurrentChild() : nullptr;
        return page != nullptr ? std::dynamic_pointer_cast<velmo::malvor::common::IOSettingViewController> (page->findChild (name)) : nullptr;
    }

    std::shared_ptr<velmo::mvc::ViewController> portsPanel() const
    {
        return window() != nullptr ? window()->findChild ("ioPortsPanelViewController") : nullptr;
    }

    std::shared_ptr<velmo::mvc::ModelNode> subModel (const char* name) const
    {
        auto* main = velmo::malvor::common::getMainStateController();
        auto* model = main != nullptr ? main->getMainModel() : nullptr;
        return model != nullptr ? model->getSubModel (name) : nullptr;
    }

    std::shared_ptr<velmo::mvc::ModelNode> browser() const { return subModel ("deviceSettingsBrowser"); }
    std::shared_ptr<velmo::mvc::ModelNode> deviceSettings() const { return subModel ("deviceSettings"); }

    static std::shared_ptr<juce::Component> componentOf (const velmo::mvc::ViewController& screen, const juce::String& name)
    {
        auto view = screen.isViewLoaded() ? screen.getView() : nullptr;
        return view != nullptr && view->hasComponent (name) ? view->getComponent (name) : nullptr;
    }

    static bool isShown (const velmo::mvc::ViewController& screen, const juce::String& name)
    {
        auto component = componentOf (screen, name);
        return component != nullptr && component->isShowing();
    }

    static juce::String textOf (const velmo::mvc::ViewController& screen, const juce::String& name)
    {
        if (auto label = std::dynamic_pointer_cast<velmo::layout::TextLabel> (componentOf (screen, name)))
            return label->getText();
        if (auto button = std::dynamic_pointer_cast<juce::Button> (componentOf (screen, name)))
            return button->getButtonText();
        return "(no " + name + ")";
    }

    static juce::Colour textColourOf (const velmo::mvc::ViewController& screen, const juce::String& name)
    {
        auto label = std::dynamic_pointer_cast<velmo::layout::TextLabel> (componentOf (screen, name));
        auto* style = label != nullptr ? label->getComponentStyle() : nullptr;
        return style != nullptr ? style->getColour ("normalTextColour") : juce::Colour();
    }

    /** The component's bounds in the window. */
    juce::Rectangle<int> windowArea (const velmo::mvc::ViewController& screen, const juce::String& name) const
    {
        auto component = componentOf (screen, name);
        return component != nullptr ? program.getWindow()->getLocalArea (component->getParentComponent(), component->getBounds())
                                    : juce::Rectangle<int>();
    }

    /** The row's info icon shows whole: its 16 px square lies inside the row and the row's column,
        and the picture shows its grey ring of 12 px in the middle of the square (not cut off at
        the column's edge). */
    void expectInfoIconWhole (const juce::Image& picture, const velmo::mvc::ViewController& row) const
    {
        auto icon = componentOf (row, "parameterTooltip");
        ASSERT_NE (icon, nullptr);
        EXPECT_TRUE (icon->isShowing());
        const auto area = program.getWindow()->getLocalArea (icon.get(), icon->getLocalBounds());
        for (auto* holder : { row.getView()->getRootNode().get(), row.getView()->getParent() })
        {
            ASSERT_NE (holder, nullptr);
            EXPECT_TRUE (program.getWindow()->getLocalArea (holder, holder->getLocalBounds()).contains (area)) << area.toString() << " in " << holder->getName();
        }
        const auto drawn = areaIn (picture, area, [] (juce::Colour c) { return c.getBrightness() > 0.4f; });
        EXPECT_GE (drawn.getWidth(), 11) << drawn.toString() << " of " << area.toString();
        EXPECT_GE (drawn.getHeight(), 11) << drawn.toString() << " of " << area.toString();
        EXPECT_NEAR (drawn.getCentreX(), area.getCentreX(), 1) << drawn.toString() << " of " << area.toString();
    }

    /** A press and release of the left button at the component's centre, through the window. */
    void click (juce::Component& component)
    {
        auto* hit = program.getWindow()->getComponentAt (centreOf (component));
        EXPECT_TRUE (hit == &component || component.isParentOf (hit))
            << component.getName() << " is covered by " << (hit != nullptr ? hit->getName() : juce::String ("nothing"));
        clickAt (centreOf (component));
        stepTo (clock.now - start + 60.0);
    }

    void clickOn (const velmo::mvc::ViewController& screen, const juce::String& name)
    {
        auto component = componentOf (screen, name);
        ASSERT_NE (component, nullptr) << name;
        click (*component);
    }

    /** A press on the jack's picture that shows (plain, with a cable in, muted or both). */
    void clickJack (const juce::String& jack)
    {
        auto panel = portsPanel();
        ASSERT_NE (panel, nullptr);
        for (const auto* state : { "", "Plugged", "Muted", "PluggedMuted" })
            if (isShown (*panel, jack + state))
                return clickOn (*panel, jack + state);
        ADD_FAILURE() << "no picture of " << jack << " shows";
    }

    /** The unit changes its port settings on its own and reports them. */
    void unitChangesPorts (const std::function<void (malvor_protobuf_v2::IOSettingsMessage&)>& change)
    {
        auto state = settings.state();
        change (state.io);
        settings.setState (state);
        unit->send (SimulatedSettingsFamily::report ((int) velmo::malvor::usb::MalvorMessageType::IOSettings, state));
    }

    /** Output port settings of the unit's state (made when missing). */
    static malvor_protobuf_v2::OutputPortSettings& outputOf (malvor_protobuf_v2::IOSettingsMessage& io, std::uint32_t port)
    {
        auto* ports = io.mutable_settings()->mutable_out_port();
        for (auto& each : *ports)
            if (each.output_port_id() == port)
                return each;
        auto* made = ports->Add();
        made->set_output_port_id (port);
        return *made;
    }

    /** Steps until the condition holds, or three seconds. */
    bool settleUntil (const std::function<bool()>& condition) { return stepUntil (condition, clock.now - start + 3000.0) >= 0.0; }

    /** The frames of the type the program sent from the mark on. */
    template <typename Message>
    std::vector<Message> sentSince (size_t mark, velmo::malvor::usb::MalvorMessageType::Enum type)
    {
        stepTo (clock.now - start + 200.0);
        EXPECT_TRUE (unit->waitUntilSent());
        std::vector<Message> sent;
        const auto all = unit->frames();
        for (auto i = mark; i < all.size(); ++i)
            if (all[i].frame.type == (int) type)
                sent.push_back (all[i].frame.template parsed<Message>());
        return sent;
    }

    size_t mark() const { return unit->frames().size(); }

    SimulatedSettingsFamily settings;
};
} // namespace malvor::test
