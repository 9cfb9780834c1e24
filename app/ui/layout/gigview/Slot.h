#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace velmo::layout
{
class AnimationLayer;
class MouseDoubleClickTaskChecker;
} // namespace velmo::layout

namespace velmo::malvor::common::layout::gigview
{
/** One footswitch tile of the gig view: a preset, a scene or a stomp. It paints a
    background by its display state, a corner letter, a name that can be edited in place and
    up to three hover icons (swap, replace, edit), and turns the mouse into the callbacks
    below; it knows nothing of presets, scenes or the unit. The panels make their tiles
    through the gig view editor (Editor::State::createSlot), fill in texts, fonts, colours
    and callbacks; the editor lays the tiles out, selects them and spreads the drag mode.
    Subclasses give the geometry (the virtual bounds and font heights) and extras.

    Display state (the index of every three-entry colour and alpha array): 2 when selected,
    else 1 when hovered, else 0. A state index above 2 is refused with std::out_of_range.

    Clicks. Without double-click editing, a click reports `Released` on the mouse up
    (`Pressed` on the mouse down instead when clicksOnMouseDown says so, followed by
    `Released` when reportsReleaseAfterPress says so). With double-click editing, a single
    click reports `Pressed` once the platform's double-click time-out (400 ms) has passed on
    the layout clock without a second click, and a double click opens the name editor
    without reporting a click. No click is reported while the name is being edited, nor for
    a release over a hover icon: releasing over the swap icon calls only onSwapIconClicked.

    Name editing opens with a double click (double-click editing) or a click on the edit
    icon. Return commits the typed name (onNameChanged, then onEditingFinished), so does
    losing the keyboard focus; Escape restores the committed name and calls neither. The
    handlers are the name editor's onReturnKey, onEscapeKey and onFocusLost; a subclass may
    replace them.

    Drag and drop. A slot with swap or replace enabled is dragged once the mouse moved 6
    pixels with the button down, through the drag-and-drop container above it (none found:
    no drag); the drag's description is the slot's id as an int. onDragModeChanged reports
    the start (true) and the end (false) of that drag. While Option (alt) is held over a
    slot with replace enabled, it shows the replace icon and the hint "Drag and drop to
    replace", and a drop of it calls onReplace instead of onSwap. A slot dropped on itself
    calls nothing. setDragModeEnabled, which the editor calls on every draggable slot, fades
    the dragged slot to 0.8 and the others to 0.4 over 400 ms (the animation
    "gigviewSlot<id>AlphaAnimation" of the animation layer), and back to 1.0.

    A plain JUCE component (not a layout node), message thread only. */
class Slot : public juce::Component,
             public juce::DragAndDropTarget
{
public:
    /** The phase of a reported click. */
    enum class SlotSelectionType
    {
        Pressed = 0,
        Released = 1
    };

    /** How the name can be edited; setEditOptions turns it into the three flags. */
    struct EditOptions
    {
        bool enabled = false;
        bool onDoubleClick = false;
        bool showIcon = false;
    };

    /** Display states. */
    static constexpr size_t normalState = 0, hoveredState = 1, selectedState = 2, numStates = 3;
    /** The distance in pixels the mouse moves with the button down before a drag starts. */
    static constexpr int dragThreshold = 6;

    /** The slot with its own name editor, which gets this class's name filter. */
    Slot (unsigned long id, velmo::layout::AnimationLayer& layer);
    /** The slot with the name editor given (a subclass's own editor). */
    Slot (unsigned long id, velmo::layout::AnimationLayer& layer, std::unique_ptr<juce::TextEditor> nameEditor);
    /** Stops the slot's alpha animation first. */
    ~Slot() override;

    // ---- the letter in the corner ----
    /** Paints the slot's letter and suffix in the letter colour of the slot's display state. */
    class LetterLabel : public juce::Component
    {
    public:
        explicit LetterLabel (Slot& owner);
        void paint (juce::Graphics& g) override;

    private:
        Slot& slot;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LetterLabel)
    };

    // ---- queries ----
    unsigned long getId() const noexcept { return id; }
    unsigned long getSceneColour() const noexcept { return sceneColour; }
    juce::String getText() const { return text; }
    /** 2 when selected, else 1 when hovered, else 0. */
    size_t getDisplayState() const noexcept;

    bool isDropTargetEnabled() const noexcept { return dropTargetEnabled; }
    bool isSwapEnabled() const noexcept { return swapEnabled; }
    bool isReplaceEnabled() const noexcept { return replaceEnabled; }
    bool isEditable() const noexcept { return editable; }
    bool isEditOnDoubleClick() const noexcept { return editOnDoubleClick; }
    bool isEditIconShown() const noexcept { return editIconShown; }
    bool isEditing() const noexcept { return editing; }
    bool isSelected() const noexcept { return selected; }
    bool isDragging() const noexcept { return dragging; }
    bool isHovered() const noexcept { return hovered; }
    bool isSwapIconHovered() const noexcept { return swapIconHovered; }
    bool isReplaceIconHovered() const noexcept { return replaceIconHovered; }
    bool isEditIconHovered() const noexcept { return editIconHovered; }
    bool isReplaceModifierDown() const noexcept { return replaceModifierDown; }
    bool isDragModeEnabled() const noexcept { return dragModeEnabled; }
    bool isClickPending() const noexcept { return pendingClick != nullptr; }

    juce::TextEditor& getNameEditor() const noexcept { return *nameEditor; }
    juce::TextEditor& getHintEditor() const noexcept { return *hintEditor; }
    LetterLabel& getLetterLabel() const noexcept { return *letterLabel; }
    const juce::String& getLetter() const noexcept { return letter; }
    const juce::String& getLetterSuffix() const noexcept { return letterSuffix; }
    const juce::Font& getLetterFont() const noexcept { return letterFont; }
    juce::Colour getBackgroundColour (size_t state) const { return backgroundColours.at (state); }
    juce::Colour getLetterColour (size_t state) const { return letterColours.at (state); }
    juce::Colour getTextColour (size_t state) const { return textColours.at (state); }
    juce::Colour getEditIconColour (size_t state) const { return editIconColours.at (state); }
    float getTextAlpha (size_t state) const { return textAlphas.at (state); }
    juce::Colour getEditingBackgroundColour() const noexcept { return editingBackgroundColour; }
    juce::Colour getEditingTextColour() const noexcept { return editingTextColour; }
    /** The key of the slot's alpha animation: "gigviewSlot" + id + "AlphaAnimation". */
    juce::Identifier getAlphaAnimationId() const;

    // ---- options and looks, set by the owner ----
    void setDropTargetEnabled (bool enabled) noexcept { dropTargetEnabled = enabled; }
    void setSwapEnabled (bool enabled) noexcept { swapEnabled = enabled; }
    void setReplaceEnabled (bool enabled) noexcept { replaceEnabled = enabled; }
    /** editable = enabled; editOnDoubleClick = enabled and onDoubleClick; editIconShown =
        enabled and showIcon. */
    void setEditOptions (const EditOptions& options) noexcept;
    /** Stores the flag; the caller (the editor) calls refresh afterwards. */
    void setSelected (bool isSelected) noexcept { selected = isSelected; }
    void setLetter (const juce::String& newLetter) { letter = newLetter; }
    void setLetterSuffix (const juce::String& suffix) { letterSuffix = suffix; }
    void setLetterFont (const juce::Font& font);
    void setHintFont (const juce::Font& font);

    void setBackgroundColour (juce::Colour colour, size_t state);
    void setBackgroundColours (juce::Colour colour, const std::vector<size_t>& states);
    void setLetterColour (juce::Colour colour, size_t state);
    void setLetterColours (juce::Colour colour, const std::vector<size_t>& states);
    void setTextColour (juce::Colour colour, size_t state);
    void setTextColours (juce::Colour colour, const std::vector<size_t>& states);
    void setSwapIconColour (juce::Colour colour, size_t state);
    void setReplaceIconColour (juce::Colour colour, size_t state);
    void setEditIconColour (juce::Colour colour, size_t state);
    /** The alpha the name's text colour takes in that state (its own alpha is replaced). */
    void setTextAlpha (size_t state, float alpha);
    void setEditingBackgroundColour (juce::Colour colour);
    void setEditingTextColour (juce::Colour colour);

    /** Enters or leaves the dimmed look of a running drag (see the class comment); the
        editor calls it on every slot with swap or replace enabled. */
    void setDragModeEnabled (bool enabled);

    // ---- callbacks, empty until the owner sets them ----
    /** A click outside the icons while the name is not edited, with its phase. */
    std::function<void (const Slot&, SlotSelectionType)> onClick;
    /** The mouse was released over the swap icon. */
    std::function<void (const Slot&)> onSwapIconClicked;
    /** A name edit ended with Return or by focus loss: first onNameChanged, then
        onEditingFinished (getText gives the new name). */
    std::function<void (const Slot&)> onNameChanged;
    std::function<void (const Slot&)> onEditingFinished;
    /** The mouse entered (true) or left (false) the slot. */
    std::function<void (const Slot&, bool hovered)> onHoverChanged;
    /** Another slot was dropped on this one: to swap the two, or (Option held over the
        dragged slot) to replace this one by the source. */
    std::function<void (const Slot& source, const Slot& target)> onSwap;
    std::function<void (const Slot& source, const Slot& target)> onReplace;
    /** Each, when set, takes the place of the slot's own handling of that drag-and-drop
        event (for drags from outside the editor). */
    std::function<bool (const juce::DragAndDropTarget::SourceDetails&)> onIsInterestedInDragSource;
    std::function<void (const juce::DragAndDropTarget::SourceDetails&)> onItemDragEnter;
    std::function<void (const juce::DragAndDropTarget::SourceDetails&)> onItemDragExit;
    std::function<void (const juce::DragAndDropTarget::SourceDetails&)> onItemDropped;
    /** A drag of this slot started (true) or ended (false); the editor sets it. */
    std::function<void (const Slot&, bool dragging)> onDragModeChanged;

    // ---- virtual operations, in their fixed order ----
    /** When the text differs: store it and show it in the name editor, without notification. */
    virtual void setText (const juce::String& newText);
    /** Nothing here; a scene slot stores its colour. */
    virtual void setSceneColour (unsigned long colour);
    /** The name editor's font, then a new layout. */
    virtual void setNameFont (const juce::Font& font);
    bool isInterestedInDragSource (const SourceDetails& details) override;
    void itemDragEnter (const SourceDetails& details) override;
    void itemDragExit (const SourceDetails& details) override;
    void itemDropped (const SourceDetails& details) override;
    virtual float getLetterFontHeight() const { return 26.0f; }
    virtual float getLetterSuffixFontHeight() const { return 20.0f; }
    virtual float getNameFontHeight() const { return 20.8f; }
    virtual float getHintFontHeight() const { return 18.2f; }
    virtual juce::Rectangle<int> getLetterBounds() const { return {}; }
    virtual juce::Rectangle<int> getNameEditorBounds() const { return {}; }
    virtual juce::Rectangle<int> getHintBounds() const { return {}; }
    virtual juce::Rectangle<int> getSwapIconBounds() const { return {}; }
    virtual juce::Rectangle<int> getReplaceIconBounds() const { return {}; }
    virtual juce::Rectangle<int> getEditIconBounds() const { return {}; }
    /** Whether a click reports `Pressed` on the mouse down (false here). */
    virtual bool clicksOnMouseDown() const { return false; }
    /** Whether such a slot also reports `Released` on the mouse up (false here). */
    virtual bool reportsReleaseAfterPress() const { return false; }
    /** Called when the name editor opens and closes; lay the name box out there. */
    virtual void showEditor() {}
    virtual void hideEditor() {}
    /** The name filter: at most 16 characters of letters, digits, space and the wide set of
        signs (MalvorNameInputFilter::specialPresetCharacters). */
    virtual juce::TextEditor::InputFilter* createNameInputFilter();
    /** updateAccessoryColours, updateColours, then a repaint. */
    virtual void refresh();
    /** updateColours, a repaint, then onHoverChanged. */
    virtual void hoverChanged();
    /** Cursor, editability, caret and colours of the name editor follow `editing`. */
    virtual void editingStateChanged();
    /** The colours of a subclass's extra parts (nothing here). */
    virtual void updateAccessoryColours() {}
    /** The name and hint texts take the colours of the display state (or the editing colour). */
    virtual void updateColours();

    void mouseMove (const juce::MouseEvent& e) override;
    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void mouseDoubleClick (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;
    void modifierKeysChanged (const juce::ModifierKeys& modifiers) override;
    void resized() override;

    /** The hint texts shown while a drag icon is hovered. */
    static const juce::String swapHint, replaceHint;

protected:
    /** Opens (true) or closes the name editor: when the flag changes and the slot is
        editable, editingStateChanged, then showEditor or hideEditor. */
    void setEditing (bool shouldEdit);
    /** The press (or the double click) after mouseMove: pending click, editing, `Pressed`. */
    void handleMouseClick (bool doubleClick);
    /** Shows the name and hides the hint (or the reverse). */
    void showHint (bool shouldShowHint);

    velmo::layout::AnimationLayer& animationLayer;
    /** Starts equal to the id; only a scene slot stores into it. */
    unsigned long sceneColour;

private:
    void setup();
    void setupEditor (juce::TextEditor& editor);
    void drawIcon (juce::Graphics& g, const juce::Drawable* icon, juce::Rectangle<int> bounds, const std::array<juce::Colour, numStates>& colours,
                   bool iconHovered) const;
    static void storeAt (std::array<juce::Colour, numStates>& colours, juce::Colour colour, size_t state);
    static void storeAt (std::array<juce::Colour, numStates>& colours, juce::Colour colour, const std::vector<size_t>& states);
    /** Option held now (alt on this platform). */
    static bool optionDown (const juce::ModifierKeys& modifiers) { return modifiers.isAltDown(); }
    bool anyIconEnabled() const noexcept { return swapEnabled || replaceEnabled || editIconShown; }
    bool anyIconHovered() const noexcept { return swapIconHovered || replaceIconHovered || editIconHovered; }
    void updateHintText();
    /** onNameChanged, then onEditingFinished unless the first destroyed the slot. */
    void reportNameCommitted();

    unsigned long id;

    bool dropTargetEnabled = false, swapEnabled = false, replaceEnabled = false;
    bool editable = false, editOnDoubleClick = false, editIconShown = false;
    bool editing = false, selected = false, dragging = false, hovered = false;
    bool swapIconHovered = false, replaceIconHovered = false, editIconHovered = false;
    bool replaceModifierDown = false, dragModeEnabled = false;
    /** The alpha the slot fades to while drag mode is on (kept to fade back from it). */
    float dragModeAlpha = 1.0f;

    std::unique_ptr<LetterLabel> letterLabel;
    std::unique_ptr<juce::TextEditor> nameEditor;
    std::unique_ptr<juce::TextEditor> hintEditor;
    std::unique_ptr<juce::Drawable> swapIcon, replaceIcon, editIcon;
    juce::Rectangle<int> swapIconBounds, replaceIconBounds, editIconBounds;
    std::unique_ptr<velmo::layout::MouseDoubleClickTaskChecker> pendingClick;

    juce::String text, letter, letterSuffix;
    juce::Font letterFont;

    std::array<juce::Colour, numStates> backgroundColours, letterColours, textColours, swapIconColours, replaceIconColours, editIconColours;
    std::array<float, numStates> textAlphas { 1.0f, 1.0f, 1.0f };
    juce::Colour editingBackgroundColour, editingTextColour;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Slot)
};
} // namespace velmo::malvor::common::layout::gigview
