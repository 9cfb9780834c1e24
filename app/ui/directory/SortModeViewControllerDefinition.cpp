/*
 * Picks out the property that a sort-mode selector edits, preferring the value on parentTree to
 * the one on tree.
 */
#include "app/ui/directory/SortModeViewControllerDefinition.h"

namespace velmo::malvor::common
{
void SortModeViewControllerDefinition::parseAttributes (juce::ValueTree tree, juce::ValueTree parentTree)
{
    ViewControllerDefinition::parseAttributes (tree, parentTree);
    if (parentTree.isValid() && parentTree.hasProperty ("property"))
        property = parentTree["property"].toString();
    else if (tree.hasProperty ("property"))
        property = tree["property"].toString();
}

bool SortModeViewControllerDefinition::parseChildren (juce::ValueTree tree, juce::ValueTree parentTree)
{
    if (! ViewControllerDefinition::parseChildren (tree, parentTree))
        return false;
    // The base class goes first, and a child it refuses leaves property as it was.
    parseAttributes (tree, parentTree);
    return true;
}
} // namespace velmo::malvor::common
