/*
 * Turns a preset item into a library row. initialize first hooks up the name colours and the
 * device mark, then has fillPresetCell write the labels, and after that sets the active mark, the
 * like button and the column widths according to the kind of section. The bank text comes from the
 * preset's slot together with the unit's footswitch counts and view modes. Clicking the like
 * button goes through toggleFavorite, which leaves the change to a task.
 */
#include "app/ui/directory/PresetCellController.h"

#include "app/state/CurrentPresetStateController.h"
#include "app/state/DirectoryStateController.h"
#include "app/state/IGigViewModeStateController.h"
#include "app/state/MainStateController.h"
#include "app/state/UpdateModelsFavoriteStateTask.h"
#include "app/ui/directory/DirectorySectionViewControllerBase.h"
#include "app/ui/layout/DirectoryCell.h"
#include "app/usb/DeviceVersion.h"
#include "velmo_layout/DrawableButton.h"
#include "velmo_layout/Tree.h"

namespace velmo::malvor::common
{
using velmo::mvc::ModelNode;

namespace
{
// Callers cannot tell a missing node or property from a stored 0.
int readInt (const ModelNode* node, const char* property)
{
    return node != nullptr && node->hasProperty (property) ? node->get<int> (property) : 0;
}

std::shared_ptr<ModelNode> mainSubModel (MainStateController* main, const char* name)
{
    auto* model = main != nullptr ? main->getMainModel() : nullptr;
    return model != nullptr ? model->getSubModel (name) : nullptr;
}
} // namespace

PresetCellController::~PresetCellController()
{
    // Detached first, so that a cell that lives on cannot call into a controller that has gone.
    if (cell != nullptr)
        cell->onStateChanged = nullptr;
    item.reset();
}

juce::String PresetCellController::getPresetBankText (const ModelNode& preset, MainStateController* main)
{
    const auto flag = [&] (const char* p) { return preset.hasProperty (p) && preset.get<bool> (p); };
    const int slot = preset.hasProperty ("index") ? preset.get<int> ("index") : 0;
    // A missing index has been read as slot 0, so only a stored negative one counts as no slot,
    // and then only for a saved preset.
    if (flag ("isDownloads") || flag ("isPlugin") || (slot < 0 && flag ("isSaved")))
        return {};
    auto scenes = mainSubModel (main, "scenes");
    const int footswitches = readInt (scenes.get(), "numFootswitches");
    const int perRow = readInt (scenes.get(), "numFootswitchesPerRow");
    auto* modes = main != nullptr ? main->getGigViewModeStateController() : nullptr;
    // With 8 footswitches in rows of 4, an available mode with presets makes the bank size 4
    // instead of 8. A mode ending in presets also passes the offset 4, otherwise the offset is 0.
    const int bankSize = modes != nullptr && modes->hasAvailableModeWithPreset() ? footswitches / 2 : footswitches;
    const int offset = modes != nullptr && modes->hasAvailableModeEndingInPreset() ? perRow : 0;
    return getBankText (slot, bankSize, offset);
}

void PresetCellController::fillPresetCell (CellController& controller, MainStateController* main)
{
    auto& self = static_cast<PresetCellController&> (controller);
    if (self.item == nullptr)
        return;
    self.setText ("bankLabel", getPresetBankText (*self.item, main));
    if (self.readBool ("isSaved"))
    {
        self.setText ("nameLabel", self.readText ("name"));
        self.setNameColour (12);
        const auto author = self.readText ("author");
        self.setText ("authorLabel", author.isEmpty() ? juce::String ("You") : author);
        if (auto* label = self.find<juce::Label> ("authorLabel"); label != nullptr && self.cell != nullptr)
            updateLabelTooltip (*self.cell, *label);
        self.setText ("dateLabel", getDateText (self.item->hasProperty ("date") ? (juce::int64) self.item->get ("date") : 0));

        auto version = mainSubModel (main, "version");
        const auto unit = version != nullptr && version->hasProperty ("kiposGitHash") ? version->get ("kiposGitHash").toString() : juce::String();
        const auto needed = usb::stripVersionSuffix (self.readText ("briskoVersion"));
        // The natural comparison reads runs of digits as numbers, so 1.10 counts as newer than
        // 1.9, which a plain text comparison would turn round. The suffixes come off both sides
        // first, so that they do not decide the result.
        if (needed.compareNatural (usb::stripVersionSuffix (unit), false) > 0)
            self.setVisible ("briskoUpdateView", true);

        const auto instrument = self.readText ("instrument");
        self.setVisible ("instrument", instrument.isNotEmpty());
        // The picture is looked up by the instrument's own text: "guitar" gives "guitar.svg". An
        // instrument without a file of that name has no picture to show.
        if (instrument.isNotEmpty())
            self.setBackgroundImage ("instrument", instrument + ".svg");
    }
    else
    {
        // The name, author and date are written in this branch too, so that texts of a saved
        // preset do not stay when the same cell is filled again.
        self.setNameColour (10);
        self.setText ("nameLabel", "Unsaved");
        self.setText ("authorLabel", {});
        self.setText ("dateLabel", {});
        self.setVisible ("instrument", false);
    }
}

void PresetCellController::initialize()
{
    auto* main = getMainState();
    auto* directory = main != nullptr ? main->getDirectoryStateController() : nullptr;
    const auto current = directory != nullptr ? directory->getCurrentPresetStateController().getCurrentPresetModel() : nullptr;

    // The saved presets' names turn green while selected; an empty slot stays grey.
    if (readBool ("isSaved") && cell != nullptr && cell->isLayoutAttached())
        setupNameLabelStateColourCallback();

    updateOnDeviceMarkUnderName();

    fillPresetCell (*this, main);
    // The row is active only when it holds the very node that is loaded, so an equal name is not
    // enough. The null test keeps a row without an item from matching when no preset is current.
    updateActiveIndicator (current != nullptr && current == item);

    const bool remoteFolder = section != nullptr && (section->isCloudFolder() || section->isDownloadsFolder());
    if (auto* like = find<velmo::layout::DrawableButton> ("likeButton"))
    {
        if (! remoteFolder && readBool ("isSaved"))
        {
            like->onClick = [this] { toggleFavorite(); };
            updateFavoriteButtonState();
            const bool favourite = readBool ("isFavorite");
            setHoverOnly (like, ! favourite);
            // The state is copied from the model without a notification, so that showing a
            // favourite does not set off the button's listeners.
            like->setToggleState (favourite, juce::dontSendNotification);
            if (favourite)
                like->setVisible (true);
        }
        else
        {
            // Hover handling is turned off before hiding, so that moving the mouse over the row
            // does not bring the button back.
            setHoverOnly (like, false);
            like->setVisible (false);
        }
    }
    setHoverOnly (find<juce::Component> ("contextMenuButton"), true);

    const bool noBanks = remoteFolder || (section != nullptr && section->showsPluginPresets());
    {
        // Each column moves the ones after it: the row is laid out once for both.
        const velmo::layout::Tree::LayoutHold hold (cell != nullptr ? cell->getLayoutTree() : nullptr);
        // Sections without banks give the bank column no width, and the name grows by 84 px, from
        // 234 to 318.
        setWidth ("bankLabel", noBanks ? 0 : 36);
        setWidth ("nameLabel", noBanks ? 318 : 234);
    }

    updateDownloadingSpinner();
    if (cell != nullptr)
        cell->stateChanged();
}

void PresetCellController::updateActiveIndicator (bool isActive)
{
    setVisible ("speaker", isActive);
    setVisible ("activeLabel", isActive);
}

void PresetCellController::updateFavoriteButtonState()
{
    auto* like = find<velmo::layout::DrawableButton> ("likeButton");
    if (like == nullptr)
        return;
    const juce::String image (readBool ("isFavorite") ? "favouriteSelectedHover.svg" : "favouriteNormalDown.svg");
    // The property names the new image, reapplyStyle makes the button take it up, and repaint
    // shows it, so the order matters.
    like->setNodeProperty ("overDownImage", image, true);
    like->reapplyStyle ("overDownImage");
    like->repaint();
}

void PresetCellController::toggleFavorite()
{
    auto* main = getMainState();
    if (main == nullptr || ! readBool ("isSaved"))
        return;
    // Read before the task runs, because the task is told to write the opposite value and a later
    // reading could give the new state.
    const bool wasFavourite = readBool ("isFavorite");
    UpdateModelsFavoriteStateTask (*main, { item }, ! wasFavourite, 0).execute();
    if (! wasFavourite)
        updateFavoriteButtonState();
}
} // namespace velmo::malvor::common
