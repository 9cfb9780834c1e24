/*
 * Turns preset bytes into the model service's program and back, and records where each model of
 * the loaded preset sits. A load reads the bytes into a separate program, moves its content into
 * the shared one, rebuilds the chain states from that and restarts the fit check on the new
 * positions. The program and its nodes are held weakly, so the states never keep replaced models
 * alive. One lock guards the fit check and another the chain states with their positions; where
 * both are held, the fit-check lock is taken first.
 */
#include "app/state/PresetState.h"

#include "app/program/ModelService.h"
#include "app/program/ProgramDeserializer.h"
#include "app/program/ProgramNodes.h"
#include "app/program/ProgramSerializer.h"
#include "velmo_core/logmessage/Logger.h"
#include "velmo_mvc/mvc/model/ModelFactory.h"
#include "velmo_mvc/mvc/transactions/ModelTransaction.h"

#include <climits>

namespace velmo::malvor
{
namespace
{
    /** Whether the node still hangs below a program: a node taken out of its list, or one of
        a chain taken out of its program, no longer does. */
    bool isPartOfProgram (const mvc::ModelNode& node)
    {
        // The walk starts at the parent, so a program does not count as part of itself.
        for (auto* ancestor = node.getParent(); ancestor != nullptr; ancestor = ancestor->getParent())
            if (dynamic_cast<const program::Program*> (ancestor) != nullptr)
                return true;
        return false;
    }

    // A live pointer is not enough: something else may still hold a node that was removed from the
    // program, so its ancestors are checked too.
    template <typename Node>
    std::shared_ptr<Node> lockIfPartOfProgram (const std::weak_ptr<Node>& weak)
    {
        auto node = weak.lock();
        return node != nullptr && isPartOfProgram (*node) ? node : nullptr;
    }

    // The returned pointer shares ownership with the existing node. Without a service or a program
    // it is null, and the preset state then has nothing to load into or save from.
    std::shared_ptr<program::Program> sharedProgram (ModelService* models)
    {
        auto* found = models != nullptr ? models->getProgramModel() : nullptr;
        return found != nullptr ? std::static_pointer_cast<program::Program> (found->shared_from_this()) : nullptr;
    }

    modelRepo::Repository* repositoryOf (ModelService* models)
    {
        return models != nullptr ? models->getModelRepository() : nullptr;
    }

    ModelService* applicationModels() { return ModelService::getCurrent(); }

    /** Puts everything the loaded program holds into the target in one transaction: its
        properties, the items of its lists (moved, with their repository links) and the values
        of its fixed arrays. Observers of the target see one change. */
    void takeOver (program::Program& target, program::Program& loaded)
    {
        mvc::ModelTransaction transaction;

        for (const auto& name : loaded.getPropertyNames())
            if (target.hasProperty (name))
                target.set (name, loaded.get (name), &transaction);

        if (loaded.definition != nullptr)
        {
            for (const auto& [subModelName, subDefinition] : loaded.definition->submodels)
            {
                juce::ignoreUnused (subDefinition);
                auto mine = target.getSubModel (subModelName.toString());
                auto theirs = loaded.getSubModel (subModelName.toString());
                // A sub-model that only one side has is left as it is.
                if (mine == nullptr || theirs == nullptr)
                    continue;

                auto myList = std::dynamic_pointer_cast<mvc::ListModelNode> (mine);
                auto theirList = std::dynamic_pointer_cast<mvc::ListModelNode> (theirs);
                if (myList != nullptr && theirList != nullptr)
                {
                    // This copy keeps hold of the items while both lists are emptied. With two
                    // items in the target and three loaded, the target ends up with the loaded
                    // three.
                    auto items = theirList->getItems();
                    theirList->clearListItems (nullptr); // detached from the loaded program first
                    // The old items must be cleared before the new ones are added, or the clearing
                    // would take the new ones as well.
                    myList->clearListItems (&transaction);
                    for (auto& item : items)
                        myList->addListItem (item, &transaction);
                }
                else
                {
                    // Here the values are copied into the node that the target already has, so
                    // pointers to that node stay valid.
                    mine->copyFrom (*theirs, true, &transaction);
                }
            }
        }

        transaction.perform();
    }
} // namespace

//==============================================================================
ModelState::ModelState (ModelPosition modelPosition, const std::shared_ptr<program::Model>& modelNode)
    : position (modelPosition), model (modelNode)
{
}

ModelState::~ModelState() = default;

std::shared_ptr<program::Model> ModelState::getModel() const { return lockIfPartOfProgram (model); }

//==============================================================================
ChainState::ChainState (std::uint64_t index, const std::shared_ptr<program::Chain>& chainNode) : chainIndex (index), chain (chainNode)
{
    const juce::ScopedLock scopedLock (lock);
    // A null chain leaves a state that has its index but no models.
    if (chainNode == nullptr)
        return;
    for (int m = 0; m < chainNode->getNumModels(); ++m)
    {
        // Both vectors grow together, so entry m of each describes the same slot. Chain 1 with
        // three models gives the positions (1,0), (1,1) and (1,2).
        const ModelPosition slot { chainIndex, (std::uint64_t) m };
        modelStates.push_back (std::make_shared<ModelState> (slot, chainNode->getModel (m)));
        chainData.push_back (slot);
    }
}

ChainState::~ChainState() = default;

std::uint64_t ChainState::getNumModels() const
{
    const juce::ScopedLock scopedLock (lock);
    return modelStates.size();
}

std::shared_ptr<IModelState> ChainState::getModelState (std::uint64_t index) const
{
    const juce::ScopedLock scopedLock (lock);
    // An index past the end gives null instead of failing.
    return index < modelStates.size() ? modelStates[(size_t) index] : nullptr;
}

ModelPositions ChainState::getChainData() const
{
    const juce::ScopedLock scopedLock (lock);
    return chainData;
}

std::shared_ptr<program::Chain> ChainState::getChain() const { return lockIfPartOfProgram (chain); }

//==============================================================================
PresetState::PresetState (FitCheckStateFactory makeFitCheckState) : PresetState (applicationModels(), std::move (makeFitCheckState)) {}

PresetState::PresetState (ModelService& models, FitCheckStateFactory makeFitCheckState)
    : PresetState (&models, std::move (makeFitCheckState))
{
}

PresetState::PresetState (ModelService* models, FitCheckStateFactory makeFitCheckState)
    : program (sharedProgram (models)), fitCheckStateFactory (std::move (makeFitCheckState))
{
    // Creating a preset state already resets the service's program to its defaults, so content to
    // be kept must be saved beforehand.
    resetProgram (repositoryOf (models));
}

PresetState::~PresetState()
{
    // The program may outlive this object, so it is left at its defaults with no link to the
    // repository.
    resetProgram (nullptr);
}

void PresetState::resetProgram (modelRepo::Repository* repository)
{
    {
        const juce::ScopedLock scopedLock (stateLock);
        // The chain states go first, so nobody can read positions of models that the reset below
        // removes.
        chainStates.clear();
        presetData.clear();
    }

    if (auto target = program.lock())
    {
        target->resetToDefault (true, nullptr);
        target->setRepository (repository);
    }
}

void PresetState::setModuleStats (const dsp::StatsConfiguration& statistics)
{
    // The factory runs before the lock is taken. Without a factory the replacement is null, which
    // removes the current fit check.
    auto replacement = fitCheckStateFactory != nullptr ? fitCheckStateFactory (statistics) : nullptr;
    std::shared_ptr<IFitCheckState> previous;
    {
        const juce::ScopedLock scopedLock (fitCheckLock);
        previous = std::exchange (fitCheckState, std::move (replacement));
    }
    // The old state goes outside the lock: stopping its checks may wait.
    previous.reset();

    // A unit sends its current preset during the boot, before the statistics reach the fit
    // check: the new state takes the models of the preset already loaded.
    bool presetLoaded = false;
    {
        const juce::ScopedLock scopedLock (stateLock);
        // Only the answer is kept, and the lock is released before the restart. Calling
        // restartFitCheck with this lock held would reverse the lock order and could deadlock with
        // another thread.
        presetLoaded = ! chainStates.empty();
    }
    if (presetLoaded)
        restartFitCheck();
}

void PresetState::refreshFitCheck()
{
    const juce::ScopedLock scopedLock (fitCheckLock);
    if (fitCheckState != nullptr)
        fitCheckState->invalidateResults();
}

std::shared_ptr<IFitCheckState> PresetState::getFitCheckState() const
{
    const juce::ScopedLock scopedLock (fitCheckLock);
    return fitCheckState;
}

int PresetState::loadFromMemoryBlock (const juce::MemoryBlock& bytes)
{
    // The preset is read into a program of its own and replaces the grid's program only when
    // the whole read succeeded, so a preset that fails leaves the program as it was, with its
    // chain states and fit-check results.
    ::BinaryPreset message;
    auto target = program.lock();
    // The parser takes its size as an int, so a larger block is refused before the cast could
    // overflow.
    const bool parsed = bytes.getSize() <= (size_t) INT_MAX && message.ParseFromArray (bytes.getData(), (int) bytes.getSize());
    if (parsed && target != nullptr)
    {
        auto* factory = mvc::ModelFactory::getInstance();
        auto loaded = factory != nullptr ? std::dynamic_pointer_cast<program::Program> (factory->createModel ("program.xml")) : nullptr;
        if (loaded != nullptr)
        {
            // The loaded program uses the target's repository from the start, because its items
            // later move into the target with their links.
            loaded->setRepository (target->repository);
            if (program::ProgramDeserializer (loaded.get()).deserialize (message))
            {
                {
                    const juce::ScopedLock scopedLock (fitCheckLock);
                    // Reached only after a successful read. The block ends before the state lock
                    // is taken, so the two are not nested here.
                    if (fitCheckState != nullptr)
                        fitCheckState->clearResults();
                }
                {
                    const juce::ScopedLock scopedLock (stateLock);
                    // Cleared before the takeover, which replaces the nodes these states point to.
                    chainStates.clear();
                    presetData.clear();
                }
                takeOver (*target, *loaded);
                // Has to follow the takeover: the states must refer to nodes that now hang below
                // the target, as the temporary program goes away on return.
                buildChainStates (*target);
                // Comes last because it hands over the positions that buildChainStates has just
                // collected.
                restartFitCheck();
                return presetDone;
            }
        }
    }

    VELMO_LOG_ERROR ("PRESET LOADING FROM MEMORY BLOCK FAILED");
    return presetNotRead;
}

// Appends to the chain states and positions, so the caller clears both first. Chains of two models
// and one model give (0,0), (0,1), (1,0).
void PresetState::buildChainStates (program::Program& loaded)
{
    const juce::ScopedLock scopedLock (stateLock);
    for (int c = 0; c < loaded.getNumChains(); ++c)
    {
        auto chainState = std::make_shared<ChainState> ((std::uint64_t) c, loaded.getChain (c));
        chainStates.push_back (chainState);
        const auto positions = chainState->getChainData();
        presetData.insert (presetData.end(), positions.begin(), positions.end());
    }
}

// Does nothing without a fit check. Running checks are stopped before the model ids are rebuilt,
// and the cache is prepared last, from the new positions. The state lock is held throughout so
// that the positions cannot change meanwhile.
void PresetState::restartFitCheck()
{
    const juce::ScopedLock fitCheckScope (fitCheckLock);
    if (fitCheckState == nullptr)
        return;
    const juce::ScopedLock stateScope (stateLock);
    fitCheckState->stopChecks();
    fitCheckState->rebuildModelIds();
    fitCheckState->prepareCache (presetData);
}

int PresetState::loadFromFile (const juce::File& file)
{
    juce::MemoryBlock bytes;
    if (! file.loadFileAsData (bytes))
    {
        VELMO_LOG_ERROR ("PRESET LOADING FROM FILE FAILED");
        // A code of its own tells an unreadable file from one whose content is no valid preset.
        return presetFileNotRead;
    }
    return loadFromMemoryBlock (bytes);
}

// Appends to the block instead of replacing its content: a block of 4 bytes and a preset of 10
// give 14, so callers pass an empty one. On failure the block is unchanged.
int PresetState::saveToMemoryBlock (juce::MemoryBlock& bytes)
{
    std::string serialised;
    if (auto source = program.lock())
    {
        ::BinaryPreset message;
        program::ProgramSerializer (source.get()).serialize (message);
        if (message.SerializeToString (&serialised))
        {
            bytes.append (serialised.data(), serialised.size());
            return presetDone;
        }
    }
    VELMO_LOG_ERROR ("PRESET SAVING TO MEMORY BLOCK FAILED");
    return presetNotSerialised;
}

int PresetState::saveToFile (const juce::File& file)
{
    juce::MemoryBlock bytes;
    // Serialised completely before the file is touched, so a failure here leaves an existing file
    // as it was.
    if (saveToMemoryBlock (bytes) != presetDone)
        return presetNotSerialised;
    if (! file.replaceWithData (bytes.getData(), bytes.getSize()))
    {
        VELMO_LOG_ERROR ("PRESET SAVING TO FILE FAILED");
        return presetFileNotWritten;
    }
    return presetDone;
}

std::uint64_t PresetState::getNumChains() const
{
    const juce::ScopedLock scopedLock (stateLock);
    return chainStates.size();
}

std::shared_ptr<IChainState> PresetState::getChainState (std::uint64_t index) const
{
    const juce::ScopedLock scopedLock (stateLock);
    // As with the models of a chain, an index past the end gives null. The state returned stays
    // valid after a later load, but its nodes then read as empty once they have left the program.
    return index < chainStates.size() ? chainStates[(size_t) index] : nullptr;
}

ModelPositions PresetState::getPresetData() const
{
    const juce::ScopedLock scopedLock (stateLock);
    return presetData;
}
} // namespace velmo::malvor
