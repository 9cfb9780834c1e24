#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <vector>

namespace velmo::mvc
{
class XmlFileEditorWindow;

/** The Bounds tab's inspector: the application component's tree with each component's name,
    id and bounds. An item's menu opens an XML file editor on the component's layout file (the
    "layoutFileName" property of its parent) or on its style in "styles.xml"; the editor's
    preview runs the change callback. */
class ComponentInspector : public juce::Component
{
public:
    ComponentInspector (juce::Component& applicationComponent, std::function<void()> onChange);
    ~ComponentInspector() override;

    /** Reads the component tree afresh. */
    void refresh();
    /** "name [id] (x, y, w, h)". */
    static juce::String describe (const juce::Component& component);

    /** The editor on the component's layout file, or on its style; null when the component
        names none. */
    XmlFileEditorWindow* openLayoutEditor (juce::Component& component);
    XmlFileEditorWindow* openStyleEditor (juce::Component& component);
    const std::vector<std::unique_ptr<XmlFileEditorWindow>>& getEditorWindows() const noexcept { return windows; }

    juce::TreeView& getTreeView() noexcept { return treeView; }
    void resized() override;

private:
    XmlFileEditorWindow* openEditor (const juce::String& fileName, const juce::String& marker, const juce::String& name);

    juce::Component::SafePointer<juce::Component> applicationComponent;
    std::function<void()> onChange;
    juce::TextButton refreshButton { "Refresh" };
    juce::TreeView treeView;
    std::unique_ptr<juce::TreeViewItem> rootItem;
    std::vector<std::unique_ptr<XmlFileEditorWindow>> windows;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ComponentInspector)
};
} // namespace velmo::mvc
