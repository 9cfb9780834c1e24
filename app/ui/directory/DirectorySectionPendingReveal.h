#pragma once

#include "velmo_mvc/mvc/model/ModelNode.h"

#include <memory>

namespace velmo::malvor::common
{
/** The item a library section is still to scroll to, select and flash: mode 0 none, 1 the
    item itself, 2 its cloud counterpart; and the sidebar path the reveal switched to. */
struct DirectorySectionPendingReveal
{
    int mode = 0;
    std::shared_ptr<velmo::mvc::ModelNode> item;
    juce::String sidebarPath;

    void clear()
    {
        mode = 0;
        item.reset();
        sidebarPath.clear();
    }

    JUCE_LEAK_DETECTOR (DirectorySectionPendingReveal)
};
} // namespace velmo::malvor::common
