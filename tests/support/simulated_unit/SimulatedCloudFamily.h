#pragma once

#include "support/simulated_unit/FamilyAnswers.h"
#include "support/simulated_unit/SimulatedUnit.h"

#include "app/usb/protocol/MessageCatalogue.h"

#include <map>
#include <mutex>
#include <optional>

namespace malvor::test
{
/** The unit's cloud traffic: the HTTP requests it forwards to the program (products,
    backups, logs, updater), and how it takes the program's answers: the pieces of one
    exchange joined by its family request id, with the status of the last piece. Every
    operation may be called from any thread. */
class SimulatedCloudFamily
{
public:
    using Headers = std::vector<std::pair<std::string, std::string>>;

    /** One exchange as the unit has received its answer so far. */
    struct Answer
    {
        std::string payload;
        std::vector<size_t> pieceSizes;
        /** Per piece: the message's request_id, when present. */
        std::vector<std::optional<std::uint64_t>> messageIds;
        /** Per piece: whether it carried the last-chunk flag (absent counts as not set). */
        std::vector<std::optional<bool>> lastFlags;
        std::vector<std::optional<int>> errorCodes;
        bool complete = false;
    };

    /** Installs the answers for the four forward types. */
    void teach (SimulatedUnit& unit);

    /** The answer the unit holds for the exchange of the type, if any piece came. */
    std::optional<Answer> answer (int type, std::uint64_t familyRequestId) const;

    static UnitFrame productRequest (std::uint64_t id, malvor_protobuf_v2::HTTPOperation::Enum operation, const std::string& url,
                                     const std::string& payload = {}, const Headers& headers = {}, bool multipart = false);
    static UnitFrame backupsRequest (std::uint64_t id, malvor_protobuf_v2::BackupsForwardRequestType::Enum type, const std::string& url,
                                     const std::string& payload = {}, std::optional<bool> isLast = {});
    static UnitFrame logsRequest (std::uint64_t id, malvor_protobuf_v2::LogsForwardRequestType::Enum type, const std::string& url,
                                  const std::string& payload = {}, std::optional<bool> isLast = {});
    static UnitFrame updaterRequest (std::uint64_t id, malvor_protobuf_v2::UpdaterForwardRequestType::Enum type, const std::string& url);
    /** The unit's report of the cloud products it is moving: product id and transfer state
        (1 downloading, 2 downloaded ...). */
    static UnitFrame transferReport (const std::vector<std::pair<std::string, int>>& items);
    /** The unit's updater report. */
    static UnitFrame updaterReport (std::optional<int> status, std::optional<int> state, std::optional<int> command = {});

private:
    template <typename Message>
    void take (int type, std::uint64_t id, const Message& message);
    /** Has the unit take the program's answers of the forward type, joined by the family
        request id the accessor reads. */
    template <typename Message>
    void takeResponses (SimulatedUnit& unit, int type, std::uint64_t (Message::*familyRequestId)() const);

    mutable std::mutex mutex;
    std::map<std::pair<int, std::uint64_t>, Answer> answers;
    /** Last: it ends first, before the state its answers use. */
    FamilyAnswers taught;
};
} // namespace malvor::test
