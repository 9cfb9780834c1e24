#pragma once

#include "velmo_mvc/mvc/model/ModelDefinition.h"

namespace velmo::mvc
{
/** The definition of a list node: the definition name of its items (resolved by name each time
    items are made) and the initial items, one "listElements" child per item whose attributes
    are that item's initial property values. */
class ListModelDefinition : public ModelDefinition
{
public:
    ListModelDefinition() = default;

    void parseExtraData (juce::ValueTree document) override;

    juce::ValueTree listElements;
    juce::String elementDefinition;
};
} // namespace velmo::mvc
