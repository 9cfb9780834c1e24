#pragma once

#include "support/FixtureDocumentFolder.h"
#include "support/LogCapture.h"
#include "support/TestSupport.h"

#include "velmo_core/data/Resources.h"
#include "velmo_mvc/mvc/collections/ArrayModelNode.h"
#include "velmo_mvc/mvc/collections/DynamicModelNode.h"
#include "velmo_mvc/mvc/collections/ListModelNode.h"
#include "velmo_mvc/mvc/model/ModelFactory.h"
#include "velmo_mvc/mvc/observers/ModelObservable.h"
#include "velmo_mvc/mvc/transactions/ModelTransaction.h"

#include <gtest/gtest.h>

namespace malvor::test
{
/** Fixture modelDefinition documents in a temporary folder that the resources service searches
    first. Definitions are cached by name for the whole run, so each document name is used by
    one set of contents only. */
class CollectionDocuments
{
public:
    CollectionDocuments()
    {
        add ("colItem.xml", R"(<modelDefinition class="model">
              <properties>
                <stringProperty id="label" default=""/>
                <intProperty id="level" default="0"/>
              </properties></modelDefinition>)");
        add ("colTaggedItem.xml", R"(<modelDefinition class="model" tags="preset">
              <properties><stringProperty id="label" default=""/></properties></modelDefinition>)");
        add ("colList.xml", R"(<modelDefinition class="listModel" elementDefinition="colItem.xml"/>)");
        add ("colMixedList.xml", R"(<modelDefinition class="listModel"/>)");
        add ("colDynamic.xml", R"(<modelDefinition class="dynamicModel">
              <submodels><submodel id="fixed" definition="colItem.xml"/></submodels></modelDefinition>)");
    }

    CollectionDocuments& add (const juce::String& name, const juce::String& xml)
    {
        folder.add (name, xml);
        return *this;
    }

    static velmo::mvc::ModelFactory& factory() { return *velmo::mvc::ModelFactory::getInstance(); }

    template <typename Node = velmo::mvc::ModelNode>
    static std::shared_ptr<Node> create (const juce::String& name)
    {
        return std::dynamic_pointer_cast<Node> (factory().createModel (name));
    }

    static std::shared_ptr<velmo::mvc::ModelNode> item (const juce::String& label, const juce::String& definition = "colItem.xml")
    {
        auto node = factory().createModel (definition);
        node->set ("label", label);
        return node;
    }

private:
    FixtureDocumentFolder folder;
};

/** Records what observers hear as short texts: "1:changed", "1:+2" (item 2 inserted, phase 1),
    "4:-0", "2:+name" (sub-model added), "begin", "end". */
struct CallLog
{
    juce::StringArray calls;

    juce::String joined() const { return calls.joinIntoString (" "); }
    void clear() { calls.clear(); }

    void observeCollection (velmo::mvc::ModelNode& node, std::initializer_list<int> phases)
    {
        for (auto phase : phases)
        {
            const auto p = juce::String (phase) + ":";
            node.addObserver (velmo::mvc::ModelObserverRequest ((std::uint8_t) phase,
                                                             [this, p] (int i) { calls.add (p + "+" + juce::String (i)); },
                                                             [this, p] (int i) { calls.add (p + "-" + juce::String (i)); },
                                                             [this, p] { calls.add (p + "changed"); }));
        }
    }

    void observeSubModels (velmo::mvc::ModelNode& node, std::initializer_list<int> phases)
    {
        for (auto phase : phases)
        {
            const auto p = juce::String (phase) + ":";
            node.addObserver (velmo::mvc::ModelObserverRequest::forSubModels (
                (std::uint8_t) phase,
                [this, p] (const juce::String& n) { calls.add (p + "+" + n); },
                [this, p] (const juce::String& n) { calls.add (p + "-" + n); }));
        }
    }

    void observeProperty (velmo::mvc::ModelNode& node, const juce::String& property, const juce::String& label, std::initializer_list<int> phases)
    {
        for (auto phase : phases)
            node.addObserver (velmo::mvc::ModelObserverRequest (property, (std::uint8_t) phase,
                                                             [this, phase, label] { calls.add (juce::String (phase) + ":" + label); }));
    }

    void observeTransactions (velmo::mvc::ModelNode& node)
    {
        auto observer = std::make_shared<velmo::mvc::ModelNode::TransactionObserver>();
        observer->onBegin = [this] { calls.add ("begin"); };
        observer->onEnd = [this] { calls.add ("end"); };
        node.addTransactionObserver (observer);
    }
};

/** The "label" values of a collection's items, joined by blanks. */
inline juce::String labelsOf (const velmo::mvc::CollectionModelNode& collection)
{
    juce::StringArray labels;
    for (auto& item : collection.getItems())
        labels.add (item != nullptr ? item->get ("label").toString() : "<none>");
    return labels.joinIntoString (" ");
}
} // namespace malvor::test
