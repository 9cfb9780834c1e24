#pragma once

#include "app/modelRepo/Parameter.h"
#include "app/program/ProgramNodes.h"
#include "app/usb/DeviceMessage.h"
#include "support/ApplicationModels.h"
#include "support/simulated_unit/UnitFrame.h"
#include "app/usb/protocol/MessageCatalogue.h"
#include "app/usb/receivers/MessageReceiver.h"
#include "velmo_mvc/mvc/collections/CollectionModelNode.h"
#include "velmo_mvc/mvc/collections/ListModelNode.h"
#include "velmo_mvc/mvc/model/ModelFactory.h"

#include <gtest/gtest.h>

namespace malvor::test
{
namespace pb = malvor_protobuf_v2;

/** A fresh main model from the application's own documents. */
inline std::shared_ptr<velmo::mvc::ModelNode> makeMainModel()
{
    prepareModelKinds();
    return velmo::mvc::ModelFactory::getInstance()->createModel (juce::String ("mainModel.xml"));
}

/** A node below the model: "a/b" for sub-models, "[n]" for an item of a collection. */
inline std::shared_ptr<velmo::mvc::ModelNode> node (const std::shared_ptr<velmo::mvc::ModelNode>& model, const juce::String& path)
{
    return model != nullptr ? model->findSubModel (path) : nullptr;
}

inline juce::var value (const std::shared_ptr<velmo::mvc::ModelNode>& model, const juce::String& path, const juce::String& property)
{
    auto n = node (model, path);
    return n != nullptr ? n->get (property) : juce::var();
}

/** A received record of the type holding the message. */
inline velmo::malvor::usb::DeviceMessage received (int type, const google::protobuf::Message& message)
{
    velmo::malvor::usb::DeviceMessage record ("/dev/hidraw-settings");
    record.setType (type).setPayload (message);
    return record;
}

/** A received record whose payload does not parse: a field that runs past the end. */
inline velmo::malvor::usb::DeviceMessage malformed (int type)
{
    velmo::malvor::usb::DeviceMessage record ("/dev/hidraw-settings");
    const auto bytes = UnitFrame { type, std::string ("\x0a\x05" "ab", 4) }.bytes();
    const juce::MemoryBlock frame (bytes.data(), bytes.size());
    EXPECT_TRUE (record.decodeTrailer (frame) && record.decodePayload (frame));
    return record;
}

/** Counts the property changes the observers of a node are told of, and the batches. */
struct ChangeCounter
{
    explicit ChangeCounter (const std::shared_ptr<velmo::mvc::ModelNode>& observed) : target (observed)
    {
        velmo::mvc::ModelNode::TransactionObserver observer;
        observer.onEnd = [this] { ++batches; };
        transactionObserver = std::make_shared<velmo::mvc::ModelNode::TransactionObserver> (observer);
        target->addTransactionObserver (transactionObserver);
    }
    ~ChangeCounter() { target->removeTransactionObserver (transactionObserver); }

    std::shared_ptr<velmo::mvc::ModelNode> target;
    std::shared_ptr<velmo::mvc::ModelNode::TransactionObserver> transactionObserver;
    int batches = 0;
};

/** A tempo list of parameter values bound to repository parameters with the given ranges. */
inline void fillTempo (const std::shared_ptr<velmo::mvc::ModelNode>& main, const std::vector<std::pair<double, double>>& ranges,
                       std::vector<std::shared_ptr<velmo::malvor::modelRepo::Parameter>>& keep)
{
    auto* tempo = dynamic_cast<velmo::mvc::ListModelNode*> (node (main, "tempo").get());
    ASSERT_NE (tempo, nullptr);
    int index = 0;
    for (auto [low, high] : ranges)
    {
        auto parameter = std::dynamic_pointer_cast<velmo::malvor::modelRepo::Parameter> (
            velmo::mvc::ModelFactory::getInstance()->createModel (juce::String ("modelRepoParameter.xml")));
        ASSERT_NE (parameter, nullptr);
        auto xml = juce::XmlDocument::parse ("<Parameter name=\"P" + juce::String (index) + "\" min=\"" + juce::String (low)
                                             + "\" max=\"" + juce::String (high) + "\"/>");
        parameter->readFromElement (juce::ValueTree::fromXml (*xml), index);
        auto item = std::dynamic_pointer_cast<velmo::malvor::program::ParameterValue> (
            velmo::mvc::ModelFactory::getInstance()->createModel (juce::String ("programParameterValue.xml")));
        ASSERT_NE (item, nullptr);
        item->setRepositoryParameter (parameter.get());
        tempo->addListItem (item, nullptr);
        keep.push_back (parameter);
        ++index;
    }
}

/** The program's midiMessages list filled with the given number of empty messages. */
inline void fillMidiMessages (const std::shared_ptr<velmo::mvc::ModelNode>& main, int count)
{
    auto* list = dynamic_cast<velmo::mvc::ListModelNode*> (node (main, "grid/program/midiMessages").get());
    ASSERT_NE (list, nullptr);
    for (int i = 0; i < count; ++i)
        list->addListItem (velmo::mvc::ModelFactory::getInstance()->createModel (juce::String ("programMidiMessage.xml")), nullptr);
}
} // namespace malvor::test
