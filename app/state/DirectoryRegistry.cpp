#include "app/state/DirectoryRegistry.h"

namespace velmo::malvor::common
{
DirectoryRegistry::DirectoryRegistry() { reset(); }

DirectoryRegistry& DirectoryRegistry::get()
{
    static DirectoryRegistry registry;
    return registry;
}

void DirectoryRegistry::reset()
{
    folderCache.clear();
    itemCache.clear();
    treeEntries = makeTreeEntries();
    defaultUserVCsKey = initialUserVCsKey;
    defaultUserIRsKey = initialUserIRsKey;
}

std::vector<DirectoryRegistry::TreeEntry> DirectoryRegistry::makeTreeEntries()
{
    const juce::String root { "/treeRoot/" };
    return {
        { root + "PRESETS/Downloads", "cloud-0-1", "presets", TreeEntry::exact },
        { root + "PRESETS/Cloud Presets", "cloudPresets", "presets", TreeEntry::exact },
        { root + "PRESETS/Factory Presets", "/opt/brantel/Factory Library", "presets", TreeEntry::exact },
        { root + "PRESETS/My Presets", "/media/p4/Presets/My Presets", "presets", TreeEntry::exact },
        { root + "PRESETS", "presets", "presets", TreeEntry::exact },
        { root + "PLUGIN PRESETS", "/opt/brantel/Plugins", "pluginPresets", TreeEntry::prefix },
        { root + "VELMO CAPTURES/capturesDownloads", "cloud-2-1", "vcs", TreeEntry::exact },
        { root + "VELMO CAPTURES/LIBRARY", "local_vc_root", "vcs", TreeEntry::exact },
        { root + "VELMO CAPTURES/LIBRARY/1_f", "1_f", "vcs", TreeEntry::exact },
        { root + "VELMO CAPTURES/LIBRARY/2_f", "2_f", "vcs", TreeEntry::exact },
        { root + "VELMO CAPTURES/LIBRARY/" + initialUserVCsKey, initialUserVCsKey, "vcs", TreeEntry::exact },
        { root + "VELMO CAPTURES/Cloud Captures", "cloudVCs", "vcs", TreeEntry::exact },
        { root + "VELMO CAPTURES", "vcs", "vcs", TreeEntry::exact },
        { root + "IMPULSE RESPONSES/LIBRARY", "local_ir_root", "irs", TreeEntry::exact },
        { root + "IMPULSE RESPONSES/LIBRARY/" + initialUserIRsKey, initialUserIRsKey, "irs", TreeEntry::exact },
        { root + "IMPULSE RESPONSES/Cloud IRs", "cloudIRs", "irs", TreeEntry::exact },
        { root + "IMPULSE RESPONSES", "irs", "irs", TreeEntry::exact },
        { root + "FAVORITES AND RECENT/Presets", "recentPresets", "presets", TreeEntry::exact },
        { root + "FAVORITES AND RECENT/Velmo Captures", "recentVCs", "vcs", TreeEntry::exact },
        { root + "FAVORITES AND RECENT/Impulse Responses", "recentIRs", "irs", TreeEntry::exact },
    };
}
} // namespace velmo::malvor::common
