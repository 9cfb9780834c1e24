/*
 * Logs the interface hooks it overrides as short names in one list, so that a test can compare the
 * order of a load, resize, refresh or reload.
 */
#pragma once

#include "velmo_mvc_controllers/manager/Manager.h"

namespace malvor::test
{
/** A Manager that notes every interface hook in order, with "*" while the reloading flag is set. */
class HookManager : public velmo::mvc::Manager
{
public:
    void willLoadUserInterface() override { note ("willLoad"); }
    void didLoadUserInterface() override { note ("didLoad"); }
    void willUnloadUserInterface() override { note ("willUnload"); }
    void didUnloadUserInterface() override { note ("didUnload"); }
    void willResizeUserInterface (double) override { note ("willResize"); }
    void didResizeUserInterface() override { note ("didResize"); }
    void willRefreshUserInterface (bool) override { note ("willRefresh"); }
    void didRefreshUserInterface() override { note ("didRefresh"); }
    void willReloadUserInterface() override { note ("willReload"); }
    void didReloadUserInterface() override { note ("didReload"); }

    // The flag is read as the hook runs: the same hook gives "didLoad" outside a reload and
    // "didLoad*" within one. Arguments of the hooks are not logged.
    void note (const juce::String& hook) { hooks.add (hook + (isReloadingUserInterface() ? "*" : "")); }
    juce::StringArray hooks;
};
} // namespace malvor::test
