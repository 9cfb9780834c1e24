/*
 * Answers whether a model fits at a grid slot from cached results, and fills that cache by running
 * checks on a converted copy of the current preset. A check request gathers the ids without a
 * known answer, stops the running check, and gives the rest to a pool job or to a runner on the
 * calling thread. Answers come back through emitInfo, which stores them only if the cache has not
 * moved to a newer generation. The model ids must be rebuilt before the cache is prepared, because
 * they decide which entries exist, and an answer without an entry is dropped.
 */
#include "app/fitchecker/FitCheckState.h"

#include "app/core/NotificationService.h"
#include "app/modelRepo/Repository.h"
#include "app/program/ModelService.h"
#include "app/program/ProgramNodes.h"
#include "velmo_core/logmessage/Logger.h"

namespace velmo::malvor
{
std::size_t FitCheckState::Cache::SlotHash::operator() (const Slot& slot) const
{
    // Equal slots give equal text, as the map needs: chain 0, column 3 becomes "{0,3}". The
    // unsigned cast turns -1 into 18446744073709551615, so the empty slot hashes consistently too.
    std::string text ("{");
    text.append (std::to_string (static_cast<std::uint64_t> (slot.chain)));
    text.push_back (',');
    text.append (std::to_string (static_cast<std::uint64_t> (slot.column)));
    text.push_back ('}');
    return std::hash<std::string>() (text);
}

FitCheckState::Cache::Cache()
{
    slots.max_load_factor (1.0f);
}

const FitCheckState::Cache::Entry* FitCheckState::Cache::find (const Slot& slot, std::uint32_t id) const
{
    // Looks up with find rather than operator[], so a question never inserts an entry. The
    // returned pointer stays valid until the cache's maps are cleared.
    const auto entries = slots.find (slot);
    if (entries == slots.end())
        return nullptr;
    const auto entry = entries->second.find (id);
    return entry != entries->second.end() ? &entry->second : nullptr;
}

//==============================================================================
FitCheckState::Sources FitCheckState::Sources::fromServices()
{
    // The service is looked up again at each call, so a source follows a replaced service and
    // gives null while there is none.
    const auto modelService = []() -> ModelService* { return ModelService::getCurrent(); };
    Sources sources;
    sources.repository = [modelService]() -> modelRepo::Repository*
    {
        auto* service = modelService();
        return service != nullptr ? service->getModelRepository() : nullptr;
    };
    sources.program = [modelService]() -> program::Program*
    {
        auto* service = modelService();
        return service != nullptr ? service->getProgramModel() : nullptr;
    };
    // The current preset's factory flag needs the unit's current-preset state, which is
    // not reachable yet; a preset counts as a user preset until it is.
    sources.isFactoryPreset = [] { return false; };
    return sources;
}

FitCheckState::FitCheckState (const dsp::StatsConfiguration& statistics)
    : FitCheckState (statistics, Sources::fromServices())
{
}

FitCheckState::FitCheckState (const dsp::StatsConfiguration& statistics, Sources sourcesToUse)
    : sources (std::move (sourcesToUse)),
      compiler (std::make_unique<dsp::Compiler> (statistics)),
      presetConverter (std::make_unique<dsp::PresetConverter>()),
      cache (std::make_unique<Cache>())
{
    // The compiler and cache already exist here, because the configuration carries a raw compiler
    // pointer and a callback into this object. The pool comes last, since its jobs use both.
    runnerConfiguration = std::make_unique<fitchecker::RunnerConfiguration>();
    // Read once, unlike in rebuildModelIds and convertedPreset, which ask the source each time.
    // The repository must therefore exist before this state is made and outlive its checks; with
    // null, Runner::setSlotModel refuses each model.
    runnerConfiguration->repository = sources.repository ? sources.repository() : nullptr;
    runnerConfiguration->compiler = compiler.get();
    runnerConfiguration->emitInfo = [this] (const fitchecker::EmitInfo& info) { emitInfo (info); };
    threadPool = std::make_unique<fitchecker::ThreadPool> (*runnerConfiguration);
}

FitCheckState::~FitCheckState()
{
    modelIdsByCategory.clear();
    modelIds.clear();
    // The pool goes while the cache and the compiler that its jobs reach are still alive.
    threadPool.reset();
}

//==============================================================================
void FitCheckState::stopChecks()
{
    threadPool->stopChecks();
}

void FitCheckState::stopAndWait()
{
    threadPool->stopAndWait();
}

void FitCheckState::rebuildModelIds()
{
    // Cleared before the repository is looked up, so without a repository both collections end up
    // empty instead of keeping old ids.
    modelIds.clear();
    modelIdsByCategory.clear();
    auto* repository = sources.repository ? sources.repository() : nullptr;
    if (repository == nullptr)
        return;
    for (const auto& model : repository->getAllModels())
    {
        if (model == nullptr)
            continue;
        const auto id = fitCheckModelId (*model);
        if (! id)
            continue;
        // Several models can share one id (see fitCheckModelId); the sets keep it once. A model
        // whose subcategory has no category is found only in the full set.
        modelIds.insert (*id);
        if (const auto* subCategory = model->getSubCategory())
            if (const auto* category = subCategory->getCategory())
                modelIdsByCategory[category->getIndex()].insert (*id);
    }
}

void FitCheckState::prepareCache (const ModelPositions& positions)
{
    // This does not stop running checks. The lock keeps their answers out while the maps are
    // rebuilt, and the raised generation makes emitInfo drop them afterwards.
    const std::lock_guard<std::mutex> guard (cache->writeLock);
    ++cache->generation;
    cache->slots.clear();
    for (const auto& position : positions)
    {
        // The list and the id set multiply: 4 positions and 200 ids give 800 entries. A repeated
        // position lands on the same entries.
        auto& entries = cache->slots[{ static_cast<std::int64_t> (position.chainIndex),
                                       static_cast<std::int64_t> (position.modelIndex) }];
        entries.max_load_factor (1.0f);
        for (const auto id : modelIds)
        {
            auto& entry = entries[id];
            entry.known.store (false);
            entry.fits.store (false);
        }
    }
}

void FitCheckState::invalidateResults()
{
    // Stopping comes before locking, because a running job may need writeLock to deliver an
    // answer, and waiting for it with the lock held would stall. The new generation then covers a
    // job that outlasts the wait.
    stopChecks();
    const std::lock_guard<std::mutex> guard (cache->writeLock);
    ++cache->generation;
    for (auto& [slot, entries] : cache->slots)
        for (auto& [id, entry] : entries)
            entry.known.store (false);
}

void FitCheckState::clearResults()
{
    stopChecks();
    const std::lock_guard<std::mutex> guard (cache->writeLock);
    ++cache->generation;
    // With no entries left, emitInfo has nowhere to store an answer until prepareCache adds slots
    // again.
    cache->slots.clear();
}

//==============================================================================
bool FitCheckState::isChecking() const
{
    // The poll timer stands for a background check. A synchronous check never starts it and so is
    // not reported here.
    return threadPool->isTimerRunning();
}

void FitCheckState::checkCategoryAt (const Slot& slot, std::int32_t category)
{
    const auto found = modelIdsByCategory.find (category);
    // A category without recorded ids falls back to the whole id set, so the check becomes wider
    // rather than empty.
    startCheck (slot, found != modelIdsByCategory.end() ? found->second : modelIds, true);
}

void FitCheckState::checkModelAt (const Slot& slot, const modelRepo::Model* model)
{
    if (model == nullptr)
        return;
    // A single id is checked on the calling thread, so the caller waits for it.
    if (const auto id = fitCheckModelId (*model))
        startCheck (slot, { *id }, false);
}

// Leans to the cautious side: true means "does not fit" or "not known to fit". A null model, a
// model excluded from the check and an entry without a result all give true.
bool FitCheckState::mayNotFitAt (const Slot& slot, const modelRepo::Model* model) const
{
    if (model == nullptr)
        return true;
    const auto id = fitCheckModelId (*model);
    if (! id)
        return true;
    const auto* entry = cache->find (slot, *id);
    if (entry == nullptr || ! entry->known.load())
        return true;
    return ! entry->fits.load();
}

bool FitCheckState::checkPlacement (std::uint64_t chain, std::int32_t splitColumn, std::int32_t mixColumn)
{
    // Works on a converted copy, so neither the program nor the cache sees the trial placement.
    // The result is inverted against fullCheck: true means the placement does not fit.
    auto preset = convertedPreset();
    if (chain >= preset.chains.size())
    {
        VELMO_LOG_ERROR ("DSP placement check of chain " << (juce::int64) chain << ", which the grid does not have");
        return true;
    }
    auto& record = preset.chains[static_cast<std::size_t> (chain)];
    record.splitPointCount = 0;
    record.splitColumn = splitColumn;
    // The grid stores the mix column one lower than the caller passes it, as PresetConverter does:
    // 5 becomes 4, while -1 for no mix stays -1.
    record.mixColumn = mixColumn == -1 ? -1 : mixColumn - 1;
    return ! compiler->fullCheck (preset);
}

dsp::PresetData FitCheckState::convertedPreset() const
{
    // The callback captures a copy of the source instead of this, so preset copies held by runners
    // do not depend on this object. The repository is asked for at each call.
    const auto repositorySource = sources.repository;
    dsp::PresetData preset ([repositorySource] (std::uint32_t id)
                            {
                                auto* repository = repositorySource ? repositorySource() : nullptr;
                                return repository != nullptr && repository->hasModel (static_cast<int> (id));
                            });
    auto* program = sources.program ? sources.program() : nullptr;
    if (program == nullptr)
    {
        VELMO_LOG_ERROR ("DSP fit check without a program model; the preset is taken as not fitting");
        preset.convertible = false;
        return preset;
    }
    // The returned bool can be ignored, because a refusal is also recorded in the preset's
    // convertible flag.
    presetConverter->convert (*program, preset, sources.isFactoryPreset ? sources.isFactoryPreset() : false);
    return preset;
}

// Gives the id under which a result is cached, or nothing for a model that is hidden, disabled or
// without a visible subcategory. Models of subcategories 12 and 21 share one id, as do those of 32
// and 33, split only by whether they have a plugin id: two models of subcategory 32 without one
// both give 32000, so one check answers for both.
std::optional<std::uint32_t> FitCheckState::fitCheckModelId (const modelRepo::Model& model)
{
    const auto* subCategory = model.getSubCategory();
    if (subCategory == nullptr || subCategory->isHidden() || model.isHidden() || model.isDisabled())
        return std::nullopt;
    const auto sub = subCategory->getId();
    if (sub == 12 || sub == 21)
        return model.hasPluginId() ? 12114u : 12014u;
    if (sub == 32 || sub == 33)
        return model.hasPluginId() ? 32100u : 32000u;
    return static_cast<std::uint32_t> (static_cast<int> (model.get ("id")));
}

//==============================================================================
fitchecker::CheckInfo FitCheckState::makeCheckInfo (const Slot& slot, const std::set<std::uint32_t>& ids) const
{
    // The generation is taken with the preset, so answers computed from this copy can be told from
    // those wanted after a later invalidation.
    fitchecker::CheckInfo info { convertedPreset(), slot, {}, cache->generation };
    for (const auto id : ids)
    {
        const auto* entry = cache->find (slot, id);
        // An id with a known result is skipped: of ids 5 and 9 with 5 known, only 9 is checked.
        if (entry == nullptr || ! entry->known.load())
            info.candidates.insert (id);
    }
    return info;
}

void FitCheckState::startCheck (const Slot& slot, const std::set<std::uint32_t>& ids, bool asynchronous)
{
    const auto info = makeCheckInfo (slot, ids);
    // Returning before the stop lets a running check go on when this request has nothing to add.
    if (info.candidates.empty())
        return;

    // The new request replaces the running one. The generation stays the same, so answers already
    // stored remain usable.
    stopChecks();

    if (asynchronous)
    {
        // The timer starts before the notification, so a listener that asks isChecking already
        // gets true.
        threadPool->startTimer (fitchecker::ThreadPool::pollIntervalMs);
        // The true hands the job to the pool, which deletes it when it has finished.
        threadPool->addJob (new fitchecker::ThreadPool::RunnerThreadJob (threadPool->getConfiguration(), info), true);
        if (auto* service = NotificationService::getInstanceWithoutCreating())
            service->sendNotification (velmo::mvc::Notification().setName ("didStartNotification"));
        return;
    }

    // Answers arrive through emitInfo on this same thread, which takes writeLock, so the caller
    // must not hold that lock.
    fitchecker::Runner runner (*runnerConfiguration, info);
    runner.run();
}

void FitCheckState::emitInfo (const fitchecker::EmitInfo& info)
{
    const std::lock_guard<std::mutex> guard (cache->writeLock);
    // Compared under the lock that guards the increments: a job begun at generation 4 delivers
    // nothing once an invalidation has made it 5.
    if (info.generation != cache->generation)
        return;
    // A pool thread may run this while the message thread reads the maps without the lock, so it
    // must not insert; it only writes the atomics of an existing entry.
    auto entries = cache->slots.find (info.slot);
    if (entries == cache->slots.end())
        return;
    auto entry = entries->second.find (info.modelId);
    if (entry == entries->second.end())
        return;
    entry->second.known.store (true);
    entry->second.fits.store (info.fits);
}
} // namespace velmo::malvor
