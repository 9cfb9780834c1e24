#include "app/ui/layout/PresetMidiOutListCell.h"

namespace velmo::malvor::common::layout
{
PresetMidiOutListCell::PresetMidiOutListCell (const velmo::IndexPath& indexPath) : velmo::layout::ListCell (indexPath)
{
}

PresetMidiOutListCell::~PresetMidiOutListCell() = default;
} // namespace velmo::malvor::common::layout
