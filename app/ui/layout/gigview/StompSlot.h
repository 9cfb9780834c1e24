#pragma once

#include "app/ui/layout/gigview/ContourLookAndFeel.h"
#include "app/ui/layout/gigview/Slot.h"

#include <array>
#include <functional>
#include <memory>

namespace velmo::malvor::common::layout::gigview
{
/** The tile of one stomp footswitch. From top to bottom: a row of up to three 48-pixel block
    icons (each with an optional small text badge), a thin white underline, an optional mark
    for an inactive block, and the stomp's name in outlined text (ContourLookAndFeel); in the
    corners the letter (top right) and a momentary or secondary-stomp mark (top left). Under
    the mouse the letter makes way for a trash icon (a press on it calls onTrashClicked and
    nothing else) and the top-left mark for the edit icon.

    A momentary stomp reports `Pressed` on the press and `Released` on the release, a
    latching one only `Released`. The name is `text`; while it is empty the tile shows the
    default name. Editing shows a name editor (at most 16 characters), the default name in
    grey under it (a double click on it drops the stomp's own name) and, when the tile was
    made with one, the momentary/latching selector. Return or focus loss commits and calls
    onNameChanged (never onEditingFinished); Escape restores the shown name and reports
    nothing. A name opened shortened (longer than the editor takes) and committed untouched
    is kept as it was.

    Icon positions 0 to 2; a position above 2 is refused with std::out_of_range. The icons of
    several models overlap, each on a card of the tile's colour. A compact tile (the gig view
    shows page strips) moves the icon row and the underline up.
    Message thread. */
class StompSlot : public Slot
{
public:
    /** The small text badge of an icon; an empty text draws none. */
    struct Badge
    {
        juce::String text;
        juce::Colour fill;
        juce::Colour textColour;
    };

    static constexpr size_t numIcons = 3;
    static constexpr int iconSize = 48;
    /** The card under each icon of a tile of several models: the icon pictures' outer frame
        (inset 1 from their square, corner 9). */
    static constexpr float iconCardInset = 1.0f, iconCardCorner = 9.0f;
    /** The longest name the editor commits. */
    static constexpr int maxNameLength = 16;
    /** The characters a stomp name may hold. */
    static const juce::String nameCharacters;

    /** The name editor: when it gains the focus it shows the owner's displayed name cut to
        what its filter allows ("..." appended when cut) and selects it all. */
    class StompSlotTextEditorImpl : public juce::TextEditor
    {
    public:
        StompSlotTextEditorImpl();
        bool keyPressed (const juce::KeyPress& key) override;
        void focusGained (FocusChangeType cause) override;

        int maxLength = maxNameLength;
        StompSlot* owner = nullptr;
        /** The text character of the last key pressed (empty for keys that type nothing). */
        juce::String lastTypedCharacter;
        /** What focusGained showed, and whether that was a shortened name. */
        juce::String shownOnOpen;
        bool shortenedOnOpen = false;
    };

    /** The grey default name under the editor; a double click runs onClick. */
    class DefaultNameLabelImpl : public juce::Label
    {
    public:
        DefaultNameLabelImpl();
        void paint (juce::Graphics& g) override;
        void mouseDoubleClick (const juce::MouseEvent& e) override;

        juce::Font font;
        juce::String text;
        std::function<void()> onClick;
    };

    /** A 140 x 24 strip: a picture naming the footswitch mode behind a small switch. */
    class MomentaryLatchSelectorImpl : public juce::Component
    {
    public:
        /** The switch: its knob sits left for latching, right for momentary. */
        class SelectorSwitch : public juce::ToggleButton
        {
        public:
            SelectorSwitch();
            void paintButton (juce::Graphics& g, bool over, bool down) override;
            bool momentary = false;
        };

        MomentaryLatchSelectorImpl (std::unique_ptr<juce::Drawable> latching, std::unique_ptr<juce::Drawable> momentary);
        void resized() override;
        /** The knob's side and the picture shown. */
        void showMode (bool momentary);

        SelectorSwitch selectorSwitch;
        std::unique_ptr<juce::Drawable> latchingPicture, momentaryPicture;
    };

    StompSlot (unsigned long id, velmo::layout::AnimationLayer& layer, bool withModeSelector, bool compact);
    ~StompSlot() override;

    // ---- content ----
    void setIcon (size_t index, std::unique_ptr<juce::Drawable> icon);
    void setSelectedIcon (size_t index, std::unique_ptr<juce::Drawable> icon);
    void setBadge (size_t index, const Badge& badge);
    const juce::Drawable* getIcon (size_t index) const { return icons.at (index).get(); }
    const juce::Drawable* getSelectedIcon (size_t index) const { return selectedIcons.at (index).get(); }
    const Badge& getBadge (size_t index) const { return badges.at (index); }

    void setMultipleModels (bool multiple);
    bool hasMultipleModels() const noexcept { return multipleModels; }
    void setUnderlineShown (bool shown);
    bool isUnderlineShown() const noexcept { return underlineShown; }
    void setInactiveMarkShown (bool shown);
    bool isInactiveMarkShown() const noexcept { return inactiveMarkShown; }
    void setInactiveMarkColour (juce::Colour colour);
    juce::Colour getInactiveMarkColour() const noexcept { return inactiveMarkColour; }
    void setMomentary (bool isMomentary);
    bool isMomentary() const noexcept { return momentary; }
    void setSecondary (bool isSecondary);
    bool isSecondary() const noexcept { return secondary; }
    void setModeSelectorEnabled (bool enabled);
    void setOnModeSelectorClicked (std::function<void()> handler);
    void setDefaultName (const juce::String& name) { defaultName = name; }
    const juce::String& getDefaultName() const noexcept { return defaultName; }
    /** The label shows the name, or the default name when it is empty; `text` is unchanged. */
    void setDisplayedName (const juce::String& name);

    bool isCompact() const noexcept { return compact; }
    bool isTrashShown() const noexcept { return trashShown; }
    bool isTrashHovered() const noexcept { return trashHovered; }
    juce::Label& getNameLabel() noexcept { return nameLabel; }
    DefaultNameLabelImpl& getDefaultNameLabel() noexcept { return defaultNameLabel; }
    MomentaryLatchSelectorImpl* getModeSelector() const noexcept { return modeSelector.get(); }
    StompSlotTextEditorImpl& getStompNameEditor() const noexcept { return static_cast<StompSlotTextEditorImpl&> (getNameEditor()); }

    /** The icon row's base x (the centre icon's left edge) and the x of each icon drawn. */
    float getIconRowX() const noexcept { return (float) (getWidth() - iconSize) / 2.0f; }
    std::vector<float> getIconPositions() const;
    /** The underline: 1 pixel high, 52, 90 or 118 wide. */
    juce::Rectangle<float> getUnderlineBounds() const;
    juce::Rectangle<int> getTrashIconBounds() const { return { getWidth() - 24, 7, 15, 16 }; }

    /** A press on the trash icon shown under the mouse. */
    std::function<void()> onTrashClicked;

    // ---- the slot's geometry and behaviour ----
    void setText (const juce::String& newText) override;
    void setNameFont (const juce::Font& font) override;
    float getLetterFontHeight() const override { return 26.0f; }
    float getLetterSuffixFontHeight() const override { return 20.0f; }
    float getNameFontHeight() const override { return 20.8f; }
    juce::Rectangle<int> getLetterBounds() const override;
    juce::Rectangle<int> getNameEditorBounds() const override;
    juce::Rectangle<int> getEditIconBounds() const override { return { 8, 8, 16, 16 }; }
    bool clicksOnMouseDown() const override { return momentary; }
    bool reportsReleaseAfterPress() const override { return momentary; }
    void showEditor() override;
    void hideEditor() override;
    void updateColours() override;

    void mouseMove (const juce::MouseEvent& e) override;
    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    /** A release after a press on the trash icon reports nothing. */
    void mouseUp (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    /** Opens the editor's handlers and the default-name label (showEditor's work). */
    void showEditorAndDefaultNameLabel();
    /** Commits the edited name (nothing unless editing). */
    void finishNameEditing (bool byReturnKey);
    /** The name a commit stores: see the class comment. */
    juce::String computeEditedName();

private:
    void updateModeSelector();
    void resetToDefaultName();
    static void checkIndex (size_t index);

    ContourLookAndFeel contourLookAndFeel;
    juce::Label nameLabel;
    DefaultNameLabelImpl defaultNameLabel;
    std::unique_ptr<MomentaryLatchSelectorImpl> modeSelector;

    std::array<std::unique_ptr<juce::Drawable>, numIcons> icons, selectedIcons;
    std::array<Badge, numIcons> badges;
    std::unique_ptr<juce::Drawable> trashIcon, momentaryOnIcon, momentaryOffIcon, secondaryOnIcon, secondaryOffIcon;

    bool multipleModels = false, underlineShown = true, inactiveMarkShown = false;
    juce::Colour inactiveMarkColour;
    bool momentary = false, secondary = false;
    juce::String defaultName;
    bool trashShown = false, trashHovered = false, pressedOnTrash = false;
    const bool compact;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StompSlot)
};
} // namespace velmo::malvor::common::layout::gigview
