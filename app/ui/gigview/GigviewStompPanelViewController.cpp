/*
 * Shows the preset's footswitch assignments as tiles, with strips for the switches of the other
 * page, and turns clicks, drops and edits into messages to the unit. connectToPresetModels takes
 * the program from the grid state, sets the visible index range and observes each node a tile
 * depends on; disconnectFromPresetModels undoes all of that. Changes of blocks or captures rebuild
 * the tiles, while bypass and value changes only run refreshSlotStates. Stomp indices count over
 * all pages, and firstIndex and otherFirstIndex translate them into tile and strip positions. The
 * program must be connected before tiles are made, or they come out empty.
 */
#include "app/ui/gigview/GigviewStompPanelViewController.h"

#include "app/directory/SupportedPluginsTable.h"
#include "app/modelRepo/Model.h"
#include "app/modelRepo/Repository.h"
#include "app/program/ProgramNodes.h"
#include "app/state/DirectoryStateController.h"
#include "app/state/GridStateController.h"
#include "app/state/MainStateController.h"
#include "app/ui/layout/ApplicationColours.h"
#include "app/ui/layout/gigview/EmptySlot.h"
#include "app/ui/layout/gigview/StompSlot.h"
#include "app/ui/layout/grid/Slot.h"
#include "app/usb/UsbController.h"
#include "app/usb/senders/GigViewButtonMessageSender.h"
#include "app/usb/senders/GridMessageSender.h"
#include "velmo_core/data/FontResources.h"
#include "velmo_core/logmessage/Logger.h"
#include "velmo_layout/LayoutImages.h"
#include "velmo_mvc/mvc/notifications/NotificationObserver.h"
#include "velmo_mvc/mvc/observers/ModelObserver.h"

namespace velmo::malvor::common
{
namespace
{
using layout::paletteColour;
using layout::gigview::EmptySlot;
using layout::gigview::StompSlot;
using Watched = velmo::mvc::ModelObserverSpec;

constexpr short regularStyle = 1;
constexpr int blackPalette = 0, darkGreyPalette = 6, whitePalette = 14, editingTextPalette = 16, redPalette = 23, transparentPalette = 32;
// Indices into categoryRows(), so they must move along when rows are inserted or reordered there.
constexpr int overdriveRow = 4, utilityRow = 18;
// Parameter indices within a freeze block and a capture block; stompValueNodesOf observes them,
// and isFreezeOn reads the first one.
constexpr int freezeParameter = 0, captureParameter = 5;
constexpr size_t maxIcons = 3;
/** The selected block pictures frame their glyph faintly in black, for a block's own bright
    colour; on the white of a tile of several blocks the frame is drawn darker, so that it reads. */
constexpr float faintFrameAlpha = 0.3f, frameOnWhiteAlpha = 0.6f;
const juce::String fontFamily ("IBMPlexSans");
const std::vector<size_t> unselectedStates { layout::gigview::Slot::normalState, layout::gigview::Slot::hoveredState };

const program::StompMode& entryOf (const std::shared_ptr<program::StompMode>& entry) { return *entry; }

/** The first character upper case, the others lower case ("FREEZE" gives "Freeze"). */
juce::String capitalised (const juce::String& text)
{
    const auto lower = text.toLowerCase();
    return lower.substring (0, 1).toUpperCase() + lower.substring (1);
}

// A missing node, a missing property and a void value all count as false, so callers can pass the
// result of a failed lookup straight in.
bool boolOf (const velmo::mvc::ModelNode* node, const char* property)
{
    const auto value = node != nullptr && node->hasProperty (property) ? node->get (property) : juce::var();
    return ! value.isVoid() && static_cast<bool> (value);
}
} // namespace

// A row's place in the table is the category index that categoryRowOf returns; the name string
// plays no part in the lookup. The three numbers are palette entries: a for the unselected
// background, b for the selected background, c for the text when selected. "overdrive" is row 4
// and gives 39, 25 and 14.
const std::vector<GigviewStompPanelViewController::CategoryRow>& GigviewStompPanelViewController::categoryRows()
{
    static const std::vector<CategoryRow> rows {
        { "plugin", 0, 14, 0 },     { "amp", 40, 23, 14 },    { "capture", 6, 14, 0 },    { "cab", 38, 21, 14 },     { "overdrive", 39, 25, 14 },
        { "delay", 37, 17, 0 },     { "reverb", 37, 17, 0 },  { "compressor", 33, 15, 0 }, { "pitch", 35, 28, 0 },    { "modulation", 34, 20, 14 },
        { "morph", 6, 10, 0 },      { "synth", 36, 31, 0 },   { "filter", 34, 18, 0 },    { "eq", 34, 19, 14 },      { "ir", 38, 21, 14 },
        { "wah", 6, 10, 0 },        { "fxLoop", 6, 10, 0 },   { "looper", 40, 23, 14 },   { "utility", 6, 10, 0 },
    };
    return rows;
}

GigviewStompPanelViewController::GigviewStompPanelViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                                                  const juce::Identifier& identifier, const juce::String& viewFile)
    : GigviewModePanelViewController (manager, parent, identifier, viewFile)
{
    // Both constructors must set this test, since connectToPresetModels relies on the second-part
    // check to place the visible range.
    isSecondPart = secondPartTest (Mode::Stomp);
}

GigviewStompPanelViewController::GigviewStompPanelViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                                                  const juce::Identifier& identifier, const juce::String& viewFile,
                                                                  std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition)
    : GigviewModePanelViewController (manager, parent, identifier, viewFile, std::move (definition))
{
    isSecondPart = secondPartTest (Mode::Stomp);
}

GigviewStompPanelViewController::~GigviewStompPanelViewController() { program.reset(); }

//==============================================================================
void GigviewStompPanelViewController::viewDidLoad()
{
    using Observer = velmo::mvc::NotificationObserver;
    addNotificationObserver (Observer (this).forNotification ("didChangeStompModesNotification").setCallback (
        [this] (const velmo::mvc::NotificationManager&, const juce::var&) {
            // Calls the base's version on purpose: an assignment change alters the tiles but not
            // the preset, so the model observers can stay as they are. New tiles carry no state
            // yet, hence the refresh after it.
            GigviewModePanelViewController::rebuildEditor();
            refreshSlotStates();
        }));
    if (auto* editor = getEditor())
        editor->setMultipleSelectionEnabled (true);
    // The base gives the editor its state and makes the tiles.
    GigviewModePanelViewController::viewDidLoad();
    refreshSlotStates();
}

void GigviewStompPanelViewController::viewDidUnload()
{
    removeAllNotificationObservers();
    // A tile that disappears under the mouse may never report that the hover ended, so the hovered
    // index is put back to -1 here.
    if (gridModel != nullptr)
        gridModel->set<int> ("hoverGigviewStomp", -1);
    GigviewModePanelViewController::viewDidUnload();
}

void GigviewStompPanelViewController::connectToModel()
{
    GigviewModePanelViewController::connectToModel();
    // The three callbacks serve the preset observation: the first connects and rebuilds, the
    // second lets go of the observed nodes, the third only repaints states. The direct call after
    // it covers a preset that is already there.
    observeGridPreset (
        [this] {
            connectToPresetModels();
            GigviewModePanelViewController::rebuildEditor();
            refreshSlotStates();
        },
        [this] { disconnectFromPresetModels(); }, [this] { refreshSlotStates(); });
    connectToPresetModels();
}

void GigviewStompPanelViewController::disconnectFromModel() { disconnectFromPresetModels(); }

void GigviewStompPanelViewController::rebuildEditor()
{
    // Disconnecting first is required: connectToPresetModels returns at once while a program is
    // held, so the visible range and the label observers would otherwise stay those of the former
    // page.
    disconnectFromPresetModels();
    connectToPresetModels();
    GigviewModePanelViewController::rebuildEditor();
    refreshSlotStates();
}

bool GigviewStompPanelViewController::arePagesVisible (const Editor&) const { return flagOf (mainModel(), "gigviewPagesVisible"); }

int GigviewStompPanelViewController::getSelectedPage (const Editor&) const { return intOf (mainModel(), "gigviewSelectedPage"); }

//==============================================================================
void GigviewStompPanelViewController::watch (const std::shared_ptr<velmo::mvc::ModelNode>& node, const juce::StringArray& names,
                                             std::uint8_t event, std::function<void()> callback)
{
    if (node == nullptr)
        return;
    observeModel (node, Watched (names, event, std::move (callback)), 0);
    observedNodes.push_back (node);
}

// Does nothing while a program is held, so repeated calls do not double the observers. Without a
// program it returns before setting a range, and a later call can try again.
void GigviewStompPanelViewController::connectToPresetModels()
{
    if (program != nullptr)
        return;
    auto* grid = gridState();
    program = grid != nullptr ? grid->getProgram() : nullptr;
    if (program == nullptr)
        return;

    const auto perRow = (unsigned long) juce::jmax (0, intOf (footswitches().get(), "numFootswitchesPerRow"));
    // Must come before the label loop below, which runs over firstIndex to endIndex. With a page
    // offset of 8 and four switches per row, the first part starts at 8 and the second part at 12.
    setVisibleRange (getPageOffset() + (isSecondPartShown() ? perRow : 0));

    for (int r = 0; r < program->getNumChains(); ++r)
    {
        auto chain = program->getChain (r);
        if (chain == nullptr)
            continue;
        for (int c = 0; c < chain->getNumModels(); ++c)
        {
            auto block = chain->getModel (c);
            if (block == nullptr)
                continue;
            // The callback holds the block weakly, so that an observer stored for the block does
            // not keep that same block alive.
            std::weak_ptr<program::Model> weakBlock (block);
            // Runs before the id changes, while the block still resolves to its old repository
            // model; only then does stompValueNodesOf name the value nodes that were being
            // watched.
            watch (block, { "id" }, Watched::willChangeLate, [this, weakBlock] { disconnectFromChainModelParameters (weakBlock.lock()); });
            // After the change the block is looked up again by row and column in the current
            // program, and the parameters of its new model are watched instead.
            watch (block, { "id" }, Watched::didChangeLate, [this, r, c] {
                if (auto chainNow = program != nullptr ? program->getChain (r) : nullptr)
                    connectToChainModelParameters (chainNow->getModel (c));
                refreshSlotStates();
            });
            connectToChainModelParameters (block);
        }
    }

    for (int r = 0; r < program->getNumBypasses(); ++r)
    {
        auto row = program->getBypass (r);
        if (row == nullptr)
            continue;
        for (int c = 0; c < row->getNumItems(); ++c)
        {
            auto column = std::dynamic_pointer_cast<program::ColBypass> (row->getItemUnchecked (c));
            if (column == nullptr)
                continue;
            // Mute belongs to the whole column, whereas bypass is kept for each scene below. All
            // scenes are watched, so the states stay right whichever scene is selected.
            watch (column, { "mute" }, Watched::didChangeLate, [this] { refreshSlotStates(); });
            for (int scene = 0; scene < column->getNumItems(); ++scene)
                watch (column->getItemUnchecked (scene), { "bypass" }, Watched::didChangeLate, [this] { refreshSlotStates(); });
        }
    }

    for (auto s = firstIndex; s < endIndex; ++s)
    {
        // A label node holds two texts, one for a switch with a single block and one for a switch
        // with several. Each callback counts the assignments at the time of the change and writes
        // only the text the tile currently shows, so editing the hidden one leaves the tile alone.
        if (auto label = program->getStompLabelForIndex ((juce::int64) s))
        {
            watch (label, { "text" }, Watched::didChangeLate, [this, s] {
                if (auto* slot = stompSlotAt (s); slot != nullptr && stompModesOf (s).size() <= 1)
                    slot->setText (labelText (s, "text"));
            });
            watch (label, { "multipleText" }, Watched::didChangeLate, [this, s] {
                if (auto* slot = stompSlotAt (s); slot != nullptr && stompModesOf (s).size() >= 2)
                    slot->setText (labelText (s, "multipleText"));
            });
        }
        // Momentary entries are looked up for indices 0 to 7 only; the other methods that ask for
        // one keep the same limit.
        if (s < 8)
            if (auto entry = program->getStompMomentaryEntry ((int) s))
                watch (entry, { "isMomentary" }, Watched::didChangeLate, [this, s] {
                    if (auto* slot = stompSlotAt (s); slot != nullptr && program != nullptr)
                        if (auto momentary = program->getStompMomentaryEntry ((int) s))
                            slot->setMomentary (momentary->isMomentary());
                });
    }
}

// Leaves the state in which connectToPresetModels can start afresh: no observers, no remembered
// nodes, empty ranges and no program. With the ranges at zero, stompSlotAt and emptySlotAt return
// null for each index until the next connection.
void GigviewStompPanelViewController::disconnectFromPresetModels()
{
    if (program == nullptr)
        return;
    // Every node observed since the connection, whatever has become of the preset since.
    for (const auto& weak : observedNodes)
        if (auto node = weak.lock())
            removeModelObservers (node.get());
    observedNodes.clear();
    firstIndex = endIndex = otherFirstIndex = otherEndIndex = 0;
    program.reset();
}

// Returns the remembered nodes that are still alive and still have observers, so values dropped by
// a block change no longer count. A node watched for two properties appears twice in the result.
std::vector<std::shared_ptr<velmo::mvc::ModelNode>> GigviewStompPanelViewController::getObservedPresetNodes() const
{
    std::vector<std::shared_ptr<velmo::mvc::ModelNode>> nodes;
    for (const auto& weak : observedNodes)
        if (auto node = weak.lock(); node != nullptr && ! getModelObserverIds (node.get()).empty())
            nodes.push_back (node);
    return nodes;
}

// Picks the value nodes whose change can alter this block's tile. A freeze gives all values of its
// parameter 0, a capture only the first value of parameter 5, and another block all values of its
// secondary stomp parameter unless that is -1. Connecting and disconnecting both go through this
// method, so they agree on the nodes as long as the block's model is the same.
std::vector<std::shared_ptr<velmo::mvc::ModelNode>> GigviewStompPanelViewController::stompValueNodesOf (const program::Model& block) const
{
    std::vector<std::shared_ptr<velmo::mvc::ModelNode>> nodes;
    const auto* model = block.getRepositoryModel();
    if (model == nullptr)
        return nodes;
    const auto valuesOf = [&] (int index, bool firstOnly) {
        // An index outside the block's parameters gives no parameter and therefore adds no nodes.
        auto parameter = index >= 0 && index < block.getNumParameters() ? block.getParameter (index) : nullptr;
        if (parameter == nullptr)
            return;
        const int count = firstOnly ? juce::jmin (1, parameter->getNumValues()) : parameter->getNumValues();
        for (int v = 0; v < count; ++v)
            if (auto value = parameter->getValue (v))
                nodes.push_back (value);
    };
    if (model->isFreeze())
        valuesOf (freezeParameter, false);
    else if (model->isCapture())
        valuesOf (captureParameter, true);
    else if (const int p = model->hasProperty ("secondaryStompParameter") ? model->getSecondaryStompParameter() : 0; p != -1)
        valuesOf (p, false);
    return nodes;
}

// The capture flag is taken once, when connecting. It stays right because a change of the block's
// id disconnects these values and connects them again.
void GigviewStompPanelViewController::connectToChainModelParameters (const std::shared_ptr<program::Model>& block)
{
    if (block == nullptr || block->getRepositoryModel() == nullptr)
        return;
    const bool capture = block->getRepositoryModel()->isCapture();
    for (auto& value : stompValueNodesOf (*block))
        watch (value, { "value" }, Watched::didChangeLate, [this, capture] {
            if (capture)
                GigviewModePanelViewController::rebuildEditor();
            refreshSlotStates();
        });
}

void GigviewStompPanelViewController::disconnectFromChainModelParameters (const std::shared_ptr<program::Model>& block)
{
    if (block == nullptr)
        return;
    for (auto& value : stompValueNodesOf (*block))
        removeModelObservers (value.get());
}

//==============================================================================
std::vector<std::shared_ptr<program::StompMode>> GigviewStompPanelViewController::stompModesOf (unsigned long stompIndex) const
{
    auto* grid = gridState();
    return program != nullptr && grid != nullptr ? grid->getStompModesForIndex ((int) stompIndex) : std::vector<std::shared_ptr<program::StompMode>>();
}

// The row and column are compared with the limits before they are narrowed to int. A position
// outside the program, or a missing chain, gives null.
std::shared_ptr<program::Model> GigviewStompPanelViewController::getProgramBlockAt (const velmo::IndexPath& position) const
{
    if (program == nullptr || position.first < 0 || position.second < 0 || position.first >= program->getNumChains())
        return nullptr;
    auto chain = program->getChain ((int) position.first);
    return chain != nullptr && position.second < chain->getNumModels() ? chain->getModel ((int) position.second) : nullptr;
}

modelRepo::Model* GigviewStompPanelViewController::getBlockAt (const velmo::IndexPath& position) const
{
    auto block = getProgramBlockAt (position);
    return block != nullptr ? block->getRepositoryModel() : nullptr;
}

// A model without a subcategory or category falls back to row 0; only an index outside the table
// reaches the neutral last row in getCategoryColours.
int GigviewStompPanelViewController::categoryRowOf (const modelRepo::Model& model)
{
    const auto* sub = model.getSubCategory();
    const auto* category = sub != nullptr ? sub->getCategory() : nullptr;
    return category != nullptr ? category->getIndex() : 0;
}

// Two models are coloured apart from their own category: the bitcrusher takes row 4 and Sevrin row
// 18. Pictures and badges still use categoryRowOf.
int GigviewStompPanelViewController::colourRowOf (const modelRepo::Model& model)
{
    if (model.isBitcrusher())
        return overdriveRow;
    if (model.isSevrin())
        return utilityRow;
    return categoryRowOf (model);
}

GigviewStompPanelViewController::StompColours GigviewStompPanelViewController::getCategoryColours (int row)
{
    const auto& rows = categoryRows();
    // A category the table does not know takes the neutral last row.
    const auto& entry = rows[row >= 0 && row < (int) rows.size() ? (size_t) row : rows.size() - 1];
    return { paletteColour (entry.a), paletteColour (entry.b), paletteColour (entry.c) };
}

// Matches the type text exactly, case included. "Pedal" gives palette entries 39, 25 and 14; an
// empty or unknown type keeps the starting choice, the "Default" row at the end, with 6, 14 and 0.
// That row must therefore stay last.
GigviewStompPanelViewController::StompColours GigviewStompPanelViewController::getCaptureTypeColours (const juce::String& type)
{
    struct TypeRow
    {
        const char* type;
        int a, b, c;
    };
    static const TypeRow rows[] { { "Amp", 40, 23, 14 },        { "ComboAmp", 40, 23, 14 },  { "AmpCab", 38, 21, 14 },
                                  { "Cab", 38, 21, 14 },        { "Pedal", 39, 25, 14 },     { "Fuzz", 39, 25, 14 },
                                  { "Compressor", 33, 15, 14 }, { "Overdrive", 39, 25, 14 }, { "Default", 6, 14, 0 } };
    const auto* found = &rows[std::size (rows) - 1];
    for (const auto& row : rows)
        if (type == row.type)
            found = &row;
    return { paletteColour (found->a), paletteColour (found->b), paletteColour (found->c) };
}

// Tries the sources in order of detail. The directory entry for the capture key supplies name,
// type and version. Without one, the name stored in the preset replaces the model's own name, and
// the type is left unset, so the colours fall back to the "Default" row.
GigviewStompPanelViewController::CaptureInfo GigviewStompPanelViewController::getCaptureInfo (const program::Model& block) const
{
    CaptureInfo info;
    if (const auto* model = block.getRepositoryModel())
        info.name = model->hasProperty ("name") ? model->get ("name").toString() : juce::String();
    // Only the first 64 characters of the stored key take part in the directory search, and an
    // empty key skips the search.
    const auto key = block.getCaptureKey().substring (0, 64);
    auto* main = getMainStateController();
    auto* directory = main != nullptr ? main->getDirectoryStateController() : nullptr;
    auto found = directory != nullptr && key.isNotEmpty() ? directory->findLocalOrDownloadedVC (key) : nullptr;
    if (found != nullptr)
    {
        info.name = textOf (found.get(), "name");
        info.type = textOf (found.get(), "type");
        info.version = intOf (found.get(), "version");
        return info;
    }
    if (const auto stored = block.getCaptureName(); stored.isNotEmpty())
        info.name = stored;
    return info;
}

// The first test that matches wins, so special models must come before the general category
// picture at the end. The assignment's type counts as well: a drawbar organ has its own picture
// only when assigned with type 1 and otherwise falls through to its category.
GigviewStompPanelViewController::BlockIconNames GigviewStompPanelViewController::getBlockIconNames (const modelRepo::Model& model,
                                                                                                     const program::StompMode& entry) const
{
    using Recolour = BlockIconNames::Recolour;
    const int type = entry.hasProperty ("stompType") ? entry.getStompType() : 0;
    const bool plugin = model.getPluginSubCategory() != nullptr;
    const auto named = [] (const char* stem, Recolour recolour = Recolour::none) {
        // The stem yields both file names: "laser" becomes "laserNormal.svg" and
        // "laserSelected.svg". The freeze block above does not fit this pattern, as its second
        // picture is called "freezeActive.svg".
        return BlockIconNames { juce::String (stem) + "Normal.svg", juce::String (stem) + "Selected.svg", recolour };
    };

    if (model.isCapture())
    {
        // The type and version come from the block in the preset, because the repository model is
        // shared by all captures. A position without a block leaves an empty type.
        auto block = getProgramBlockAt (entry.getPosition());
        const auto info = block != nullptr ? getCaptureInfo (*block) : CaptureInfo();
        return { layout::getCaptureIconName (info.type, 0, info.version), layout::getCaptureIconName (info.type, 2, info.version) };
    }
    if (model.isFreeze())
        return { "freezeNormal.svg", "freezeActive.svg" };
    if (type == 1 && (model.isReverb8036() || model.isReverb8039()))
        return named ("freeze", Recolour::filterToDelay);
    if (type == 1 && model.isLaser())
        return named ("laser");
    if (type == 1 && model.isDrawbarOrgan())
        return named ("drawbarOrgan");
    if (model.isThreeInOneAmp())
        return named ("threeInOneAmp");
    if (model.isComboAmp())
        return named ("comboAmp");
    if (model.isBitcrusher())
        return named ("bitcrusher");
    if (const auto* sub = model.getSubCategory(); sub != nullptr && intOf (sub, "id") == 26)
        return named ("morph");
    if (model.isFxLoopSend())
        return named ("fxLoopSend");
    if (model.isFxLoopReturn())
        return named ("fxLoopReturn");
    if (model.isDoubler())
        return named ("doubler");
    if (model.isMultivoicer())
        return named ("multivoicer");
    if (model.isBlend())
        return named ("blend");
    // Borrows the overdrive pictures; the recolour then turns their orange parts white.
    if (model.isSevrin())
        return { layout::getCategoryIconName (overdriveRow, 0, plugin), layout::getCategoryIconName (overdriveRow, 2, plugin), Recolour::orangeToWhite };
    const int row = categoryRowOf (model);
    return { layout::getCategoryIconName (row, 0, plugin), layout::getCategoryIconName (row, 2, plugin) };
}

std::pair<std::unique_ptr<juce::Drawable>, std::unique_ptr<juce::Drawable>>
    GigviewStompPanelViewController::createBlockIcons (const modelRepo::Model& model, const program::StompMode& entry) const
{
    using Recolour = BlockIconNames::Recolour;
    // Loads both pictures and recolours them for this tile. A picture that could not be loaded
    // stays null in the pair and is skipped here, so callers must be ready for a null icon.
    const auto names = getBlockIconNames (model, entry);
    auto icons = std::make_pair (velmo::layout::getDrawable (names.normal), velmo::layout::getDrawable (names.selected));
    for (auto* icon : { icons.first.get(), icons.second.get() })
    {
        if (icon == nullptr)
            continue;
        if (names.recolour == Recolour::filterToDelay)
            icon->replaceColour (getColour ("filter"), getColour ("delay"));
        else if (names.recolour == Recolour::orangeToWhite)
        {
            icon->replaceColour (paletteColour (25), paletteColour (whitePalette));
            // Colour replacement matches the exact colour including its alpha, so the translucent
            // orange needs a replacement of its own.
            icon->replaceColour (paletteColour (25).withAlpha (0.3f), paletteColour (whitePalette).withAlpha (0.3f));
        }
    }
    return icons;
}

//==============================================================================
int GigviewStompPanelViewController::selectedScene() const
{
    auto* grid = gridState();
    // A negative scene number is raised to 0, so the callers only have to test the upper limit
    // before they index the values of a scene.
    return grid != nullptr ? juce::jmax (0, grid->getSelectedScene()) : 0;
}

juce::String GigviewStompPanelViewController::labelText (unsigned long stompIndex, const char* property) const
{
    auto label = program != nullptr ? program->getStompLabelForIndex ((juce::int64) stompIndex) : nullptr;
    return textOf (label.get(), property);
}

// Translates a stomp index into a tile of the shown part: with firstIndex 8, index 10 is tile 2.
// The lower limit is tested before the subtraction, which would wrap round for unsigned numbers.
// An unassigned switch has an EmptySlot there, so the cast gives null and the caller skips it.
layout::gigview::StompSlot* GigviewStompPanelViewController::stompSlotAt (unsigned long stompIndex) const
{
    auto* editor = getEditor();
    if (editor == nullptr || stompIndex < firstIndex || stompIndex >= endIndex || stompIndex - firstIndex >= editor->getNumberOfSlots())
        return nullptr;
    return dynamic_cast<StompSlot*> (&editor->getSlot ((size_t) (stompIndex - firstIndex)));
}

// Counterpart of stompSlotAt for unassigned switches; for a tile with blocks it returns null.
layout::gigview::EmptySlot* GigviewStompPanelViewController::emptySlotAt (unsigned long stompIndex) const
{
    auto* editor = getEditor();
    if (editor == nullptr || stompIndex < firstIndex || stompIndex >= endIndex || stompIndex - firstIndex >= editor->getNumberOfSlots())
        return nullptr;
    return dynamic_cast<EmptySlot*> (&editor->getSlot ((size_t) (stompIndex - firstIndex)));
}

// Only a slot of the grid counts as a drag source. Its position identifies the block, and an empty
// result is how the drop handlers refuse anything else.
std::optional<velmo::IndexPath> GigviewStompPanelViewController::gridSourceOf (const juce::DragAndDropTarget::SourceDetails& details)
{
    if (auto* source = dynamic_cast<velmo::layout::grid::Slot*> (details.sourceComponent.get()))
        return source->getPosition();
    return std::nullopt;
}

//==============================================================================
std::unique_ptr<GigviewStompPanelViewController::Slot> GigviewStompPanelViewController::createSlot (const Editor&, size_t position)
{
    // The handlers below capture this index by value rather than the tile's position, because the
    // messages and lookups work on stomp indices.
    const auto s = footswitchAt (position);
    auto* layer = getAnimationLayer();
    if (program == nullptr || layer == nullptr)
        return makeEmptySlot (s);

    const auto entries = stompModesOf (s);
    if (entries.empty())
    {
        auto slot = makeEmptySlot (s);
        if (slot != nullptr)
        {
            // Only an empty tile gets enter and exit handlers, since it previews the dragged
            // block; a tile with blocks just accepts the drop.
            slot->onIsInterestedInDragSource = [] (const juce::DragAndDropTarget::SourceDetails& details) { return gridSourceOf (details).has_value(); };
            slot->onItemDragEnter = [this, s] (const juce::DragAndDropTarget::SourceDetails& details) { onDragEnterEmptySlot (s, details); };
            slot->onItemDragExit = [this, s] (const juce::DragAndDropTarget::SourceDetails&) { onDragExitEmptySlot (s); };
            slot->onItemDropped = [this, s] (const juce::DragAndDropTarget::SourceDetails& details) { assignDroppedBlock (s, details); };
        }
        return slot;
    }

    auto* main = mainModel();
    auto device = main != nullptr ? main->getSubModel ("gridDevice") : nullptr;
    const bool hasMomentary = flagOf (device.get(), "hasMomentaryFootswitches");
    auto slot = std::make_unique<StompSlot> (s, *layer, hasMomentary, flagOf (main, "gigviewPagesVisible"));
    fillStompSlot (*slot, s, entries);
    slot->refresh();
    return slot;
}

// Expects a connected program and at least one entry, which createSlot has checked. It sets
// everything that stays fixed until the next rebuild: pictures, colours, names and handlers.
// Whether the tile is selected or marked inactive is left to updateSlotState.
void GigviewStompPanelViewController::fillStompSlot (StompSlot& slot, unsigned long s, const std::vector<std::shared_ptr<program::StompMode>>& entries)
{
    auto* main = mainModel();
    auto device = main != nullptr ? main->getSubModel ("gridDevice") : nullptr;
    if (flagOf (device.get(), "hasMomentaryFootswitches"))
    {
        // A switch without a momentary entry is shown as not momentary.
        auto momentary = s < 8 ? program->getStompMomentaryEntry ((int) s) : nullptr;
        slot.setMomentary (momentary != nullptr && momentary->isMomentary());
        slot.setOnModeSelectorClicked ([this, s] { toggleMomentary (s); });
    }

    const auto n = entries.size();
    slot.setMultipleModels (n >= 2);
    slot.setEditOptions ({ true, false, true });

    auto* fonts = velmo::font::FontResources::getInstance();
    slot.setLetterFont (fonts->getWithStyle (regularStyle, fontFamily));
    slot.setNameFont (fonts->getWithStyle (regularStyle, fontFamily));
    slot.setNameFont (fonts->getWithStyle (regularStyle, fontFamily));

    const auto black = paletteColour (blackPalette), white = paletteColour (whitePalette);
    slot.setLetterColours (white.withAlpha (0.5f), unselectedStates);
    slot.setLetterColour (black.withAlpha (0.5f), Slot::selectedState);
    slot.setTextColours (white, unselectedStates);
    slot.setEditIconColour (white.withAlpha (0.5f), Slot::normalState);
    slot.setEditIconColour (white, Slot::hoveredState);
    slot.setEditIconColour (black.withAlpha (0.5f), Slot::selectedState);
    slot.setEditingBackgroundColour (black);
    slot.setEditingTextColour (paletteColour (editingTextPalette));
    auto scene = footswitch (s);
    slot.setLetter (textOf (scene.get(), "name"));
    slot.setLetterSuffix (textOf (scene.get(), "icon"));

    // A badge needs a plugin model whose id is in the table of supported plugins; other models get
    // none. The colours come from the model's category row, except that Sevrin takes its fill from
    // the utility row.
    const auto badgeOf = [] (const modelRepo::Model& model) -> std::optional<StompSlot::Badge> {
        const auto* plugin = model.getPluginSubCategory();
        if (plugin == nullptr)
            return std::nullopt;
        const auto& table = supportedPluginsTable();
        const auto product = table.find (intOf (plugin, "pluginId"));
        if (product == table.end())
            return std::nullopt;
        const auto row = getCategoryColours (categoryRowOf (model));
        const auto fill = model.isSevrin() ? getCategoryColours (utilityRow).b : row.b;
        return StompSlot::Badge { product->second.shortCode, fill, row.c };
    };

    if (n >= 2)
    {
        // The id of the edited tile is its stomp index. A tile with several blocks sends its name
        // through a different message than a tile with one, matching the two texts of the label
        // node.
        slot.onNameChanged = [this] (const Slot& edited) { GridMessageSender (usb()).updateStompLabel ((int) edited.getId(), edited.getText()); };
        slot.setBackgroundColours (paletteColour (darkGreyPalette), unselectedStates);
        slot.setBackgroundColour (white, Slot::selectedState);
        slot.setTextColour (black, Slot::selectedState);
        // At most three blocks are pictured, however many are assigned. With five entries the tile
        // shows the first three and is named "Multiple (5)" by default. A block without a
        // repository model leaves its place empty.
        for (size_t k = 0; k < juce::jmin (n, maxIcons); ++k)
        {
            const auto* model = getBlockAt (entries[k]->getPosition());
            if (model == nullptr)
                continue;
            // The selected picture is loaded anew for this tile, so darkening its frame from 0.3
            // to 0.6 alpha does not affect tiles with one block.
            auto [normal, selectedIcon] = createBlockIcons (*model, entryOf (entries[k]));
            if (selectedIcon != nullptr)
                selectedIcon->replaceColour (black.withAlpha (faintFrameAlpha), black.withAlpha (frameOnWhiteAlpha));
            slot.setIcon (k, std::move (normal));
            slot.setSelectedIcon (k, std::move (selectedIcon));
            if (auto badge = badgeOf (*model))
                slot.setBadge (k, *badge);
            if (model->isLooper())
                slot.setModeSelectorEnabled (false);
        }
        // The default name is kept apart from the label text, which may be empty when nobody has
        // named the switch.
        slot.setDefaultName ("Multiple (" + juce::String ((int) n) + ")");
        slot.setText (labelText (s, "multipleText"));
    }
    else
    {
        const auto& entry = entryOf (entries.front());
        slot.onNameChanged = [this] (const Slot& edited) {
            GridMessageSender (usb()).updateSingleStompLabel ((int) edited.getId(), edited.getText());
        };
        auto block = getProgramBlockAt (entry.getPosition());
        const auto* model = block != nullptr ? block->getRepositoryModel() : nullptr;
        if (model != nullptr)
        {
            // The tile stands for a parameter of the block, not for its bypass, only when the
            // model has such a parameter and the assignment is of type 1. It then gets no badge,
            // and the parameter's name is added to the default name, as in "Name (Freeze)".
            const bool secondary = model->hasSecondaryStompParameter() && entry.getStompType() == 1;
            auto [normal, selectedIcon] = createBlockIcons (*model, entry);
            // A single block uses icon place 1, and its badge goes to the same place; the first
            // and third places stay empty.
            slot.setIcon (1, std::move (normal));
            slot.setSelectedIcon (1, std::move (selectedIcon));
            slot.setSecondary (secondary);
            slot.setInactiveMarkColour (paletteColour (redPalette));
            if (model->isCapture())
            {
                const auto info = getCaptureInfo (*block);
                const auto colours = getCaptureTypeColours (info.type);
                slot.setBackgroundColours (colours.a, unselectedStates);
                slot.setBackgroundColour (colours.b, Slot::selectedState);
                slot.setTextColour (colours.c, Slot::selectedState);
                slot.setDefaultName (info.name);
            }
            else
            {
                const auto colours = getCategoryColours (colourRowOf (*model));
                slot.setBackgroundColours (colours.a, unselectedStates);
                // A freeze lights up in the "filter" colour instead of its category's selected
                // background; the unselected background still comes from the table.
                slot.setBackgroundColour (model->isFreeze() ? getColour ("filter") : colours.b, Slot::selectedState);
                slot.setTextColour (colours.c, Slot::selectedState);
                if (! secondary)
                    if (auto badge = badgeOf (*model))
                        slot.setBadge (1, *badge);
                if (model->isLooper())
                    slot.setModeSelectorEnabled (false);
                auto name = model->hasProperty ("name") ? model->get ("name").toString() : juce::String();
                if (secondary)
                    name << " (" << capitalised (model->getSecondaryStompParameterName()) << ")";
                slot.setDefaultName (name);
            }
        }
        slot.setText (labelText (s, "text"));
    }

    slot.onClick = [this] (const Slot& clicked, Slot::SlotSelectionType type) { pressFootswitch (clicked.getId(), type); };
    slot.onHoverChanged = [this] (const Slot& hovered, bool over) { reportHover (hovered.getId(), over); };
    slot.onIsInterestedInDragSource = [] (const juce::DragAndDropTarget::SourceDetails& details) { return gridSourceOf (details).has_value(); };
    slot.onItemDropped = [this, s] (const juce::DragAndDropTarget::SourceDetails& details) { assignDroppedBlock (s, details); };
    const bool several = n >= 2;
    // Whether the tile had several blocks is fixed here, when it is made, and handed to
    // clearFootswitch along with the index.
    slot.onTrashClicked = [this, s, several] { clearFootswitch (s, several); };
}

// Makes the strip for the same switch on the other page. Colour index 0 is the unselected look and
// 1 the selected one, in line with columns a and b of the colour tables. There are three cases:
// several blocks, none, or one. Only strips with an assignment are marked as assigned.
std::unique_ptr<GigviewStompPanelViewController::PageSlot> GigviewStompPanelViewController::createPageSlot (const Editor&, size_t position)
{
    const auto t = getCounterpartIndex ((unsigned long) position);
    const auto entries = stompModesOf (t);
    const auto n = entries.size();
    auto strip = std::make_unique<PageSlot>();
    strip->setRoundedTop (intOf (mainModel(), "gigviewSelectedPage") == 1);

    if (n >= 2)
    {
        strip->setBackgroundColour (getColour ("N100"), 1);
        strip->setBackgroundColour (getColour ("N40"), 0);
        strip->setTextColour (getColour ("N100").withAlpha (0.5f), 0);
        strip->setTextColour (getColour ("N20"), 1);
        const auto label = labelText (t, "multipleText");
        // The label wins over the generated name, so two blocks without a label read "Multiple
        // (2)".
        strip->setText (label.isNotEmpty() ? label : "Multiple (" + juce::String ((int) n) + ")");
        strip->setAssigned (true);
        return strip;
    }
    if (n == 0)
    {
        strip->setTextColour (paletteColour (whitePalette).withAlpha (0.5f), 0);
        strip->setTextColour (paletteColour (whitePalette).withAlpha (0.5f), 1);
        strip->setBackgroundColour (getColour ("N30"), 0);
        strip->setText ("Empty");
        return strip;
    }

    auto block = getProgramBlockAt (entries.front()->getPosition());
    const auto* model = block != nullptr ? block->getRepositoryModel() : nullptr;
    // If the block's model cannot be found, the strip gets no name or background of its own but
    // still counts as assigned.
    if (model != nullptr)
    {
        strip->setTextColour (getColour ("N20"), 1);
        const auto* sub = model->getSubCategory();
        const auto subName = sub != nullptr ? textOf (sub, "name") : juce::String();
        const auto label = labelText (t, "text");
        if (model->isCapture())
        {
            const auto info = getCaptureInfo (*block);
            const auto colours = getCaptureTypeColours (info.type);
            strip->setBackgroundColour (colours.a, 0);
            strip->setBackgroundColour (colours.b, 1);
            strip->setTextColour (colours.c, 1);
            strip->setTooltip (subName + ": " + info.name);
            strip->setText (label.isNotEmpty() ? label : info.name);
        }
        else
        {
            const auto colours = getCategoryColours (colourRowOf (*model));
            const auto name = model->hasProperty ("name") ? model->get ("name").toString() : juce::String();
            strip->setBackgroundColour (colours.a, 0);
            // Freeze and bitcrusher take named colours when selected and keep the "N20" text set
            // above; other models take both background and text from their row.
            if (model->isFreeze())
                strip->setBackgroundColour (getColour ("filter"), 1);
            else if (model->isBitcrusher())
                strip->setBackgroundColour (getColour ("dist"), 1);
            else
            {
                strip->setBackgroundColour (colours.b, 1);
                strip->setTextColour (colours.c, 1);
            }
            strip->setTooltip (subName + ": " + name);
            strip->setText (label.isNotEmpty() ? label : name);
        }
    }
    strip->setTextColour (getColour ("N100").withAlpha (0.5f), 0);
    strip->setAssigned (true);
    return strip;
}

//==============================================================================
void GigviewStompPanelViewController::refreshSlotStates()
{
    if (program == nullptr || getEditor() == nullptr)
        return;
    for (auto s = firstIndex; s < endIndex; ++s)
        updateSlotState (s);
    for (auto s = otherFirstIndex; s < otherEndIndex; ++s)
        updatePageSlotState (s);
}

// Maps the stomp index to a tile or a strip by the range it falls in, subtracting that range's
// first index. An index in neither range is ignored, so callers need not know what is on show.
void GigviewStompPanelViewController::select (unsigned long s, bool on)
{
    auto* editor = getEditor();
    if (editor == nullptr)
        return;
    if (s >= firstIndex && s < endIndex)
        on ? editor->selectSlot ((size_t) (s - firstIndex)) : editor->deselectSlot ((size_t) (s - firstIndex));
    if (s >= otherFirstIndex && s < otherEndIndex)
        on ? editor->selectPageSlot ((size_t) (s - otherFirstIndex)) : editor->deselectPageSlot ((size_t) (s - otherFirstIndex));
}

// Finds the block that decides the state of a switch with several: the lowest row, then the lowest
// column. For (1,0), (0,5) and (0,2) the choice moves from the first to the second and ends at
// (0,2). Null entries are skipped, equal positions keep the earlier entry, and an empty list gives
// null.
std::shared_ptr<program::StompMode> GigviewStompPanelViewController::getFirstStompModeByPosition (
    const std::vector<std::shared_ptr<program::StompMode>>& entries)
{
    std::shared_ptr<program::StompMode> first;
    for (const auto& entry : entries)
    {
        if (entry == nullptr)
            continue;
        const auto at = entry->getPosition();
        if (first == nullptr)
        {
            first = entry;
            continue;
        }
        const auto best = first->getPosition();
        if (at.first < best.first || (at.first == best.first && at.second < best.second))
            first = entry;
    }
    return first;
}

// Bypass data lies in the same rows and columns as the blocks, so the entry's position finds its
// column. A position outside the bypass rows or columns gives null.
std::shared_ptr<program::ColBypass> GigviewStompPanelViewController::getColBypass (const program::StompMode& entry) const
{
    const auto at = entry.getPosition();
    if (program == nullptr || at.first < 0 || at.second < 0 || at.first >= program->getNumBypasses())
        return nullptr;
    auto row = program->getBypass ((int) at.first);
    return row != nullptr && at.second < row->getNumItems() ? std::dynamic_pointer_cast<program::ColBypass> (row->getItemUnchecked ((int) at.second))
                                                            : nullptr;
}

// Returns whether the block is bypassed in the selected scene. If so, it also deselects the tile
// and, on a tile with one block, underlines it unless the column is muted. If not, it changes
// nothing, and selecting the tile is left to the caller. Missing bypass data counts as not
// bypassed.
bool GigviewStompPanelViewController::applySceneBypass (unsigned long s, const program::StompMode& entry)
{
    auto column = getColBypass (entry);
    const int scene = selectedScene();
    auto sceneBypass = column != nullptr && scene < column->getNumItems() ? column->getItemUnchecked (scene) : nullptr;
    if (! boolOf (sceneBypass.get(), "bypass"))
        return false;
    select (s, false);
    if (auto* slot = stompSlotAt (s); slot != nullptr && ! slot->hasMultipleModels())
        slot->setUnderlineShown (! boolOf (column.get(), "mute"));
    return true;
}

// Reads parameter 0 at the selected scene. A missing block, parameter or value counts as off.
bool GigviewStompPanelViewController::isFreezeOn (const program::StompMode& entry) const
{
    auto block = getProgramBlockAt (entry.getPosition());
    auto parameter = block != nullptr && freezeParameter < block->getNumParameters() ? block->getParameter (freezeParameter) : nullptr;
    const int scene = selectedScene();
    auto value = parameter != nullptr && scene < parameter->getNumValues() ? parameter->getValue (scene) : nullptr;
    return boolOf (value.get(), "value");
}

bool GigviewStompPanelViewController::isSecondaryParameterOn (const program::StompMode& entry) const
{
    auto block = getProgramBlockAt (entry.getPosition());
    const auto* model = block != nullptr ? block->getRepositoryModel() : nullptr;
    const int p = model != nullptr && model->hasProperty ("secondaryStompParameter") ? model->getSecondaryStompParameter() : -1;
    // When the block or its model is missing, p is -1 and the range test fails first, so the block
    // is not dereferenced.
    auto parameter = p >= 0 && p < block->getNumParameters() ? block->getParameter (p) : nullptr;
    const int scene = selectedScene();
    auto value = parameter != nullptr && scene < parameter->getNumValues() ? parameter->getValue (scene) : nullptr;
    return boolOf (value.get(), "value");
}

// Chooses what the light of a tile means. When the first block by position is a freeze, its freeze
// value decides; when that block is assigned by its secondary parameter, the parameter decides;
// otherwise the scene's bypass does. The inactive mark follows the bypass, or the parameter being
// off in the second case.
void GigviewStompPanelViewController::updateSlotState (unsigned long s)
{
    const auto entries = stompModesOf (s);
    if (entries.empty())
        return;
    auto* grid = gridState();
    std::shared_ptr<program::StompMode> freeze;
    for (const auto& entry : entries)
        if (grid != nullptr && grid->isFreezeAtSlot (entry->getPosition()))
        {
            freeze = entry;
            break;
        }
    const auto first = getFirstStompModeByPosition (entries);
    const auto* firstModel = getBlockAt (first->getPosition());

    bool bypassed = false;
    if (freeze != nullptr && freeze == first)
    {
        // The order counts: applySceneBypass may deselect the tile, and the freeze value then has
        // the last word. A bypassed freeze whose value is on is therefore selected and carries the
        // inactive mark at once.
        bypassed = applySceneBypass (s, *freeze);
        select (s, isFreezeOn (*freeze));
    }
    else if (firstModel != nullptr && firstModel->hasSecondaryStompParameter() && first->getStompType() != 0)
    {
        const bool on = isSecondaryParameterOn (*first);
        select (s, on);
        bypassed = ! on;
    }
    else if (! applySceneBypass (s, *first))
    {
        select (s, true);
        bypassed = false;
    }
    else
    {
        bypassed = true;
    }
    if (auto* slot = stompSlotAt (s))
        slot->setInactiveMarkShown (bypassed);
}

// Returns 0 for an unassigned switch, 1 for off and 2 for on. Unlike updateSlotState it changes
// nothing; updatePageSlotState applies the result.
int GigviewStompPanelViewController::getPageSlotState (unsigned long s) const
{
    const auto entries = stompModesOf (s);
    if (entries.empty())
        return 0;
    auto* grid = gridState();
    const int scene = selectedScene();
    const auto bypassOf = [&] (const program::StompMode& entry) {
        auto column = getColBypass (entry);
        auto sceneBypass = column != nullptr && scene < column->getNumItems() ? column->getItemUnchecked (scene) : nullptr;
        return boolOf (sceneBypass.get(), "bypass");
    };
    for (const auto& entry : entries)
        if (grid != nullptr && grid->isFreezeAtSlot (entry->getPosition()))
        {
            // A freeze alone on its switch follows its value: on gives 2, off gives 1 whatever the
            // bypass. Among several blocks the freeze's bypass decides, so one that is not
            // bypassed gives 2.
            const bool single = entries.size() == 1;
            if (single && isFreezeOn (*entry))
                return 2;
            return bypassOf (*entry) || single ? 1 : 2;
        }
    const auto first = getFirstStompModeByPosition (entries);
    if (first->getStompType() != 0)
        return isSecondaryParameterOn (*first) ? 2 : 1;
    return bypassOf (*first) ? 1 : 2;
}

void GigviewStompPanelViewController::updatePageSlotState (unsigned long s)
{
    const int state = getPageSlotState (s);
    // Strips of unassigned switches have no state to show and are left as they are.
    if (state != 0)
        select (s, state == 2);
}

//==============================================================================
void GigviewStompPanelViewController::pressFootswitch (unsigned long s, Slot::SlotSelectionType type)
{
    // The unit is told the button's number within the page: with a page offset of 8, index 10
    // becomes button 2. Taking the smaller of the two keeps the unsigned subtraction from wrapping
    // when the index lies below the offset.
    const auto button = (std::uint64_t) (s - juce::jmin (s, getPageOffset()));
    const GigViewButtonMessageSender sender (usb());
    auto* grid = gridState();
    auto current = grid != nullptr ? grid->getProgram() : nullptr;
    auto entry = current != nullptr && s < 8 ? current->getStompMomentaryEntry ((int) s) : nullptr;
    if (entry != nullptr && entry->isMomentary())
    {
        // A momentary switch passes on the press and the release as they happen, so the unit sees
        // how long it is held.
        sender.updatePressedState (button, type == Slot::SlotSelectionType::Pressed);
    }
    else
    {
        // A switch that is not momentary sends press and release together, as one complete tap for
        // each call.
        sender.updatePressedState (button, true);
        sender.updatePressedState (button, false);
    }
    if (grid == nullptr)
        return;
    // Pressing a switch that holds a looper also selects that block in the grid. The search stops
    // at the first looper, so one slot at most gets selected.
    for (const auto& assigned : grid->getStompModesForIndex ((int) s))
        if (grid->isLooperAtSlot (assigned->getPosition()))
        {
            grid->setSelectedSlot (assigned->getPosition());
            break;
        }
}

void GigviewStompPanelViewController::reportHover (unsigned long s, bool over)
{
    // Leaving a tile stores -1, the value that also stands after the panel is unloaded.
    if (gridModel != nullptr)
        gridModel->set<int> ("hoverGigviewStomp", over ? (int) s : -1);
}

void GigviewStompPanelViewController::clearFootswitch (unsigned long s, bool madeWithSeveralBlocks)
{
    // The positions are collected first, because the message to the unit needs them and the grid
    // state forgets the assignments at the end of this method.
    std::vector<GridMessageSender::Slot> positions;
    for (const auto& entry : stompModesOf (s))
    {
        const auto at = entry->getPosition();
        // Negative parts are raised to 0 before the cast, which would otherwise turn -1 into
        // 4294967295.
        positions.emplace_back ((std::uint32_t) juce::jmax<juce::int64> (0, at.first), (std::uint32_t) juce::jmax<juce::int64> (0, at.second));
    }
    const GridMessageSender sender (usb());
    if (! positions.empty())
        sender.removeStompMode ((std::uint32_t) s, ::StompModeAssignment_Type_PRIMARY, positions);
    if (madeWithSeveralBlocks)
        sender.updateSingleStompLabel ((int) s, {});
    else
        sender.updateStompLabel ((int) s, {});
    if (auto* grid = gridState())
        grid->removeStompModesForIndex ((int) s);
}

void GigviewStompPanelViewController::toggleMomentary (unsigned long s)
{
    auto entry = program != nullptr && s < 8 ? program->getStompMomentaryEntry ((int) s) : nullptr;
    // Sends the opposite of the stored behaviour and changes nothing in the model here; the tile
    // follows when the entry's "isMomentary" changes. A switch without an entry counts as not
    // momentary, so true is sent.
    GridMessageSender (usb()).updateStompBehaviour ((int) s, ! (entry != nullptr && entry->isMomentary()));
}

// Adds the assignment to the grid state and reports the same position to the unit, so that both
// sides agree, and then ends the grid's drag. A drop that does not come from a grid slot is
// ignored.
void GigviewStompPanelViewController::assignDroppedBlock (unsigned long s, const juce::DragAndDropTarget::SourceDetails& details)
{
    const auto source = gridSourceOf (details);
    auto* grid = gridState();
    if (! source.has_value() || grid == nullptr)
        return;
    grid->addStompMode (*source, (int) s, 0);
    GridMessageSender (usb()).updateStompMode ((std::uint32_t) s, ::StompModeAssignment_Type_PRIMARY,
                                               { (std::uint32_t) juce::jmax<juce::int64> (0, source->first),
                                                 (std::uint32_t) juce::jmax<juce::int64> (0, source->second) });
    grid->cancelGridDragAndDrop();
}

// Previews the assignment while the drag is over the tile: the tile takes the block's name and its
// category's unselected background. A capture shows its own name rather than that of the model.
// Nothing is assigned until the drop.
void GigviewStompPanelViewController::onDragEnterEmptySlot (unsigned long s, const juce::DragAndDropTarget::SourceDetails& details)
{
    const auto source = gridSourceOf (details);
    if (! source.has_value())
        return;
    auto block = getProgramBlockAt (*source);
    const auto* model = block != nullptr ? block->getRepositoryModel() : nullptr;
    auto* slot = emptySlotAt (s);
    if (model == nullptr || slot == nullptr)
        return;
    slot->setDropPreview (true);
    slot->setText (model->isCapture() ? getCaptureInfo (*block).name : (model->hasProperty ("name") ? model->get ("name").toString() : juce::String()));
    slot->setBackgroundColours (getCategoryColours (categoryRowOf (*model)).a, unselectedStates);
}

// Undoes each change the preview made: the flag, the text and the background. A property added to
// the preview must be put back here too.
void GigviewStompPanelViewController::onDragExitEmptySlot (unsigned long s)
{
    auto* slot = emptySlotAt (s);
    if (slot == nullptr)
        return;
    slot->setDropPreview (false);
    slot->setText ("Empty");
    slot->setBackgroundColours (paletteColour (transparentPalette), unselectedStates);
}
} // namespace velmo::malvor::common
