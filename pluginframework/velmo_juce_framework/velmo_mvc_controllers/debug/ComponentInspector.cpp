#include "velmo_mvc_controllers/debug/ComponentInspector.h"

#include "velmo_mvc_controllers/debug/XmlFileEditorWindow.h"

namespace velmo::mvc
{
namespace
{
class ComponentItem : public juce::TreeViewItem
{
public:
    ComponentItem (ComponentInspector& ownerInspector, juce::Component& shown) : inspector (ownerInspector), component (&shown)
    {
        for (auto* child : shown.getChildren())
            addSubItem (new ComponentItem (inspector, *child));
    }

    bool mightContainSubItems() override { return getNumSubItems() > 0; }

    void paintItem (juce::Graphics& g, int width, int height) override
    {
        g.setColour (juce::Colours::white);
        g.drawText (component != nullptr ? ComponentInspector::describe (*component) : juce::String ("(gone)"), 0, 0, width, height,
                    juce::Justification::centredLeft, true);
    }

    void itemClicked (const juce::MouseEvent& e) override
    {
        if (! e.mods.isPopupMenu() || component == nullptr)
            return;
        juce::PopupMenu menu;
        menu.addItem ("Edit layout file", [this] { if (component != nullptr) inspector.openLayoutEditor (*component); });
        menu.addItem ("Edit style in styles.xml", [this] { if (component != nullptr) inspector.openStyleEditor (*component); });
        menu.showMenuAsync ({});
    }

private:
    ComponentInspector& inspector;
    juce::Component::SafePointer<juce::Component> component;
};
} // namespace

ComponentInspector::ComponentInspector (juce::Component& application, std::function<void()> changeCallback)
    : applicationComponent (&application), onChange (std::move (changeCallback))
{
    treeView.setColour (juce::TreeView::backgroundColourId, juce::Colours::black);
    refreshButton.onClick = [this] { refresh(); };
    addAndMakeVisible (refreshButton);
    addAndMakeVisible (treeView);
    refresh();
}

ComponentInspector::~ComponentInspector()
{
    treeView.setRootItem (nullptr);
    rootItem.reset();
    windows.clear();
}

juce::String ComponentInspector::describe (const juce::Component& component)
{
    const auto b = component.getBounds();
    return component.getName() + " [" + component.getComponentID() + "] (" + juce::String (b.getX()) + ", " + juce::String (b.getY()) + ", "
           + juce::String (b.getWidth()) + ", " + juce::String (b.getHeight()) + ")";
}

void ComponentInspector::refresh()
{
    treeView.setRootItem (nullptr);
    rootItem.reset();
    if (applicationComponent == nullptr)
        return;
    rootItem = std::make_unique<ComponentItem> (*this, *applicationComponent);
    treeView.setRootItem (rootItem.get());
    rootItem->setOpen (true);
}

XmlFileEditorWindow* ComponentInspector::openLayoutEditor (juce::Component& component)
{
    auto* parent = component.getParentComponent();
    const auto fileName = parent != nullptr ? parent->getProperties()["layoutFileName"].toString() : juce::String();
    if (fileName.isEmpty())
        return nullptr;
    return openEditor (fileName, component.getComponentID(), component.getName());
}

XmlFileEditorWindow* ComponentInspector::openStyleEditor (juce::Component& component)
{
    const auto styleName = component.getProperties()["styleName"].toString();
    if (styleName.isEmpty())
        return nullptr;
    return openEditor ("styles.xml", component.getComponentID(), styleName);
}

XmlFileEditorWindow* ComponentInspector::openEditor (const juce::String& fileName, const juce::String& marker, const juce::String& name)
{
    windows.push_back (std::make_unique<XmlFileEditorWindow> (fileName, marker, std::make_pair (juce::String ("name"), name), onChange,
                                                              [this] (XmlFileEditorWindow* closing)
                                                              {
                                                                  // Deleted once the click that closes it has returned.
                                                                  juce::MessageManager::callAsync ([safe = juce::Component::SafePointer<ComponentInspector> (this), closing]
                                                                  {
                                                                      if (safe == nullptr)
                                                                          return;
                                                                      auto& list = safe->windows;
                                                                      for (auto it = list.begin(); it != list.end(); ++it)
                                                                          if (it->get() == closing)
                                                                          {
                                                                              list.erase (it);
                                                                              break;
                                                                          }
                                                                  });
                                                              }));
    return windows.back().get();
}

void ComponentInspector::resized()
{
    auto area = getLocalBounds();
    refreshButton.setBounds (area.removeFromTop (25).removeFromLeft (100));
    treeView.setBounds (area.withTrimmedTop (5));
}
} // namespace velmo::mvc
