#pragma once

#include "app/ui/panels/cabsim/FamilyIrChannelDataFillStrategy.h"

namespace velmo::malvor::common
{
/** The IRs of the "Brenn Cab" cabinets, by speaker set. */
class BrennIrChannelDataFillStrategy : public FamilyIrChannelDataFillStrategy
{
public:
    static const std::vector<Entry>& getTable();

protected:
    const char* word() const override;
    const char* logLead() const override;
    const char* logKeyName() const override;
    const std::vector<Entry>& table() const override { return getTable(); }
};
} // namespace velmo::malvor::common
