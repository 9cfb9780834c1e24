#pragma once
// The gig view where the program shows it: a booted simulated unit (the standard one, or the
// smaller one with two pages of four footswitches) holding the stock library and the setlist
// "Gig" (presets in slots 8 to 15 but 14), answering the gig view's mode, footswitch and scene
// messages; the grid section shows a preset whose scenes have labels and colours, and the gig
// view is turned on under the grid as the bottom bar's button does it. The strip, its slot
// panels, their tiles and the windows they open are looked up here, and what the unit was sent.

#include "gui/root_view/GridSectionProgram.h"

#include "app/program/ProgramNodes.h"
#include "app/state/GigViewModeStateController.h"
#include "app/ui/gigview/GigviewHybridModeViewController.h"
#include "app/ui/gigview/GigviewPanelViewController.h"
#include "app/ui/gigview/GigviewPresetPanelViewController.h"
#include "app/ui/gigview/GigviewScenePanelViewController.h"
#include "app/ui/gigview/GigviewSceneSwapModalViewController.h"
#include "app/ui/gigview/GigviewStompPanelViewController.h"
#include "app/ui/layout/gigview/ModeSelector.h"
#include "app/ui/shell/ApplicationViewController.h"
#include "gui/shell/WindowPictures.h"
#include "support/simulated_unit/SimulatedSettingsFamily.h"
#include "support/simulated_unit/SimulatedUnitLibrary.h"
#include "velmo_layout/Tree.h"

#include <vector>

namespace malvor::test
{
namespace pb = malvor_protobuf_v2;
using velmo::malvor::usb::MalvorMessageType;
using Mode = velmo::malvor::common::IGigViewModeStateController::Mode;
using velmo::malvor::common::GigviewHybridModeViewController;
using velmo::malvor::common::GigviewPanelViewController;
using velmo::malvor::common::GigviewPresetPanelViewController;
using velmo::malvor::common::GigviewScenePanelViewController;
using velmo::malvor::common::GigviewSceneSwapModalViewController;
using velmo::malvor::common::GigviewStompPanelViewController;
using GigviewEditor = velmo::malvor::common::layout::gigview::Editor;
using GigviewSlot = velmo::malvor::common::layout::gigview::Slot;

/** The scene colours of the preset, scene 0 to 7, in the order the colour picker offers them. */
inline constexpr std::uint32_t presetSceneColours[] { 0xFFFFD236u, 0xFFFF7000u, 0xFFFF2727u, 0xFFFF02C2u,
                                                      0xFF6954FFu, 0xFF0A74E0u, 0xFF00FFDDu, 0xFF45F862u };
inline const char* const gigSetlistKey = "/media/p4/Presets/Gig";

struct GigviewProgram : GridSectionProgram
{
    ~GigviewProgram() override { program.shutdown(); }

    /** Two amplifiers on chain 0; scenes 0 ("Default scene") and 2 without a label, the others
        named; the eight scene colours. */
    static ::BinaryPreset preset()
    {
        auto made = gridPresetMessage ([] (int row, int column) { return row == 0 && column < 2 ? modelMessage (1001, 5, 8) : ::Model(); });
        made.add_layout_code_1 (0);
        made.add_layout_code_2 (0);
        made.set_default_scene (0);
        for (const char* label : { "", "Verse", "", "Chorus", "Solo", "Bridge", "Outro", "Intro" })
            made.add_scene_labels (label);
        for (auto colour : presetSceneColours)
            made.add_scene_colors (colour);
        return made;
    }

    /** The setlist "Gig": presets in slots 8 to 15, slot 14 left empty. */
    static pb::FolderInfo gigSetlist()
    {
        pb::FolderInfo folder;
        folder.set_key (gigSetlistKey);
        folder.set_name ("Gig");
        folder.set_parent_key ("presets");
        for (int slot = 8; slot < 16; ++slot)
            if (slot != 14)
                *folder.add_files() = SimulatedUnitLibrary::product (std::string (gigSetlistKey) + "/Song " + std::to_string (slot) + ".pb",
                                                                      "Song " + std::to_string (slot), slot);
        return folder;
    }

    /** Boots the unit (the smaller one when asked) in the mode given, shows the grid and turns
        the gig view on; true once the strip shows the mode's panels. */
    bool bootToGigview (bool smallerUnit = false, Mode mode = Mode::Preset, int page = 0)
    {
        auto state = SimulatedSettingsFamily::factoryState();
        if (smallerUnit)
            useSmallerUnit (state);
        settings.setState (state);
        settings.setSceneRecall ([this] (std::uint32_t scene) { return family.reportScene (scene); });
        if (! bootToGrid (bootCatalogue, bootPreset, [this] (SimulatedUnit& booted) {
                library.stock();
                library.addFolder (SimulatedUnitLibrary::presets, gigSetlist());
                library.teach (booted);
                settings.teach (booted);
            }))
        {
            ADD_FAILURE() << "the grid did not show the preset";
            return false;
        }
        // The unit's own modes, whatever its boot answers held: the default list, or a hybrid
        // mode after Preset.
        const auto single = velmo::malvor::common::GigviewModePanelViewController::partsOf ((int) mode).size() == 1;
        if (! reportModes (mode, page, single ? std::vector<Mode> { Mode::Preset, Mode::Scene, Mode::Stomp } : std::vector<Mode> { Mode::Preset, mode }))
        {
            ADD_FAILURE() << "the unit's modes did not arrive: " << mainModel()->get<int> ("selectedMode") << " "
                          << mainModel()->get<int> ("availableModes");
            return false;
        }
        grid()->toggleGigView();
        if (waitFor ([&] { return panel() != nullptr && panel()->isViewAttached() && hasPanelsOf (mode); }))
            return true;
        ADD_FAILURE() << "the strip did not show the mode's panels: strip " << (panel() != nullptr) << " gig view "
                      << (int) grid()->isGigviewSelected();
        return false;
    }

    /** Steps the program until the condition holds, for at most that long from now. */
    bool waitFor (const std::function<bool()>& condition, double ms = 10000.0) { return stepUntil (condition, clock.now - start + ms) >= 0.0; }
    /** Lets the program run that long (the unit's answers to what it was sent included). */
    void runFor (double ms) { stepTo (clock.now - start + ms); }

    //==============================================================================
    /** The unit changes its mode, page and list itself and reports them. */
    bool reportModes (Mode mode, int page, const std::vector<Mode>& available)
    {
        auto state = settings.state();
        state.mode.set_mode ((std::uint32_t) mode);
        state.mode.set_udra_page ((std::uint32_t) page);
        state.mode.mutable_available_modes()->clear_modes();
        for (auto m : available)
            state.mode.mutable_available_modes()->add_modes ((std::uint32_t) m);
        settings.setState (state);
        unit->send (SimulatedSettingsFamily::report (MalvorMessageType::Mode, state));
        const int packed = velmo::malvor::common::GigViewModeStateController::packModes (available);
        auto* main = mainModel();
        if (waitFor ([&] {
                return main->get<int> ("selectedMode") == (int) mode && main->get<int> ("gigviewSelectedPage") == page
                       && main->get<int> ("availableModes") == packed;
            },
                       10000)
            >= 0.0)
            return true;
        ADD_FAILURE() << "the unit's modes did not arrive: mode " << main->get<int> ("selectedMode") << ", page "
                      << main->get<int> ("gigviewSelectedPage") << ", list " << main->get<int> ("availableModes") << " for " << packed;
        return false;
    }

    /** The unit reports that the current preset is slot `position` of the setlist. */
    bool reportCurrentPreset (const std::string& folderKey, std::uint32_t position, const std::string& downloadKey = {})
    {
        pb::SetlistPositionMessage current;
        current.set_action (pb::MessageAction::UPDATE);
        current.set_folder_key (folderKey);
        current.set_position (position);
        if (! downloadKey.empty())
        {
            current.set_is_downloads (true);
            current.set_key_in_downloads (downloadKey);
        }
        unit->send (UnitFrame::of (MalvorMessageType::SetlistPosition, current));
        auto directory = mainModel()->getSubModel ("directory");
        return waitFor ([&] {
            auto model = directory != nullptr ? directory->getSubModel ("currentPreset") : nullptr;
            return model != nullptr && model->get ("folderKey").toString() == juce::String (folderKey) && model->get<int> ("index") == (int) position;
        });
    }

    //==============================================================================
    static velmo::mvc::ModelNode* mainModel() { return velmo::malvor::common::getMainStateController()->getMainModel(); }

    std::shared_ptr<GigviewPanelViewController> panel() const
    {
        auto shown = screen();
        return shown != nullptr ? std::dynamic_pointer_cast<GigviewPanelViewController> (shown->getGigviewPanel()) : nullptr;
    }

    template <typename T>
    std::shared_ptr<T> slotPanel (const char* name) const
    {
        auto strip = panel();
        return strip != nullptr ? std::dynamic_pointer_cast<T> (strip->findChild (name)) : nullptr;
    }

    std::shared_ptr<GigviewPresetPanelViewController> presets() const
    {
        return slotPanel<GigviewPresetPanelViewController> ("gigviewPresetPanelViewController");
    }
    std::shared_ptr<GigviewScenePanelViewController> scenes() const
    {
        return slotPanel<GigviewScenePanelViewController> ("gigviewScenePanelViewController");
    }
    std::shared_ptr<GigviewStompPanelViewController> stomps() const
    {
        return slotPanel<GigviewStompPanelViewController> ("gigviewStompPanelViewController");
    }

    /** Whether the strip holds the loaded panels of the mode's parts that are in the program. */
    bool hasPanelsOf (Mode mode) const
    {
        auto strip = panel();
        if (strip == nullptr)
            return false;
        for (auto part : velmo::malvor::common::GigviewModePanelViewController::partsOf ((int) mode))
        {
            auto child = strip->findChild (GigviewPanelViewController::panelIdentifierOf (part));
            if (child == nullptr || ! child->isViewAttached())
                return false;
        }
        return true;
    }

    template <typename T>
    static std::shared_ptr<T> component (const velmo::mvc::ViewController& controller, const juce::String& name)
    {
        auto* tree = controller.isViewLoaded() ? controller.getView()->getTree() : nullptr;
        return tree != nullptr ? tree->getComponent<T> (name) : nullptr;
    }

    velmo::malvor::common::layout::gigview::ModeSelector* selector() const { return panel() != nullptr ? panel()->getModeSelector() : nullptr; }

    /** The window area of a component relative to the grid section's view. */
    juce::Rectangle<int> inSection (juce::Component* component) const
    {
        const auto section = sectionInWindow();
        return inWindow (component) - section.getPosition();
    }
    juce::Rectangle<int> sectionInWindow() const
    {
        auto shown = screen();
        return shown != nullptr && shown->isViewLoaded() ? inWindow (shown->getView()->getRootNode().get()) : juce::Rectangle<int>();
    }

    /** The texts of the tiles of a slot panel's grid, in order. */
    static juce::StringArray tileTexts (const GigviewEditor& editor)
    {
        juce::StringArray texts;
        for (size_t k = 0; k < editor.getNumberOfSlots(); ++k)
            texts.add (editor.getSlot (k).getText());
        return texts;
    }

    /** The tiles selected, by position. */
    static std::vector<size_t> selectedTiles (const GigviewEditor& editor)
    {
        std::vector<size_t> selected;
        for (size_t k = 0; k < editor.getNumberOfSlots(); ++k)
            if (editor.getSlot (k).isSelected())
                selected.push_back (k);
        return selected;
    }

    /** The modal windows on the root of that class. */
    template <typename T>
    std::shared_ptr<T> window() const
    {
        auto root = program.getRoot();
        if (root == nullptr)
            return nullptr;
        for (const auto& child : root->getChildControllers())
            if (auto found = std::dynamic_pointer_cast<T> (child))
                return found;
        return nullptr;
    }

    //==============================================================================
    template <typename Message>
    std::vector<Message> sent (int type) const
    {
        std::vector<Message> messages;
        for (const auto& frame : unit->framesOfType (type))
            messages.push_back (frame.frame.parsed<Message>());
        return messages;
    }
    std::vector<pb::ModeMessage> modeRequests() const { return sent<pb::ModeMessage> (MalvorMessageType::Mode); }
    std::vector<pb::SceneCopyMessage> sceneCopies() const { return sent<pb::SceneCopyMessage> (MalvorMessageType::SceneCopy); }
    /** The footswitch presses sent, as (button, pressed). */
    std::vector<std::pair<std::uint64_t, bool>> presses() const
    {
        std::vector<std::pair<std::uint64_t, bool>> made;
        for (const auto& press : sent<pb::GigViewButtonMessage> (MalvorMessageType::GigViewButton))
            made.emplace_back (press.button_index(), press.pressed());
        return made;
    }
    /** Waits until the unit has had that many messages of the type. */
    bool sentAtLeast (int type, size_t count) { return waitFor ([&] { return unit->framesOfType (type).size() >= count; }); }

    /** A click in the middle of the component, as the user's mouse makes it. */
    void click (juce::Component& component) { clickAt (centreOf (component)); }
    /** A click at a point of the component. */
    void clickIn (juce::Component& component, juce::Point<int> local)
    {
        clickAt (program.getWindow()->getLocalPoint (&component, local));
    }

    /** A drag with the left button from the middle of one component to the middle of another,
        the keyboard modifiers (Option: alt) held throughout, as the user's mouse makes it. */
    void dragBetween (juce::Component& from, juce::Component& to, juce::ModifierKeys keys = {})
    {
        auto* peer = program.getWindow()->getPeer();
        ASSERT_NE (peer, nullptr);
        auto time = juce::Time::currentTimeMillis();
        const auto send = [&] (juce::Point<int> at, juce::ModifierKeys mods) {
            peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, at.toFloat(), mods, juce::MouseInputSource::defaultPressure,
                                    juce::MouseInputSource::defaultOrientation, time += 20);
            drainMessageQueue();
        };
        // The keyboard's modifiers are the peer's own state: held for the drag, let go after it.
        juce::ModifierKeys::currentModifiers = keys;
        const auto a = centreOf (from), b = centreOf (to);
        const auto held = keys.withFlags (juce::ModifierKeys::leftButtonModifier);
        send (a, keys);
        send (a, held);
        for (int step = 1; step <= 10; ++step)
            send (a + (b - a) * step / 10, held);
        send (b, keys);
        juce::ModifierKeys::currentModifiers = {};
        runFor (50.0);
    }

    SimulatedSettingsFamily settings;
    SimulatedUnitLibrary library;
    /** What the unit boots with; a test may change them before it boots. */
    juce::String bootCatalogue = catalogueWithAmp();
    ::BinaryPreset bootPreset = preset();
};
} // namespace malvor::test
