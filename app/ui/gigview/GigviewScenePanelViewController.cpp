/*
 * Shows the loaded preset's scenes as footswitch tiles, with strips for the other page, and
 * carries edits back to the unit and the preset. The program pointer doubles as the connected
 * flag: connectToPresetModels takes the program, sets the visible range and observes the labels
 * and colours in it, and disconnectFromPresetModels undoes this using the same range. Tiles,
 * strips and selection read the program and the ranges, so connecting comes before building, and
 * building before selecting. An edit is sent over USB and then written into the program, where the
 * observers pick it up and queue a rebuild of the scene's tile.
 */
#include "app/ui/gigview/GigviewScenePanelViewController.h"

#include "app/program/ProgramNodes.h"
#include "app/state/GridStateController.h"
#include "app/state/MainStateController.h"
#include "app/ui/gigview/GigviewSceneSwapModalViewController.h"
#include "app/ui/layout/ApplicationColours.h"
#include "app/ui/layout/gigview/SceneSlot.h"
#include "app/usb/UsbController.h"
#include "app/usb/senders/GigViewButtonMessageSender.h"
#include "app/usb/senders/SceneColorMessageSender.h"
#include "app/usb/senders/SceneLabelMessageSender.h"
#include "velmo_core/data/FontResources.h"
#include "velmo_mvc/mvc/collections/ArrayModelNode.h"
#include "velmo_mvc/mvc/observers/ModelObserver.h"

namespace velmo::malvor::common
{
namespace
{
    using Options = velmo::mvc::ModalWrapperControllerOptions;
    using layout::gigview::SceneSlot;

    constexpr short lightItalicStyle = 4, regularStyle = 1, mediumStyle = 2;
    constexpr int blackPalette = 0, whitePalette = 14, editingTextPalette = 16;
    /** The looks of a colour code no scene colour has: a dark grey tile, selected in light grey. */
    constexpr int neutralDarkPalette = 4, neutralBrightPalette = 12;
    const juce::String fontFamily ("IBMPlexSans");
} // namespace

GigviewScenePanelViewController::GigviewScenePanelViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                                                  const juce::Identifier& identifier, const juce::String& viewFile)
    : GigviewModePanelViewController (manager, parent, identifier, viewFile)
{
    // Set in the constructor bodies, as the member belongs to the base class.
    // connectToPresetModels depends on the outcome when it picks the half of the page to show.
    isSecondPart = secondPartTest (Mode::Scene);
}

GigviewScenePanelViewController::GigviewScenePanelViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                                                  const juce::Identifier& identifier, const juce::String& viewFile,
                                                                  std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition)
    : GigviewModePanelViewController (manager, parent, identifier, viewFile, std::move (definition))
{
    isSecondPart = secondPartTest (Mode::Scene);
}

GigviewScenePanelViewController::~GigviewScenePanelViewController() { program.reset(); }

//==============================================================================
GigviewScenePanelViewController::SceneLook GigviewScenePanelViewController::lookOf (std::uint32_t colour)
{
    // The code must match a table entry exactly; there is no nearest colour. A code that matches
    // none falls through to the two neutral greys.
    for (const auto& entry : SceneSlot::sceneColourTable)
        if (entry.colour == colour)
            return { layout::paletteColour (entry.darkIndex), layout::paletteColour (entry.brightIndex) };
    return { layout::paletteColour (neutralDarkPalette), layout::paletteColour (neutralBrightPalette) };
}

std::uint32_t GigviewScenePanelViewController::colourOf (unsigned long scene) const
{
    // The index is tested against the number of colours before the element is fetched. No program,
    // an index beyond the last colour and an element without the property all end in code 0.
    auto colour = program != nullptr && scene < (unsigned long) program->getNumSceneColours() ? program->getSceneColour ((int) scene) : nullptr;
    // Going through a 64-bit integer and then to 32 unsigned bits keeps the bit pattern of a
    // negative value: a stored -1 reads as 0xFFFFFFFF. commitColour does the reverse cast when it
    // writes.
    const auto value = colour != nullptr && colour->hasProperty ("colour") ? colour->get ("colour") : juce::var();
    // The 32 bits of the code, stored as a signed int.
    return value.isVoid() ? 0u : (std::uint32_t) (juce::int64) value;
}

juce::String GigviewScenePanelViewController::labelOf (unsigned long scene) const
{
    // Labels have their own count, separate from the colours, so they are tested against that one.
    auto label = program != nullptr && scene < (unsigned long) program->getNumSceneLabels() ? program->getSceneLabel ((int) scene) : nullptr;
    return textOf (label.get(), "text");
}

juce::String GigviewScenePanelViewController::getDefaultSceneName (unsigned long scene) const
{
    if (program != nullptr)
    {
        // A preset without the property counts scene 0 as its default. A negative value makes no
        // scene the default, and the sign is tested before the cast so that it cannot turn into a
        // large scene number.
        const auto defaultScene = program->hasProperty ("defaultScene") ? intOf (program.get(), "defaultScene") : 0;
        if (defaultScene >= 0 && scene == (unsigned long) defaultScene)
            return "Default scene";
    }
    // Reached for scenes other than the default, and for every scene while no program is held.
    return textOf (footswitch (scene).get(), "longName");
}

//==============================================================================
void GigviewScenePanelViewController::viewDidLoad()
{
    GigviewModePanelViewController::viewDidLoad();
    updateSlotSelection();
}

void GigviewScenePanelViewController::connectToModel()
{
    GigviewModePanelViewController::connectToModel();
    // The three callbacks take up a new preset, let go of the old one, and follow the selected
    // scene. The last moves the selection without rebuilding any tile.
    observeGridPreset (
        [this] {
            // The program must be held before the tiles are built, or createSlot gives empty ones.
            // The base's rebuildEditor is named explicitly because this class's override would
            // disconnect and connect a second time.
            connectToPresetModels();
            GigviewModePanelViewController::rebuildEditor();
            updateSlotSelection();
        },
        [this] { disconnectFromPresetModels(); }, [this] { updateSlotSelection(); });
    // Takes up a preset that is already loaded at this point. If there is none, the call does
    // nothing and the callback above connects later.
    connectToPresetModels();
}

void GigviewScenePanelViewController::disconnectFromModel() { disconnectFromPresetModels(); }

void GigviewScenePanelViewController::connectToPresetModels()
{
    // Already connected: going on would observe the same labels and colours twice. To move to
    // another preset or page, disconnectFromPresetModels has to run first, since it clears the
    // program.
    if (program != nullptr)
        return;
    auto* grid = gridState();
    program = grid != nullptr ? grid->getProgram() : nullptr;
    if (program == nullptr)
        return;

    // A second part starts one row further on. With a page offset of 8 and 4 footswitches per row,
    // its range starts at scene 12. A negative count is raised to 0 before the cast to unsigned.
    const auto perRow = (unsigned long) juce::jmax (0, intOf (footswitches().get(), "numFootswitchesPerRow"));
    setVisibleRange (getPageOffset() + (isSecondPartShown() ? perRow : 0));
    const auto late = velmo::mvc::ModelObserverSpec::didChangeLate;
    // Labels and colours are bounded separately, since a program may have fewer of one than of the
    // other. Each callback keeps the scene number, not the tile's position, and queues the rebuild
    // of that one scene.
    for (auto s = firstIndex; s < endIndex; ++s)
    {
        if (s < (unsigned long) program->getNumSceneLabels())
            if (auto label = program->getSceneLabel ((int) s))
                observeModel (label, velmo::mvc::ModelObserverSpec (juce::StringArray { "text" }, late, [this, s] { queueSlotRebuild (s); }), 0);
        if (s < (unsigned long) program->getNumSceneColours())
            if (auto colour = program->getSceneColour ((int) s))
                observeModel (colour, velmo::mvc::ModelObserverSpec (juce::StringArray { "colour" }, late, [this, s] { queueSlotRebuild (s); }), 0);
    }
}

void GigviewScenePanelViewController::disconnectFromPresetModels()
{
    if (program == nullptr)
        return;
    // Relies on the range still being the one that was observed, so this has to run before
    // setVisibleRange moves to another page.
    for (auto s = firstIndex; s < endIndex; ++s)
    {
        if (s < (unsigned long) program->getNumSceneLabels())
            if (auto label = program->getSceneLabel ((int) s))
                removeModelObservers (label.get());
        if (s < (unsigned long) program->getNumSceneColours())
            if (auto colour = program->getSceneColour ((int) s))
                removeModelObservers (colour.get());
    }
    // Cleared after the loop, which needs both the range and the program. With the ranges empty,
    // no scene counts as shown until the next connect.
    firstIndex = endIndex = otherFirstIndex = otherEndIndex = 0;
    program.reset();
}

void GigviewScenePanelViewController::updateSlotSelection()
{
    auto* editor = getEditor();
    if (editor == nullptr)
        return;
    // Clearing first leaves nothing selected when there is no program, when the selected scene is
    // negative or when it lies in neither range.
    editor->deselectAllSlots();
    if (program == nullptr)
        return;
    auto* grid = gridState();
    const int selected = grid != nullptr ? grid->getSelectedScene() : 0;
    if (selected < 0)
        return;
    // The scene is looked for among the tiles and then among the strips of the other page. With
    // tiles for scenes 0 to 7 and strips for 8 to 15, scene 10 selects strip 2.
    const auto s = (unsigned long) selected;
    if (s >= firstIndex && s < endIndex)
        editor->selectSlot ((size_t) (s - firstIndex));
    if (s >= otherFirstIndex && s < otherEndIndex)
        editor->selectPageSlot ((size_t) (s - otherFirstIndex));
}

void GigviewScenePanelViewController::rebuildEditor()
{
    // The disconnect still needs the old page's range, and without it the connect would return at
    // once because a program is held. Then the tiles are built from the new range, and the
    // selection is set on the new tiles.
    disconnectFromPresetModels();
    connectToPresetModels();
    GigviewModePanelViewController::rebuildEditor();
    updateSlotSelection();
}

bool GigviewScenePanelViewController::arePagesVisible (const Editor&) const { return flagOf (mainModel(), "gigviewPagesVisible"); }

int GigviewScenePanelViewController::getSelectedPage (const Editor&) const { return intOf (mainModel(), "gigviewSelectedPage"); }

//==============================================================================
std::unique_ptr<GigviewScenePanelViewController::Slot> GigviewScenePanelViewController::createSlot (const Editor&, size_t position)
{
    const auto s = footswitchAt (position);
    auto* layer = getAnimationLayer();
    // Without a preset the position still gets a tile, an empty one; the rebuild after the next
    // load replaces it.
    if (program == nullptr || layer == nullptr)
        return makeEmptySlot (s);

    // An empty label is shown as the scene's default name. This affects the text of the tile and
    // leaves the label in the preset empty.
    auto label = labelOf (s);
    const auto colour = colourOf (s);
    if (label.isEmpty())
        label = getDefaultSceneName (s);
    const auto look = lookOf (colour);

    auto slot = std::make_unique<SceneSlot> (s, *layer);
    auto* fonts = velmo::font::FontResources::getInstance();
    slot->setLetterFont (fonts->getWithStyle (mediumStyle, fontFamily));
    slot->setNameFont (fonts->getWithStyle (regularStyle, fontFamily));
    slot->setHintFont (fonts->getWithStyle (lightItalicStyle, fontFamily));

    const auto black = layout::paletteColour (blackPalette), white = layout::paletteColour (whitePalette);
    const std::vector<size_t> unselected { Slot::normalState, Slot::hoveredState };
    slot->setBackgroundColours (look.dark, unselected);
    slot->setBackgroundColour (look.bright, Slot::selectedState);
    slot->setLetterColours (look.bright.withAlpha (0.1f), unselected);
    slot->setLetterColour (black.withAlpha (0.1f), Slot::selectedState);
    slot->setTextColours (white, unselected);
    slot->setTextColour (black, Slot::selectedState);
    // The swap, replace and edit icons share one set of colours, so the loop goes through their
    // setters as member pointers: a faint tint normally, white under the mouse, faint black on the
    // bright selected tile.
    for (auto setIconColour : { &Slot::setSwapIconColour, &Slot::setReplaceIconColour, &Slot::setEditIconColour })
    {
        (slot.get()->*setIconColour) (look.bright.withAlpha (0.2f), Slot::normalState);
        (slot.get()->*setIconColour) (white, Slot::hoveredState);
        (slot.get()->*setIconColour) (black.withAlpha (0.2f), Slot::selectedState);
    }
    slot->setTextAlpha (Slot::normalState, 0.8f);

    auto scene = footswitch (s);
    slot->setLetter (textOf (scene.get(), "name"));
    slot->setLetterSuffix (textOf (scene.get(), "icon"));
    slot->setText (label);
    // The tile keeps the raw code beside the looks derived from it, because commitColour reads the
    // code back from the tile when editing ends.
    slot->setSceneColour (colour);

    slot->setDropTargetEnabled (true);
    slot->setEditOptions ({ true, false, true });
    slot->setSwapEnabled (true);
    slot->setReplaceEnabled (true);
    slot->setEditingBackgroundColour (black);
    slot->setEditingTextColour (layout::paletteColour (editingTextPalette));

    // The footswitch of the position on the unit: the page counts in the unit's own state.
    const auto pressed = s - getPageOffset();
    // The number is captured by value as the tile is built: with a page offset of 8, scene 11
    // presses footswitch 3. It stays right because a page change builds new tiles. Press and
    // release go out together, so the footswitch is not left held down.
    slot->onClick = [pressed] (const Slot&, Slot::SlotSelectionType) {
        const GigViewButtonMessageSender sender (usb());
        sender.updatePressedState (pressed, true);
        sender.updatePressedState (pressed, false);
    };
    slot->onSwapIconClicked = [this] (const Slot& clicked) { openSwapWindow (clicked.getId()); };
    // A changed name and the end of editing are separate events: the first stores the label, the
    // second the colour, which is sent even if it is the same as before.
    slot->onNameChanged = [this] (const Slot& edited) { commitLabel (edited); };
    slot->onEditingFinished = [this] (const Slot& edited) { commitColour (edited); };
    // Swap and replace make the same request and differ in the last argument: true exchanges the
    // two scenes, false copies the source onto the target. The selection is set again straight
    // after the request.
    slot->onSwap = [this] (const Slot& source, const Slot& target) {
        if (auto* grid = gridState())
            grid->requestSceneCopy ((std::int64_t) source.getId(), (std::int64_t) target.getId(), true);
        updateSlotSelection();
    };
    slot->onReplace = [this] (const Slot& source, const Slot& target) {
        if (auto* grid = gridState())
            grid->requestSceneCopy ((std::int64_t) source.getId(), (std::int64_t) target.getId(), false);
        updateSlotSelection();
    };
    slot->refresh();
    return slot;
}

std::unique_ptr<GigviewScenePanelViewController::PageSlot> GigviewScenePanelViewController::createPageSlot (const Editor&, size_t position)
{
    // The scene comes from the counterpart index, not from footswitchAt, so the strip shows the
    // other page's label and colour while its position matches the tile's.
    const auto t = getCounterpartIndex ((unsigned long) position);
    auto strip = std::make_unique<PageSlot>();
    const auto label = labelOf (t);
    const auto look = lookOf (colourOf (t));
    strip->setBackgroundColour (look.dark, 0);
    strip->setBackgroundColour (look.bright, 1);
    strip->setTextColour (getColour ("N100").withAlpha (0.5f), 0);
    strip->setTextColour (getColour ("N0"), 1);

    juce::String shown;
    if (label.isNotEmpty())
    {
        // A scene with a label shows just the label, and its tooltip puts the footswitch's long
        // name in front. Without a label, strip and tooltip both show the default name. The long
        // names pass through oneLine first.
        strip->setTooltip (oneLine (textOf (footswitch (t).get(), "longName")) + ": " + label);
        shown = label;
    }
    else
    {
        shown = oneLine (getDefaultSceneName (t));
        strip->setTooltip (shown);
    }
    strip->setRoundedTop (intOf (mainModel(), "gigviewSelectedPage") == 1);
    strip->setText (shown);
    return strip;
}

//==============================================================================
void GigviewScenePanelViewController::openSwapWindow (unsigned long scene)
{
    // The source scene is written to the grid model before the window is created, so that the
    // value is already in place when the window comes up.
    if (gridModel != nullptr)
        gridModel->set<int> ("swapSourceScene", (int) scene);
    getOrCreateChild<GigviewSceneSwapModalViewController> (Options().asModal().attachedToRoot());
}

void GigviewScenePanelViewController::commitLabel (const Slot& slot)
{
    const auto s = slot.getId();
    auto name = slot.getText();
    // The text goes to the unit as typed, before an empty one is replaced by the default name for
    // the preset. If scene 0 is the default and its name is cleared, the unit gets an empty label
    // and the preset gets "Default scene".
    SceneLabelMessageSender (usb()).updateLabel ((int) s, name);
    if (name.isEmpty())
        name = getDefaultSceneName (s);
    // The write sets off the "text" observer for a scene in the visible range, which queues the
    // rebuild of its tile. A scene beyond the preset's labels is sent but not stored.
    if (program != nullptr && s < (unsigned long) program->getNumSceneLabels())
        if (auto label = program->getSceneLabel ((int) s))
            label->set<juce::String> ("text", name);
}

void GigviewScenePanelViewController::commitColour (const Slot& slot)
{
    const auto s = slot.getId();
    const auto colour = (std::uint32_t) slot.getSceneColour();
    SceneColorMessageSender (usb()).updateColor ((int) s, colour);
    // Stored as a signed int with the same 32 bits: 0xFF000000 is written as -16777216, and
    // colourOf turns it back into 0xFF000000. The bound is tested before the element is fetched.
    if (program != nullptr && s < (unsigned long) program->getNumSceneColours())
        if (auto element = program->getSceneColour ((int) s))
            element->set<int> ("colour", (int) colour);
}
} // namespace velmo::malvor::common
