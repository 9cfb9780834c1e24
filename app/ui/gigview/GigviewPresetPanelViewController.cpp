/*
 * Turns one bank of the current preset's folder into footswitch tiles and keeps them in step as
 * the current preset changes. connectToPresetModels works out the bank and stores it in firstIndex
 * and endIndex; tile creation, the name observers and the selection all read that range, so it
 * must be set before they run. Before a preset change the observers are taken off and the range is
 * emptied; after it the range is set again, the tiles are rebuilt and the selection is applied, in
 * that order. A click changes nothing here: it goes out over USB, and the panel moves when the
 * preset notifications arrive.
 */
#include "app/ui/gigview/GigviewPresetPanelViewController.h"

#include "app/state/CurrentPresetStateController.h"
#include "app/state/DirectoryStateController.h"
#include "app/state/MainStateController.h"
#include "app/ui/layout/ApplicationColours.h"
#include "app/ui/layout/gigview/PresetSlot.h"
#include "app/usb/UsbController.h"
#include "app/usb/senders/GigViewButtonMessageSender.h"
#include "velmo_core/data/FontResources.h"
#include "velmo_mvc/mvc/notifications/NotificationObserver.h"
#include "velmo_mvc/mvc/observers/ModelObserver.h"

namespace velmo::malvor::common
{
namespace
{
    constexpr short regularStyle = 1;
    /** The tiles' colours by position in a bank of eight, as palette indices. */
    constexpr int positionPalette[] { 15, 19, 25, 22, 18, 21, 28, 23 };
    constexpr int whitePalette = 14, darkGreyPalette = 7, transparentPalette = 32;
} // namespace

GigviewPresetPanelViewController::GigviewPresetPanelViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                                                    const juce::Identifier& identifier, const juce::String& viewFile)
    : GigviewModePanelViewController (manager, parent, identifier, viewFile)
{
    // Both constructors must make this assignment. It stands in the body because the member
    // belongs to the base class and cannot be named in this class's initialiser list.
    isSecondPart = secondPartTest (Mode::Preset);
}

GigviewPresetPanelViewController::GigviewPresetPanelViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                                                    const juce::Identifier& identifier, const juce::String& viewFile,
                                                                    std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition)
    : GigviewModePanelViewController (manager, parent, identifier, viewFile, std::move (definition))
{
    isSecondPart = secondPartTest (Mode::Preset);
}

GigviewPresetPanelViewController::~GigviewPresetPanelViewController() = default;

//==============================================================================
std::shared_ptr<velmo::mvc::ArrayModelNode> GigviewPresetPanelViewController::currentFolder()
{
    // The main and directory controllers may be missing, so each is tested before the next step.
    // The result is null in that case, and callers treat it like having no folder.
    auto* main = getMainStateController();
    auto* directory = main != nullptr ? main->getDirectoryStateController() : nullptr;
    return directory != nullptr ? directory->getCurrentPresetStateController().getCurrentPresetFolder() : nullptr;
}

std::shared_ptr<velmo::mvc::ModelNode> GigviewPresetPanelViewController::currentPreset()
{
    auto* main = getMainStateController();
    auto* directory = main != nullptr ? main->getDirectoryStateController() : nullptr;
    return directory != nullptr ? directory->getCurrentPresetStateController().getCurrentPresetModel() : nullptr;
}

std::shared_ptr<velmo::mvc::ModelNode> GigviewPresetPanelViewController::getPresetModel (unsigned long index) const
{
    // The index is unsigned, so the upper bound is the one test needed before the unchecked
    // access. The folder is looked up anew on each call, so the same index can give another preset
    // once the current folder has changed.
    auto folder = currentFolder();
    return folder != nullptr && index < (unsigned long) folder->getNumItems() ? folder->getItemUnchecked ((int) index) : nullptr;
}

//==============================================================================
void GigviewPresetPanelViewController::viewDidLoad()
{
    GigviewModePanelViewController::viewDidLoad();
    using Observer = velmo::mvc::NotificationObserver;
    // Disconnecting finds the presets through the current folder and the stored range, so it has
    // to happen while both still describe the presets being left. Run after the change, it would
    // look in the new folder and miss the old observers.
    addNotificationObserver (Observer (this).forNotification ("currentPresetWillChangeNotification").setCallback (
        [this] (const velmo::mvc::NotificationManager&, const juce::var&) { disconnectFromPresetModels(); }));
    addNotificationObserver (Observer (this).forNotification ("currentPresetDidChangeNotification").setCallback (
        [this] (const velmo::mvc::NotificationManager&, const juce::var&)
        {
            // The new range comes first, because the tiles built next are numbered from firstIndex
            // and the selection is placed relative to it.
            connectToPresetModels();
            rebuildEditor();
            updateSlotSelection();
        }));
    updateSlotSelection();
}

void GigviewPresetPanelViewController::viewDidUnload()
{
    // The callbacks capture this panel, so they are removed before the base takes the view down.
    removeAllNotificationObservers();
    GigviewModePanelViewController::viewDidUnload();
}

void GigviewPresetPanelViewController::connectToModel() { connectToPresetModels(); }

void GigviewPresetPanelViewController::disconnectFromModel() { disconnectFromPresetModels(); }

void GigviewPresetPanelViewController::connectToPresetModels()
{
    auto folder = currentFolder();
    auto preset = currentPreset();
    if (folder == nullptr || preset == nullptr)
        return;

    // A current preset without a place in its folder (index -1) shows the first bank.
    const auto index = (unsigned long) juce::jmax (0, intOf (preset.get(), "index"));
    // At least 1, so that the remainder below never divides by zero.
    const auto bankSize = juce::jmax (1ul, slotsPerView);
    // Rounds the index down to the start of its bank. With eight slots per view, index 13 gives 13
    // - 5 = 8, so the range starts at preset 8.
    setVisibleRange (index - index % bankSize);

    for (auto k = firstIndex; k < endIndex; ++k)
        if (auto model = getPresetModel (k))
        {
            // Held weakly, so that the callback stored for a preset does not itself keep that
            // preset alive.
            const std::weak_ptr<velmo::mvc::ModelNode> weakModel = model;
            // The callback runs late and keeps the k it was made with, while the range may have
            // moved since. Testing k against firstIndex first keeps the unsigned subtraction from
            // wrapping round. With firstIndex 8, preset 10 updates slot 2.
            const velmo::mvc::ModelObserverSpec names (juce::StringArray { "name" }, velmo::mvc::ModelObserverSpec::didChangeLate, [this, k, weakModel] {
                auto* editor = getEditor();
                auto shown = weakModel.lock();
                if (editor == nullptr || shown == nullptr || k < firstIndex || k - firstIndex >= editor->getNumberOfSlots())
                    return;
                editor->getSlot ((size_t) (k - firstIndex)).setText (textOf (shown.get(), "name"));
            });
            observeModel (model, names, 0);
        }
}

void GigviewPresetPanelViewController::disconnectFromPresetModels()
{
    if (currentFolder() == nullptr)
        return;
    // Covers the same range that connectToPresetModels observed, so the range must not be changed
    // between the two calls.
    for (auto k = firstIndex; k < endIndex; ++k)
        if (auto model = getPresetModel (k))
            removeModelObservers (model.get());
    // An empty range makes a repeated disconnect loop over nothing, and updateSlotSelection finds
    // no tile to select until the next connect.
    firstIndex = endIndex = otherFirstIndex = otherEndIndex = 0;
}

void GigviewPresetPanelViewController::updateSlotSelection()
{
    auto* editor = getEditor();
    if (editor == nullptr)
        return;
    // Clearing first means that each early return below, and a preset outside the range, leaves no
    // tile selected.
    editor->deselectAllSlots();
    auto preset = currentPreset();
    if (currentFolder() == nullptr || preset == nullptr)
        return;
    // Read as signed so that -1, a preset without a place in the folder, is refused before the
    // casts. In a range of 8 to 15, index 13 selects slot 5.
    const int index = intOf (preset.get(), "index");
    if (index >= 0 && (unsigned long) index >= firstIndex && (unsigned long) index < endIndex)
        editor->selectSlot ((size_t) ((unsigned long) index - firstIndex));
}

//==============================================================================
std::unique_ptr<GigviewPresetPanelViewController::Slot> GigviewPresetPanelViewController::createSlot (const Editor&, size_t position)
{
    // Two numbers are in play: switchIndex stands for the footswitch and gives the tile its id and
    // letter, while m is the preset's place in the folder and gives its name, colour and bank.
    const auto switchIndex = footswitchAt (position);
    const auto m = (unsigned long) position + firstIndex;
    auto preset = getPresetModel (m);
    auto* layer = getAnimationLayer();
    // A bank that runs past the folder's last preset lands here for its remaining positions, as
    // getPresetModel returns null for them.
    if (preset == nullptr || layer == nullptr)
    {
        auto empty = makeEmptySlot (switchIndex);
        if (empty != nullptr)
            empty->setText ("Unsaved");
        return empty;
    }

    auto slot = std::make_unique<layout::gigview::PresetSlot> (switchIndex, *layer);
    auto* fonts = velmo::font::FontResources::getInstance();
    slot->setLetterFont (fonts->getWithStyle (regularStyle, "IBMPlexSans"));
    slot->setNameFont (fonts->getWithStyle (regularStyle, "IBMPlexSans"));
    slot->setLetter (textOf (footswitch (switchIndex).get(), "name"));
    slot->setTextAlpha (Slot::normalState, 0.8f);
    // A range of no length (a folder but no current preset) numbers by the bank's size.
    const auto rangeLength = endIndex > firstIndex ? endIndex - firstIndex : juce::jmax (1ul, slotsPerView);
    // Banks count from 1. With a range of eight, preset 13 shows 13 / 8 + 1 = 2; with a range of
    // four it shows 4.
    slot->setBankText (juce::String ((juce::int64) (m / rangeLength + 1)));

    // The colour follows the preset's place modulo eight whatever the range's length, so a panel
    // of four tiles shows half of the colours at a time. Preset 13 has position 5 and takes
    // palette index 21.
    const auto position8 = layout::paletteColour (positionPalette[m % 8]);
    // Chosen by the footswitch's parity, not the preset's index: odd ones get white on the
    // selected tile, even ones dark grey.
    const auto onSelected = layout::paletteColour (switchIndex % 2 == 1 ? whitePalette : darkGreyPalette);
    const auto white = layout::paletteColour (whitePalette);
    const std::vector<size_t> unselected { Slot::normalState, Slot::hoveredState };
    // While unselected the tile has no fill of its own and the position colour appears in the
    // letter. Selection reverses this: the colour fills the tile, and letter, name and bank number
    // change to onSelected.
    slot->setBackgroundColours (layout::paletteColour (transparentPalette), unselected);
    slot->setBackgroundColour (position8, Slot::selectedState);
    slot->setLetterColours (position8, unselected);
    slot->setLetterColour (onSelected.withAlpha (0.8f), Slot::selectedState);
    slot->setTextColours (white, unselected);
    slot->setTextColour (onSelected, Slot::selectedState);
    slot->setBankColours (white.withAlpha (0.7f), unselected);
    slot->setBankColours (onSelected.withAlpha (0.7f), { Slot::selectedState });

    slot->setText (flagOf (preset.get(), "isSaved") ? textOf (preset.get(), "name") : juce::String ("Unsaved"));
    // Press and release are sent as a pair, in this order, so the footswitch is not left held
    // down. The selection is not touched here; it follows from the notification of the new current
    // preset.
    slot->onClick = [] (const Slot& clicked, Slot::SlotSelectionType) {
        const GigViewButtonMessageSender sender (usb());
        sender.updatePressedState (clicked.getId(), true);
        sender.updatePressedState (clicked.getId(), false);
    };
    slot->refresh();
    return slot;
}
} // namespace velmo::malvor::common
