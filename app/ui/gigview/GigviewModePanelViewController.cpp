/*
 * Feeds a grid of footswitch tiles to the gig view's editor and keeps it in step with the main
 * model. Once the view has loaded, the panel makes itself the editor's state and supplies rows,
 * columns and a tile per position; footswitchAt turns such a position into an index counted across
 * pages. A page change remakes the whole grid, while a single tile goes through queueSlotRebuild
 * and rebuildSlot. That second path drops indexes outside the range last given to setVisibleRange,
 * which starts empty, so the range must be set before single tiles can be remade.
 */
#include "app/ui/gigview/GigviewModePanelViewController.h"

#include "app/state/GridStateController.h"
#include "app/state/MainStateController.h"
#include "app/ui/layout/ApplicationColours.h"
#include "app/ui/layout/gigview/EmptySlot.h"
#include "app/ui/layout/gigview/ModeContent.h"
#include "app/usb/UsbController.h"
#include "velmo_core/data/FontResources.h"
#include "velmo_core/logmessage/Logger.h"
#include "velmo_layout/Tree.h"
#include "velmo_mvc/mvc/collections/CollectionModelNode.h"
#include "velmo_mvc/mvc/observers/ModelObserver.h"

namespace velmo::malvor::common
{
namespace
{
    constexpr short lightStyle = 0, regularStyle = 1;
    constexpr int whitePalette = 14, darkGreyPalette = 7;
    const juce::String fontFamily ("IBMPlexSans");
} // namespace

GigviewModePanelViewController::GigviewModePanelViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                                                const juce::Identifier& identifier, const juce::String& viewFile)
    : BaseMalvorViewController (manager, parent, identifier, viewFile), slotsPerView (slotsPerViewNow())
{
    // Without a main model the panel is still made: gridModel stays null and observeGridPreset
    // then registers nothing.
    if (auto* main = mainModel())
        gridModel = main->getSubModel ("grid");
}

GigviewModePanelViewController::GigviewModePanelViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                                                const juce::Identifier& identifier, const juce::String& viewFile,
                                                                std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition)
    : BaseMalvorViewController (manager, parent, identifier, viewFile, std::move (definition)), slotsPerView (slotsPerViewNow())
{
    if (auto* main = mainModel())
        gridModel = main->getSubModel ("grid");
}

// Covers a panel destroyed while its view is still loaded. The getState() == this test leaves the
// editor alone when another panel has already become its state, and clearing the state before
// rebuildSlots keeps that rebuild from asking a half-destroyed panel for tiles.
GigviewModePanelViewController::~GigviewModePanelViewController()
{
    // The tiles call back into the panel: none may outlive it.
    if (auto* editor = getEditor(); editor != nullptr && editor->getState() == this)
    {
        editor->setState (nullptr);
        editor->rebuildSlots();
    }
    isSecondPart = nullptr;
    gridModel.reset();
}

//==============================================================================
std::vector<GigviewModePanelViewController::Mode> GigviewModePanelViewController::partsOf (int mode)
{
    // The range test comes before the cast to Mode, so a number outside the known modes falls
    // through to the default pair below.
    if (mode >= (int) Mode::Preset && mode <= (int) Mode::StompScene)
        return layout::gigview::ModeContent::partsOf ((Mode) mode);
    return { Mode::Stomp, Mode::Scene };
}

std::function<bool()> GigviewModePanelViewController::secondPartTest (Mode part) const
{
    // Captures only the part, not the panel, and reads the mode at each call, so the answer
    // follows a mode change. Without a mode controller the mode counts as 0, which has a single
    // part, and the test is false.
    return [part] {
        auto* state = modes();
        const auto parts = partsOf (state != nullptr ? state->getSelectedMode() : 0);
        return parts.size() == 2 && parts[1] == part;
    };
}

unsigned long GigviewModePanelViewController::slotsPerViewNow()
{
    auto scenes = footswitches();
    auto* state = modes();
    // A missing mode controller counts as single, as in getNumberOfRows. With 8 footswitches in
    // rows of 4, a single mode gives 8 slots and a hybrid half gives 4. The clamp to 0 keeps a
    // negative property from becoming a huge unsigned number.
    const bool single = state == nullptr || state->isSingleMode();
    return (unsigned long) juce::jmax (0, intOf (scenes.get(), single ? "numFootswitches" : "numFootswitchesPerRow"));
}

//==============================================================================
void GigviewModePanelViewController::viewDidLoad()
{
    BaseMalvorViewController::viewDidLoad();
    if (auto* editor = getEditor())
    {
        // The state has to be set before the rebuild, because the new tiles come from this panel's
        // createSlot.
        editor->setState (this);
        editor->rebuildSlots();
    }
}

void GigviewModePanelViewController::viewWillUnload()
{
    // The detaching happens here because getEditor finds nothing once no view is loaded.
    // Afterwards the editor's state is no longer this panel, so the destructor skips the same
    // steps.
    if (auto* editor = getEditor(); editor != nullptr && editor->getState() == this)
    {
        editor->setState (nullptr);
        editor->rebuildSlots();
    }
    BaseMalvorViewController::viewWillUnload();
}

void GigviewModePanelViewController::connectToModel()
{
    if (auto* main = mainModel())
    {
        // The call goes to the virtual rebuildEditor, so a subclass's override also serves page
        // changes. No index needs adjusting here: footswitchAt reads the new page when the tiles
        // are made.
        const auto observation = ModelObservation::ofProperties (*main, { "gigviewSelectedPage" }, [this] { rebuildEditor(); });
        registerNodeObserver (observation, registerPropertyObserver (observation));
    }
}

void GigviewModePanelViewController::observeGridPreset (std::function<void()> onLoaded, std::function<void()> onDropped,
                                                        std::function<void()> onSceneChanged)
{
    if (gridModel == nullptr)
        return;
    const auto late = velmo::mvc::ModelObserverSpec::didChangeLate;
    observeModelWithSpecs (gridModel,
                           { velmo::mvc::ModelObserverSpec (juce::StringArray { "presetLoaded" }, late,
                                                            [this, onLoaded, onDropped] {
                                                                // The flag is read when the observer runs, not when
                                                                // it is registered, so one observer serves both
                                                                // loading and dropping a preset.
                                                                if (flagOf (gridModel.get(), "presetLoaded"))
                                                                    onLoaded();
                                                                else
                                                                    onDropped();
                                                            }),
                             velmo::mvc::ModelObserverSpec (juce::StringArray { "selectedScene" }, late, std::move (onSceneChanged)) },
                           0);
}

size_t GigviewModePanelViewController::getNumberOfRows (const Editor&) const
{
    auto* state = modes();
    if (state != nullptr && ! state->isSingleMode())
        return 1;
    auto scenes = footswitches();
    // A unit's definition always gives a row of 2 or 4; a row of none makes no rows.
    const int perRow = intOf (scenes.get(), "numFootswitchesPerRow");
    // The test of perRow prevents a division by zero. The division drops a remainder: 8
    // footswitches in rows of 4 give 2 rows, 7 would give 1.
    return perRow > 0 ? (size_t) juce::jmax (0, intOf (scenes.get(), "numFootswitches") / perRow) : 0;
}

size_t GigviewModePanelViewController::getNumberOfColumns (const Editor&) const
{
    return (size_t) juce::jmax (0, intOf (footswitches().get(), "numFootswitchesPerRow"));
}

std::unique_ptr<GigviewModePanelViewController::Slot> GigviewModePanelViewController::createSlot (const Editor&, size_t position)
{
    return makeEmptySlot (footswitchAt (position));
}

unsigned long GigviewModePanelViewController::getPageOffset() const
{
    auto* main = mainModel();
    // Both factors are clamped before the unsigned multiplication. With 8 footswitches per page,
    // page 0 starts at 0 and page 1 at 8; a missing property counts as 0.
    return (unsigned long) juce::jmax (0, intOf (main, "gigviewSelectedPage")) * (unsigned long) juce::jmax (0, intOf (footswitches().get(), "numFootswitches"));
}

void GigviewModePanelViewController::rebuildEditor()
{
    if (auto* editor = getEditor())
        editor->rebuildSlots();
}

GigviewModePanelViewController::Editor* GigviewModePanelViewController::getEditor() const
{
    auto view = getView();
    auto* tree = isViewLoaded() && view != nullptr ? view->getTree() : nullptr;
    // The editor belongs to the view's tree, and only a raw pointer leaves this method. Look it up
    // for each use, as the callers here do, rather than keeping it past an unload.
    return tree != nullptr ? tree->getComponent<Editor> ("gigviewEditor").get() : nullptr;
}

void GigviewModePanelViewController::rebuildSlot (unsigned long index)
{
    auto* editor = getEditor();
    if (editor == nullptr)
        return;
    // The lower bound is tested before the subtraction, which would otherwise wrap around in
    // unsigned arithmetic. For a range of 8 to 16, footswitch 10 is tile 2 and footswitch 3 is
    // dropped. The last test covers an editor that holds fewer tiles than the range.
    if (index < firstIndex || index >= endIndex || index - firstIndex >= editor->getNumberOfSlots())
    {
        // The page or the preset changed while the call waited: the tile it meant is gone.
        VELMO_LOG_DEBUG ("GIG VIEW: FOOTSWITCH " << (juce::int64) index << " IS NO LONGER SHOWN, ITS TILE IS NOT MADE AGAIN");
        return;
    }
    editor->recreateSlot ((size_t) (index - firstIndex));
    didRebuildSlot();
}

void GigviewModePanelViewController::queueSlotRebuild (unsigned long index)
{
    // The key only tells waiting calls apart and is not dereferenced here. Adding 1 keeps
    // footswitch 0 from having a null key.
    rebuildSlotAsync.triggerOnceFor (*this, reinterpret_cast<const void*> ((std::uintptr_t) index + 1u), index);
}

void GigviewModePanelViewController::setVisibleRange (unsigned long first)
{
    firstIndex = first;
    endIndex = first + slotsPerView;
    const auto n = (unsigned long) juce::jmax (0, intOf (footswitches().get(), "numFootswitches"));
    if (intOf (mainModel(), "gigviewSelectedPage") != 0)
    {
        // Page II's footswitches lie on page I one page before; before the first there are none.
        otherFirstIndex = first >= n ? first - n : 0;
        otherEndIndex = first >= n ? otherFirstIndex + slotsPerView : 0;
        return;
    }
    otherFirstIndex = first + n;
    otherEndIndex = otherFirstIndex + slotsPerView;
}

unsigned long GigviewModePanelViewController::getCounterpartIndex (unsigned long position) const
{
    const auto n = (unsigned long) juce::jmax (0, intOf (footswitches().get(), "numFootswitches"));
    return position + (intOf (mainModel(), "gigviewSelectedPage") == 0 ? n : 0) + (isSecondPartShown() ? slotsPerView : 0);
}

unsigned long GigviewModePanelViewController::footswitchAt (size_t position) const
{
    // Position 1 in a lower half of 4 slots, on page 1 with 8 footswitches per page, is footswitch
    // 1 + 4 + 8 = 13. The page offset is virtual, so a subclass can count pages differently.
    return (unsigned long) position + (isSecondPartShown() ? slotsPerView : 0) + getPageOffset();
}

std::unique_ptr<GigviewModePanelViewController::Slot> GigviewModePanelViewController::makeEmptySlot (unsigned long index)
{
    auto* layer = getAnimationLayer();
    // The tile takes the layer by reference, so without one there is no tile and the caller,
    // createSlot included, gets null.
    if (layer == nullptr)
        return {};
    auto slot = std::make_unique<layout::gigview::EmptySlot> (index, *layer);
    slot->setDropPreview (false);
    // A footswitch outside the list gives null here, and textOf turns that into empty texts, so
    // the tile is still made.
    auto scene = footswitch (index);
    slot->setLetter (textOf (scene.get(), "name"));
    slot->setLetterSuffix (textOf (scene.get(), "icon"));
    slot->setText ("Empty");
    auto* fonts = velmo::font::FontResources::getInstance();
    slot->setLetterFont (fonts->getWithStyle (regularStyle, fontFamily));
    slot->setNameFont (fonts->getWithStyle (lightStyle, fontFamily));
    // All three states share the same colours, so the texts of an empty tile look the same hovered
    // or selected.
    const std::vector<size_t> states { Slot::normalState, Slot::hoveredState, Slot::selectedState };
    slot->setLetterColours (layout::paletteColour (whitePalette).withAlpha (0.5f), states);
    slot->setTextColours (layout::paletteColour (darkGreyPalette), states);
    slot->refresh();
    return slot;
}

//==============================================================================
velmo::mvc::ModelNode* GigviewModePanelViewController::mainModel()
{
    // Null until there is a main controller. The helpers below pass that null on, and intOf,
    // flagOf and textOf turn it into 0, false and an empty text.
    auto* main = getMainStateController();
    return main != nullptr ? main->getMainModel() : nullptr;
}

std::shared_ptr<velmo::mvc::ModelNode> GigviewModePanelViewController::footswitches()
{
    auto* main = mainModel();
    return main != nullptr ? main->getSubModel ("scenes") : nullptr;
}

std::shared_ptr<velmo::mvc::ModelNode> GigviewModePanelViewController::footswitch (unsigned long index)
{
    auto list = std::dynamic_pointer_cast<velmo::mvc::CollectionModelNode> (footswitches());
    // The bounds test must stay in front of getItemUnchecked. A null or differently typed list
    // fails the cast and also gives null.
    return list != nullptr && index < (unsigned long) list->getNumItems() ? list->getItemUnchecked ((int) index) : nullptr;
}

IGigViewModeStateController* GigviewModePanelViewController::modes()
{
    auto* main = getMainStateController();
    return main != nullptr ? main->getGigViewModeStateController() : nullptr;
}

GridStateController* GigviewModePanelViewController::gridState()
{
    auto* main = getMainStateController();
    return main != nullptr ? main->getGridStateController() : nullptr;
}

UsbController* GigviewModePanelViewController::usb()
{
    auto* main = getMainStateController();
    return main != nullptr ? main->getUsbController() : nullptr;
}

int GigviewModePanelViewController::intOf (const velmo::mvc::ModelNode* node, const char* property)
{
    // A missing node, a missing property and a void value all read as 0, so callers can't tell an
    // absent page from page 0.
    const auto value = node != nullptr && node->hasProperty (property) ? node->get (property) : juce::var();
    return value.isVoid() ? 0 : static_cast<int> (value);
}

bool GigviewModePanelViewController::flagOf (const velmo::mvc::ModelNode* node, const char* property)
{
    const auto value = node != nullptr && node->hasProperty (property) ? node->get (property) : juce::var();
    return ! value.isVoid() && static_cast<bool> (value);
}

juce::String GigviewModePanelViewController::textOf (const velmo::mvc::ModelNode* node, const char* property)
{
    return node != nullptr && node->hasProperty (property) ? node->get (property).toString() : juce::String();
}

juce::String GigviewModePanelViewController::oneLine (const juce::String& text)
{
    // The pair is replaced first so that "Page\r\nI" becomes "Page I" with one space; replacing
    // the characters singly would leave two.
    return text.replace ("\r\n", " ").replaceCharacter ('\n', ' ').replaceCharacter ('\r', ' ');
}
} // namespace velmo::malvor::common
