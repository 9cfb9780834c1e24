/*
 * Draws and edits the tile of one stomp footswitch on top of the Slot base class. Setters store
 * content and flags; paint reads them, and the icon row, underline and badges are laid out from
 * the tile's width and from whether icons[2] is set. Mouse handlers keep the trash flags, which
 * decide what the corners show and whether a press goes to onTrashClicked or to the slot. Editing
 * opens in showEditor, where the editor's callbacks are attached, and commits through
 * finishNameEditing or resetToDefaultName; both store the name, leave editing, then call
 * onNameChanged. Handlers run from copies, because they may destroy the tile.
 */
#include "app/ui/layout/gigview/StompSlot.h"

#include "app/ui/layout/MalvorNameInputFilter.h"
#include "velmo_core/data/FontResources.h"
#include "velmo_layout/ColourMap.h"
#include "velmo_layout/LayoutImages.h"

#include <stdexcept>

namespace velmo::malvor::common::layout::gigview
{
namespace
{
constexpr short boldStyle = 3;
const juce::String fontFamily ("IBMPlexSans");
/** The colour the shared trash picture is drawn in; the tile draws it in its own colours. */
const juce::Colour trashPictureColour (0xFF959595);

// Runs a copy, so a handler that replaces the std::function it came from, or destroys the object
// holding it, does not pull away the code being executed. An empty function is skipped.
template <typename Function>
void callCopy (const Function& function)
{
    if (function)
    {
        auto call = function;
        call();
    }
}
} // namespace

const juce::String StompSlot::nameCharacters ("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz1234567890 #%()~'-^_$!{}@&");

//==============================================================================
StompSlot::StompSlotTextEditorImpl::StompSlotTextEditorImpl()
{
    setMultiLine (true, true);
    setJustification (juce::Justification::centred);
    setSelectAllWhenFocused (true);
    setInputFilter (new MalvorNameInputFilter (nameCharacters, maxNameLength), true);
}

bool StompSlot::StompSlotTextEditorImpl::keyPressed (const juce::KeyPress& key)
{
    const auto character = key.getTextCharacter();
    // Stored before the base class inserts the character, so the onTextChange handler finds the
    // key that caused the change. Control characters, such as return (13), leave an empty string.
    lastTypedCharacter = character >= ' ' ? juce::String::charToString (character) : juce::String();
    return juce::TextEditor::keyPressed (key);
}

// The name is taken from the owner's label, so the default name appears when the stomp has none of
// its own. The filter's result is compared with that name, and any difference counts as shortened,
// dropped characters included.
void StompSlot::StompSlotTextEditorImpl::focusGained (FocusChangeType cause)
{
    juce::TextEditor::focusGained (cause);
    // Selecting everything first lets a filter that allows for the selection, as JUCE's own length
    // filter does, treat the old text as replaced and not count it against the limit.
    selectAll();
    const auto shown = owner != nullptr ? owner->nameLabel.getText() : getText();
    auto* filter = getInputFilter();
    auto filtered = filter != nullptr ? filter->filterNewText (*this, shown) : shown;
    shortenedOnOpen = filtered != shown;
    if (shortenedOnOpen)
        filtered << "...";
    // setText bypasses the input filter, so the dots can stay although "." is not in
    // nameCharacters: a name cut to 16 characters shows as 19. Passing false keeps this from
    // reaching onTextChange as if the user had typed.
    setText (filtered, false);
    shownOnOpen = filtered;
    selectAll();
}

//==============================================================================
StompSlot::DefaultNameLabelImpl::DefaultNameLabelImpl()
{
    setJustificationType (juce::Justification::centred);
    setWantsKeyboardFocus (false);
    setAlwaysOnTop (true);
}

void StompSlot::DefaultNameLabelImpl::paint (juce::Graphics& g)
{
    g.setFont (font);
    g.setColour (velmo::layout::getColourFromHexString ("FF959595", juce::Colours::white));
    g.drawText (text, getLocalBounds(), juce::Justification::centred, true);
}

void StompSlot::DefaultNameLabelImpl::mouseDoubleClick (const juce::MouseEvent&) { callCopy (onClick); }

//==============================================================================
StompSlot::MomentaryLatchSelectorImpl::SelectorSwitch::SelectorSwitch()
{
    setClickingTogglesState (true);
    setTriggeredOnMouseDown (false);
    setWantsKeyboardFocus (false);
}

// Draws from the momentary field and not from the button's own toggle state, so the knob moves
// when showMode is called. In the 22-pixel switch the 8-pixel knob sits at x 2 or 12, which leaves
// 2 pixels at the outer end either way.
void StompSlot::MomentaryLatchSelectorImpl::SelectorSwitch::paintButton (juce::Graphics& g, bool over, bool down)
{
    g.setColour (velmo::layout::getColourFromHexString (over || down ? "FFFFFFFF" : "FFABABAB", juce::Colours::white));
    g.fillRoundedRectangle (getLocalBounds().toFloat(), 6.0f);
    g.setColour (velmo::layout::getColourFromHexString ("FF1E1E1E", juce::Colours::black));
    g.fillEllipse (momentary ? 12.0f : 2.0f, 2.0f, 8.0f, 8.0f);
}

// Takes ownership of both pictures; either may be null. They start hidden until showMode picks
// one, and they ignore the mouse. The switch is added last so that it lies in front of them.
StompSlot::MomentaryLatchSelectorImpl::MomentaryLatchSelectorImpl (std::unique_ptr<juce::Drawable> latching, std::unique_ptr<juce::Drawable> momentary)
    : latchingPicture (std::move (latching)), momentaryPicture (std::move (momentary))
{
    for (auto* picture : { latchingPicture.get(), momentaryPicture.get() })
        if (picture != nullptr)
        {
            picture->setInterceptsMouseClicks (false, false);
            addChildComponent (*picture);
        }
    addAndMakeVisible (selectorSwitch);
}

void StompSlot::MomentaryLatchSelectorImpl::resized()
{
    for (auto* picture : { latchingPicture.get(), momentaryPicture.get() })
        if (picture != nullptr)
            picture->setTransformToFit (getLocalBounds().toFloat(), juce::RectanglePlacement::centred);
    // In the 140 x 24 strip this ends 4 pixels from the right edge and leaves 6 pixels above and
    // below.
    selectorSwitch.setBounds (114, 6, 22, 12);
}

void StompSlot::MomentaryLatchSelectorImpl::showMode (bool momentary)
{
    if (latchingPicture != nullptr)
        latchingPicture->setVisible (! momentary);
    if (momentaryPicture != nullptr)
        momentaryPicture->setVisible (momentary);
    selectorSwitch.momentary = momentary;
    selectorSwitch.repaint();
}

//==============================================================================
StompSlot::StompSlot (unsigned long slotId, velmo::layout::AnimationLayer& layer, bool withModeSelector, bool isCompact)
    : Slot (slotId, layer, std::make_unique<StompSlotTextEditorImpl>()), compact (isCompact)
{
    trashIcon = velmo::layout::getDrawable ("trashIcon.svg");
    momentaryOnIcon = velmo::layout::getDrawable ("stompOnMomentaryIcon.svg");
    momentaryOffIcon = velmo::layout::getDrawable ("stompOffMomentaryIcon.svg");

    if (withModeSelector)
    {
        modeSelector = std::make_unique<MomentaryLatchSelectorImpl> (velmo::layout::getDrawable ("stompEditSelectorIsLatching.svg"),
                                                                     velmo::layout::getDrawable ("stompEditSelectorIsMomentary.svg"));
        addChildComponent (*modeSelector);
    }
    addChildComponent (defaultNameLabel);
    getNameEditor().setVisible (false);

    nameLabel.setLookAndFeel (&contourLookAndFeel);
    nameLabel.setJustificationType (juce::Justification::centredBottom);
    // Presses on the name fall through to the tile, which handles them as its own.
    nameLabel.setInterceptsMouseClicks (false, false);
    nameLabel.setBorderSize ({});
    addAndMakeVisible (nameLabel);
}

// The label refers to a look and feel that this tile owns, so it is detached before either member
// is destroyed.
StompSlot::~StompSlot() { nameLabel.setLookAndFeel (nullptr); }

void StompSlot::checkIndex (size_t index)
{
    // Valid positions are 0, 1 and 2. The index is unsigned, so a negative value converted to it
    // becomes huge and is refused too.
    if (index >= numIcons)
        throw std::out_of_range ("stomp slot: icon position " + std::to_string (index) + " above 2");
}

// Stores the picture without asking for a repaint. Filling or clearing position 2 also changes the
// layout, since getIconPositions and getUnderlineBounds test icons[2], for a selected tile as
// well.
void StompSlot::setIcon (size_t index, std::unique_ptr<juce::Drawable> icon)
{
    checkIndex (index);
    icons[index] = std::move (icon);
}

void StompSlot::setSelectedIcon (size_t index, std::unique_ptr<juce::Drawable> icon)
{
    checkIndex (index);
    selectedIcons[index] = std::move (icon);
}

void StompSlot::setBadge (size_t index, const Badge& badge)
{
    checkIndex (index);
    badges[index] = badge;
}

void StompSlot::setMultipleModels (bool multiple)
{
    if (multipleModels == multiple)
        return;
    multipleModels = multiple;
    repaint();
}

void StompSlot::setUnderlineShown (bool shown)
{
    underlineShown = shown;
    repaint();
}

void StompSlot::setInactiveMarkShown (bool shown)
{
    inactiveMarkShown = shown;
    repaint();
}

void StompSlot::setInactiveMarkColour (juce::Colour colour)
{
    inactiveMarkColour = colour;
    repaint();
}

void StompSlot::updateModeSelector()
{
    if (modeSelector == nullptr)
        return;
    modeSelector->showMode (momentary);
    modeSelector->setVisible (isEditing());
}

// The flag also feeds clicksOnMouseDown and reportsReleaseAfterPress, so this changes when the
// tile reports as well as how it looks.
void StompSlot::setMomentary (bool isMomentary)
{
    momentary = isMomentary;
    updateModeSelector();
    repaint();
}

void StompSlot::setSecondary (bool isSecondary)
{
    secondary = isSecondary;
    // The pictures are loaded on first need and kept when the flag is cleared, so switching back
    // and forth does not load them again.
    if (secondary && secondaryOnIcon == nullptr && secondaryOffIcon == nullptr)
    {
        secondaryOnIcon = velmo::layout::getDrawable ("gigviewSecondaryStompOn.svg");
        secondaryOffIcon = velmo::layout::getDrawable ("gigviewSecondaryStompOff.svg");
    }
    repaint();
}

void StompSlot::setModeSelectorEnabled (bool enabled)
{
    if (modeSelector != nullptr)
        modeSelector->setEnabled (enabled);
}

// On a tile made without a mode selector the handler is dropped.
void StompSlot::setOnModeSelectorClicked (std::function<void()> handler)
{
    if (modeSelector != nullptr)
        modeSelector->selectorSwitch.onClick = std::move (handler);
}

void StompSlot::setDisplayedName (const juce::String& name)
{
    // setDefaultName does not refresh the label, so a new default name has to be set before this
    // call to be seen.
    nameLabel.setText (name.isEmpty() ? defaultName : name, juce::dontSendNotification);
}

void StompSlot::setText (const juce::String& newText)
{
    if (newText != getText())
        Slot::setText (newText);
    // Runs even when the text is unchanged, because the label may show another name through
    // setDisplayedName or an outdated default name.
    setDisplayedName (getText());
}

void StompSlot::setNameFont (const juce::Font& font)
{
    getNameEditor().setFont (font);
    resized();
    nameLabel.setFont (font);
    defaultNameLabel.font = font;
    // resized derives all three fonts from the label's font, so it has to run after the label took
    // the new one. It forces the heights to 20.8 and 13, so the height passed in does not last.
    resized();
}

//==============================================================================
juce::Rectangle<int> StompSlot::getLetterBounds() const
{
    const int w = getWidth();
    // Without a suffix the 30-pixel box ends 2 pixels from the right edge; with one it ends 10
    // pixels from it, leaving room for the suffix.
    return { getLetterSuffix().isEmpty() ? w - 32 : w - 40, 0, 30, 30 };
}

// resized gives this area to the name label and places the editor itself higher up. A tile 160
// wide and 140 high gives x 20, y 73, 120 x 63, ending 4 pixels above the bottom.
juce::Rectangle<int> StompSlot::getNameEditorBounds() const
{
    const int w = getWidth(), h = getHeight();
    return { w / 2 - (w - 40) / 2, h - 67, w - 40, 63 };
}

// Returns three values whatever is set. For a width of 160 the base x is 56: a single model gives
// 56 for each, three icons give 24, 56 and 88, and two give 40 and 72 with the third left at 56.
// The 32-pixel step makes 48-pixel icons overlap by 16.
std::vector<float> StompSlot::getIconPositions() const
{
    const auto x0 = getIconRowX();
    const bool three = icons[2] != nullptr;
    std::vector<float> xs;
    for (size_t i = 0; i < numIcons; ++i)
    {
        if (! multipleModels)
            xs.push_back (x0);
        else if (three)
            xs.push_back (x0 + 32.0f * ((float) i - 1.0f));
        else
            xs.push_back (i == 0 ? x0 - 16.0f : (i == 1 ? x0 + 16.0f : x0));
    }
    return xs;
}

juce::Rectangle<float> StompSlot::getUnderlineBounds() const
{
    // Each width reaches slightly past the icons it underlines: 52 for one of 48, 90 for two
    // spanning 80, 118 for three spanning 112.
    const float width = ! multipleModels ? 52.0f : (icons[2] != nullptr ? 118.0f : 90.0f);
    return { (float) getWidth() / 2.0f - width / 2.0f, compact ? 29.5f : 39.5f, width, 1.0f };
}

void StompSlot::resized()
{
    // The base class goes first so that the bounds and fonts set below are the ones that stay.
    Slot::resized();
    const int w = getWidth();
    const auto font = nameLabel.getFont();
    nameLabel.setBounds (getNameEditorBounds());
    nameLabel.setFont (font.withHeight (20.8f));
    defaultNameLabel.font = font.withHeight (13.0f);
    defaultNameLabel.setBounds (w / 2 - 70, 53, 140, 13);
    auto& editor = getNameEditor();
    const auto editorFont = font.withHeight (20.8f);
    editor.setFont (editorFont);
    // setFont affects text inserted later; this call also restyles what the editor already holds.
    editor.applyFontToAllText (editorFont, true);
    // While editing, the parts stack without overlap: editor from 14 to 53, default name from 53
    // to 66, mode selector from 72 to 96.
    editor.setBounds (w / 2 - (w - 40) / 2, 14, w - 40, 39);
    if (modeSelector != nullptr)
        modeSelector->setBounds (w / 2 - 70, 72, 140, 24);
}

void StompSlot::updateColours()
{
    Slot::updateColours();
    const auto state = getDisplayState();
    nameLabel.setColour (juce::Label::backgroundColourId, getBackgroundColour (state));
    // withAlpha expects a value from 0 to 1, so the alpha is clamped first.
    nameLabel.setColour (juce::Label::textColourId, getTextColour (state).withAlpha (juce::jlimit (0.0f, 1.0f, getTextAlpha (state))));
}

//==============================================================================
void StompSlot::paint (juce::Graphics& g)
{
    Slot::paint (g);
    if (isEditing())
        return;

    // There is no fallback between the rows: a selected tile draws nothing at a position whose
    // selected icon is null.
    const auto& row = isSelected() ? selectedIcons : icons;
    const auto xs = getIconPositions();
    const float y = compact ? 6.0f : 16.0f;
    for (size_t i = 0; i < numIcons; ++i)
    {
        // A missing icon takes its badge with it.
        if (row[i] == nullptr)
            continue;
        const juce::Rectangle<float> square (xs[i], y, (float) iconSize, (float) iconSize);
        // Side by side the icons overlap: each lies on a card of the tile's colour, so the one
        // in front hides the frame of the one behind it, whether or not its picture is filled.
        if (multipleModels)
        {
            g.setColour (getBackgroundColour (getDisplayState()));
            g.fillRoundedRectangle (square.reduced (iconCardInset), iconCardCorner);
        }
        row[i]->drawWithin (g, square, juce::RectanglePlacement::centred | juce::RectanglePlacement::onlyReduceInSize, 1.0f);
        const auto& badge = badges[i];
        if (badge.text.isEmpty())
            continue;
        // The cast drops the half pixel that an odd tile width gives: at width 161 the icon starts
        // at 56.5 and the badge at 69. The black plate is 1.5 pixels larger on each side and forms
        // the badge's border.
        const float bx = (float) (int) square.getX() + 13.0f, by = (float) (int) square.getY() - 4.0f;
        g.setColour (juce::Colour (0xFF000000));
        g.fillRoundedRectangle (bx - 1.5f, by - 1.5f, 26.0f, 15.0f, 6.0f);
        g.setColour (badge.fill);
        g.fillRoundedRectangle (bx, by, 23.0f, 12.0f, 5.0f);
        g.setColour (badge.textColour);
        g.setFont (velmo::font::FontResources::getInstance()->getWithStyle (boldStyle, fontFamily).withHeight (11.0f));
        g.drawFittedText (badge.text, juce::Rectangle<float> (bx, by, 23.0f, 12.0f).toNearestInt(), juce::Justification::centred, 1, 1.0f);
    }
    if (! isSelected() && ! multipleModels && inactiveMarkShown)
    {
        g.setColour (inactiveMarkColour);
        // Centred under the 48-pixel icon: 17 + 14 + 17. The y is the same on a compact tile.
        g.fillRoundedRectangle (getIconRowX() + 17.0f, 53.0f, 14.0f, 2.0f, 2.0f);
    }

    if (underlineShown)
    {
        g.setColour (juce::Colour (0xFFFFFFFF));
        g.fillRect (getUnderlineBounds());
    }

    if (trashShown && trashIcon != nullptr)
    {
        const auto state = isSelected() ? selectedState : normalState;
        const auto colour = trashHovered ? getTextColour (state) : getEditIconColour (state);
        // replaceColour alters the drawable itself. Recolouring a copy keeps the original grey and
        // black in trashIcon, so the next paint can find them again for another colour.
        auto copy = trashIcon->createCopy();
        copy->replaceColour (trashPictureColour, colour);
        copy->replaceColour (juce::Colours::black, colour);
        copy->drawWithin (g, getTrashIconBounds().toFloat(), juce::RectanglePlacement::centred | juce::RectanglePlacement::onlyReduceInSize, 1.0f);
    }
    if (trashShown)
        return;
    const auto drawMark = [&] (const std::unique_ptr<juce::Drawable>& on, const std::unique_ptr<juce::Drawable>& off) {
        if (const auto& mark = isSelected() ? on : off)
            mark->drawAt (g, 8.0f, 8.0f, 1.0f);
    };
    // Both marks use the same corner position, so when both flags are set the secondary mark is
    // drawn over the momentary one.
    if (momentary)
        drawMark (momentaryOnIcon, momentaryOffIcon);
    if (secondary)
        drawMark (secondaryOnIcon, secondaryOffIcon);
}

//==============================================================================
void StompSlot::mouseEnter (const juce::MouseEvent& e)
{
    Slot::mouseEnter (e);
    if (! isEditing())
    {
        // This is the one place that turns trashShown on, so a tile entered during editing stays
        // without the trash icon until the mouse enters again after editing.
        trashShown = true;
        getLetterLabel().setVisible (false);
    }
    repaint();
}

void StompSlot::mouseExit (const juce::MouseEvent& e)
{
    Slot::mouseExit (e);
    trashShown = false;
    trashHovered = false;
    getLetterLabel().setVisible (! isEditing());
    repaint();
}

void StompSlot::mouseMove (const juce::MouseEvent& e)
{
    Slot::mouseMove (e);
    // The position is converted to the tile's coordinates, so an event that started on a child is
    // tested correctly too.
    const bool over = ! isEditing() && getTrashIconBounds().toFloat().contains (e.getEventRelativeTo (this).position);
    if (over != trashHovered)
    {
        trashHovered = over;
        repaint();
    }
}

void StompSlot::mouseDown (const juce::MouseEvent& e)
{
    const auto at = e.getEventRelativeTo (this).getPosition();
    const int w = getWidth();
    // The same 15 x 16 area as getTrashIconBounds in whole pixels: for a width of 160, x 136 to
    // 150 and y 7 to 22. It counts only while the icon is shown.
    pressedOnTrash = trashShown && at.x >= w - 24 && at.x < w - 9 && at.y >= 7 && at.y <= 22;
    if (pressedOnTrash)
    {
        juce::Component::SafePointer<StompSlot> alive (this);
        callCopy (onTrashClicked);
        // Clearing the footswitch may have made this tile anew: this one is gone then.
        if (alive != nullptr)
            alive->pressedOnTrash = true;
        return;
    }
    if (isEditing() || e.mods.isPopupMenu())
        return;
    // Brings the hover state up to date with the pressed position before the click is handled.
    mouseMove (e);
    handleMouseClick (false);
}

void StompSlot::mouseUp (const juce::MouseEvent& e)
{
    if (pressedOnTrash)
    {
        // Cleared here so that just the release belonging to the trash press is swallowed, and the
        // next one reaches Slot.
        pressedOnTrash = false;
        return;
    }
    Slot::mouseUp (e);
}

//==============================================================================
void StompSlot::showEditor()
{
    showEditorAndDefaultNameLabel();
    trashShown = false;
    getLetterLabel().setVisible (false);
    nameLabel.setVisible (false);
    if (modeSelector != nullptr)
    {
        modeSelector->showMode (momentary);
        // Shown directly and not through updateModeSelector, so it does not depend on what
        // isEditing reports at this moment.
        modeSelector->setVisible (true);
    }
    repaint();
}

void StompSlot::hideEditor()
{
    getLetterLabel().setVisible (true);
    updateModeSelector();
    if (modeSelector != nullptr)
        modeSelector->setVisible (false);
    getNameEditor().setVisible (false);
    defaultNameLabel.setVisible (false);
    nameLabel.setVisible (true);
    repaint();
}

// The owner has to be set before the focus is grabbed, since focusGained reads the displayed name
// through it.
void StompSlot::showEditorAndDefaultNameLabel()
{
    auto& editor = getStompNameEditor();
    editor.owner = this;
    editor.lastTypedCharacter = {};

    // Made anew for each opening and held by the callback, so every editing session handles its
    // first change once.
    auto firstChangeSeen = std::make_shared<bool> (false);
    editor.onTextChange = [this, firstChangeSeen] {
        auto& typed = getStompNameEditor();
        if (*firstChangeSeen)
            return;
        // The label's visibility doubles as the sign that there is something to commit:
        // computeEditedName stores nothing while it is hidden.
        defaultNameLabel.setVisible (isEditing());
        // Emptying the editor does not use up the first change; the next character typed still
        // counts as it.
        if (typed.getText().isEmpty())
            return;
        *firstChangeSeen = true;
        // The first key typed over the whole shortened name replaces it.
        if (typed.getTotalNumChars() > maxNameLength && defaultName.length() <= maxNameLength)
            typed.setText (typed.lastTypedCharacter, false);
    };
    editor.onReturnKey = [this] { finishNameEditing (true); };
    editor.onFocusLost = [this] { finishNameEditing (false); };

    defaultNameLabel.text = defaultName;
    defaultNameLabel.onClick = [this] { resetToDefaultName(); };
    // Hidden when the default name is what is shown, so closing the editor untouched does not
    // store the default as the stomp's own name.
    defaultNameLabel.setVisible (nameLabel.getText() != defaultName);
    defaultNameLabel.repaint();

    editor.setVisible (true);
    if (editor.isShowing())
        editor.grabKeyboardFocus();
}

// An empty result means the stomp has no name of its own and the tile falls back to the default.
// That happens when nothing was changed from the default, when the text is blank, and when it is
// longer than 16 characters.
juce::String StompSlot::computeEditedName()
{
    auto& editor = getStompNameEditor();
    // A shortened name committed as it was opened stays the name it was.
    if (editor.shortenedOnOpen && editor.getText() == editor.shownOnOpen)
        return getText();
    if (! defaultNameLabel.isVisible())
        return {};
    const auto typed = editor.getText();
    if (typed.length() > editor.maxLength || typed.trim().isEmpty())
        return {};
    // As in focusGained, the selection makes the filter judge the text as a replacement for what
    // the editor holds.
    editor.selectAll();
    auto* filter = editor.getInputFilter();
    return filter != nullptr ? filter->filterNewText (editor, typed) : typed;
}

void StompSlot::finishNameEditing (bool byReturnKey)
{
    // Giving up or losing the focus leads back here through onFocusLost. TextEditor posts that
    // callback as a message, so after a commit by return it finds editing already ended and does
    // not commit or report twice.
    if (! isEditing())
        return;
    // The name is read before editing ends, because hideEditor hides the default-name label that
    // computeEditedName tests.
    setText (computeEditedName());
    if (byReturnKey)
        giveAwayKeyboardFocus();
    setEditing (false);
    if (onNameChanged)
    {
        auto call = onNameChanged;
        // Nothing may touch the tile after this call, as the handler may have destroyed it.
        call (*this);
    }
}

// Clearing the text makes the label show the default name. The focus loss caused here arrives once
// editing is over, so finishNameEditing ignores it and onNameChanged is called once.
void StompSlot::resetToDefaultName()
{
    setText ({});
    getNameEditor().giveAwayKeyboardFocus();
    setEditing (false);
    if (onNameChanged)
    {
        auto call = onNameChanged;
        call (*this);
    }
}
} // namespace velmo::malvor::common::layout::gigview
