/*
 * Turns mouse, keyboard and drag events on one tile into callbacks, and draws the tile from a few
 * shared flags. The hover, selection, editing, dragging and Option flags choose the colours, icons
 * and texts, so a handler changes its flag first and then updates colours or repaints. A press may
 * open the name editor, wait for a possible double click, or become a drag, and the release
 * handler reads what the press left behind. The committed name is kept apart from what the name
 * box shows, which lets Escape and drag previews be undone. Owner callbacks may destroy the tile,
 * so code that continues after one checks that the tile still exists.
 */
#include "app/ui/layout/gigview/Slot.h"

#include "app/ui/layout/ApplicationColours.h"
#include "app/ui/layout/MalvorNameInputFilter.h"
#include "velmo_core/gui/VelmoDragAndDropContainer.h"
#include "velmo_layout/Animation.h"
#include "velmo_layout/AnimationLayer.h"
#include "velmo_layout/AnimationManager.h"
#include "velmo_layout/LayoutImages.h"
#include "velmo_layout/ListCell.h"

#include <stdexcept>

namespace velmo::malvor::common::layout::gigview
{
namespace
{
constexpr double dragModeFadeMs = 400.0;
constexpr float draggedAlpha = 0.8f, otherAlpha = 0.4f;

/** Calls a copy of the callback: the owner's answer may destroy the slot that holds it. */
template <typename Function, typename... Args>
void callIfSet (const Function& function, Args&&... args)
{
    if (function)
    {
        auto call = function;
        call (std::forward<Args> (args)...);
    }
}

// Runs before an array is indexed. The type is unsigned, so a negative argument wraps to a huge
// value and is refused just like 3.
void checkState (size_t state)
{
    if (state >= Slot::numStates)
        throw std::out_of_range ("gig view slot: display state " + std::to_string (state) + " above 2");
}
} // namespace

const juce::String Slot::swapHint ("Drag and drop to swap, hold Option to replace");
const juce::String Slot::replaceHint ("Drag and drop to replace");

//==============================================================================
Slot::LetterLabel::LetterLabel (Slot& owner) : slot (owner)
{
    // The label lies on top of the slot; letting the mouse through keeps hover and presses on the
    // letter with the slot.
    setInterceptsMouseClicks (false, false);
}

void Slot::LetterLabel::paint (juce::Graphics& g)
{
    // The state is read from the slot at paint time. The label keeps no copy of it, so a repaint
    // of the slot is enough to recolour the letter.
    const auto colour = slot.letterColours[slot.getDisplayState()];
    juce::AttributedString letters;
    letters.setJustification (juce::Justification::centred);
    // Letter and suffix go into one attributed string, so they are centred together as a unit
    // although their heights differ (26 and 20 by default).
    letters.append (slot.letter, slot.letterFont.withHeight (slot.getLetterFontHeight()), colour);
    if (slot.letterSuffix.isNotEmpty())
        letters.append (slot.letterSuffix, slot.letterFont.withHeight (slot.getLetterSuffixFontHeight()), colour);
    letters.draw (g, getLocalBounds().toFloat());
}

//==============================================================================
Slot::Slot (unsigned long slotId, velmo::layout::AnimationLayer& layer)
    : Slot (slotId, layer, std::make_unique<juce::TextEditor>())
{
    // Passing true hands the filter to the editor, which deletes it. Only this constructor
    // installs the filter; an editor passed to the other one keeps whatever filter it came with.
    nameEditor->setInputFilter (Slot::createNameInputFilter(), true);
}

Slot::Slot (unsigned long slotId, velmo::layout::AnimationLayer& layer, std::unique_ptr<juce::TextEditor> editor)
    : animationLayer (layer), sceneColour (slotId), id (slotId), nameEditor (std::move (editor))
{
    // setup and the later methods dereference the editor without a check, so a null argument is
    // replaced by a plain editor, which has no input filter.
    if (nameEditor == nullptr)
        nameEditor = std::make_unique<juce::TextEditor>();
    setup();
}

Slot::~Slot()
{
    // The fade's callbacks capture this slot and call setAlpha on it, so the fade has to be
    // stopped while the slot still exists. The waiting click captures the slot too.
    animationLayer.stopAnimation (getAlphaAnimationId());
    pendingClick.reset();
}

// Runs inside the constructor, so the virtual calls made here reach this class's versions and not
// a subclass's overrides. Both editors must exist before editingStateChanged, because
// updateColours uses both.
void Slot::setup()
{
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
    letterLabel = std::make_unique<LetterLabel> (*this);
    addAndMakeVisible (*letterLabel);

    hintEditor = std::make_unique<juce::TextEditor>();
    setupEditor (*nameEditor);
    setupEditor (*hintEditor);

    // JUCE delivers a text editor's focus loss as a posted message, so the onFocusLost handler
    // runs after `editing` is cleared here and does not report the name a second time. The report
    // comes last because the owner may destroy the slot in it. It is sent even when the name is
    // unchanged.
    nameEditor->onReturnKey = [this] {
        text = nameEditor->getText();
        giveAwayKeyboardFocus();
        setEditing (false);
        reportNameCommitted();
    };
    // Puts the committed name back in the box before editing ends. The later focus loss then finds
    // `editing` false and commits nothing.
    nameEditor->onEscapeKey = [this] {
        nameEditor->setText (text, false);
        giveAwayKeyboardFocus();
        setEditing (false);
    };
    nameEditor->onFocusLost = [this] {
        if (! editing)
            return;
        setText (nameEditor->getText());
        setEditing (false);
        reportNameCommitted();
    };
    addAndMakeVisible (*nameEditor);

    hintEditor->setReadOnly (true);
    hintEditor->setMultiLine (true, true);
    hintEditor->setJustification (juce::Justification::centred);
    hintEditor->setCaretVisible (false);
    // The hint can cover the place under the pointer; if it caught the mouse, the slot would stop
    // receiving the moves that decide whether the hint stays.
    hintEditor->setInterceptsMouseClicks (false, false);
    // Added without being made visible: the name shows first, and showHint switches between the
    // two.
    addChildComponent (*hintEditor);
    hintEditor->setText (swapHint, false);

    swapIcon = velmo::layout::getDrawable ("gigviewSwap.svg");
    replaceIcon = velmo::layout::getDrawable ("gigviewClone.svg");
    editIcon = velmo::layout::getDrawable ("gigviewEdit.svg");

    editingStateChanged();
}

void Slot::reportNameCommitted()
{
    // The safe pointer becomes null when the component is deleted. Without the test, reading
    // onEditingFinished after a destroying onNameChanged would touch freed memory.
    juce::Component::SafePointer<Slot> alive (this);
    callIfSet (onNameChanged, *this);
    if (alive != nullptr)
        callIfSet (onEditingFinished, *this);
}

// Gives both editors the same bare look: with transparent background and outlines, the colour
// filled in by the slot's paint shows through behind the text.
void Slot::setupEditor (juce::TextEditor& editor)
{
    editor.setScrollbarsShown (false);
    editor.setPopupMenuEnabled (false);
    editor.setScrollBarThickness (getLookAndFeel().getDefaultScrollbarWidth());
    editor.setIndents (0, 0);
    editor.setColour (juce::CaretComponent::caretColourId, juce::Colours::white);
    for (const auto colourId : { juce::TextEditor::backgroundColourId, juce::TextEditor::outlineColourId,
                                 juce::TextEditor::focusedOutlineColourId, juce::TextEditor::shadowColourId })
        editor.setColour (colourId, juce::Colours::transparentBlack);
    editor.setColour (juce::TextEditor::highlightedTextColourId, paletteColour (16));
    editor.setColour (juce::TextEditor::highlightColourId, paletteColour (33));
}

size_t Slot::getDisplayState() const noexcept
{
    // Selection wins over hover: a slot that is both gives 2, not 1.
    return selected ? selectedState : (hovered ? hoveredState : normalState);
}

juce::Identifier Slot::getAlphaAnimationId() const
{
    // The id keeps the keys of different slots apart: id 3 gives "gigviewSlot3AlphaAnimation". The
    // fade is started and stopped by this same key.
    return juce::Identifier ("gigviewSlot" + juce::String (id) + "AlphaAnimation");
}

//==============================================================================
void Slot::setEditOptions (const EditOptions& options) noexcept
{
    // `enabled` gates the other two: with enabled false and both others true, all three flags end
    // up false.
    editable = options.enabled;
    editOnDoubleClick = options.enabled && options.onDoubleClick;
    editIconShown = options.enabled && options.showIcon;
}

void Slot::setLetterFont (const juce::Font& font)
{
    letterFont = font;
    resized();
}

void Slot::setHintFont (const juce::Font& font)
{
    // Only the typeface and style of the given font last: resized replaces its height with
    // getHintFontHeight.
    hintEditor->setFont (font);
    resized();
}

void Slot::storeAt (std::array<juce::Colour, numStates>& colours, juce::Colour colour, size_t state)
{
    checkState (state);
    colours[state] = colour;
}

void Slot::storeAt (std::array<juce::Colour, numStates>& colours, juce::Colour colour, const std::vector<size_t>& states)
{
    // All the states are checked before the first write, so a list such as {0, 5} throws and
    // leaves the array as it was.
    for (const auto state : states)
        checkState (state);
    for (const auto state : states)
        colours[state] = colour;
}

void Slot::setBackgroundColour (juce::Colour colour, size_t state)
{
    storeAt (backgroundColours, colour, state);
    repaint();
}

void Slot::setBackgroundColours (juce::Colour colour, const std::vector<size_t>& states)
{
    storeAt (backgroundColours, colour, states);
    repaint();
}

void Slot::setLetterColour (juce::Colour colour, size_t state)
{
    storeAt (letterColours, colour, state);
    updateAccessoryColours();
}

void Slot::setLetterColours (juce::Colour colour, const std::vector<size_t>& states)
{
    storeAt (letterColours, colour, states);
    updateAccessoryColours();
}

void Slot::setTextColour (juce::Colour colour, size_t state)
{
    storeAt (textColours, colour, state);
    updateColours();
}

void Slot::setTextColours (juce::Colour colour, const std::vector<size_t>& states)
{
    storeAt (textColours, colour, states);
    updateColours();
}

void Slot::setSwapIconColour (juce::Colour colour, size_t state)
{
    storeAt (swapIconColours, colour, state);
    repaint();
}

void Slot::setReplaceIconColour (juce::Colour colour, size_t state)
{
    storeAt (replaceIconColours, colour, state);
    repaint();
}

void Slot::setEditIconColour (juce::Colour colour, size_t state)
{
    storeAt (editIconColours, colour, state);
    repaint();
}

void Slot::setTextAlpha (size_t state, float alpha)
{
    checkState (state);
    // Stored as given; updateColours limits it to 0 to 1 when it is used, so 1.5 acts as 1.
    textAlphas[state] = alpha;
    updateColours();
}

void Slot::setEditingBackgroundColour (juce::Colour colour)
{
    editingBackgroundColour = colour;
    repaint();
}

void Slot::setEditingTextColour (juce::Colour colour)
{
    editingTextColour = colour;
    editingStateChanged();
}

//==============================================================================
void Slot::setText (const juce::String& newText)
{
    // Compares with the committed name, not with what the box shows. Setting the same name again
    // therefore does not clear a drag preview from the box.
    if (newText == text)
        return;
    text = newText;
    nameEditor->setText (text, false);
}

void Slot::setSceneColour (unsigned long) {}

void Slot::setNameFont (const juce::Font& font)
{
    nameEditor->setFont (font);
    resized();
}

juce::TextEditor::InputFilter* Slot::createNameInputFilter()
{
    // Returned as a raw pointer that the caller must own; the constructor gives it to the editor.
    return new MalvorNameInputFilter (MalvorNameInputFilter::specialPresetCharacters, 16);
}

void Slot::refresh()
{
    updateAccessoryColours();
    updateColours();
    repaint();
}

void Slot::hoverChanged()
{
    updateColours();
    repaint();
    // Called last, since the owner may destroy the slot in this callback.
    callIfSet (onHoverChanged, *this, hovered);
}

void Slot::editingStateChanged()
{
    setMouseCursor (editing ? juce::MouseCursor::NormalCursor : juce::MouseCursor::PointingHandCursor);
    // Outside editing the name box lets the mouse through, so a press on the name reaches the slot
    // and can select, drag or open it. During editing the box takes the mouse to place the caret.
    nameEditor->setInterceptsMouseClicks (editing, false);
    nameEditor->setReadOnly (! editing);
    nameEditor->setCaretVisible (editing);
    nameEditor->moveCaretToEnd();
    updateColours();
    repaint();
}

void Slot::updateColours()
{
    if (editing)
    {
        // The true argument also makes this the colour of text typed from now on, not just of the
        // text already there.
        nameEditor->applyColourToAllText (editingTextColour, true);
        return;
    }
    const auto state = getDisplayState();
    const auto colour = textColours[state];
    hintEditor->applyColourToAllText (colour, true);
    // Hover decides the alpha even on a selected slot, while the colour still follows the
    // selection. With alphas {1, 0.5, 1}, a slot both selected and hovered gets textColours[2] at
    // alpha 0.5.
    const auto alpha = textAlphas[hovered ? hoveredState : state];
    nameEditor->applyColourToAllText (colour.withAlpha (juce::jlimit (0.0f, 1.0f, alpha)), true);
}

void Slot::setEditing (bool shouldEdit)
{
    // A repeated call does nothing, so the editor is not opened or closed twice.
    if (editing == shouldEdit)
        return;
    editing = shouldEdit;
    if (! editable)
        return;
    editingStateChanged();
    if (editing)
    {
        // The subclass lays out the name box first. Focus is taken only if the box is on screen,
        // which JUCE requires of a component that grabs it.
        showEditor();
        // The press that opened the editor went to the slot: the typing goes to the name.
        if (nameEditor->isShowing())
            nameEditor->grabKeyboardFocus();
    }
    else
    {
        hideEditor();
    }
}

void Slot::showHint (bool shouldShowHint)
{
    // Exactly one of the two texts is visible at a time.
    nameEditor->setVisible (! shouldShowHint);
    hintEditor->setVisible (shouldShowHint);
}

void Slot::updateHintText()
{
    hintEditor->setText (replaceModifierDown ? replaceHint : swapHint, false);
    updateColours();
}

//==============================================================================
void Slot::paint (juce::Graphics& g)
{
    if (editing)
    {
        // While the name is edited, neither the state background nor any icon is drawn.
        g.fillAll (editingBackgroundColour);
        return;
    }
    g.fillAll (backgroundColours[getDisplayState()]);
    if (! hovered || dragging)
        return;
    // At most one of the swap and replace icons is drawn, chosen by Option; the edit icon is
    // independent of that choice.
    if (swapEnabled && ! replaceModifierDown)
        drawIcon (g, swapIcon.get(), swapIconBounds, swapIconColours, swapIconHovered);
    else if (replaceEnabled && replaceModifierDown)
        drawIcon (g, replaceIcon.get(), replaceIconBounds, replaceIconColours, replaceIconHovered);
    if (editIconShown)
        drawIcon (g, editIcon.get(), editIconBounds, editIconColours, editIconHovered);
}

void Slot::drawIcon (juce::Graphics& g, const juce::Drawable* icon, juce::Rectangle<int> bounds, const std::array<juce::Colour, numStates>& colours,
                     bool iconHovered) const
{
    if (icon == nullptr)
        return;
    // Icons are drawn only on a hovered slot, so the hovered entry would say nothing new: just
    // entries 0 and 2 are used. An icon under the pointer takes the text colour instead of its
    // own.
    const auto state = selected ? selectedState : normalState;
    const auto colour = iconHovered ? textColours[state] : colours[state];
    // replaceColour alters the drawable for good. Recolouring the original would leave no black to
    // replace at the next paint, so each paint works on a copy.
    auto copy = icon->createCopy();
    copy->replaceColour (juce::Colours::black, colour);
    // The icon is shrunk to fit but not enlarged: a 24 by 24 drawing stays 24 in a 40 pixel box
    // and becomes 12 in a 12 pixel one.
    copy->drawWithin (g, bounds.toFloat(), juce::RectanglePlacement::centred | juce::RectanglePlacement::onlyReduceInSize, 1.0f);
}

void Slot::resized()
{
    letterLabel->setBounds (getLetterBounds());
    // The height comes from the virtual method, whatever height the font was set with. setFont
    // covers text inserted later, applyFontToAllText the text already in the box.
    const auto nameFont = nameEditor->getFont().withHeight (getNameFontHeight());
    nameEditor->setFont (nameFont);
    nameEditor->applyFontToAllText (nameFont, true);
    nameEditor->setBounds (getNameEditorBounds());
    const auto hintFont = hintEditor->getFont().withHeight (getHintFontHeight());
    hintEditor->setFont (hintFont);
    hintEditor->applyFontToAllText (hintFont, true);
    hintEditor->setBounds (getHintBounds());
    // Bounds are fetched only for enabled icons. An icon enabled after the last layout keeps its
    // old, initially empty rectangle and cannot be hit until resized runs again.
    if (swapEnabled)
        swapIconBounds = getSwapIconBounds();
    if (replaceEnabled)
        replaceIconBounds = getReplaceIconBounds();
    if (editIconShown)
        editIconBounds = getEditIconBounds();
}

//==============================================================================
void Slot::mouseEnter (const juce::MouseEvent& e)
{
    hovered = true;
    // Read from the event because Option may have gone down before the pointer arrived.
    replaceModifierDown = optionDown (e.mods);
    updateHintText();
    hoverChanged();
}

void Slot::mouseExit (const juce::MouseEvent& e)
{
    // An exit also comes when the pointer moves onto a child that takes the mouse, such as the
    // open name box. Testing the position keeps the slot hovered then, and onHoverChanged receives
    // the tested value.
    hovered = getLocalBounds().contains (e.getEventRelativeTo (this).getPosition());
    if (swapEnabled)
        swapIconHovered = false;
    if (replaceEnabled)
        replaceIconHovered = false;
    if (editIconShown)
        editIconHovered = false;
    hintEditor->setText ({}, false);
    hoverChanged();
}

void Slot::modifierKeysChanged (const juce::ModifierKeys& modifiers)
{
    // This flag picks the icon and the hint, decides whether the swap icon answers a release, and
    // on a dragged slot chooses between onSwap and onReplace.
    replaceModifierDown = replaceEnabled && optionDown (modifiers);
    updateHintText();
    repaint();
}

void Slot::mouseMove (const juce::MouseEvent& e)
{
    if (dragging)
    {
        showHint (false);
        return;
    }
    if (! anyIconEnabled())
        return;
    const auto at = e.getEventRelativeTo (this).position;
    bool changed = false;
    // Updates one icon's hover flag and notes whether it changed, so that several changes cost one
    // repaint. The comparison must come before the assignment. An icon that failed to load is
    // never hovered.
    const auto track = [&] (bool enabled, const juce::Drawable* icon, juce::Rectangle<int> bounds, bool& flag) {
        if (! enabled)
            return;
        const bool over = icon != nullptr && bounds.toFloat().contains (at);
        changed = changed || over != flag;
        flag = over;
    };
    track (swapEnabled, swapIcon.get(), swapIconBounds, swapIconHovered);
    track (replaceEnabled, replaceIcon.get(), replaceIconBounds, replaceIconHovered);
    track (editIconShown, editIcon.get(), editIconBounds, editIconHovered);
    // Only the swap and replace icons bring up the hint; over the edit icon the name stays
    // visible.
    if (swapEnabled || replaceEnabled)
        showHint (! dragging && (swapIconHovered || replaceIconHovered));
    if (changed)
        repaint();
}

void Slot::mouseDown (const juce::MouseEvent& e)
{
    if (e.mods.isPopupMenu())
        return;
    // Refreshes the icon flags for the place of this press, since handleMouseClick and mouseUp
    // decide by them.
    mouseMove (e);
    handleMouseClick (false);
}

void Slot::mouseDoubleClick (const juce::MouseEvent& e)
{
    if (e.mods.isPopupMenu())
        return;
    mouseMove (e);
    handleMouseClick (true);
}

void Slot::handleMouseClick (bool doubleClick)
{
    dragging = false;
    if (editable)
    {
        // A second press drops the click still waiting from the first, and the double click drops
        // the one the second press started. The editor then opens without any click being
        // reported.
        pendingClick.reset();
        if ((editIconShown && editIconHovered) || (editOnDoubleClick && doubleClick))
        {
            setEditing (true);
            return;
        }
        if (editOnDoubleClick)
        {
            if (onClick)
                pendingClick = std::make_unique<velmo::layout::MouseDoubleClickTaskChecker> (
                    animationLayer.getManager().getClock(), juce::MouseEvent::getDoubleClickTimeout(), [this] {
                        pendingClick.reset();
                        // A click beside the open name editor selects nothing.
                        if (! editing)
                            callIfSet (onClick, *this, SlotSelectionType::Pressed);
                    });
            // With double-click editing the press is reported by the waiting click alone, so
            // clicksOnMouseDown has no say here.
            return;
        }
    }
    // A double click adds no report of its own, because its presses already came through
    // mouseDown.
    if (! doubleClick && clicksOnMouseDown())
        callIfSet (onClick, *this, SlotSelectionType::Pressed);
}

void Slot::mouseUp (const juce::MouseEvent& e)
{
    if (dragging)
    {
        // Cleared before the callback so that an owner asking isDragging sees the drag as over.
        // The release that ends a drag is not reported as a click.
        dragging = false;
        callIfSet (onDragModeChanged, *this, false);
        return;
    }
    if (e.mods.isPopupMenu() || anyIconHovered())
    {
        // Only the swap icon answers a release, and only while it is the icon shown (with
        // Option held the replace icon stands in its place).
        const bool swapIconShown = swapEnabled && ! replaceModifierDown;
        if (swapIconHovered && swapIconShown && onSwapIconClicked)
        {
            // Done before the callback, after which the slot may no longer exist.
            showHint (false);
            callIfSet (onSwapIconClicked, *this);
        }
        return;
    }
    // By default nothing waits and no press was reported, so the release is the click. If a press
    // was or will be reported, the release stays silent unless reportsReleaseAfterPress asks for
    // it.
    if ((pendingClick != nullptr || clicksOnMouseDown()) && ! reportsReleaseAfterPress())
        return;
    if (! editing)
        callIfSet (onClick, *this, SlotSelectionType::Released);
}

void Slot::mouseDrag (const juce::MouseEvent& e)
{
    if (e.mods.isPopupMenu())
        return;
    // A distance of 5 does not start a drag, 6 does. The `dragging` test keeps further moves of
    // the same gesture from starting it again.
    if (! e.mouseWasDraggedSinceMouseDown() || e.getDistanceFromDragStart() < dragThreshold || editing || dragging
        || ! (swapEnabled || replaceEnabled))
        return;
    auto* container = velmo::VelmoDragAndDropContainer::findParentDragContainerFor (this);
    if (container == nullptr)
        return;
    // The gesture is now a drag: a click left waiting would report `Pressed` in the middle of it.
    // This comes after the container test, so without a container the click survives.
    pendingClick.reset();
    // Must precede the snapshot, so that the drag image shows the name instead of the hint.
    showHint (false);
    constexpr float scale = 2.0f;
    // Rendered at twice the size for sharpness: a 100 by 50 slot gives 200 by 100 pixels, and the
    // same scale in the request brings it back to 100 by 50 on screen.
    const auto snapshot = createComponentSnapshot (getLocalBounds(), true, scale).convertedToFormat (juce::Image::ARGB);
    // Set before the callback, because setDragModeEnabled tells the dragged slot from the others
    // by this flag.
    dragging = true;
    juce::Component::SafePointer<Slot> alive (this);
    callIfSet (onDragModeChanged, *this, true);
    if (alive == nullptr)
        return;
    velmo::VelmoDragAndDropContainer::DragRequest request;
    request.sourceDescription = juce::var ((int) id);
    request.sourceComponent = this;
    request.dragImage = juce::ScaledImage (snapshot, scale);
    // Ties the drag to the mouse or finger that began it.
    request.inputSourceCausingDrag = &e.source;
    container->startDragging (request);
}

//==============================================================================
bool Slot::isInterestedInDragSource (const SourceDetails& details)
{
    if (onIsInterestedInDragSource)
        return onIsInterestedInDragSource (details);
    // A source component deleted during the drag reads as null here, so the cast fails and the
    // drag is declined.
    return dropTargetEnabled && dynamic_cast<Slot*> (details.sourceComponent.get()) != nullptr;
}

void Slot::itemDragEnter (const SourceDetails& details)
{
    if (onItemDragEnter)
    {
        callIfSet (onItemDragEnter, details);
        return;
    }
    auto* source = dynamic_cast<Slot*> (details.sourceComponent.get());
    // An Option drag gets no preview, since it replaces this slot and does not exchange names.
    if (! dropTargetEnabled || source == nullptr || source->replaceModifierDown)
        return;
    // A preview of the swap: each name box shows the other's name.
    nameEditor->setText (source->text, false);
    // Only the boxes change; both `text` fields keep the committed names, from which itemDragExit
    // restores them. With A over B, B's box shows A and A's shows B until the drag leaves.
    source->nameEditor->setText (text, false);
}

void Slot::itemDragExit (const SourceDetails& details)
{
    if (onItemDragExit)
    {
        callIfSet (onItemDragExit, details);
        return;
    }
    auto* source = dynamic_cast<Slot*> (details.sourceComponent.get());
    if (! dropTargetEnabled || source == nullptr || source->replaceModifierDown)
        return;
    nameEditor->setText (text, false);
    source->nameEditor->setText (source->text, false);
}

void Slot::itemDropped (const SourceDetails& details)
{
    if (onItemDropped)
    {
        callIfSet (onItemDropped, details);
        return;
    }
    auto* source = dynamic_cast<Slot*> (details.sourceComponent.get());
    if (! dropTargetEnabled || source == nullptr || source == this)
        return;
    // The source's flag is read at the moment of the drop, so Option counts as it stands then.
    // Names are not changed here; the exchange or replacement is left to the callback.
    if (source->replaceModifierDown)
        callIfSet (onReplace, *source, *this);
    else
        callIfSet (onSwap, *source, *this);
}

//==============================================================================
void Slot::setDragModeEnabled (bool enabled)
{
    // Repeating the current mode must not start the fade again.
    if (dragModeEnabled == enabled)
        return;
    dragModeEnabled = enabled;
    // The fade back starts from the alpha the slot faded to, even though the dragged slot
    // is no longer `dragging` when the drag ends.
    if (enabled)
        dragModeAlpha = dragging ? draggedAlpha : otherAlpha;
    const auto target = dragModeAlpha;
    // For a target of 0.4 the fade in gives alpha 1.0 at p = 0, 0.7 at 0.5 and 0.4 at 1; the fade
    // back runs 0.4, 0.7, 1.0. The second callback sets the exact end value. Both hold `this`,
    // which is why the destructor stops the animation by its key.
    auto fade = std::make_shared<velmo::layout::VariantAnimation<float>> (
        getAlphaAnimationId(), juce::Range<float> (0.0f, 1.0f), dragModeFadeMs, velmo::layout::Animation::easeInSine,
        [this, enabled, target] (float p) { setAlpha (enabled ? 1.0f - (1.0f - target) * p : target + (1.0f - target) * p); },
        [this, enabled, target] { setAlpha (enabled ? target : 1.0f); });
    animationLayer.commitAnimation (std::move (fade));
}
} // namespace velmo::malvor::common::layout::gigview
