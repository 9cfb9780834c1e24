/*
 * Reads a list's initial items and the name of their element definition from the definition
 * document.
 */
#include "velmo_mvc/mvc/collections/ListModelDefinition.h"

namespace velmo::mvc
{
void ListModelDefinition::parseExtraData (juce::ValueTree document)
{
    listElements = document.getChildWithName ("listElements");
    elementDefinition = document.getProperty ("elementDefinition").toString();
}
} // namespace velmo::mvc
