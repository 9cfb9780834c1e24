#pragma once
// The preset being edited as the application loads and saves it: BinaryPreset bytes into the
// grid's program and back, the chain and model states that describe where every model of the
// loaded preset sits, and the preset's fit check.

#include "app/core/Object.h"
#include "app/fitchecker/IFitCheckState.h"
#include "app/program/ModelPosition.h"

#include <juce_core/juce_core.h>

#include <memory>
#include <vector>

namespace velmo::malvor
{
class ModelService;

namespace modelRepo
{
    class Repository;
}
namespace program
{
    class Program;
    class Chain;
    class Model;
} // namespace program

/** Results of loading and saving a preset. */
enum PresetResult
{
    presetDone = 0,
    presetNotSerialised = 1,
    presetNotRead = 2,
    presetFileNotRead = 3,
    presetFileNotWritten = 4,
};

class IModelState
{
public:
    virtual ~IModelState() = default;
    virtual std::uint64_t getChainIndex() const = 0;
    virtual std::uint64_t getModelIndex() const = 0;
    virtual const ModelPosition& getModelData() const = 0;
};

class IChainState
{
public:
    virtual ~IChainState() = default;
    virtual std::uint64_t getChainIndex() const = 0;
    virtual std::uint64_t getNumModels() const = 0;
    virtual std::shared_ptr<IModelState> getModelState (std::uint64_t index) const = 0;
    /** A copy, taken under the chain state's lock. */
    virtual ModelPositions getChainData() const = 0;
};

class IPresetState
{
public:
    virtual ~IPresetState() = default;
    virtual void setModuleStats (const dsp::StatsConfiguration& statistics) = 0;
    virtual void refreshFitCheck() = 0;
    /** Shared, so it stays valid after a later setModuleStats replaces it; empty when there is none. */
    virtual std::shared_ptr<IFitCheckState> getFitCheckState() const = 0;
    virtual int loadFromMemoryBlock (const juce::MemoryBlock& bytes) = 0;
    virtual int loadFromFile (const juce::File& file) = 0;
    virtual int saveToMemoryBlock (juce::MemoryBlock& bytes) = 0;
    virtual int saveToFile (const juce::File& file) = 0;
    virtual std::uint64_t getNumChains() const = 0;
    virtual std::shared_ptr<IChainState> getChainState (std::uint64_t index) const = 0;
    /** A copy, taken under the state lock. */
    virtual ModelPositions getPresetData() const = 0;
};

/** One model slot of the loaded preset. */
class ModelState : public Object, public IModelState
{
public:
    ModelState (ModelPosition position, const std::shared_ptr<program::Model>& model);
    ~ModelState() override;

    std::uint64_t getChainIndex() const override { return position.chainIndex; }
    std::uint64_t getModelIndex() const override { return position.modelIndex; }
    const ModelPosition& getModelData() const override { return position; }

    /** The slot's model node; empty once it is gone or no longer part of a program. */
    std::shared_ptr<program::Model> getModel() const;

private:
    const ModelPosition position;
    std::weak_ptr<program::Model> model;

    JUCE_LEAK_DETECTOR (ModelState)
};

/** One chain of the loaded preset, with a model state per slot. */
class ChainState : public Object, public IChainState
{
public:
    ChainState (std::uint64_t chainIndex, const std::shared_ptr<program::Chain>& chain);
    ~ChainState() override;

    std::uint64_t getChainIndex() const override { return chainIndex; }
    std::uint64_t getNumModels() const override;
    std::shared_ptr<IModelState> getModelState (std::uint64_t index) const override;
    ModelPositions getChainData() const override;

    /** The chain node; empty once it is gone or no longer part of a program. */
    std::shared_ptr<program::Chain> getChain() const;

private:
    const std::uint64_t chainIndex;
    std::weak_ptr<program::Chain> chain;
    juce::CriticalSection lock;
    std::vector<std::shared_ptr<ModelState>> modelStates;
    ModelPositions chainData;

    JUCE_LEAK_DETECTOR (ChainState)
};

class PresetState : public Object, public IPresetState
{
public:
    /** Works on the program and repository of the application's model service. */
    explicit PresetState (FitCheckStateFactory makeFitCheckState = {});
    /** Works on the program and repository of the given model service. */
    explicit PresetState (ModelService& models, FitCheckStateFactory makeFitCheckState = {});
    ~PresetState() override;

    void setModuleStats (const dsp::StatsConfiguration& statistics) override;
    void refreshFitCheck() override;
    std::shared_ptr<IFitCheckState> getFitCheckState() const override;
    int loadFromMemoryBlock (const juce::MemoryBlock& bytes) override;
    int loadFromFile (const juce::File& file) override;
    int saveToMemoryBlock (juce::MemoryBlock& bytes) override;
    int saveToFile (const juce::File& file) override;
    std::uint64_t getNumChains() const override;
    std::shared_ptr<IChainState> getChainState (std::uint64_t index) const override;
    ModelPositions getPresetData() const override;

    /** Empties the chain states, resets the program to its defaults and links it to the repository (null allowed). */
    void resetProgram (modelRepo::Repository* repository);

private:
    PresetState (ModelService* models, FitCheckStateFactory makeFitCheckState);
    void buildChainStates (program::Program& loaded);
    void restartFitCheck();

    std::weak_ptr<program::Program> program;
    FitCheckStateFactory fitCheckStateFactory;
    juce::CriticalSection fitCheckLock;
    std::shared_ptr<IFitCheckState> fitCheckState;
    juce::CriticalSection stateLock;
    std::vector<std::shared_ptr<ChainState>> chainStates;
    ModelPositions presetData;

    JUCE_LEAK_DETECTOR (PresetState)
};
} // namespace velmo::malvor
