#pragma once

#include "support/simulated_unit/SimulatedGridFamily.h"
#include "support/simulated_unit/SimulatedUnit.h"

#include <map>
#include <optional>
#include <string>

namespace malvor::test
{
/** How a simulated unit takes part in the connection sequence, and where it goes
    wrong. The defaults are a healthy unit that reaches Connected. */
struct UnitConnection
{
    /** How the unit answers a reply of one step. */
    enum class Reply
    {
        normal,
        none,           // silence: the step waits
        malformed,      // a payload that does not parse
        withoutPayload, // the catalogue's UPDATE without its bytes
        disconnect      // a ConnectionMessage with connected false in place of the answer
    };

    enum class Echo
    {
        exact,
        different, // another session's id
        upperCase,
        missing, // no session_id field
        none,
        malformed,
        disconnect
    };

    Echo echo = Echo::exact;

    // Version: the unit asks for the application's version with a READ of its own,
    // then tells its facts and verdict in an UPDATE.
    Reply version = Reply::normal;
    bool asksForVersion = true;
    std::optional<int> genericError; // sent in place of the UPDATE
    std::optional<int> deviceType = 0;
    bool isEss = true;
    std::optional<std::string> cloudEndpoint = std::string ("prod");
    std::string systemVersion = "4.2.0-b7c1";
    /** Texts of the version report set over the ones the unit gives anyway, by the field's
        name ("device_serial_number", "uboot_version"...); a part a unit lacks it reports as
        "undefined". */
    std::map<std::string, std::string> versionTexts;
    /** The name the user gave the unit, in its version facts. */
    std::string customName = "Stage Left";
    std::optional<bool> versionValid = true;

    Reply catalogue = Reply::normal;
    std::string catalogueBytes = catalogueFixture();
    Reply moduleStats = Reply::normal;
    /** The statistics' bytes the unit sends; none: the unit's own for the catalogue it sends
        (statisticsOf, four cores). */
    std::optional<std::string> moduleStatsBytes;
    /** The preset the unit sends in answer to the boot's recall read, as a unit does before
        the boot completes: the one it has loaded (a grid family taught after this script
        answers with its own). None answers with a recall without a preset. */
    std::optional<std::string> recalledPreset = SimulatedGridFamily::emptyPreset().SerializeAsString();
    /** The answers to the boot reads; none leaves out only the Updater reply. */
    Reply boot = Reply::normal;

    /** A gzip XML catalogue holding model 25000. */
    static std::string catalogueFixture();
    /** A gzip catalogue the program's repository builds: a tempo model (25000) with two
        parameters. */
    static std::string buildableCatalogueFixture();
    /** A healthy unit whose catalogue the program builds, so that it boots in the program. */
    static UnitConnection bootable();
    /** Statistics as the parser meets them: items 25000 and 25001 (the first sent twice,
        the later values winning), four cores at a unit's limits, a size relation and validity
        flags. */
    static std::string moduleStatsFixture();
    /** The statistics a unit reports with its catalogue (the gzip XML it sends): a small cost
        for every model of it and for the modules the unit runs in place of cabinets, and that
        many cores (a unit has four) at a unit's limits. */
    static std::string statisticsOf (const std::string& catalogue, int cores = 4);

    /** The unit's script for the sequence, installed on the unit. */
    void teach (SimulatedUnit& unit) const;
};

/** The 28 boot reads in the order they are sent. */
const std::vector<int>& bootReadTypes();

/** A payload that does not parse as any message: a field that runs past the end. */
inline const std::string malformedPayload { "\x0a\x05" "ab", 4 };
} // namespace malvor::test
