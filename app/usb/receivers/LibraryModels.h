#pragma once

#include "velmo_mvc/mvc/model/ModelNode.h"

#include <memory>

namespace velmo::malvor::usb::library
{
/** The given main model, or the application's when none was given (null before the
    services are up). */
std::shared_ptr<mvc::ModelNode> mainModelOr (mvc::ModelNode* given);

/** Posts through the application's notification service, when there is one. */
void post (const juce::String& name, const juce::var& payload = {});

/** A text of a message, read as UTF-8. */
inline juce::String text (const std::string& utf8) { return juce::String::fromUTF8 (utf8.data(), static_cast<int> (utf8.size())); }
} // namespace velmo::malvor::usb::library
