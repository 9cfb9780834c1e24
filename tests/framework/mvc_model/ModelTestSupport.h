#pragma once

#include "support/FixtureDocumentFolder.h"
#include "support/LogCapture.h"
#include "support/TestSupport.h"

#include "velmo_core/data/Resources.h"
#include "velmo_mvc/mvc/model/ModelFactory.h"
#include "velmo_mvc/mvc/model/ModelNode.h"
#include "velmo_mvc/mvc/observers/ModelObservable.h"

#include <gtest/gtest.h>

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

/** Records observer callbacks as short texts, in the order they arrive. */
struct CallLog
{
    juce::StringArray calls;

    std::function<void()> record (const juce::String& text)
    {
        return [this, text] { calls.add (text); };
    }

    juce::String joined() const { return calls.joinIntoString (" "); }
    void clear() { calls.clear(); }
};
} // namespace malvor::test
