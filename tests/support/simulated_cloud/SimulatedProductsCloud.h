#pragma once

#include "support/LocalHttpServer.h"
#include "support/simulated_unit/FamilyAnswers.h"
#include "support/simulated_unit/SimulatedUnit.h"

#include <mutex>
#include <set>

namespace malvor::test
{
/** The cloud's products as the unit and a local test server see them: the program asks the
    unit to delete cloud products, the unit forwards one HTTP DELETE of "<base>/products/<id>"
    per product to the program, and the server (answering from this script) deletes a product
    it holds (204) or refuses one it does not know (404). Any thread. */
class SimulatedProductsCloud
{
public:
    /** The server's address, as "http://127.0.0.1:<port>". */
    explicit SimulatedProductsCloud (const juce::String& baseUrl) : base (baseUrl) {}

    void addProduct (const juce::String& id);

    /** The unit forwards the program's product deletions. */
    void teach (SimulatedUnit& unit);

    /** The server's script. */
    LocalHttpServer::Answer answer (const LocalHttpServer::Request& request);

    /** The unit forwarding a deletion of its own (the user deleted the product on the unit). */
    UnitFrame forwardedDelete (const juce::String& id);

    juce::StringArray deleted() const;

private:
    const juce::String base;
    mutable std::mutex mutex;
    std::set<juce::String> products;
    juce::StringArray gone;
    std::uint64_t nextRequestId = 9000;
    /** Last: it ends first, before the state its answers use. */
    FamilyAnswers taught;
};
} // namespace malvor::test
