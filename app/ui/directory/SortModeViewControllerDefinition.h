#pragma once

#include "velmo_mvc_controllers/controllers/ViewControllerDefinition.h"

namespace velmo::malvor::common
{
/** A sort-mode selector's definition: the property it edits ("property": a name of the
    attached model, or a model path and a name as "/main/grid/irBrowserModel:sortMode"). A
    child entry's own "property" reaches the shared definition, so one document serves every
    list. */
class SortModeViewControllerDefinition : public velmo::mvc::ViewControllerDefinition
{
public:
    void parseAttributes (juce::ValueTree tree, juce::ValueTree parentTree) override;
    bool parseChildren (juce::ValueTree tree, juce::ValueTree parentTree) override;

    juce::String property;
};
} // namespace velmo::malvor::common
