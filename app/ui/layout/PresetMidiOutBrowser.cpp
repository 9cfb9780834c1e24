/*
 * Adds no behaviour to its ListBrowser base here; the constructor only hands on the builder's
 * arguments.
 */
#include "app/ui/layout/PresetMidiOutBrowser.h"

namespace velmo::malvor::common::layout
{
PresetMidiOutBrowser::PresetMidiOutBrowser (const velmo::layout::Factory::BuilderCallbackArgs& args)
    : ListBrowser (args)
{
}

PresetMidiOutBrowser::~PresetMidiOutBrowser() = default;
} // namespace velmo::malvor::common::layout
