/*
 * Puts a layout tree's root component into a menu item and refits it to the item's local bounds,
 * with loading done first and the refit meant for each later size change.
 */
#include "app/ui/layout/MenuItemLayoutTree.h"

namespace velmo::malvor::common::layout
{
std::unique_ptr<velmo::layout::Tree> loadMenuItemLayout (juce::Component& item, const juce::String& layoutFile, velmo::layout::Factory& factory,
                                                         const juce::Identifier& treeIdentifier,
                                                         velmo::mvc::vlang::MVCVarASTInterpreter* interpreter)
{
    auto tree = std::make_unique<velmo::layout::Tree> (layoutFile, factory, treeIdentifier, interpreter, juce::ValueTree());
    tree->load();
    // A tree without a root is still returned, just with nothing added to the item.
    if (auto root = tree->getRootComponent())
    {
        item.addAndMakeVisible (*root, -1);
        tree->restartTimer();
        tree->applySkin();
    }
    return tree;
}

void layOutMenuItemTree (juce::Component& item, velmo::layout::Tree* tree)
{
    if (auto root = tree != nullptr ? tree->getRootComponent() : nullptr)
    {
        // The root needs its new bounds first, since updateLayout works on the tree it heads.
        root->setBounds (item.getLocalBounds());
        tree->updateLayout();
    }
}
} // namespace velmo::malvor::common::layout
