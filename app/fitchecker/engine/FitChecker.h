/*
 * Keeps the sweep's logic in the base class and leaves model look-up, grid access, the fit test,
 * reporting and stopping to a subclass. Callers use prepare and then run, which share the pending
 * set, the cabinet groups and the target position.
 */
#pragma once
// The candidate sweep: which of a set of candidate models would fit at one grid position,
// with as few full checks as the size relations and the cabinet groups allow.

#include "app/fitchecker/engine/KipDSPCompiler.h"

namespace kipDSPCompiler
{
class FitChecker
{
public:
    struct ModelInfo
    {
        std::int32_t subcategoryId = 0;
        std::int32_t pluginId = 0;
        bool hasSidechain = false;
    };

    explicit FitChecker (const SizeRelationTable& sizeRelations);
    virtual ~FitChecker();

    FitChecker (const FitChecker&) = delete;
    FitChecker& operator= (const FitChecker&) = delete;

    virtual ModelInfo findModel (std::uint32_t modelId) = 0;
    virtual std::int32_t getSlotModelId (std::int32_t chain, std::int32_t slot) = 0;
    virtual void emitInfo (std::uint32_t modelId, bool fits, std::int32_t chain, std::int32_t slot) = 0;
    // run passes full as false for the first screening, where only a failure counts, and as true
    // for the final answer.
    virtual bool setSlotModel (std::uint32_t modelId, std::int32_t chain, std::int32_t slot, bool full) = 0;
    virtual bool shouldStop() = 0;

    void prepare (std::int32_t chainToCheck, std::int32_t slotToCheck, const std::set<std::uint32_t>& candidates);
    void run();

    const std::set<std::uint32_t>& getPending() const noexcept { return pending; }
    const std::map<std::uint32_t, std::set<std::uint32_t>>& getRepresentatives() const noexcept { return representatives; }

protected:
    std::uint32_t pickNextCandidate() const;
    std::set<std::uint32_t> relatedPending (std::uint32_t modelId, bool fits) const;
    void reportResult (std::uint32_t modelId, bool fits);
    std::set<std::uint32_t> modelsInChainPair (std::int32_t baseChain);

    // Held by reference, so the table must outlive the checker.
    const SizeRelationTable& relations;
    // Maps a representative id to the candidates it answers for; pending holds the representative,
    // not its members.
    std::map<std::uint32_t, std::set<std::uint32_t>> representatives;
    std::set<std::uint32_t> pending;
    std::int32_t chain = -1;
    std::int32_t slot = -1;
};
} // namespace kipDSPCompiler
