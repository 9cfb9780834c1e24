/*
 * Forwards both calls to the grid receivers' helpers, so library and grid code share one lookup
 * and one way of posting.
 */
#include "app/usb/receivers/LibraryModels.h"

#include "app/usb/receivers/GridModels.h"

namespace velmo::malvor::usb::library
{
std::shared_ptr<mvc::ModelNode> mainModelOr (mvc::ModelNode* given) { return grid::mainModelOr (given); }

void post (const juce::String& name, const juce::var& payload) { grid::post (name, payload); }
} // namespace velmo::malvor::usb::library
