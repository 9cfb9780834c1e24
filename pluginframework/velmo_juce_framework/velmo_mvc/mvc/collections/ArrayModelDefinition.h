#pragma once

#include "velmo_mvc/mvc/model/ModelDefinition.h"

namespace velmo::mvc
{
/** The definition of an array node: every element is made from one element definition, a
    fixed number of them, optionally told its position in an index property and given
    initial values from the document's "arrayElements" children (by position). */
class ArrayModelDefinition : public ModelDefinition
{
public:
    ArrayModelDefinition() = default;

    void parseExtraData (juce::ValueTree document) override;

    std::shared_ptr<const ModelDefinition> elementDefinition;
    int numElements = 0;
    juce::String indexProperty;
    juce::ValueTree arrayElements;
};
} // namespace velmo::mvc
