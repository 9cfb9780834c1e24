/*
 * Shows a list row whose content comes from a loaded layout and whose background it paints itself.
 * loadLayout only loads; attachLayout then puts the content into the row and listens to its
 * container's mouse events, and detachLayout undoes both. State changes go to onStateChanged and
 * end a notify pulse once the row is no longer selected.
 */
#include "app/ui/layout/DirectoryCell.h"

#include "app/ui/layout/ApplicationColours.h"
#include "velmo_layout/BaseView.h"

namespace velmo::malvor::common::layout
{
DirectoryCell::DirectoryCell (const velmo::IndexPath& indexPath, int width, int height, velmo::layout::AnimationLayer& layer)
    : DirectoryCellBase (indexPath, layer)
{
    // One pair for each display state. Palette colour 2 in the last pair is also where the base
    // class's notify pulse starts.
    stateColours = { { { paletteColour (4), paletteColour (16) },
                       { paletteColour (6), paletteColour (16) },
                       { paletteColour (2), paletteColour (16) } } };
    setCellSize (width, height);
    setBounds (0, 0, width, height);
    setBackgroundInsets (6, 1);
}

DirectoryCell::~DirectoryCell()
{
    stopNotifyAnimation();
    detachLayout();
}

void DirectoryCell::loadLayout (const juce::String& layoutFileName, velmo::layout::Factory& layoutContext, const juce::Identifier& ownerPath,
                                velmo::mvc::vlang::MVCVarASTInterpreter* interpreter)
{
    // The old layout has to go first: detachLayout finds the container through the current tree,
    // which load replaces.
    detachLayout();
    layout.load (layoutFileName, layoutContext, ownerPath, interpreter, "CANNOT LOAD DIR LIST ITEM VIEW LAYOUT: ");
}

juce::Component* DirectoryCell::findContainer() const
{
    auto* tree = layout.getTree();
    if (tree == nullptr)
        return nullptr;
    // Null when there is no such component or it is not a View; callers then leave the mouse
    // listener alone.
    return dynamic_cast<velmo::layout::View*> (tree->findComponent ("container").get());
}

void DirectoryCell::attachLayout()
{
    if (! layout.isLoaded())
        return;
    layout.attachTo (*this);
    if (auto* container = findContainer())
        container->addMouseListener (this, true);
}

void DirectoryCell::detachLayout()
{
    if (! layout.isAttached())
        return;
    // The listener is removed while the container can still be found in the attached layout.
    if (auto* container = findContainer())
        container->removeMouseListener (this);
    layout.detach();
}

void DirectoryCell::setHoverComponentsVisible (bool shouldBeVisible)
{
    // The pointers are used unchecked, so a component must be erased from the set before it is
    // destroyed.
    for (auto* component : hoverComponents)
        component->setVisible (shouldBeVisible);
}

void DirectoryCell::stateChanged()
{
    if (onStateChanged)
    {
        const auto state = getDisplayState();
        // The pulse ends before the callback runs. With no callback set, a state change only
        // repaints and the pulse goes on.
        if (state != Selected && isNotifying())
            stopNotifyAnimation();
        onStateChanged (*this, state);
    }
    repaint();
}

void DirectoryCell::paint (juce::Graphics& g)
{
    paintBackground (g);
    paintOutline (g);
}

void DirectoryCell::mouseEnter (const juce::MouseEvent& e)
{
    setHoverComponentsVisible (true);
    DirectoryCellBase::mouseEnter (e);
}

void DirectoryCell::mouseExit (const juce::MouseEvent& e)
{
    // Leaving the row for one of its own children keeps the hover components.
    setHoverComponentsVisible (getLocalBounds().toFloat().contains (e.getEventRelativeTo (this).position));
    DirectoryCellBase::mouseExit (e);
}
} // namespace velmo::malvor::common::layout
