/*
 * Handles one mode tile of the editor: hovering, dragging it away, and other tiles being dragged
 * over or dropped on it. The tile keeps an assigned mode and a shown mode, and the two differ
 * while a drag previews a combination. Dragging across from one side quarter to the other asks for
 * an exchange of places, while dropping during a preview asks for the combination shown. The tile
 * does not edit the mode list itself but reports through callbacks, which may rebuild the tiles,
 * so each callback is the last thing its method does.
 */
#include "app/ui/layout/gigview/ModeSlot.h"

#include "app/ui/layout/gigview/ModeEditor.h"
#include "velmo_core/gui/VelmoDragAndDropContainer.h"
#include "velmo_core/logmessage/Logger.h"
#include "velmo_layout/LayoutImages.h"
#include "velmo_layout/WidgetFrame.h"

namespace velmo::malvor::common::layout::gigview
{
namespace
{
constexpr float tileCorner = 6.0f;
constexpr float dotSize = 6.0f;
constexpr int swapButtonSize = 16;

/** Calls a copy of the callback: the call may destroy the tile that holds it. */
template <typename Function, typename... Args>
void callIfSet (const Function& function, Args... args)
{
    if (function)
    {
        // The arguments are taken by value as well, so a member passed in, such as assignedMode,
        // stays readable even if the tile goes away during the call.
        auto call = function;
        call (args...);
    }
}
} // namespace

// The order matters: Scene over Stomp gives SceneStomp, Stomp over Scene gives StompScene. Two
// equal modes, or a pair that includes a hybrid, have no combination and give back the upper mode.
ModeSlot::Mode ModeSlot::combine (Mode upper, Mode lower) noexcept
{
    if (upper == Mode::Preset && lower == Mode::Scene)
        return Mode::PresetScene;
    if (upper == Mode::Preset && lower == Mode::Stomp)
        return Mode::PresetStomp;
    if (upper == Mode::Scene && lower == Mode::Preset)
        return Mode::ScenePreset;
    if (upper == Mode::Scene && lower == Mode::Stomp)
        return Mode::SceneStomp;
    if (upper == Mode::Stomp && lower == Mode::Preset)
        return Mode::StompPreset;
    if (upper == Mode::Stomp && lower == Mode::Scene)
        return Mode::StompScene;
    return upper;
}

// Applying it twice gives the first mode again, and single modes map to themselves.
ModeSlot::Mode ModeSlot::mirror (Mode mode) noexcept
{
    switch (mode)
    {
        case Mode::PresetScene: return Mode::ScenePreset;
        case Mode::ScenePreset: return Mode::PresetScene;
        case Mode::PresetStomp: return Mode::StompPreset;
        case Mode::StompPreset: return Mode::PresetStomp;
        case Mode::SceneStomp: return Mode::StompScene;
        case Mode::StompScene: return Mode::SceneStomp;
        case Mode::Preset:
        case Mode::Scene:
        case Mode::Stomp: break;
    }
    return mode;
}

// The tile refers to two buttons that its Entry owns and destroys before the slot, so the
// destructor must not touch them. The swap button is the tile's own child.
ModeSlot::ModeSlot (juce::DrawableButton& remove, juce::DrawableButton& split)
    : removeButton (remove), splitButton (split), swapButton (std::make_unique<juce::DrawableButton> ("", juce::DrawableButton::ImageStretched))
{
    if (auto image = velmo::layout::getDrawable ("gigviewModesSwap.svg"))
        swapButton->setImages (image.get());
    swapButton->setMouseCursor (juce::MouseCursor::PointingHandCursor);
    swapButton->onClick = [this] { swapParts(); };
    // Added hidden, because the tile starts with a single mode; updateButtonVisibility shows it
    // for a hybrid.
    addChildComponent (*swapButton);
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
    content.mode = Mode::Preset;
    content.rebuildItems();
}

ModeSlot::~ModeSlot() = default;

// Changes the shown mode only. assignedMode is left alone, which is what lets endPreview go back
// to it.
void ModeSlot::show (Mode mode)
{
    content.mode = mode;
    content.rebuildItems();
}

void ModeSlot::updateButtonVisibility()
{
    const bool shownHybrid = ModeContent::isHybrid (content.mode);
    // Remove and split appear only under the pointer, whereas the swap button stays visible on a
    // hybrid. All three are hidden while this tile is being dragged.
    removeButton.setVisible (mouseOver && ! dragging && isRemovable);
    splitButton.setVisible (mouseOver && ! dragging && shownHybrid);
    swapButton->setVisible (! dragging && shownHybrid);
    repaint();
}

void ModeSlot::updateMouseOver (const juce::MouseEvent& e)
{
    const auto over = [&e] (juce::Component& component) {
        return component.getLocalBounds().toFloat().contains (e.getEventRelativeTo (&component).position);
    };
    // The remove and split buttons are siblings of the tile, so moving onto one of them makes the
    // pointer leave the tile. Testing all four areas keeps the hover on; otherwise the button
    // would vanish just as the pointer reached it.
    mouseOver = over (*this) || over (removeButton) || over (splitButton) || over (*swapButton);
    updateButtonVisibility();
}

void ModeSlot::resized()
{
    const int w = getWidth(), h = getHeight();
    swapButton->setBounds (w - 28, (h - swapButtonSize) / 2, swapButtonSize, swapButtonSize);
    // For a tile of 142 x 100 the side areas are 35 wide, x 0 to 35 and 107 to 142, and the lower
    // area starts at y 50. The swap button lands at x 114, y 42.
    const int quarter = juce::jmax (0, w / 4);
    leftArea = { 0, 0, quarter, juce::jmax (0, h) };
    rightArea = { w - w / 4, 0, quarter, juce::jmax (0, h) };
    lowerArea = { 0, h / 2, juce::jmax (0, w), juce::jmax (0, h / 2) };
}

//==============================================================================
void ModeSlot::mouseMove (const juce::MouseEvent& e) { updateMouseOver (e); }
void ModeSlot::mouseEnter (const juce::MouseEvent& e) { updateMouseOver (e); }
void ModeSlot::mouseExit (const juce::MouseEvent& e) { updateMouseOver (e); }

void ModeSlot::mouseDown (const juce::MouseEvent&)
{
    mousePressed = true;
    repaint();
}

void ModeSlot::mouseUp (const juce::MouseEvent&)
{
    mousePressed = false;
    if (dragging)
    {
        dragging = false;
        dragMarkerShown = false;
    }
    repaint();
}

void ModeSlot::mouseDrag (const juce::MouseEvent& e)
{
    // The dragging test keeps further movement within the same press from starting a second drag;
    // mouseUp clears it.
    if (e.mods.isPopupMenu() || e.mods.isCtrlDown() || ! e.mouseWasDraggedSinceMouseDown() || e.getDistanceFromDragStart() < dragThreshold
        || dragging)
        return;
    auto* container = velmo::VelmoDragAndDropContainer::findParentDragContainerFor (this);
    if (container == nullptr)
        return;
    // Set before updateButtonVisibility, which hides the buttons because of it.
    dragging = true;
    updateButtonVisibility();
    velmo::VelmoDragAndDropContainer::DragRequest request;
    // The description carries the shown mode as a number, but a receiving tile reads the mode from
    // the source component instead.
    request.sourceDescription = juce::var ((juce::int64) content.mode);
    request.sourceComponent = this;
    request.dragImage = juce::ScaledImage (juce::Image(), 1.0);
    container->startDragging (request);
    // Set after startDragging, so a paint made during that call uses the drag colours and later
    // ones use the marker colours.
    dragMarkerShown = true;
    repaint();
}

//==============================================================================
ModeSlot* ModeSlot::sourceOf (const SourceDetails& details) const
{
    auto* component = details.sourceComponent.get();
    // The tile itself is no valid source, so it can neither combine nor change places with itself.
    // The exact type test is what makes the static_cast below valid.
    if (component == nullptr || component == this || typeid (*component) != typeid (ModeSlot))
        return nullptr;
    return static_cast<ModeSlot*> (component);
}

bool ModeSlot::isInterestedInDragSource (const SourceDetails& details)
{
    return sourceOf (details) != nullptr;
}

void ModeSlot::itemDragEnter (const SourceDetails& details)
{
    const auto p = details.localPosition;
    // Remembers the side the drag came in from. In a tile 142 wide, x 20 counts as left and x 120
    // as right; entering in the middle, at x 70, sets neither, so that pass cannot exchange
    // places.
    enteredFromLeft = p.x <= leftArea.getRight();
    enteredFromRight = p.x >= rightArea.getX();
    itemDragMove (details);
}

void ModeSlot::endPreview()
{
    previewing = false;
    show (assignedMode);
    repaint();
}

void ModeSlot::itemDragMove (const SourceDetails& details)
{
    auto* source = sourceOf (details);
    if (source == nullptr)
        return;
    const auto p = details.localPosition;
    // Coming in at x 10 and reaching x 110 is a full crossing. This is tested before the hybrid
    // check below, so hybrid tiles can change places although they cannot be combined.
    if ((enteredFromLeft && rightArea.contains (p)) || (enteredFromRight && leftArea.contains (p)))
    {
        const auto dragged = source->content.mode;
        // Cleared before the callback so that one crossing reports one exchange; the drag has to
        // enter again for another.
        enteredFromLeft = false;
        enteredFromRight = false;
        // Drops any preview first, so the tile shows its assigned mode again when the owner moves
        // it.
        if (! isHybrid)
            endPreview();
        callIfSet (onPositionsSwapped, dragged, assignedMode);
        return;
    }
    if (isHybrid || ModeContent::isHybrid (source->content.mode))
        return;
    VELMO_LOG_INFO ("MODE SLOT DRAG -> ASSIGN NEW MODE");
    dropOnLowerHalf = lowerArea.contains (p);
    const auto dragged = source->content.mode;
    if (dragged == assignedMode)
        return;
    // The half under the pointer decides the order. With Preset assigned and Stomp dragged, y 70
    // of 100 gives PresetStomp and y 20 gives StompPreset.
    const auto result = dropOnLowerHalf ? combine (assignedMode, dragged) : combine (dragged, assignedMode);
    // Movement within the same half gives the same result, so the items are not rebuilt for each
    // mouse move.
    if (result == content.mode)
        return;
    previewing = true;
    show (result);
    repaint();
}

void ModeSlot::itemDragExit (const SourceDetails&)
{
    // A hybrid tile takes no preview, so it has nothing to put back.
    if (! isHybrid)
        endPreview();
    enteredFromLeft = false;
    enteredFromRight = false;
}

void ModeSlot::itemDropped (const SourceDetails& details)
{
    auto* source = sourceOf (details);
    // A shown mode equal to the assigned one means that no combination is being previewed, for
    // instance after an exchange or when both tiles hold the same mode, and the drop then does
    // nothing.
    if (source == nullptr || isHybrid || content.mode == assignedMode)
        return;
    callIfSet (onModeDropped, source->content.mode, assignedMode, content.mode);
}

void ModeSlot::swapParts()
{
    // With nobody listening the tile stays as it is, since otherwise it would show an order that
    // the owner's list lacks.
    if (! onPartsSwapped || ! ModeContent::isHybrid (assignedMode))
        return;
    const auto from = assignedMode, to = mirror (assignedMode);
    // Makes paintOverChildren exchange the two circle colours, so each colour follows its part; a
    // second swap restores them.
    swapped = ! swapped;
    show (to);
    assignedMode = to;
    isHybrid = true;
    updateButtonVisibility();
    // Last: the owner's answer may rebuild the tiles.
    callIfSet (onPartsSwapped, from, to);
}

//==============================================================================
void ModeSlot::paint (juce::Graphics& g)
{
    auto* editor = dynamic_cast<ModeEditor*> (getParentComponent());
    if (editor == nullptr)
        return;
    const auto* style = editor->getComponentStyle();
    const auto colour = [style] (const char* name) { return velmo::layout::styleColour (style, name); };
    const auto font = editor->getStyleFont();
    const auto inset = velmo::layout::styleNumber (style, "itemsPadding", 0.0f);
    const auto spacing = velmo::layout::styleNumber (style, "itemsOffset", 0.0f);
    const auto iconX = velmo::layout::styleNumber (style, "iconOffset", 0.0f);
    const auto textGap = velmo::layout::styleNumber (style, "textOffset", 0.0f);
    const auto bounds = getLocalBounds().toFloat();

    if (previewing && ModeContent::isHybrid (content.mode))
    {
        const auto normal = colour ("slotTextColour"), incoming = colour ("slotTextDisabledColour");
        // The dragged mode's row gets the disabled text colour. It is second in the list when the
        // drag is over the lower half, and first otherwise.
        content.paint (g, bounds, colour ("slotBackgroundColour"), dropOnLowerHalf ? std::vector<juce::Colour> { normal, incoming }
                                                                                    : std::vector<juce::Colour> { incoming, normal },
                       font, tileCorner, inset, spacing, iconX, textGap);
        return;
    }
    const char* background = "slotBackgroundColour";
    const char* text = "slotTextColour";
    // The mouse is still pressed during a drag, so dragging has to be tested before mousePressed,
    // and both before hovering.
    if (dragging)
    {
        background = dragMarkerShown ? "slotMarkerBackgroundColour" : "slotBackgroundDragColour";
        text = dragMarkerShown ? "slotMarkerTextColour" : "slotTextDragColour";
    }
    else if (mousePressed)
    {
        background = "slotBackgroundDownColour";
        text = "slotTextDownColour";
    }
    else if (mouseOver)
    {
        background = "slotBackgroundOverColour";
        text = "slotTextOverColour";
    }
    content.paint (g, bounds, colour (background), colour (text), font, tileCorner, inset, spacing, iconX, textGap);
}

void ModeSlot::paintOverChildren (juce::Graphics& g)
{
    auto* editor = dynamic_cast<ModeEditor*> (getParentComponent());
    if (editor == nullptr || ! swapButton->isVisible())
        return;
    const auto* style = editor->getComponentStyle();
    const auto top = velmo::layout::styleColour (style, "slotSwapTopCircleColour");
    const auto bottom = velmo::layout::styleColour (style, "slotSwapBottomCircleColour");
    // Puts both circles on the swap button's centre line, 20 pixels from the right edge. At height
    // 100 the button covers y 42 to 58 and the circles 30 to 36 and 64 to 70, a gap of 6 on either
    // side.
    const auto x = (float) (getWidth() - 23);
    const auto middle = (getHeight() - swapButtonSize) / 2;
    g.setColour (swapped ? bottom : top);
    g.fillEllipse (x, (float) (middle - 12), dotSize, dotSize);
    g.setColour (swapped ? top : bottom);
    g.fillEllipse (x, (float) (middle + 22), dotSize, dotSize);
}
} // namespace velmo::malvor::common::layout::gigview
