#include "app/ui/panels/synth/DrawbarOrganGroups.h"

#include "app/program/ProgramNodes.h"

namespace velmo::malvor::common
{
bool areAllDrawbarGroupsOff (const BasePanelViewController::ParameterValues& values)
{
    for (auto index : drawbarGroupParameters)
        if (index < values.size() && values[index] != nullptr && (bool) values[index]->get ("value"))
            return false;
    return true;
}
} // namespace velmo::malvor::common
