#pragma once

#include "app/ui/layout/gigview/ModeSlot.h"
#include "velmo_layout/TreeComponent.h"

#include <functional>
#include <memory>
#include <vector>

namespace velmo::malvor::common::layout::gigview
{
/** The "gigviewModeEditor" layout widget, at the centre of the modes configuration window:
    the ordered list of modes the unit cycles through as a row of mode tiles (ModeSlot),
    each with a remove and a split button, and an add button while the list holds one mode
    or two single modes. Dropping a single mode on another combines them, the split button
    parts a hybrid mode again, a tile's swap button turns a hybrid upside down and dragging a
    tile across another exchanges their places (the other tile slides over in 200 ms on the
    layout clock). After every change made through the editor it calls onModesChanged (and
    after a part swap onPartsSwapped as well); setAvailableModes calls neither. The editor
    holds the list only for the window; its owner stores it.

    Layout (c = width / 2): tiles of 142 x 100 at y 33, 158 pixels apart, the first at
    c - 71 for one tile, c - 150 for two and c - 229 for three or more; the add button,
    40 x 40 at y 63, at c + 95 beside one tile, 24 pixels after the last step otherwise.

    Style "gigviewModeEditor": "fontName", "fontHeight" (11), "itemsPadding",
    "itemsOffset", "iconOffset", "textOffset", "lineWidth" (the plus sign); colours
    "backgroundColour", "slot[Marker]Background[Over|Down|Drag]Colour",
    "slot[Marker]Text[Over|Down|Drag|Disabled]Colour", "slotSwapTop/BottomCircleColour".
    Message thread only. */
class ModeEditor final : public velmo::mvc::TreeComponent<juce::Component>
{
public:
    using Mode = IGigViewModeStateController::Mode;

    /** The plus button; it does not toggle. */
    class AddButton : public juce::Button
    {
    public:
        AddButton();
        std::function<void (const AddButton&)> onClicked;
        void paintButton (juce::Graphics& g, bool highlighted, bool down) override;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AddButton)
    };

    /** One tile: the mode slot with the editor's two buttons for it (all three children of
        the editor). Destroyed split button first, then remove button, then slot. */
    struct Entry
    {
        std::unique_ptr<ModeSlot> slot;
        std::unique_ptr<juce::DrawableButton> removeButton;
        std::unique_ptr<juce::DrawableButton> splitButton;
    };

    /** A tile's size and row, the distance between tiles, the add button's size and row. */
    static constexpr int tileWidth = 142, tileHeight = 100, tileY = 33, tileStep = 158, addButtonSize = 40, addButtonY = 63;
    /** The time a tile takes to slide to its new place. */
    static constexpr double slideMs = 200.0;

    explicit ModeEditor (const velmo::layout::Factory::BuilderCallbackArgs& args);
    ~ModeEditor() override;

    /** Replaces the list and rebuilds every tile (no callback). */
    void setAvailableModes (const std::vector<Mode>& modes);
    const std::vector<Mode>& getAvailableModes() const noexcept { return modes; }
    /** Whether some tile shows a hybrid mode. */
    bool hasHybridMode() const;
    /** Makes tile `index`'s remove button remove that mode and its split button split it;
        std::out_of_range for an index outside the tiles. */
    void updateHybridModeButtonCallbacks (Mode mode, int index);
    /** Stores the list (rebuilding every tile when asked), then onModesChanged. */
    void updateModes (const std::vector<Mode>& newModes, bool rebuild);

    // ---- the list operations of the buttons and the tiles ----
    /** Appends a single mode the list lacks: after one mode, Scene for Preset and the
        Preset-Stomp hybrids, Stomp for the Preset-Scene hybrids, Preset for the rest; after
        more, the one the first two leave out (Preset unless they are Preset and Scene or
        Preset and Stomp). */
    void addMode();
    /** The list without every occurrence of the mode; a removal that would leave no mode is
        refused. */
    void removeMode (Mode mode);
    /** Every occurrence of the hybrid mode becomes its two parts, upper first. */
    void splitMode (Mode mode);
    /** Every occurrence of the target becomes the result, every occurrence of the dragged
        mode goes. */
    void combineModes (Mode dragged, Mode target, Mode result);
    /** Every occurrence of `from` becomes `to` without a rebuild; onModesChanged, then
        onPartsSwapped. */
    void swapModeParts (Mode from, Mode to);
    /** The tiles of the two modes exchange places without a rebuild, the target's tile
        sliding; then onModesChanged. */
    void swapModePositions (Mode dragged, Mode target);

    size_t getNumberOfEntries() const noexcept { return entries.size(); }
    /** Null for an index outside the tiles. */
    const Entry* getEntry (size_t index) const noexcept { return index < entries.size() ? &entries[index] : nullptr; }
    AddButton* getAddButton() const noexcept { return addButton.get(); }
    /** The key of the sliding tile's animation in the editor's animation layer. */
    static const juce::Identifier slideAnimationId;

    /** After every change made through the editor. */
    std::function<void (const ModeEditor&)> onModesChanged;
    /** After a hybrid mode was turned upside down, after onModesChanged. */
    std::function<void (const ModeEditor&)> onPartsSwapped;

    /** The editor's font: its style's "fontName" at "fontHeight" (11 when missing). */
    juce::Font getStyleFont() const;

    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void resized() override;
    std::shared_ptr<velmo::layout::StylePainter> createDefaultStylePainter() override;
    void styleApplied (bool usesDefaultPainter) override;

private:
    struct Slide;

    /** The tile's slot at x and its two buttons beside it, by the mode it shows. */
    static void placeTile (const Entry& entry, int x);
    /** The x of tile i in a row of n. */
    int tileX (size_t index, size_t count) const noexcept;
    void clearHover();
    void startSlide (ModeSlot& slot, juce::Rectangle<int> from, juce::Rectangle<int> to);
    void finishSlide();

    std::vector<Mode> modes;
    std::vector<Entry> entries;
    std::unique_ptr<AddButton> addButton;
    std::unique_ptr<Slide> slide;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ModeEditor)
};
} // namespace velmo::malvor::common::layout::gigview
