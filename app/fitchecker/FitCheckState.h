#pragma once
// The fit check of the preset being edited: whether a repository model fits at a grid slot,
// and whether a chain pair's split and mix points may move. Answers come from a result cache
// that a synchronous check of one model and background checks of whole categories fill.

#include "app/core/Object.h"
#include "app/fitchecker/Compiler.h"
#include "app/fitchecker/FitCheckTypes.h"
#include "app/fitchecker/IFitCheckState.h"
#include "app/fitchecker/PresetConverter.h"
#include "app/fitchecker/ThreadPool.h"

#include <atomic>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <unordered_map>

namespace velmo::malvor::modelRepo
{
class Model;
}

namespace velmo::malvor
{
class FitCheckState : public Object, public IFitCheckState
{
public:
    using Slot = fitchecker::Slot;

    /** Where the state reads what it checks. The default reads the model service (the
        repository and the program model) and answers false for the factory flag. */
    struct Sources
    {
        std::function<modelRepo::Repository*()> repository;
        std::function<program::Program*()> program;
        std::function<bool()> isFactoryPreset;

        static Sources fromServices();
    };

    explicit FitCheckState (const dsp::StatsConfiguration& statistics);
    FitCheckState (const dsp::StatsConfiguration& statistics, Sources sources);
    ~FitCheckState() override;

    //==============================================================================
    // The preset state's operations, on the message thread under the preset state's lock.
    void stopChecks() override;
    void rebuildModelIds() override;
    void prepareCache (const ModelPositions& positions) override;
    void invalidateResults() override;
    void clearResults() override;

    /** Stops every background job and waits until none runs, however long that takes. The
        connection's teardown calls it before the model repository is cleared. */
    void stopAndWait();

    //==============================================================================
    // The grid's questions, on the message thread.
    bool isChecking() const;
    void checkCategoryAt (const Slot& slot, std::int32_t category);
    void checkModelAt (const Slot& slot, const modelRepo::Model* model);
    bool mayNotFitAt (const Slot& slot, const modelRepo::Model* model) const;
    bool checkPlacement (std::uint64_t chain, std::int32_t splitColumn, std::int32_t mixColumn);

    dsp::PresetData convertedPreset() const;
    static std::optional<std::uint32_t> fitCheckModelId (const modelRepo::Model& model);

    const std::set<std::uint32_t>& getModelIds() const noexcept { return modelIds; }
    const std::unordered_map<std::int32_t, std::set<std::uint32_t>>& getModelIdsByCategory() const noexcept
    {
        return modelIdsByCategory;
    }
    const fitchecker::ThreadPool& getThreadPool() const noexcept { return *threadPool; }

    /** The result cache: slot to module id to entry. Its maps change only on the message
        thread; answers are written under writeLock and only while their generation is the
        cache's, so a job that outlives a clear or an invalidation writes nothing. */
    class Cache
    {
    public:
        struct Entry
        {
            std::atomic<bool> known { false };
            std::atomic<bool> fits { false };
        };

        struct SlotHash
        {
            std::size_t operator() (const Slot& slot) const;
        };

        using Entries = std::unordered_map<std::uint32_t, Entry>;

        Cache();

        const Entry* find (const Slot& slot, std::uint32_t id) const;
        std::size_t size() const noexcept { return slots.size(); }

        std::unordered_map<Slot, Entries, SlotHash> slots;
        std::mutex writeLock;
        std::uint64_t generation = 0;
    };

    const Cache& getCache() const noexcept { return *cache; }

private:
    void startCheck (const Slot& slot, const std::set<std::uint32_t>& ids, bool asynchronous);
    fitchecker::CheckInfo makeCheckInfo (const Slot& slot, const std::set<std::uint32_t>& ids) const;
    void emitInfo (const fitchecker::EmitInfo& info);

    Sources sources;
    std::unique_ptr<dsp::Compiler> compiler;
    std::unique_ptr<dsp::PresetConverter> presetConverter;
    std::unique_ptr<Cache> cache;
    std::unique_ptr<fitchecker::RunnerConfiguration> runnerConfiguration;
    std::unique_ptr<fitchecker::ThreadPool> threadPool;
    std::set<std::uint32_t> modelIds;
    std::unordered_map<std::int32_t, std::set<std::uint32_t>> modelIdsByCategory;

    JUCE_LEAK_DETECTOR (FitCheckState)
};
} // namespace velmo::malvor
