#include "velmo_mvc/mvc/collections/ArrayModelDefinition.h"

#include "velmo_mvc/mvc/model/ModelFactory.h"

namespace velmo::mvc
{
void ArrayModelDefinition::parseExtraData (juce::ValueTree document)
{
    const auto elementName = document.getProperty ("elementDefinition").toString();
    if (elementName.isEmpty())
        return; // without an element definition nothing else is read

    if (auto* factory = ModelFactory::getInstance())
        elementDefinition = factory->loadDefinition (elementName, true);

    numElements = (int) document.getProperty ("numElements", 0);
    indexProperty = document.getProperty ("indexProperty").toString();
    arrayElements = document.getChildWithName ("arrayElements");
}
} // namespace velmo::mvc
