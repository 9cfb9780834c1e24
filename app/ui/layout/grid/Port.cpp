/*
 * Draws one end of a chain as a tile and turns clicks and drops on it into calls to the grid's
 * State. The setters feed the flags from which paint picks colours and marks, with sizes taken
 * from the grid's style. While a drag hovers, the dragged name stands in for the port's own, and
 * endDragHover brings the own name back. Clicks and drops change neither name nor selection here;
 * those arrive through the setters. Without a State the port ignores both.
 */
#include "app/ui/layout/grid/Port.h"

#include "app/ui/layout/grid/Grid.h"
#include "app/ui/layout/grid/RepaintingSetter.h"
#include "velmo_core/data/FontResources.h"

namespace velmo::layout::grid
{
namespace
{
const State::PortDragAndDropData* portPayload (const juce::DragAndDropTarget::SourceDetails& details)
{
    // Gives null for a drag carrying another kind of object or none, so callers must check. The
    // object belongs to the drag's description; use the pointer only within the callback.
    return dynamic_cast<const State::PortDragAndDropData*> (details.description.getObject());
}
} // namespace

Port::Port (velmo::layout::Grid& owner, unsigned long chain, bool isTopChain, bool isInput)
    : grid (owner), chainIndex (chain), topChain (isTopChain), input (isInput)
{
    for (auto& label : labels)
    {
        label.setJustificationType (juce::Justification::centred);
        // Lets clicks on the text fall through to the port's own mouseUp.
        label.setInterceptsMouseClicks (false, false);
        label.setBorderSize ({});
        label.setVisible (false);
        addChildComponent (label);
    }
}

Port::~Port() = default;

VELMO_GRID_REPAINTING_SETTER (Port, setStandalone, standalone)
VELMO_GRID_REPAINTING_SETTER (Port, setSelected, selected)
VELMO_GRID_REPAINTING_SETTER (Port, setClickable, clickable)
VELMO_GRID_REPAINTING_SETTER (Port, setGateVisible, gateVisible)
VELMO_GRID_REPAINTING_SETTER (Port, setGateLevel, gateLevel)
VELMO_GRID_REPAINTING_SETTER (Port, setMuted, muted)
VELMO_GRID_REPAINTING_SETTER (Port, setSoloed, soloed)

void Port::setName (const juce::String& text)
{
    name = text;
    // During a drag hover the labels keep the dragged name; endDragHover shows the name stored
    // here.
    if (! showDraggedName)
        updateLabels (name);
    repaint();
}

void Port::setClipping (bool isClipping)
{
    if (clipping == isClipping)
        return;
    clipping = isClipping;
    repaint();
}

void Port::updateLabels (const juce::String& text)
{
    for (auto& label : labels)
        label.setVisible (text.isNotEmpty());
    if (text.isNotEmpty())
    {
        // Adjacent breaks are not merged: "In 1" gives two words, but with two spaces between them
        // it gives three, the middle one empty.
        const auto words = juce::StringArray::fromTokens (text, " \n\r\t", "");
        if (words.size() == 2)
        {
            labels[0].setText (words[0], juce::dontSendNotification);
            labels[1].setText (words[1], juce::dontSendNotification);
        }
    }
    repaint();
}

void Port::resized()
{
    const auto font = velmo::font::FontResources::getInstance()->getFont (grid.styleText ("portLabelFontName"))
                          .withHeight (grid.styleFloat ("portLabelFontHeight", 11.0f));
    const int y = grid.styleInt ("portLabelY");
    const int height = juce::jmax (0, grid.styleInt ("portLabelHeight"));
    labels[0].setBounds (0, y, getWidth(), height);
    // The padding counts from the top of the first label, not its bottom: y 10 and padding 12 put
    // the second label at 22, whatever the height.
    labels[1].setBounds (0, y + grid.styleInt ("portLabelPadding"), getWidth(), height);
    for (auto& label : labels)
        label.setFont (font);
}

void Port::paint (juce::Graphics& g)
{
    const auto bounds = getLocalBounds().toFloat();
    const bool shown = (showDraggedName ? draggedName : name).isNotEmpty();
    // Only a named port of a lower chain that shares a split or mix link takes the off colour, and
    // a hovering drag lights even that one.
    const bool on = (name.isEmpty() && draggedName.isEmpty()) || topChain || standalone || dragHover;
    const float corner = grid.styleFloat ("portCornerSize");
    g.setColour (grid.styleColour (on ? "selectorOnColour" : "selectorOffColour"));
    g.fillRoundedRectangle (bounds, corner);

    if (selected)
    {
        const float t = grid.styleFloat ("portOutlineThickness");
        // Capping the inset at half the size keeps the outline's rectangle from turning negative
        // on a tiny port.
        const auto inner = bounds.reduced (juce::jmin (t, bounds.getWidth() / 2.0f), juce::jmin (t, bounds.getHeight() / 2.0f));
        g.setColour (grid.styleColour (shown && clipping ? "portClipColour" : "portSelectedColour"));
        g.drawRoundedRectangle (inner, corner, t);
    }

    if (! shown)
    {
        // The bars lie on whole pixels: a thin line centred between two pixel rows would
        // otherwise be drawn as two rows at half strength, a grey plus instead of the colour.
        const int arm = juce::roundToInt (grid.styleFloat ("plusSize"));
        const int thickness = juce::jmax (1, juce::roundToInt (grid.styleFloat ("lineWidth")));
        const int cx = getWidth() / 2, cy = getHeight() / 2;
        g.setColour (grid.styleColour (selected ? "portSelectedColour" : "textOnColour"));
        // Both bars span 2 * arm + 1 pixels, so the arms are equal around the centre pixel: arm 5
        // gives 11. An even thickness puts its extra pixel below and to the right, as (2 - 1) / 2
        // is 0.
        g.fillRect (cx - arm, cy - (thickness - 1) / 2, 2 * arm + 1, thickness);
        g.fillRect (cx - (thickness - 1) / 2, cy - arm, thickness, 2 * arm + 1);
        return;
    }

    // Clipping outranks selection, which outranks the on and off colours. The labels are children
    // and paint after this method, so they use the new colour in the same pass.
    const auto textColour = grid.styleColour (clipping ? "portClipColour" : selected ? "portSelectedColour" : on ? "textOnColour" : "textColour");
    for (auto& label : labels)
        label.setColour (juce::Label::textColourId, textColour);

    const float mw = grid.styleFloat ("portMarkerWidth");
    const float mh = grid.styleFloat ("portMarkerHeight");
    const float mc = grid.styleFloat ("portMarkerCornerSize");
    const float cx = bounds.getX() + bounds.getWidth() / 2.0f;
    if (soloed)
    {
        g.setColour (grid.styleColour ("portSoloedColour"));
        // The centre at 2.5 heights leaves two marker heights free above: with a height of 4 the
        // marker covers 8 to 12. The mute marker mirrors this at the bottom.
        g.fillRoundedRectangle (juce::Rectangle<float> (mw, mh).withCentre ({ cx, 2.5f * mh }), mc);
    }
    if (muted)
    {
        g.setColour (grid.styleColour ("portMutedColour"));
        g.fillRoundedRectangle (juce::Rectangle<float> (mw, mh).withCentre ({ cx, bounds.getHeight() - 2.5f * mh }), mc);
    }
    if (input && gateVisible && name.isNotEmpty())
    {
        const auto bar = juce::Rectangle<float> (mw, mh).withCentre ({ cx, 2.5f * mh });
        g.setColour (grid.styleColour ("portGateOffColour"));
        g.fillRoundedRectangle (bar, mc);
        // The lit part shrinks towards the right edge as the level rises: at 0.25 and width 20 it
        // starts 5 in and is 15 wide, at 0 it fills the bar, at 1 it is gone.
        const float from = bar.getX() + gateLevel * mw;
        g.setColour (grid.styleColour ("portGateColour"));
        g.fillRoundedRectangle ({ from, bar.getY(), juce::jmax (0.0f, (1.0f - gateLevel) * mw), bar.getHeight() }, mc);
    }
}

void Port::mouseUp (const juce::MouseEvent&)
{
    if (! clickable)
        return;
    if (auto* state = grid.getState())
    {
        if (input)
            state->selectInputPort (static_cast<int> (chainIndex));
        else
            state->selectOutputPort (static_cast<int> (chainIndex));
    }
}

bool Port::isInterestedInDragSource (const SourceDetails& details)
{
    const auto* payload = portPayload (details);
    auto* state = grid.getState();
    if (payload == nullptr || state == nullptr)
        return false;
    // The payload's side must match the port's before the State is asked, so an output dragged
    // over an input port is refused here.
    if (input)
        return payload->isInput != 0 && state->canDropInput (static_cast<int> (chainIndex), payload->value);
    return payload->isInput == 0 && state->canDropOutput (chainIndex, static_cast<unsigned> (payload->value));
}

// Runs on entry and again on each move, so it must stay repeatable: it sets the same values and
// never saves the old name.
void Port::setDragHover (const SourceDetails& details)
{
    dragHover = true;
    showDraggedName = true;
    const auto* payload = portPayload (details);
    draggedName = payload != nullptr ? payload->name : juce::String();
    updateLabels (draggedName);
}

void Port::endDragHover()
{
    dragHover = false;
    showDraggedName = false;
    draggedName = {};
    updateLabels (name);
}

void Port::itemDragEnter (const SourceDetails& details)
{
    setDragHover (details);
}

void Port::itemDragMove (const SourceDetails& details)
{
    setDragHover (details);
}

void Port::itemDragExit (const SourceDetails&)
{
    endDragHover();
}

void Port::itemDropped (const SourceDetails& details)
{
    // Comes first so that showDraggedName is already off if the State answers by calling setName;
    // otherwise the new name would not reach the labels.
    endDragHover();
    const auto* payload = portPayload (details);
    auto* state = grid.getState();
    if (payload == nullptr || state == nullptr)
        return;
    if (input)
        state->setChainInput (static_cast<int> (chainIndex), payload->value);
    else
        state->setChainOutput (static_cast<int> (chainIndex), payload->value);
}
} // namespace velmo::layout::grid
