#pragma once

#include <atomic>

namespace velmo::malvor::common
{
/** The plug-in preset slots of a conversion's destination as the converter window knows them:
    how many the plug-in's folders use and how many it may hold. Shared by the window (message
    thread) and its conversion jobs (their worker thread). */
struct PluginLimitsModelInfoSnapshot
{
    std::atomic<int> used { 0 };
    std::atomic<int> available { 0 };
};
} // namespace velmo::malvor::common
