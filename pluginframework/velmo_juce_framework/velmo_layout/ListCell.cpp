/*
 * Provides the base for list cells, which turns mouse and key input into optional callbacks, and a
 * separator cell with a label and an icon. A press is remembered until release, which decides
 * between click and drag end; where double clicks are enabled, the click waits on a one-shot timer
 * that a double click or a drag start cancels. Layout setters store their value and call resized,
 * where a subclass places its content. Cells begin with a shared look-and-feel and get their own
 * when one is first asked for.
 */
#include "velmo_layout/ListCell.h"

#include "velmo_core/data/FontResources.h"
#include "velmo_core/gui/VelmoDragAndDropContainer.h"
#include "velmo_core/logmessage/Logger.h"
#include "velmo_layout/WidgetFrame.h"

namespace velmo::layout
{
MouseDoubleClickTaskChecker::MouseDoubleClickTaskChecker (LayoutClock& clock, int intervalMs, std::function<void()> t)
    : task (std::move (t))
{
    driver = clock.createTickDriver ([this] {
        // Ticking stops before the task runs, so it fires once. Moving the task into a local keeps
        // it alive if it deletes the checker, and nothing after the call touches a member.
        driver->stopTicking();
        auto run = std::move (task); // the task may destroy this checker
        task = nullptr;
        if (run)
            run();
    });
    // An interval of zero or less is raised to 1 ms, so the task still runs from a tick and not
    // inside the constructor.
    driver->startTicking (juce::jmax (1, intervalMs));
}

MouseDoubleClickTaskChecker::~MouseDoubleClickTaskChecker() = default;

//==============================================================================
void ListCell::CustomLookAndFeel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    // A label whose chosen font function is unset is not drawn at all, so marking a cell needs an
    // alternate font function as well.
    const auto& function = useAlternateFont ? alternateFontFunction : fontFunction;
    if (! function)
        return;
    const auto font = function();
    g.setColour (label.findColour (juce::Label::textColourId));
    g.setFont (font);
    const auto area = getLabelBorderSize (label).subtractedFrom (label.getLocalBounds());
    // The line limit is the number of whole font heights that fit, but at least one: an area 40
    // high with a 17 high font allows 2 lines.
    g.drawFittedText (label.getText(), area, label.getJustificationType(),
                      juce::jmax (1, (int) ((float) area.getHeight() / font.getHeight())), label.getMinimumHorizontalScale());
}

//==============================================================================
ListCell::ListCell (const IndexPath& path) : indexPath (path), clock (&LayoutClock::getSystemClock())
{
    setWantsKeyboardFocus (true);
    setMouseClickGrabsKeyboardFocus (true);
    untouchedLook = sharedLookAndFeel<CustomLookAndFeel>();
    setLookAndFeel (untouchedLook.get());
}

ListCell::~ListCell()
{
    // The waiting click captures this cell, so it is cancelled before anything else is torn down.
    pendingClick.reset();
    setLookAndFeel (nullptr);
    // Components go in reverse order of their place in the list, so later ones may still refer to
    // earlier ones while being destroyed.
    while (! ownedComponents.empty())
        ownedComponents.pop_back();
}

ListCell::CustomLookAndFeel& ListCell::getCustomLookAndFeel()
{
    // The private copy is made on first use, so a changed font or marking does not spread to cells
    // that use the shared look.
    if (lookAndFeel == nullptr)
    {
        lookAndFeel = std::make_unique<CustomLookAndFeel>();
        setLookAndFeel (lookAndFeel.get());
    }
    return *lookAndFeel;
}

void ListCell::setStateFlag (size_t index, bool value)
{
    if (index >= stateFlags.size())
    {
        VELMO_LOG_ERROR ("Invalid list cell state flag: " << (juce::int64) index);
        return;
    }
    if (stateFlags[index] == value)
        return;
    stateFlags[index] = value;
    stateChanged();
}

void ListCell::setMarked (bool shouldBeMarked)
{
    if (marked == shouldBeMarked)
        return;
    marked = shouldBeMarked;
    // The flag is stored even in a cell that does not support marking; only the font switch and
    // markedChanged are skipped.
    if (supportsMarking())
    {
        getCustomLookAndFeel().useAlternateFont = marked;
        markedChanged();
    }
}

void ListCell::setCellSize (int width, int height)
{
    // An unchanged size causes no layout. A new one is only stored before resized is called
    // directly; the component's bounds are not altered here.
    if (cellSize == juce::Point<int> (width, height))
        return;
    cellSize = { width, height };
    resized();
}

void ListCell::setContentOffset (int x, int y)
{
    if (contentOffset == juce::Point<int> (x, y))
        return;
    contentOffset = { x, y };
    resized();
}

void ListCell::setBackgroundInsets (int horizontal, int vertical)
{
    if (backgroundInsets == juce::Point<int> (horizontal, vertical))
        return;
    backgroundInsets = { horizontal, vertical };
    resized();
}

bool ListCell::dragActive() const
{
    auto* container = VelmoDragAndDropContainer::findParentDragContainerFor (const_cast<ListCell*> (this));
    return container != nullptr && container->isDragAndDropActive();
}

// Only a draggable cell reports a drag, so a drag running elsewhere in the same container does not
// block clicks on a fixed cell.
bool ListCell::isDragInProgress() const { return isDraggable() && dragActive(); }

void ListCell::mouseMove (const juce::MouseEvent& e)
{
    if (isEnabled() && onMouseMove)
        onMouseMove (*this, e);
}

void ListCell::mouseEnter (const juce::MouseEvent& e)
{
    if (! isEnabled())
        return;
    if (! isHighlighted())
    {
        stateFlags[1] = true;
        stateChanged();
    }
    // Called after stateChanged, so the handler meets a cell whose state is already up to date.
    if (onMouseEnter)
        onMouseEnter (*this, e);
}

void ListCell::mouseExit (const juce::MouseEvent& e)
{
    if (! isEnabled())
        return;
    if (isHighlighted())
    {
        stateFlags[1] = false;
        stateChanged();
    }
    if (onMouseExit)
        onMouseExit (*this, e);
}

void ListCell::mouseDown (const juce::MouseEvent& e)
{
    if (! isEnabled())
        return;
    // Recorded even when no mouse-down callback is wanted, because mouseUp accepts a click only
    // after a press on this cell.
    pressed = true;
    if (onMouseDown && isMouseDownEnabled())
        onMouseDown (*this, e);
}

void ListCell::mouseUp (const juce::MouseEvent& e)
{
    if (! isEnabled())
        return;
    const bool wasPressed = pressed;
    pressed = false;
    const bool dragged = e.mouseWasDraggedSinceMouseDown();
    if (wasPressed && ! (isDragInProgress() || dragged || ! onClick || ! isClickEnabled()))
    {
        if (isDoubleClickEnabled())
        {
            const auto event = e;
            // JUCE delivers the second mouseUp before mouseDoubleClick, so the second click
            // replaces the first here and mouseDoubleClick then cancels it. A double click
            // therefore runs no onClick.
            pendingClick.reset();
            pendingClick = std::make_unique<MouseDoubleClickTaskChecker> (*clock, juce::MouseEvent::getDoubleClickTimeout(), [this, event] {
                // The local takes ownership, so a handler that deletes this cell does not delete
                // the running checker with it. onClick is tested again because it may have been
                // cleared during the wait.
                auto checker = std::move (pendingClick); // deleted once the click ran
                if (onClick)
                    onClick (*this, event);
            });
        }
        else
        {
            onClick (*this, e);
        }
    }
    if (isDraggable() && dragged && onDragEnded)
        onDragEnded (*this, e);
    dragStarted = false;
}

void ListCell::mouseDoubleClick (const juce::MouseEvent& e)
{
    if (! isEnabled() || isDragInProgress() || e.mouseWasDraggedSinceMouseDown() || ! onDoubleClick || ! isDoubleClickEnabled())
        return;
    pendingClick.reset();
    onDoubleClick (*this, e);
}

void ListCell::mouseDrag (const juce::MouseEvent& e)
{
    if (! isEnabled() || ! isDraggable() || ! e.mouseWasDraggedSinceMouseDown())
        return;
    auto* container = VelmoDragAndDropContainer::findParentDragContainerFor (this);
    // Once the container reports an active drag, further events are movement and must not start
    // another.
    if (container != nullptr && container->isDragAndDropActive())
    {
        if (onDragMoved)
            onDragMoved (*this, e);
        return;
    }
    // The drag began in this gesture but is no longer active, so its end is reported. The flag
    // stays set until mouseUp, which prevents a second start.
    if (dragStarted)
    {
        if (onDragEnded)
            onDragEnded (*this, e);
        return;
    }
    if (container == nullptr)
    {
        VELMO_LOG_ERROR ("No available drag container.");
        return;
    }
    // A click still waiting from just before would otherwise fire in the middle of the drag.
    pendingClick.reset();
    if (onDragStarted)
        onDragStarted (*this, e);
    const auto description = dragDescriptionFunction ? dragDescriptionFunction (*this) : juce::var();
    // The image is taken as double resolution: 200 pixels across are shown 100 units wide. The
    // description is made first because the image function receives it.
    const auto image = dragImageFunction ? juce::ScaledImage (dragImageFunction (*this, description), 2.0) : juce::ScaledImage();
    const auto offset = e.position.toInt(); // truncated, not rounded
    VelmoDragAndDropContainer::DragRequest request;
    request.sourceDescription = description;
    request.sourceComponent = this;
    request.dragImage = image;
    request.allowDraggingToOtherJuceWindows = false;
    // The offset is passed only when there is no drag image; with one, the pointer stays null.
    request.imageOffsetFromMouse = image.getImage().isNull() ? &offset : nullptr;
    request.inputSourceCausingDrag = &e.source;
    dragStarted = true;
    container->startDragging (request);
}

bool ListCell::keyPressed (const juce::KeyPress& key)
{
    // Returning false leaves the key unhandled, so JUCE can offer it to a parent component.
    if (! isEnabled() || ! isKeyboardEnabled() || ! onKeyPressed)
        return false;
    return onKeyPressed (*this, key);
}

//==============================================================================
SeparatorCell::SeparatorCell (const IndexPath& path, int width, int height) : ListCell (path)
{
    setDoubleClickEnabled (true);
    // Asking for the custom look creates this cell's own one, so the font function is not set on
    // the shared look.
    getCustomLookAndFeel().setFontFunction ([] {
        return velmo::font::FontResources::getInstance()->getWithStyle (1, "IBMPlexSans").withHeight (17.0f);
    });
    label.setLookAndFeel (&getCustomLookAndFeel());
    label.setJustificationType (juce::Justification (33));
    label.setColour (juce::Label::backgroundColourId, juce::Colours::transparentBlack);
    label.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (label);
    // Comes last because a changed size calls resized, which positions the label.
    setCellSize (width, height);
}

// The label borrows the look owned by the base class, so it is detached before that look is
// destroyed.
SeparatorCell::~SeparatorCell() { label.setLookAndFeel (nullptr); }

void SeparatorCell::setIcon (std::unique_ptr<juce::Drawable> drawable, int width, int height)
{
    // A null drawable removes the icon, and resized gives its space back to the label.
    icon = std::move (drawable);
    iconSize = { width, height };
    resized();
}

void SeparatorCell::resized()
{
    const auto b = getLocalBounds();
    const auto offset = getContentOffset();
    const auto insets = getBackgroundInsets();
    int left = offset.x + insets.x;
    int width = b.getWidth() - 2 * left;
    if (icon != nullptr)
    {
        // The icon's space is taken from the left only. In a 200 wide cell with offset 10, no
        // inset and a 20 wide icon, shift is 25, so the label moves from x = 10 to 35 and narrows
        // from 180 to 155, still ending at 190.
        const int shift = offset.x / 2 + iconSize.x;
        left += shift;
        width -= shift;
    }
    const int height = b.getHeight() - 2 * (offset.y + insets.y);
    label.setBounds (left, b.getY() + b.getHeight() / 2 - height / 2, width, height);
}

void SeparatorCell::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::transparentBlack);
    const auto insets = getBackgroundInsets();
    auto area = getLocalBounds().toFloat().reduced ((float) insets.x, (float) insets.y);
    area.setSize (juce::jmax (0.0f, area.getWidth()), juce::jmax (0.0f, area.getHeight()));
    g.setColour (juce::Colours::transparentBlack);
    g.fillRoundedRectangle (area, cornerSize);
    if (icon != nullptr)
    {
        // Starts where the label would begin without an icon and is centred vertically: a 20 high
        // icon in a 40 high cell has its top at 10.
        const juce::Rectangle<float> target ((float) (insets.x + getContentOffset().x),
                                             area.getCentreY() - (float) iconSize.y * 0.5f, (float) iconSize.x, (float) iconSize.y);
        icon->drawWithin (g, target, juce::RectanglePlacement (36), 1.0f);
    }
}
} // namespace velmo::layout
