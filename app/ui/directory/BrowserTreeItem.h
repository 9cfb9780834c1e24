#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <vector>

namespace velmo::mvc
{
class ModelNode;
}

namespace velmo::malvor::common
{
/** One row of the library sidebar's tree before the tree's widgets exist: the header it sits
    under, its unique name and text, its two icons, the folder it stands for and how it
    behaves; nested rows follow in display order. Movable, not copyable. Message thread. */
struct BrowserTreeItem
{
    BrowserTreeItem() = default;
    BrowserTreeItem (BrowserTreeItem&&) = default;
    BrowserTreeItem& operator= (BrowserTreeItem&&) = default;

    /** The header title ("SEARCH", "PRESETS", ...); empty for nested folder rows. */
    juce::String group;
    /** The row's unique name in the tree (its identifier path's last part). */
    juce::String key;
    juce::String text;
    /** The two icons, drawn only: rows showing the same picture may share one. */
    std::shared_ptr<juce::Drawable> icon;
    std::shared_ptr<juce::Drawable> selectedIcon;
    /** The folder the row stands for; empty where none. */
    std::shared_ptr<velmo::mvc::ModelNode> folder;
    bool selectable = true;
    bool expandable = false;
    bool enabled = true;
    /** The "New Setlist" or "New Folder" row at the end of its header. */
    bool isNewEntry = false;
    /** A plug-in's "New Folder" row: the plug-in's name. */
    juce::String pluginName;
    /** The action of the row's more button; empty where the row has none. */
    std::function<void (juce::Button&)> onButton;
    std::vector<BrowserTreeItem> children;

private:
    JUCE_LEAK_DETECTOR (BrowserTreeItem)
};
} // namespace velmo::malvor::common
