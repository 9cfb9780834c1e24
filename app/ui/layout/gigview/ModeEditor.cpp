/*
 * Edits an ordered list of modes shown as a row of tiles, each with a remove and a split button.
 * Clicks and drops arrive as callbacks that work out a new list and pass it to updateModes, which
 * rebuilds the tiles or keeps them and then reports the change. The modes and entries vectors run
 * in parallel by index. Swapping two tiles keeps them and slides one to its new place; a running
 * slide is finished before tiles are swapped or destroyed.
 */
#include "app/ui/layout/gigview/ModeEditor.h"

#include "velmo_core/data/FontResources.h"
#include "velmo_core/logmessage/Logger.h"
#include "velmo_layout/Animation.h"
#include "velmo_layout/AnimationLayer.h"
#include "velmo_layout/LayoutImages.h"
#include "velmo_layout/WidgetFrame.h"

#include <algorithm>
#include <stdexcept>

namespace velmo::malvor::common::layout::gigview
{
namespace
{
using Mode = ModeEditor::Mode;

constexpr int buttonSize = 24;
constexpr float tileCorner = 6.0f, plusHalfLength = 9.0f;

/** The ease of a slide that starts and ends at rest. */
double easeInOutQuadratic (double t)
{
    // Two parabolas that meet at the middle: 0.25 gives 0.125, 0.5 gives 0.5 and 0.75 gives 0.875.
    return t < 0.5 ? 2.0 * t * t : 1.0 - 2.0 * (1.0 - t) * (1.0 - t);
}

std::unique_ptr<juce::DrawableButton> makeTileButton (const juce::Drawable* normal, const juce::Drawable* over)
{
    auto button = std::make_unique<juce::DrawableButton> ("", juce::DrawableButton::ImageStretched);
    // The button takes copies of the drawables, so one set of images serves all tiles and may go
    // out of scope afterwards. Without an over image it shows the normal one.
    button->setImages (normal, over, over);
    button->setMouseCursor (juce::MouseCursor::PointingHandCursor);
    return button;
}
} // namespace

const juce::Identifier ModeEditor::slideAnimationId ("gigviewModeSlotSlideAnimation");

/** The tile sliding to its new place: its ends, and whether the slide still owns it. */
struct ModeEditor::Slide
{
    // Becomes null when the tile is deleted, so ending a slide never touches a destroyed tile.
    juce::Component::SafePointer<ModeSlot> slot;
    juce::Rectangle<int> from, to;
    // Shared with the animation's callbacks, which can outlast this struct; once false, they do
    // nothing.
    std::shared_ptr<bool> live = std::make_shared<bool> (true);
};

//==============================================================================
ModeEditor::AddButton::AddButton() : juce::Button ({})
{
    setClickingTogglesState (false);
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
    onClick = [this] {
        if (onClicked)
            onClicked (*this);
    };
}

void ModeEditor::AddButton::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    // The colours come from the parent's style, so the button draws nothing outside a ModeEditor.
    auto* editor = dynamic_cast<ModeEditor*> (getParentComponent());
    if (editor == nullptr)
        return;
    const auto* style = editor->getComponentStyle();
    const char* background = down ? "slotBackgroundDownColour" : (highlighted ? "slotBackgroundOverColour" : "slotBackgroundColour");
    const char* text = down ? "slotTextDownColour" : (highlighted ? "slotTextOverColour" : "slotTextColour");
    g.setColour (velmo::layout::styleColour (style, background));
    g.fillRoundedRectangle (getLocalBounds().toFloat(), tileCorner);
    g.setColour (velmo::layout::styleColour (style, text));
    const auto thickness = velmo::layout::styleNumber (style, "lineWidth", 0.0f);
    // Half the height serves as the centre on both axes, which needs the square bounds that
    // resized gives. The plus is 18 pixels long each way.
    const auto k = (float) getHeight() / 2.0f;
    g.drawLine (k - plusHalfLength, k, k + plusHalfLength, k, thickness);
    g.drawLine (k, k - plusHalfLength, k, k + plusHalfLength, thickness);
}

//==============================================================================
ModeEditor::ModeEditor (const velmo::layout::Factory::BuilderCallbackArgs& args) : velmo::mvc::TreeComponent<juce::Component> (args) {}

ModeEditor::~ModeEditor()
{
    // Switches the animation callbacks off while the tiles still exist, since they capture the
    // editor's address.
    finishSlide();
    entries.clear();
}

juce::Font ModeEditor::getStyleFont() const
{
    const auto* style = getComponentStyle();
    return velmo::font::FontResources::getInstance()
        ->getFont (velmo::layout::styleText (style, "fontName"))
        .withHeight (velmo::layout::styleNumber (style, "fontHeight", 11.0f));
}

bool ModeEditor::hasHybridMode() const
{
    // Asks the tiles for the modes they show, not the modes list.
    return std::any_of (entries.begin(), entries.end(), [] (const Entry& entry) { return ModeContent::isHybrid (entry.slot->content.mode); });
}

void ModeEditor::setAvailableModes (const std::vector<Mode>& newModes)
{
    // Must come before the tiles are cleared, so that no slide goes on for a tile about to be
    // destroyed.
    finishSlide();
    modes = newModes;
    const auto removeImage = velmo::layout::getDrawable ("gigviewRemove.svg");
    const auto splitOffImage = velmo::layout::getDrawable ("gigviewSplitOff.svg");
    const auto splitOnImage = velmo::layout::getDrawable ("gigviewSplitOn.svg");
    entries.clear();
    // A sole mode cannot be removed; removeMode refuses it as well.
    const bool removable = modes.size() > 1;
    for (const auto mode : modes)
    {
        Entry entry;
        entry.removeButton = makeTileButton (removeImage.get(), nullptr);
        entry.splitButton = makeTileButton (splitOffImage.get(), splitOnImage.get());
        // The callbacks hold the mode, not the index, so they stay right when tiles change places.
        // When a tile's mode changes, updateHybridModeButtonCallbacks has to bind them again.
        entry.removeButton->onClick = [this, mode] { removeMode (mode); };
        entry.splitButton->onClick = [this, mode] { splitMode (mode); };
        entry.slot = std::make_unique<ModeSlot> (*entry.removeButton, *entry.splitButton);
        auto& slot = *entry.slot;
        slot.content.mode = mode;
        // Reads content.mode, so the mode has to be set first.
        slot.content.rebuildItems();
        slot.assignedMode = mode;
        slot.isHybrid = ModeContent::isHybrid (mode);
        slot.isRemovable = removable;
        slot.updateButtonVisibility();
        slot.onModeDropped = [this] (Mode dragged, Mode target, Mode result) { combineModes (dragged, target, result); };
        slot.onPartsSwapped = [this] (Mode from, Mode to) { swapModeParts (from, to); };
        slot.onPositionsSwapped = [this] (Mode dragged, Mode target) { swapModePositions (dragged, target); };
        addAndMakeVisible (slot);
        // The buttons are siblings of the tile, added after it and so in front of it. Unlike
        // addAndMakeVisible, this call leaves their visibility as it stands.
        addChildComponent (*entry.removeButton);
        addChildComponent (*entry.splitButton);
        // Only the owning pointers move; the tile and its buttons keep their addresses.
        entries.push_back (std::move (entry));
    }
    addButton.reset();
    // A new mode can be added to one tile of either kind or to two single ones: { PresetScene }
    // and { Preset, Scene } get the button, { PresetScene, Stomp } does not.
    const bool twoSingles = modes.size() == 2 && ! ModeContent::isHybrid (modes[0]) && ! ModeContent::isHybrid (modes[1]);
    if (modes.size() == 1 || twoSingles)
    {
        addButton = std::make_unique<AddButton>();
        addButton->onClicked = [this] (const AddButton&) { addMode(); };
        addAndMakeVisible (*addButton);
    }
    resized();
}

void ModeEditor::updateHybridModeButtonCallbacks (Mode mode, int index)
{
    // The sign is tested before the cast, which would turn a negative index into a huge one.
    if (index < 0 || (size_t) index >= entries.size())
        throw std::out_of_range ("mode editor: no tile " + std::to_string (index));
    auto& entry = entries[(size_t) index];
    entry.removeButton->onClick = [this, mode] { removeMode (mode); };
    entry.splitButton->onClick = [this, mode] { splitMode (mode); };
}

void ModeEditor::updateModes (const std::vector<Mode>& newModes, bool rebuild)
{
    // Without a rebuild the caller must already have brought the tiles in line with the new list.
    // With one, the tiles and buttons that started the change are gone before onModesChanged runs.
    if (rebuild)
        setAvailableModes (std::vector<Mode> (newModes));
    else
        modes = newModes;
    if (onModesChanged)
        onModesChanged (*this);
}

//==============================================================================
void ModeEditor::addMode()
{
    auto list = modes;
    const auto has = [] (std::initializer_list<Mode> set, Mode mode) { return std::find (set.begin(), set.end(), mode) != set.end(); };
    // Preset stays the choice for any list the branches below do not name: { Scene }, { Stomp }, {
    // SceneStomp } or the pair Scene and Stomp.
    Mode added = Mode::Preset;
    if (list.size() == 1)
    {
        const auto m = list.front();
        if (has ({ Mode::Preset, Mode::PresetStomp, Mode::StompPreset }, m))
            added = Mode::Scene;
        else if (has ({ Mode::PresetScene, Mode::ScenePreset }, m))
            added = Mode::Stomp;
    }
    else if (list.size() >= 2)
    {
        const auto a = list[0], b = list[1];
        // Matches in either order, so { Stomp, Preset } gets Scene just as { Preset, Stomp } does.
        const auto pair = [a, b] (Mode x, Mode y) { return (a == x && b == y) || (a == y && b == x); };
        if (pair (Mode::Preset, Mode::Scene))
            added = Mode::Stomp;
        else if (pair (Mode::Preset, Mode::Stomp))
            added = Mode::Scene;
    }
    list.push_back (added);
    updateModes (list, true);
}

void ModeEditor::removeMode (Mode mode)
{
    auto list = modes;
    list.erase (std::remove (list.begin(), list.end(), mode), list.end());
    // The erasing was done on a copy, so a refusal leaves modes and tiles unchanged and reports
    // nothing.
    if (list.empty())
    {
        // The unit cycles through one mode at least.
        VELMO_LOG_WARN ("MODE EDITOR: REFUSED TO REMOVE THE LAST MODE " << (int) mode);
        return;
    }
    updateModes (list, true);
}

void ModeEditor::splitMode (Mode mode)
{
    std::vector<Mode> list;
    for (const auto m : modes)
    {
        // The parts take the hybrid's place in order: splitting PresetScene in { PresetScene,
        // Stomp } gives { Preset, Scene, Stomp }.
        if (m == mode)
            for (const auto part : ModeContent::partsOf (m))
                list.push_back (part);
        else
            list.push_back (m);
    }
    updateModes (list, true);
}

void ModeEditor::combineModes (Mode dragged, Mode target, Mode result)
{
    std::vector<Mode> list;
    for (const auto m : modes)
    {
        // The result takes the target's place and the dragged mode drops out: Stomp dropped on
        // Preset in { Preset, Scene, Stomp } with PresetStomp as the result gives { PresetStomp,
        // Scene }.
        if (m == target)
            list.push_back (result);
        else if (m != dragged)
            list.push_back (m);
    }
    updateModes (list, true);
}

void ModeEditor::swapModeParts (Mode from, Mode to)
{
    auto list = modes;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] == from)
        {
            list[i] = to;
            // The old callbacks still hold the previous mode, which is no longer in the list, so
            // remove and split would find nothing to change.
            if (i < entries.size())
                updateHybridModeButtonCallbacks (to, (int) i);
        }
    // Keeps the tiles. onModesChanged therefore runs before onPartsSwapped, with the new list
    // already stored.
    updateModes (list, false);
    if (onPartsSwapped)
        onPartsSwapped (*this);
}

void ModeEditor::swapModePositions (Mode dragged, Mode target)
{
    const auto count = juce::jmin (modes.size(), entries.size());
    // The count stands for "not found". An index taken for the dragged mode is not tested for the
    // target, so a mode dropped on itself finds no second place and the method returns.
    size_t a = count, b = count;
    for (size_t i = 0; i < count && (a == count || b == count); ++i)
    {
        if (a == count && modes[i] == dragged)
            a = i;
        else if (b == count && modes[i] == target)
            b = i;
    }
    if (a == count || b == count)
        return;
    // Puts a tile still sliding at its end, so the bounds read below are a resting place.
    finishSlide();
    // The reference survives the swap, which exchanges owning pointers only. With Preset dropped
    // on Stomp in { Preset, Scene, Stomp }, Stomp's tile slides from the third place to the first.
    auto& slidingSlot = *entries[b].slot;
    const auto slideFrom = slidingSlot.getBounds();
    std::swap (entries[a], entries[b]);
    std::swap (modes[a], modes[b]);
    // Every tile in its new place by the mode it shows (a hybrid's buttons lie further
    // apart); the target's tile then slides there from where it was.
    resized();
    const auto slideTo = slidingSlot.getBounds();
    // resized has put the tile and its buttons at the new place; only the tile goes back to slide,
    // while its buttons wait there.
    slidingSlot.setBounds (slideFrom);
    startSlide (slidingSlot, slideFrom, slideTo);
    // The tiles already match the list; a rebuild would destroy the one that is sliding.
    updateModes (std::vector<Mode> (modes), false);
}

//==============================================================================
void ModeEditor::startSlide (ModeSlot& slot, juce::Rectangle<int> from, juce::Rectangle<int> to)
{
    slide = std::make_unique<Slide>();
    slide->slot = &slot;
    slide->from = from;
    slide->to = to;
    // Copied into both callbacks so they can test it before they touch the editor.
    const auto live = slide->live;
    auto animation = std::make_shared<velmo::layout::VariantAnimation<float>> (
        slideAnimationId, juce::Range<float> (0.0f, 1.0f), slideMs, velmo::layout::Animation::EasingFunction (&easeInOutQuadratic),
        [this, live] (float p) {
            if (! *live || slide == nullptr || slide->slot == nullptr)
                return;
            // Moving from x 100 to 258, an eased p of 0.5 gives 179. Only the position changes,
            // not the size.
            const auto x = juce::roundToInt ((float) slide->from.getX() + (float) (slide->to.getX() - slide->from.getX()) * p);
            const auto y = juce::roundToInt ((float) slide->from.getY() + (float) (slide->to.getY() - slide->from.getY()) * p);
            slide->slot->setTopLeftPosition (x, y);
        },
        [this, live] {
            if (*live)
                finishSlide();
        });
    getAnimationLayer().commitAnimation (std::move (animation));
}

void ModeEditor::finishSlide()
{
    if (slide == nullptr)
        return;
    // Taking the slide out first makes a nested call return at once, for instance if stopping the
    // animation runs its end callback.
    auto ending = std::move (slide);
    *ending->live = false;
    if (auto* slot = ending->slot.getComponent())
    {
        // Sets the exact end bounds, also for a slide cut short halfway.
        slot->setBounds (ending->to);
        slot->setAlpha (1.0f);
    }
    // Stops the animation only if a layer exists, so that ending a slide, even in the destructor,
    // does not create one.
    if (auto* layer = getAnimationLayerIfMade())
        layer->stopAnimation (slideAnimationId);
}

//==============================================================================
void ModeEditor::clearHover()
{
    for (auto& entry : entries)
    {
        entry.slot->clearMouseOver();
        entry.slot->updateButtonVisibility();
    }
}

void ModeEditor::mouseEnter (const juce::MouseEvent&)
{
    // Entering the editor's own area means the pointer is not on a tile, so hover marks left on
    // tiles are dropped.
    clearHover();
}

void ModeEditor::mouseExit (const juce::MouseEvent&)
{
    clearHover();
}

int ModeEditor::tileX (size_t index, size_t count) const noexcept
{
    const int c = getWidth() / 2;
    // With a width of 600, one tile starts at 229, the first of two at 150 and the first of three
    // or more at 71. Each further tile lies tileStep to the right.
    const int first = count == 1 ? c - 71 : (count == 2 ? c - 150 : c - 229);
    return first + (int) index * tileStep;
}

void ModeEditor::placeTile (const Entry& entry, int x)
{
    entry.slot->setBounds (x, tileY, tileWidth, tileHeight);
    // The button centres lie half the gap above and below the tile's middle: 40 pixels for a
    // hybrid, 24 for a single mode.
    const int gap = ModeContent::isHybrid (entry.slot->content.mode) ? 80 : 48;
    // Centres the buttons (tileWidth - 132) / 2 pixels in from the tile's right edge.
    const int buttonX = x + tileWidth - (tileWidth - 132) / 2 - buttonSize / 2;
    const int removeY = tileY + (tileHeight - gap) / 2 - buttonSize / 2;
    entry.removeButton->setBounds (buttonX, removeY, buttonSize, buttonSize);
    entry.splitButton->setBounds (buttonX, removeY + gap, buttonSize, buttonSize);
}

void ModeEditor::resized()
{
    const auto count = entries.size();
    if (count == 0)
        return;
    for (size_t i = 0; i < count; ++i)
        placeTile (entries[i], tileX (i, count));
    if (addButton == nullptr)
        return;
    const int c = getWidth() / 2;
    // Beside one tile the button starts 95 pixels right of the centre; otherwise it starts 24
    // pixels into the place the next tile would take.
    const int addX = count == 1 ? c + 95 : tileX (count, count) + 24;
    addButton->setBounds (addX, addButtonY, addButtonSize, addButtonSize);
}

std::shared_ptr<velmo::layout::StylePainter> ModeEditor::createDefaultStylePainter()
{
    // As it captures nothing, the painter finds the editor through the component it is given.
    return std::make_shared<velmo::layout::StylePainter> ([] (juce::Graphics& g, juce::Component& component) {
        if (auto* editor = dynamic_cast<ModeEditor*> (&component))
            g.fillAll (velmo::layout::styleColour (editor->getComponentStyle(), "backgroundColour"));
    });
}

void ModeEditor::styleApplied (bool)
{
    repaint();
}
} // namespace velmo::malvor::common::layout::gigview
