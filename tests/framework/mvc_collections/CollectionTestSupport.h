/*
 * Supplies the shared XML definitions and small helpers for the collection tests. Constructing a
 * CollectionDocuments registers the item, list and dynamic definitions, after which its static
 * methods build nodes from them by file name. Tests can add documents of their own to the same
 * object, and labelsOf turns a collection into one string for comparison.
 */
#pragma once

#include "support/CallLog.h"
#include "support/FixtureDocumentFolder.h"
#include "support/LogCapture.h"
#include "support/ModelDocuments.h"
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
/** Fixture documents holding the item, list and dynamic definitions the collection tests share. */
class CollectionDocuments : public ModelDocuments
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
        // Names no element definition, unlike the list above.
        add ("colMixedList.xml", R"(<modelDefinition class="listModel"/>)");
        add ("colDynamic.xml", R"(<modelDefinition class="dynamicModel">
              <submodels><submodel id="fixed" definition="colItem.xml"/></submodels></modelDefinition>)");
    }

    template <typename Node = velmo::mvc::ModelNode>
    static std::shared_ptr<Node> create (const juce::String& name)
    {
        // Gives null when the created node is not of the requested type, so callers check the
        // result before using it.
        return std::dynamic_pointer_cast<Node> (factory().createModel (name));
    }

    static std::shared_ptr<velmo::mvc::ModelNode> item (const juce::String& label, const juce::String& definition = "colItem.xml")
    {
        // The node is used unchecked, so the definition must be loadable and declare a label
        // property, as both item documents here do.
        auto node = factory().createModel (definition);
        node->set ("label", label);
        return node;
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
