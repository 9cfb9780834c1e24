// Every framework type name of the model layer resolves to its creator, once.
#include "velmo_mvc/mvc/curves/CurveInterpolationFactory.h"
#include "velmo_mvc/mvc/model/ModelFactory.h"
#include "velmo_mvc/mvc/model/ModelNode.h"
#include "velmo_mvc/mvc/observers/ModelObservable.h"
#include "velmo_mvc/mvc/properties/PropertyFactory.h"
#include "velmo_mvc/mvc/registry/FrameworkRegistration.h"
#include "velmo_mvc/mvc/textconversion/TextConversionFactory.h"

#include <gtest/gtest.h>

using namespace velmo::mvc;

TEST (FrameworkTypeCreators, ModelLayerTypeNamesResolve)
{
    registerFrameworkTypes(); // what the application calls at start-up
    registerFrameworkTypes(); // and again: nothing is registered twice

    for (auto* name : { "boolProperty", "intProperty", "doubleProperty", "stringProperty", "enumProperty", "timeProperty",
                        "indexPathProperty", "modelProperty", "varProperty", "memoryBlockProperty" })
    {
        auto type = PropertyFactory::getInstance()->getPropertyType (name);
        ASSERT_NE (type, nullptr) << name;
        EXPECT_EQ (type->getTypeIdentifier().toString(), juce::String (name));
    }

    for (auto* name : { "withSign", "percentage", "percentageDirect", "customDecimals", "frequency", "rate", "decayAttack",
                        "seconds", "ms", "ms2seconds", "levelDecibels", "frequencyGraph", "semitones", "steps",
                        "semitonesWithSigns", "pan", "tempo", "midiNote", "midiCC", "midiPC", "midiChannel", "interval",
                        "intervalWithSigns", "cents" })
        EXPECT_TRUE (TextConversionFactory::getInstance()->getRegisteredKeys().contains (name)) << name;

    for (auto* name : { "linear", "none" })
        EXPECT_TRUE (CurveInterpolationFactory::getInstance()->getRegisteredKeys().contains (name)) << name;

    auto* models = ModelFactory::getInstance();
    for (auto* name : { "model", "arrayModel", "listModel", "dynamicModel" })
    {
        EXPECT_TRUE (models->isRegistered (name)) << name;
        EXPECT_NE (models->createDefinition (name), nullptr) << name;
    }
}

TEST (FrameworkTypeCreators, NodeCreatorsCheckTheirDefinitionAndInitialiseOwnedNodes)
{
    auto* models = ModelFactory::getInstance();
    auto plain = models->createDefinition ("model");
    plain->classKey = "arrayModel";
    EXPECT_EQ (models->createModel (std::shared_ptr<const ModelDefinition> (plain)), nullptr);

    plain->classKey = "model";
    auto node = models->createModel (std::shared_ptr<const ModelDefinition> (plain));
    ASSERT_NE (node, nullptr);
    EXPECT_EQ (node->weak_from_this().lock(), node);
    EXPECT_EQ (models->createModel (std::shared_ptr<const ModelDefinition>()), nullptr);

    // A fresh node's observer store holds nothing.
    auto& store = *node->observable;
    for (auto& map : store.propertyObservers)
        EXPECT_TRUE (map.empty());
    for (auto& list : store.collectionObservers)
        EXPECT_TRUE (list.empty());
    for (auto& list : store.dynamicObservers)
        EXPECT_TRUE (list.empty());
    EXPECT_TRUE (store.destroyObservers.empty());
}
