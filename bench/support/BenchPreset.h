#pragma once
// The benches' full preset: 4 chains of 8 slots, each slot a model of 30 catalogue parameters,
// with the splitters, mixers, port controls, bypass matrix and tempo program, in the
// application's model tree over a built repository, with a preset state on its program.

#include "app/program/ProgramNodes.h"
#include "app/state/PresetState.h"

#include "ApplicationModelBench.h"

#include <memory>

namespace malvor::bench
{
using namespace velmo::malvor;

constexpr int numChains = 4;
constexpr int numColumns = 8;
constexpr int parametersPerModel = 30;
constexpr int numSlotModels = 8;

inline juce::String parameters (int count)
{
    juce::String xml;
    for (int p = 0; p < count; ++p)
    {
        xml << "<Parameter name=\"P" << p << "\"";
        if (p % 7 == 3)
            xml << " type=\"int\" min=\"0\" max=\"5\" defaultValue=\"2\"/>";
        else
            xml << " type=\"float\" min=\"0\" max=\"10\" defaultValue=\"" << (p % 10) << "\"/>";
    }
    return xml;
}

/** The hidden group of the models every chain holds: the mixer, splitter, output, tempo and input. */
inline juce::String fixedRoleCategory()
{
    juce::String xml ("<Category id=\"90\" name=\"Delay\" hidden=\"true\">");
    const std::pair<int, int> fixedRoles[] = { { 10004, 7 }, { 11000, 4 }, { 23000, 3 }, { 25000, 2 }, { 28000, 3 } };
    for (const auto& [id, count] : fixedRoles)
        xml << "<Model id=\"" << id << "\" name=\"Fixed " << id << "\" blob=\"b\">" << parameters (count) << "</Model>";
    return xml << "</Category>";
}

inline juce::String makeCatalogue()
{
    juce::String xml ("<Models><Category id=\"1\" name=\"Guitar Amplifier\">");
    for (int m = 0; m < numSlotModels; ++m)
        xml << "<Model id=\"" << (1001 + m) << "\" name=\"Model " << m << "\" blob=\"b\">" << parameters (parametersPerModel) << "</Model>";
    return xml << "</Category>" << fixedRoleCategory() << "</Models>";
}

/** The application's model tree with a built repository, and a preset state on its program. */
struct PresetFixture
{
    PresetFixture()
    {
        models = makeModelService (makeCatalogue());
        state = std::make_shared<PresetState> (*models);
        fillProgram();
        state->saveToMemoryBlock (presetBytes);
    }

    void fillProgram()
    {
        auto* program = models->getProgramModel();
        if (program == nullptr)
            return;
        program->set ("name", "Bench preset");
        for (int i = 0; i < 8; ++i)
        {
            program->addStompLabel()->set ("index", i);
            program->addSceneLabel()->set ("text", "Scene " + juce::String (i));
        }
        for (int c = 0; c < numChains; ++c)
        {
            auto chain = program->addChain();
            chain->set ("input", 1);
            chain->set ("output", 1);
            for (int column = 0; column < numColumns; ++column)
            {
                auto model = chain->addModel();
                model->assignModel (1001 + (c * numColumns + column) % numSlotModels);
                model->set ("column", column);
                for (int p = 0; p < model->getNumParameters(); ++p)
                    for (int scene = 0; scene < 8; ++scene)
                        if (auto value = model->getParameter (p)->getValue (scene); value != nullptr && value->get<int> ("type") == 0)
                            value->set ("value", (double) ((p + scene) % 10));
            }
            chain->addSplitControlPoint()->setQuickSplitMixType (3);
            chain->addSplitter();
            chain->addMixer();
            chain->addInputControl();
            chain->addOutputControl();
            for (int scene = 0; scene < 8; ++scene)
            {
                chain->addSplitBypass();
                chain->addMixBypass()->set ("bypass", scene % 2 == 0);
            }
            program->addBypass()->set ("row", c);
        }
        program->addTempoProgram();
    }

    bool hasExpectedShape() const
    {
        auto* program = models->getProgramModel();
        if (program == nullptr || program->getNumChains() != numChains || presetBytes.getSize() == 0)
            return false;
        for (int c = 0; c < numChains; ++c)
            for (int column = 0; column < numColumns; ++column)
                if (auto model = program->getChain (c)->getModel (column); model == nullptr || model->getNumParameters() != parametersPerModel + 2)
                    return false;
        return true;
    }

    std::unique_ptr<ModelService> models;
    std::shared_ptr<PresetState> state;
    juce::MemoryBlock presetBytes;
};

/** The one fixture of a bench program, made on first use. */
inline PresetFixture& presetFixture()
{
    static PresetFixture instance;
    return instance;
}
} // namespace malvor::bench
