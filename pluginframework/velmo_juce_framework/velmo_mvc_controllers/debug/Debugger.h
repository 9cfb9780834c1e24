#pragma once

#include "velmo_vlang/core/IdentifierHash.h"

#include <juce_core/juce_core.h>

#include <functional>
#include <unordered_map>

namespace velmo::mvc
{
class Manager;
/** The named actions of the debug panel's tools: the Manager registers what "reload",
    "resize" and "repaint" mean, and the Layout tab, the component inspector and the XML
    editor run them by name. Registrations are never removed. */
class Debugger
{
public:
    Debugger();

    /** Stores the callback under the name; false (with an ERROR line) when the name is
        taken, and the first callback stays. */
    bool registerCallback (const juce::Identifier& name, std::function<void()> callback);
    /** Runs the named callback; false (with an ERROR line) when none is registered. */
    bool invokeCallback (const juce::Identifier& name);

private:
    std::unordered_map<juce::Identifier, std::function<void()>, velmo::vlang::IdentifierHash> callbacks;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Debugger)
};
/** The Manager's one Debugger, made with the Manager, which registers "reload", "resize" and
    "repaint" in it. */
Debugger& getManagerDebugger (const Manager& manager);
} // namespace velmo::mvc
