#pragma once
// The program over a booted simulated unit with the grid section shown: the boot with a given
// catalogue and recalled preset, the grid section and its panel host looked up in the main view,
// a block's parameter values, the grid messages sent and the unit's parameter reports, a
// component's area in the window, a click on a slot of the grid (and on a block, until its panel
// shows) and a settled picture of the window. The grid screen's test programs and the panels'
// one share it.

#include "ProgramScreenshot.h"

#include "app/model_repo/ModelRepoTestSupport.h"
#include "app/presets/PresetTestSupport.h"
#include "app/program/ProgramNodes.h"
#include "app/state/GridStateController.h"
#include "app/state/MainStateController.h"
#include "app/ui/grid/GridEditorViewController.h"
#include "app/ui/grid/GridModelPanelViewController.h"
#include "app/ui/grid/GridViewController.h"
#include "app/ui/layout/grid/Grid.h"
#include "app/ui/layout/grid/Slot.h"
#include "app/ui/shell/MainViewController.h"
#include "app/ui/shell/SectionsViewController.h"
#include "app/usb/protocol/MessageCatalogue.h"
#include "gui/shell/WindowPictures.h"
#include "support/NotificationCounter.h"
#include "support/PointerOffWindow.h"
#include "support/simulated_unit/SimulatedGridFamily.h"
#include "support/simulated_unit/SimulatedSettingsFamily.h"

#include <functional>

namespace malvor::test
{
struct GridSectionProgram : ProgramScreenshot
{
    /** The unit's answers use the family: the program stops before it goes. */
    ~GridSectionProgram() override { program.shutdown(); }

    /** The preset catalogue with an amplifier of ten parameters (model 1010) added. */
    static juce::String catalogueWithAmp()
    {
        juce::String amp = "<Model id=\"1010\" name=\"Test Amp\" blob=\"a\">";
        for (const char* name : { "GAIN", "BASS", "MID", "TREBLE", "PRESENCE", "MASTER", "DEPTH", "SAG", "BIAS", "LEVEL" })
            amp << "<Parameter name=\"" << name << "\" type=\"float\" min=\"0\" max=\"10\" defaultValue=\"5\"/>";
        amp << "</Model>\n";
        return juce::String (presetCatalogue).replace ("<Model id=\"1002\"", amp + "<Model id=\"1002\"");
    }

    /** Boots the unit with the catalogue (teaching it more answers first when asked), shows the
        grid section and has the unit recall the preset; true once the section shows it and
        `ready` holds. */
    bool bootToGrid (const juce::String& catalogue, const ::BinaryPreset& preset, const std::function<void (SimulatedUnit&)>& teachMore = {},
                     const std::function<void()>& beforeRecall = {}, const std::function<bool()>& ready = {})
    {
        startProgram();
        stepTo (4600);
        auto script = connection;
        const auto bytes = gzip (catalogue);
        script.catalogueBytes.assign (static_cast<const char*> (bytes.getData()), bytes.getSize());
        unit = program.plug (pathA, script);
        family.teach (*unit);
        if (teachMore)
            teachMore (*unit);
        // The boot loads the preset the unit holds; the recall below is the one the test asks for.
        if (stepUntil ([&] { return sections() != nullptr && sections()->isViewLoaded() && grid() != nullptr && grid()->getGridModel()->get<bool> ("presetLoaded"); },
                       30000)
            < 0.0)
            return false;
        if (beforeRecall)
            beforeRecall();
        velmo::malvor::common::getMainStateController()->getMainModel()->set ("selectedSection", 1);
        NotificationCounter loads (program.getManager(), { "didLoadPresetNotification" });
        unit->send (family.reportRecall (std::nullopt, asTheUnitSendsIt (preset)));
        return stepUntil ([&] {
                   return loads.count ("didLoadPresetNotification") > 0 && screen() != nullptr && screen()->isViewAttached()
                          && grid()->getGridModel()->get<bool> ("presetLoaded") && (! ready || ready());
               },
                          30000)
               >= 0.0;
    }

    /** The preset with the layout codes of both cores, which a unit always sends with it (the
        fit check reads the blocks' places from them: without them no model reads as fitting). */
    static ::BinaryPreset asTheUnitSendsIt (::BinaryPreset preset)
    {
        if (preset.layout_code_1_size() == 0)
            preset.add_layout_code_1 (0);
        if (preset.layout_code_2_size() == 0)
            preset.add_layout_code_2 (0);
        return preset;
    }

    /** The unit boots as the smaller one, whose settings report two pages of four footswitches. */
    void useSmallerUnit (SimulatedSettingsFamily::State& state)
    {
        connection.deviceType = 1;
        state.footswitches = 4;
        state.footswitchesPerRow = 2;
    }

    velmo::malvor::common::GridStateController* grid() const
    {
        auto* main = velmo::malvor::common::getMainStateController();
        return main != nullptr ? main->getGridStateController() : nullptr;
    }

    std::shared_ptr<velmo::malvor::common::SectionsViewController> sections() const
    {
        auto main = screenOf<velmo::malvor::common::MainViewController> ("mainViewController");
        return main != nullptr ? std::dynamic_pointer_cast<velmo::malvor::common::SectionsViewController> (main->findChild ("sectionsViewController"))
                               : nullptr;
    }

    std::shared_ptr<velmo::malvor::common::GridViewController> screen() const
    {
        auto shown = sections();
        return shown != nullptr ? std::dynamic_pointer_cast<velmo::malvor::common::GridViewController> (shown->findChild ("gridViewController"))
                                : nullptr;
    }

    std::shared_ptr<velmo::malvor::common::GridModelPanelViewController> host() const
    {
        using velmo::malvor::common::GridViewController;
        auto shown = screen();
        return shown != nullptr
                   ? std::dynamic_pointer_cast<velmo::malvor::common::GridModelPanelViewController> (shown->findChild (GridViewController::panelHostName))
                   : nullptr;
    }

    /** A grid editor slot of the section. */
    velmo::layout::grid::Slot* gridSlot (velmo::IndexPath position) const
    {
        auto shown = screen();
        auto editor = shown != nullptr ? std::dynamic_pointer_cast<velmo::malvor::common::GridEditorViewController> (shown->findChild ("gridEditorViewController"))
                                       : nullptr;
        auto* made = editor != nullptr ? editor->getGrid() : nullptr;
        return made != nullptr ? made->getSlot (position) : nullptr;
    }

    /** The user clicks the block in the grid slot; the panel the host then shows, once it is on
        screen as the one of that identifier (null when it does not come within 5 s). */
    std::shared_ptr<velmo::mvc::ViewController> clickBlock (velmo::IndexPath position, const juce::String& panelIdentifier)
    {
        if (! clickSlot (position))
            return nullptr;
        std::shared_ptr<velmo::mvc::ViewController> shown;
        const auto showing = [&] {
            auto made = host();
            shown = made != nullptr ? made->getPanel() : nullptr;
            return shown != nullptr && shown->isViewAttached() && shown->getIdentifier().toString() == panelIdentifier;
        };
        return stepUntil (showing, clock.now - start + 5000.0) >= 0.0 ? shown : nullptr;
    }

    /** The block's parameter value (selected scene) as text, in the program. */
    juce::String valueText (velmo::IndexPath slot, int index) const
    {
        auto chain = grid()->getProgram()->getChain ((int) slot.first);
        auto block = chain != nullptr ? chain->getModel ((int) slot.second) : nullptr;
        auto parameter = block != nullptr ? block->getParameter (index) : nullptr;
        auto value = parameter != nullptr ? parameter->getValue (grid()->getSelectedScene()) : nullptr;
        return value != nullptr ? value->get ("value").toString() : juce::String ("(none)");
    }

    /** The grid messages the program sent from the mark on, as "index=value" per parameter. */
    juce::StringArray parametersSentSince (size_t mark) const
    {
        juce::StringArray sent;
        const auto frames = unit->framesOfType (velmo::malvor::usb::MalvorMessageType::Grid);
        for (size_t i = mark; i < frames.size(); ++i)
        {
            const auto message = frames[i].frame.parsed<malvor_protobuf_v2::GridMessage>();
            for (const auto& chain : message.preset().chains())
                for (const auto& model : chain.models())
                    for (const auto& param : model.params())
                        sent.add (juce::String ((int) param.index()) + "="
                                  + (param.param_values_size() > 0 && param.param_values (0).has_string_value()
                                         ? juce::String (param.param_values (0).string_value())
                                         : juce::String (param.param_values_size() > 0 ? param.param_values (0).float_value() : 0.0f)));
        }
        return sent;
    }
    size_t gridMark() const { return unit->framesOfType (velmo::malvor::usb::MalvorMessageType::Grid).size(); }

    /** The unit reports a parameter of the block in the slot, as the filler makes it. */
    void reportSlotParameter (velmo::IndexPath slot, int index, const std::function<void (::Param&)>& fill)
    {
        ::BinaryPreset piece;
        auto* chain = piece.add_chains();
        chain->set_row ((std::uint32_t) slot.first);
        auto* model = chain->add_models();
        model->set_column ((std::uint32_t) slot.second);
        auto* param = model->add_params();
        param->set_index ((std::uint32_t) index);
        fill (*param);
        malvor_protobuf_v2::GridMessage message;
        message.set_action (malvor_protobuf_v2::MessageAction::UPDATE);
        *message.mutable_preset() = piece;
        unit->send (UnitFrame::of (velmo::malvor::usb::MalvorMessageType::Grid, message));
    }

    /** The window area of a component. */
    juce::Rectangle<int> inWindow (juce::Component* component) const
    {
        return component != nullptr && component->getParentComponent() != nullptr
                   ? program.getWindow()->getLocalArea (component->getParentComponent(), component->getBounds())
                   : juce::Rectangle<int>();
    }

    /** Lets the program paint, then takes the window and keeps the picture under that name
        (with MALVOR_SCREENSHOT_DIR set). */
    juce::Image settledPicture (const char* name)
    {
        stepTo (clock.now - start + 300.0);
        auto picture = grab();
        if (picture.isValid())
            keepPicture (picture, name);
        return picture;
    }

    /** The user clicks the middle of the slot on the grid, as a selection, and moves the pointer
        off the window (the slot's hover look and tooltip go); false when the grid holds no such
        slot. A block's slot selects on the grid's clock, which the caller steps. */
    bool clickSlot (velmo::IndexPath slot)
    {
        auto* target = gridSlot (slot);
        if (target == nullptr)
            return false;
        clickAt (inWindow (target).getCentre());
        auto* window = program.getWindow();
        tellPeerPointerIsAt (*window, pointOutside (window->getScreenBounds()));
        return true;
    }

    SimulatedGridFamily family;
    std::shared_ptr<SimulatedUnit> unit;
    /** How the unit connects (the catalogue is the boot's own): a standard unit unless the
        test says otherwise. */
    UnitConnection connection = UnitConnection::bootable();
};
} // namespace malvor::test
