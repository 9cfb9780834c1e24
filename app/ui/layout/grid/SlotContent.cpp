/*
 * Paints the block of one slot, from its background and square to its icon, label and marks, and
 * lays the load meter over the square. It keeps its own copy of the flags it is given, so it can
 * be set up before it has a slot; setSlot then replays them, and later setters pass on those the
 * slot needs for its decorations. In the other direction the slot's callbacks ask for repaints,
 * and paint reads hovering, drag-over and the drop marker back from the slot. getOpacity and
 * getIconBounds derive the dimming and the square from the flags on each call.
 */
#include "app/ui/layout/grid/SlotContent.h"

#include "app/ui/layout/grid/Grid.h"
#include "app/ui/layout/grid/Slot.h"
#include "app/ui/layout/grid/SlotStompLetter.h"
#include "velmo_core/data/FontResources.h"

namespace velmo::layout::grid
{
namespace
{
juce::String loadText (float load)
{
    // The cast cuts off the fraction and nothing is clamped: 0.256 gives 25% and 1.5 gives 150%.
    return juce::String (static_cast<int> (load * 100.0f)) + "%";
}

bool isZero (juce::Colour c) noexcept
{
    // True for a default juce::Colour, which paintBlock takes as no fill set. Transparent white is
    // not zero, as its colour parts count too.
    return c.getARGB() == 0;
}
} // namespace

SlotContent::SlotContent (velmo::layout::Grid& owner, unsigned long chain) : grid (owner), chainIndex (chain), meter (owner)
{
    // Neither the content nor its children take the mouse; presses and drags are left to the slot.
    setInterceptsMouseClicks (false, false);
    setWantsKeyboardFocus (false);
    setMouseClickGrabsKeyboardFocus (false);
    addAndMakeVisible (meter);
}

SlotContent::~SlotContent() = default;

void SlotContent::setSlot (Slot& newSlot)
{
    slot = &newSlot;
    // The callbacks capture this, so the content must still exist whenever the slot calls one.
    const auto repaintMe = [this] { repaint(); };
    slot->onHoverChanged = repaintMe;
    slot->onDraggingChanged = repaintMe;
    slot->onDropHighlightChanged = repaintMe;
    slot->onDragOverChanged = repaintMe;
    slot->onMouseDragged = repaintMe;
    slotIndex = slot->getPosition().second;
    slot->setHasModel (occupied);
    applyInteractive();
    slot->setMissingVisible (missingVisible);
    slot->setCaptureVisible (captureVisible);
    slot->setSidechainSourceVisible (sidechainSourceVisible);
    slot->setSidechainSinkVisible (sidechainSinkVisible);
    slot->setGloballyBypassed (globallyBypassed);
    slot->setCpuLoadVisible (cpuLoadVisible);
    slot->setCpuLabelEnabled (cpuLoadVisible);
    applyStompLetter();
    slot->getDecorations().cpuLabel.setText (loadText (cpuLoad), juce::dontSendNotification);
    // The slot gets a plain pointer; the content keeps the ownership.
    slot->setModelStyle (modelStyle.get());
    slot->setSidechainIconsState (getOpacity(), bypassed);
    slot->repaint();
    repaint();
}

// An audition narrows what can be pressed: with auditioning on and fits false the slot takes no
// press and shows no swap icon; with both true it shows the icon and, if enabled, takes presses.
// Without an audition fits has no effect here.
void SlotContent::applyInteractive()
{
    if (slot == nullptr)
        return;
    // a selected split or mix point disables the contents: their slots take no press then
    slot->setInteractive ((auditioning ? fits : true) && isEnabled());
    slot->setSwapVisible (auditioning && fits);
}

void SlotContent::applyStompLetter()
{
    if (slot == nullptr)
        return;
    auto& stomp = slot->getDecorations().stompLetter;
    stomp.setEnabled (gigviewHover);
    stomp.setLetters (letter, subscript);
    // The letter needs gigview mode and a text here; the slot adds its own conditions of being
    // enabled, occupied and not dragged.
    slot->setStompLetterVisible (gigviewMode && letter.isNotEmpty());
}

bool SlotContent::slotHovered() const
{
    return slot != nullptr && slot->isHovered();
}

// ---- setters ----

void SlotContent::setHasModel (bool hasModel)
{
    occupied = hasModel;
    if (slot != nullptr)
        slot->setHasModel (hasModel);
    repaint();
}

void SlotContent::setDragging (bool isDragging)
{
    // From here on paint leaves the block's place blank, so the slot sets this only after it has
    // made the drag image.
    dragging = isDragging;
    meter.setDragging (isDragging);
    repaint();
}

void SlotContent::setAuditioning (bool active)
{
    auditioning = active;
    applyInteractive();
    // auditioning feeds getOpacity, so the slot's icons are given the new value along with the
    // square.
    if (slot != nullptr)
        slot->setSidechainIconsState (getOpacity(), bypassed);
    repaint();
}

void SlotContent::setFits (bool fit)
{
    fits = fit;
    applyInteractive();
    if (slot != nullptr)
        slot->setSidechainIconsState (getOpacity(), bypassed);
    repaint();
}

void SlotContent::setGigviewMode (bool gigview)
{
    gigviewMode = gigview;
    applyStompLetter();
    repaint();
}

void SlotContent::setGigviewHover (bool hover)
{
    gigviewHover = hover;
    if (slot != nullptr)
        slot->getDecorations().stompLetter.setEnabled (hover);
    repaint();
}

void SlotContent::setStompLetters (const juce::String& newLetter, const juce::String& newSubscript)
{
    letter = newLetter;
    subscript = newSubscript;
    applyStompLetter();
    repaint();
}

void SlotContent::setBypassed (bool isBypassed)
{
    bypassed = isBypassed;
    if (slot != nullptr)
        slot->setSidechainIconsState (getOpacity(), bypassed);
    repaint();
}

// Passes nothing on to the slot, unlike VELMO_CONTENT_DECORATION below, so these setters work the
// same with or without one.
#define VELMO_CONTENT_FLAG(setter, member) \
    void SlotContent::setter (bool value) \
    { \
        member = value; \
        repaint(); \
    }

VELMO_CONTENT_FLAG (setMuted, muted)
VELMO_CONTENT_FLAG (setUpdateMarkerVisible, updateMarkerVisible)
VELMO_CONTENT_FLAG (setInnerBorderVisible, innerBorderVisible)
VELMO_CONTENT_FLAG (setHaloVisible, haloVisible)
VELMO_CONTENT_FLAG (setCaptureVersionFlag, captureVersionFlag)
VELMO_CONTENT_FLAG (setBlinking, blinking)
#undef VELMO_CONTENT_FLAG

void SlotContent::setSelected (bool isSelected)
{
    selected = isSelected;
    // The component's size has not changed, so JUCE would not call resized by itself. The square
    // depends on the selection, and the meter has to follow it.
    resized();
    repaint();
}

void SlotContent::setMultiSelected (bool isMultiSelected)
{
    multiSelected = isMultiSelected;
    // A multi-selected block goes back to the normal square, so the meter is laid out again here
    // too.
    resized();
    repaint();
}

void SlotContent::setBlinkOpacity (float opacity)
{
    blinkOpacity = opacity;
    // Without blinking getOpacity ignores this value, so storing it is enough.
    if (blinking)
        repaint();
}

// One name serves both classes, so the slot needs a setter of the same name. The member is kept so
// that setSlot can replay it to a slot that comes later.
#define VELMO_CONTENT_DECORATION(setter, member) \
    void SlotContent::setter (bool value) \
    { \
        member = value; \
        if (slot != nullptr) \
            slot->setter (value); \
        repaint(); \
    }

VELMO_CONTENT_DECORATION (setMissingVisible, missingVisible)
VELMO_CONTENT_DECORATION (setCaptureVisible, captureVisible)
VELMO_CONTENT_DECORATION (setSidechainSourceVisible, sidechainSourceVisible)
VELMO_CONTENT_DECORATION (setSidechainSinkVisible, sidechainSinkVisible)
VELMO_CONTENT_DECORATION (setGloballyBypassed, globallyBypassed)
#undef VELMO_CONTENT_DECORATION

void SlotContent::setCpuLoadVisible (bool visible)
{
    cpuLoadVisible = visible;
    meter.setVisible (visible);
    if (slot != nullptr)
    {
        slot->setCpuLoadVisible (visible);
        // the label shows with its meter
        slot->setCpuLabelEnabled (visible);
        slot->repaint();
    }
    repaint();
}

void SlotContent::setCpuLoad (float load)
{
    cpuLoad = load;
    meter.setLoad (load);
    if (slot != nullptr)
        slot->getDecorations().cpuLabel.setText (loadText (load), juce::dontSendNotification);
    repaint();
}

void SlotContent::setModelStyle (std::unique_ptr<SlotModelStyle> style)
{
    // This destroys the old style, which the slot still points to, so the slot must get the new
    // pointer before the method returns, null included.
    modelStyle = std::move (style);
    // Without a style the meter keeps its last colour.
    if (modelStyle != nullptr)
        meter.setColour (modelStyle->outlineColour);
    if (slot != nullptr)
        slot->setModelStyle (modelStyle.get());
    repaint();
}

void SlotContent::setAuditionStyle (std::unique_ptr<SlotModelStyle> style)
{
    auditionStyle = std::move (style);
    repaint();
}

void SlotContent::setPreviewStyle (std::unique_ptr<SlotModelStyle> style)
{
    previewStyle = std::move (style);
    repaint();
}

void SlotContent::enablementChanged()
{
    // The slot then hides its remove button and letter through its own enablementChanged, and
    // applyInteractive stops its presses.
    if (slot != nullptr)
        slot->setEnabled (isEnabled());
    applyInteractive();
    repaint();
}

// ---- geometry ----

juce::Rectangle<float> SlotContent::getContentBounds() const
{
    const float offset = (float) grid.styleInt ("slotContentOffset");
    auto bounds = getLocalBounds().toFloat();
    // Each inset is capped at half the side, so a small component gives an empty rectangle and not
    // a negative one: with an offset of 7, a width of 80 leaves 66 and a width of 10 leaves 0.
    return bounds.reduced (juce::jmin (offset, bounds.getWidth() / 2.0f), juce::jmin (offset, bounds.getHeight() / 2.0f));
}

juce::Rectangle<float> SlotContent::getIconBounds() const
{
    // The big look is for a single selection only; within a multi-selection the block keeps its
    // normal size.
    const bool big = selected && ! multiSelected;
    const float t = grid.styleFloat (big ? "slotSelectedOutline" : "slotNormalOutline");
    const float s = grid.styleFloat (big ? "slotSelectedIconSize" : "slotNormalIconSize");
    // The outline is stroked along the edge, half of it outside, so the side gives up one outline
    // width: a size of 48 with an outline of 2 makes a side of 46 that covers 48 once drawn.
    const float side = juce::jmax (0.0f, s - t);
    return juce::Rectangle<float> (side, side).withCentre (getContentBounds().getCentre());
}

float SlotContent::getOpacity() const
{
    // Being disabled overrides the rest: a bypassed block is then at 0.5 as well, not at 0.3.
    if (! isEnabled())
        return 0.5f;
    // The factors multiply: bypassed and not fitting gives 0.6 * 0.6 = 0.36, and a blink opacity
    // of 0.5 brings that to 0.18.
    float a = 1.0f;
    if (bypassed)
        a *= 0.6f;
    if (auditioning && ! fits)
        a *= 0.6f;
    if (blinking)
        a *= blinkOpacity;
    return a;
}

void SlotContent::resized()
{
    // Looked up here and kept, so paintBlock does not have to find the font on each paint.
    font = velmo::font::FontResources::getInstance()->getFont (grid.styleText ("slotTopTextFontName"))
               .withHeight (grid.styleFloat ("slotTopTextFontHeight", 11.0f));
    const auto icon = getIconBounds();
    // The meter covers the icon square, rounded because component bounds are whole numbers.
    meter.setBounds (juce::roundToInt (icon.getX()), juce::roundToInt (icon.getY()), juce::roundToInt (icon.getWidth()),
                     juce::roundToInt (icon.getHeight()));
}

// ---- painting ----

void SlotContent::paint (juce::Graphics& g)
{
    const float a = getOpacity();
    auto* state = grid.getState();
    // The first case that holds wins: a drag over the slot, a block, an audition, a selection,
    // then hovering. With none of them nothing is drawn.
    if (slot != nullptr && slot->isDragOver())
    {
        // The dragged block's style comes first, then that of the selected device. Both may be
        // null, which paintBlock accepts.
        const SlotModelStyle* style = state != nullptr ? state->draggedSlotIcon : nullptr;
        if (style == nullptr && state != nullptr)
            style = state->selectedDeviceStyle;
        paintBlock (g, style, a, true);
    }
    else if (occupied)
    {
        // An audition style replaces the model's own only if it has an icon.
        if (! dragging)
            paintBlock (g, SlotModelStyle::hasIcon (auditionStyle.get()) ? auditionStyle.get() : modelStyle.get(), a, false);
    }
    else if (auditioning)
    {
        // An empty slot that does not fit the audition stays blank even when selected or hovered,
        // as those cases come later.
        if (fits)
            paintEmpty (g, a);
    }
    else if (selected)
    {
        const bool marker = slot != nullptr && slot->isDropMarkerVisible();
        // The preview goes before the audition. The drop marker, which the slot paints, rules out
        // both and leaves the empty look.
        if (! marker && SlotModelStyle::hasIcon (previewStyle.get()))
            paintBlock (g, previewStyle.get(), a, false);
        else if (! marker && SlotModelStyle::hasIcon (auditionStyle.get()))
            paintBlock (g, auditionStyle.get(), a, false);
        else
            paintEmpty (g, a);
    }
    else if (slotHovered())
    {
        paintEmpty (g, a);
    }
}

void SlotContent::paintBackground (juce::Graphics& g) const
{
    g.setColour (grid.styleColour ("slotBackgroundColour"));
    g.fillRoundedRectangle (getContentBounds(), grid.styleFloat ("slotCornerSize"));
}

void SlotContent::paintEmpty (juce::Graphics& g, float alpha) const
{
    paintBackground (g);
    const auto centre = getContentBounds().getCentre();
    const float side = grid.styleFloat ("slotNormalIconSize");
    // withAlpha replaces the colour's own alpha, unlike the withMultipliedAlpha that paintBlock
    // uses for its square.
    g.setColour (grid.styleColour (slotHovered() ? "selectorOnColour" : "slotContentColour").withAlpha (alpha));
    g.fillRoundedRectangle (juce::Rectangle<float> (side, side).withCentre (centre), grid.styleFloat ("slotCornerSize"));
    const float plus = grid.styleFloat ("plusSize");
    const float width = grid.styleFloat ("lineWidth");
    g.setColour (grid.styleColour ("lineColour").withAlpha (alpha));
    g.drawLine (centre.x - plus, centre.y, centre.x + plus, centre.y, width);
    g.drawLine (centre.x, centre.y - plus, centre.x, centre.y + plus, width);
}

void SlotContent::paintBlock (juce::Graphics& g, const SlotModelStyle* style, float alpha, bool dropLook) const
{
    // Stands in for a null style, so the code below can read s without checking it.
    static const SlotModelStyle noStyle;
    const auto& s = style != nullptr ? *style : noStyle;
    paintBackground (g);
    const auto local = getLocalBounds().toFloat();
    const auto content = getContentBounds();
    const float corner = grid.styleFloat ("slotCornerSize");

    if (multiSelected)
    {
        const float stroke = grid.styleFloat ("slotMultiSelectedOutline");
        // With a width of 80 and a stroke of 2 the side is 72; half the stroke on either side
        // brings the outer edge to 74, which is 3 in from each border.
        const float side = juce::jmax (0.0f, local.getWidth() - 6.0f - stroke);
        g.setColour (grid.styleColour ("slotMultiSelectionColour"));
        g.drawRoundedRectangle (juce::Rectangle<float> (side, side).withCentre (local.reduced (3.0f).getCentre()),
                                grid.styleFloat ("slotMultiSelectedCornerSize"), stroke);
    }

    const auto square = getIconBounds();
    // The drop look is a plain square without halo, outline, label or inner border; the icon
    // further down is drawn in both looks.
    if (dropLook)
    {
        g.setColour (grid.styleColour ("slotContentDropColour"));
        g.fillRoundedRectangle (square, corner);
    }
    else
    {
        const bool big = selected && ! multiSelected;
        const float stroke = grid.styleFloat (big ? "slotSelectedOutline" : "slotNormalOutline");
        juce::Colour fill;
        // The order of these cases is their priority: the halo colour beats the selected fill,
        // which beats the hover fill.
        if (haloVisible)
        {
            // The halo exceeds the outlined square by haloMargin in total: a side of 46, an
            // outline of 2 and a margin of 8 give 56, or 4 beyond the outline on each side. It is
            // drawn first, so the square lies on top.
            const float haloSide = stroke + s.haloMargin + square.getWidth();
            g.setColour (s.haloColour.withMultipliedAlpha (alpha));
            g.fillRoundedRectangle (juce::Rectangle<float> (haloSide, haloSide).withCentre (square.getCentre()), corner);
            fill = s.haloColour;
        }
        else if (selected)
            fill = s.selectedFillColour;
        else if (slotHovered())
            fill = s.hoverFillColour;
        else
            fill = isZero (s.fillColour) ? grid.styleColour ("slotContentColour") : s.fillColour;
        // the square is drawn at opacity a: a transparent colour stays transparent
        g.setColour (fill.withMultipliedAlpha (alpha));
        g.fillRoundedRectangle (square, corner);
        g.setColour (s.outlineColour.withMultipliedAlpha (alpha));
        g.drawRoundedRectangle (square, corner, stroke);

        if (s.topText.isNotEmpty())
        {
            const float w = (float) grid.styleInt ("slotTopTextBackgroundWidth");
            const float h = (float) grid.styleInt ("slotTopTextBackgroundHeight");
            const float labelCorner = (float) grid.styleInt ("slotTopTextBackgroundCornerSize");
            const juce::Rectangle<float> label (content.getCentreX() - w / 2.0f, 0.0f, w, h);
            // Black goes underneath because the label colour follows at the block's opacity;
            // without it the block would show through a dimmed label.
            g.setColour (juce::Colours::black);
            g.fillRoundedRectangle (label, labelCorner);
            g.setColour (s.outlineColour.withAlpha (alpha));
            g.fillRoundedRectangle (label, labelCorner);
            g.setColour (s.topTextColour.withAlpha (alpha));
            g.setFont (font);
            g.drawText (s.topText, label.toNearestInt(), juce::Justification::centred, false);
        }
        if (innerBorderVisible)
        {
            const float reduction = (float) grid.styleInt ("innerBorderBoundsReduction");
            g.setColour (s.outlineColour.withAlpha (0.6f * alpha));
            g.drawRoundedRectangle (square.reduced (reduction), (float) grid.styleInt ("innerBorderCornerSize"), grid.styleFloat ("slotNormalOutline"));
        }
    }

    if (s.icon != nullptr)
    {
        // Only the drawable's size is taken, not its origin, so the icon is centred at its natural
        // size without scaling.
        const auto size = s.icon->getDrawableBounds();
        s.icon->drawWithin (g, juce::Rectangle<float> (size.getWidth(), size.getHeight()).withCentre (content.getCentre()),
                            juce::RectanglePlacement::centred, alpha);
    }

    // The marks below belong to a block in place, so previews, auditions on an empty slot and the
    // drop look end here.
    if (dropLook || ! occupied)
        return;
    const float lineWidth = grid.styleFloat ("lineWidth");
    if (bypassed)
    {
        const bool big = selected && ! multiSelected;
        const auto grown = content.expanded (grid.styleFloat (big ? "slotSelectedOutline" : "slotNormalOutline"));
        // The line reaches into the outline: content from 7 to 73 with an outline of 2 grows to 5
        // to 75, and a line width of 2 insets it by 3, so it runs from 8 to 72. The cap at half
        // the width keeps the ends from crossing in a tiny slot.
        const float inset = juce::jmin (1.5f * lineWidth, grown.getWidth() / 2.0f);
        // The block's alpha is left out, so the line is not dimmed along with the bypassed block.
        g.setColour (grid.styleColour ("lineColour"));
        g.drawLine (grown.getX() + inset, grown.getCentreY(), grown.getRight() - inset, grown.getCentreY(), lineWidth);
        // The mute marker appears only on a bypassed block and gives way to the CPU load.
        if (! cpuLoadVisible && muted)
        {
            const float w = grid.styleFloat ("slotMuteMarkerWidth");
            const float h = grid.styleFloat ("slotMuteMarkerHeight");
            g.setColour (grid.styleColour ("slotMutedColour"));
            g.fillRoundedRectangle (juce::Rectangle<float> (w, h).withCentre ({ content.getCentreX(), content.getHeight() - grid.styleFloat ("slotMuteMarkerOffset") }),
                                    grid.styleFloat ("slotMuteMarkerCornerSize"));
        }
    }
    if (updateMarkerVisible)
    {
        const float side = grid.styleFloat ("slotUpdateMarkerSize");
        const float offset = grid.styleFloat ("slotUpdateMarkerOffset");
        g.setColour (grid.styleColour ("slotUpdateColour").withAlpha (alpha));
        // Placed from the top right corner: a width of 80 with an offset of 10 centres the marker
        // on (70, 10).
        g.fillRect (juce::Rectangle<float> (side, side).withCentre ({ (float) getWidth() - offset, offset }));
    }
}
} // namespace velmo::layout::grid
