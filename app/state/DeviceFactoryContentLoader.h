#pragma once

#include "app/state/IVCsQueries.h"
#include "velmo_mvc/mvc/transactions/ModelTransaction.h"

#include <functional>
#include <vector>

namespace velmo::malvor::common
{
/** The factory folders the application carries ("irs", "vcs", "pluginPresets", "presets",
    each an embedded value tree named after the folder with ".dat"), loaded only when the
    unit's system version matches the embedded "factory_content_version.txt". */
class DeviceFactoryContentLoader
{
public:
    static inline const std::array<const char*, 4> folderNames { "irs", "vcs", "pluginPresets", "presets" };

    /** What load read: the state tree of each folder found, in folder order. */
    struct Content
    {
        std::vector<std::pair<juce::String, juce::ValueTree>> folders;
    };

    /** The unit's system version: its version model's "kiposGitHash". */
    explicit DeviceFactoryContentLoader (const juce::String& unitSystemVersion) : unitVersion (unitSystemVersion) {}

    /** Both versions cut before their first "-" and compared naturally, ignoring case. */
    static bool versionsMatch (const juce::String& unitSystemVersion, const juce::String& factoryContentVersion);

    /** Off the message thread: reads the folders' trees when the versions match, asking
        shouldStop before each; nothing of the model tree is touched. A build that embeds none
        of the folders reads nothing and says so in one INFO line, the first time only; a
        folder missing beside others is an ERROR line. */
    Content load (const std::function<bool()>& shouldStop) const;

    /** Whether the program carries any of the folders (embedded or in a resource folder). */
    static bool isAnyFolderEmbedded();

    /** On the message thread: records each folder's state into the directory's sub-model of
        that name in the transaction (nothing happens until it is performed). */
    static void restoreFolders (const Content& content, velmo::mvc::ModelNode& directory, velmo::mvc::ModelTransaction& transaction);

    /** On the message thread, once the folders are in: points each factory capture reference
        at its capture in the local library, dropping (with an ERROR line) a reference whose
        capture is not there, then names every folder that has no name after its "folderName". */
    static void resolveReferences (velmo::mvc::ModelNode& directory, const IVCsQueries* queries);

private:
    juce::String unitVersion;
};
} // namespace velmo::malvor::common
