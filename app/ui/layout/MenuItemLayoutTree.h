#pragma once

#include "velmo_layout/Tree.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace velmo::malvor::common::layout
{
/** Creates and loads the layout tree of a layout-backed menu item and shows its root behind
    the item's other children, with the tree's timer running and the current skin applied. */
std::unique_ptr<velmo::layout::Tree> loadMenuItemLayout (juce::Component& item, const juce::String& layoutFile, velmo::layout::Factory& factory,
                                                         const juce::Identifier& treeIdentifier,
                                                         velmo::mvc::vlang::MVCVarASTInterpreter* interpreter);

/** Keeps the tree's root at the item's size and lays the tree out again. */
void layOutMenuItemTree (juce::Component& item, velmo::layout::Tree* tree);
} // namespace velmo::malvor::common::layout
