#pragma once

#include "support/FixtureDocumentFolder.h"

#include "velmo_mvc/mvc/model/ModelFactory.h"
#include "velmo_mvc/mvc/model/ModelNode.h"

namespace malvor::test
{
/** Fixture modelDefinition documents written to a temporary folder that the resources
    service searches first. Definitions are cached by name for the whole run, so every test
    gives its documents names of their own. */
class ModelDocuments
{
public:
    ModelDocuments& add (const juce::String& name, const juce::String& xml)
    {
        folder.add (name, xml);
        return *this;
    }

    static velmo::mvc::ModelFactory& factory() { return *velmo::mvc::ModelFactory::getInstance(); }

    std::shared_ptr<velmo::mvc::ModelNode> create (const juce::String& name) { return factory().createModel (name); }

private:
    FixtureDocumentFolder folder;
};
} // namespace malvor::test
