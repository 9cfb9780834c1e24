/*
 * Spreads one load report over the grid model: the total goes to the grid itself, each column's
 * load and core to the slot at the same chain and column position. The grid is looked up on the
 * first message and kept. The writes share one transaction, and a report larger than the grid is
 * logged once after it.
 */
#include "app/usb/receivers/CPULoadMessageReceiver.h"

#include "app/usb/receivers/SettingsModels.h"
#include "velmo_core/logmessage/Logger.h"

namespace velmo::malvor::usb
{
int CPULoadMessageReceiver::handleParsedMessage (const malvor_protobuf_v2::CPULoadMessage& message)
{
    if (! modelsFetched)
    {
        modelsFetched = true;
        grid = settings::subModel (settings::mainModelOr (givenMain), "grid");
    }

    if (message.action() != MessageAction::UPDATE || ! hasTarget (grid != nullptr, "grid"))
        return handled;

    mvc::ModelTransaction transaction;
    // A report without a total resets the property to 0.0 instead of keeping the previous load.
    grid->set ("cpuLoad", message.has_cpu_total_load() ? static_cast<double> (message.cpu_total_load()) : 0.0, &transaction);

    // The grid holds as many chains and slots as the unit has; a report naming more is
    // written as far as the grid goes.
    bool beyondGrid = false;
    for (int i = 0; i < message.chains_size(); ++i)
    {
        auto chain = settings::itemAt (grid.get(), i);
        const auto& columns = message.chains (i).columns();
        if (chain == nullptr)
        {
            beyondGrid = true;
            break;
        }
        for (int j = 0; j < columns.size(); ++j)
        {
            auto slot = settings::itemAt (chain.get(), j);
            if (slot == nullptr)
            {
                // Leaves this chain only: with 8 slots, a chain of 10 columns fills slots 0 to 7
                // and the next chain is still written.
                beyondGrid = true;
                break;
            }
            slot->set ("cpuLoad", static_cast<double> (columns.Get (j).cpu_load()), &transaction);
            slot->set ("isOnCore2", columns.Get (j).is_on_core2(), &transaction);
        }
    }
    transaction.perform();

    if (beyondGrid)
        VELMO_LOG_WARN ("CPU LOAD: REPORT OF " << message.chains_size() << " CHAINS GOES BEYOND THE GRID OF "
                        << (int) settings::itemCount (grid.get()) << " CHAINS OF "
                        << (int) settings::itemCount (settings::itemAt (grid.get(), 0).get()) << " SLOTS; THE REST IS LEFT OUT");
    return handled;
}
} // namespace velmo::malvor::usb
