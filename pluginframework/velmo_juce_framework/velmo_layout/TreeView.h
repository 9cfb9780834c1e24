#pragma once

#include "velmo_layout/LambdaComponent.h"
#include "velmo_layout/LambdaTreeView.h"
#include "velmo_layout/TreeComponent.h"

#include <functional>
#include <memory>
#include <optional>

namespace velmo::layout
{
/** The "treeView" layout type: a styled lambda tree with factories for its ready-made
    rows (header, entry, search, icon-and-text, spacer) and the row buttons. */
class TreeView : public velmo::mvc::TreeComponent<juce::Component>
{
public:
    struct ItemMetadata
    {
        juce::String name;
        juce::String text;
        bool enabled = true;
        bool allowTwoLines = false;
        bool hideChevron = false;
        bool showArrow = false;
        int level = 0;
        bool collapsible = false;
        bool selectable = true;
        std::function<void (juce::Button&)> onMore;
        juce::String tooltip;
    };

    /** A row's two icons, drawn only (never changed or added to a component), so that rows
        showing the same picture may share one. */
    struct ItemDrawables
    {
        std::shared_ptr<juce::Drawable> normalIcon;
        std::shared_ptr<juce::Drawable> selectedIcon;
    };

    /** Hands the style's font ("fontName", "fontHeight") to the tree's labels. */
    class TreeViewLookAndFeel : public juce::LookAndFeel_V4
    {
    public:
        explicit TreeViewLookAndFeel (juce::Font styleFont) : font (std::move (styleFont)) {}
        juce::Font getLabelFont (juce::Label&) override { return font; }

    private:
        juce::Font font;
    };

    explicit TreeView (const Factory::BuilderCallbackArgs& args);
    ~TreeView() override;

    LambdaTreeView& getTreeView() noexcept { return tree; }

    std::unique_ptr<LambdaTreeViewItem> createHeaderItem (const juce::String& title, std::function<void (juce::Button&)> onAdd, bool collapsible);
    std::unique_ptr<LambdaTreeViewItem> createItem (ItemMetadata metadata, ItemDrawables&& drawables);
    std::unique_ptr<LambdaTreeViewItem> createSearchItem (const juce::String& name, const juce::String& label,
                                                          std::function<void (const juce::String&)> onSearch,
                                                          std::function<void (juce::TextEditor*)> onEditorCreated);
    std::unique_ptr<LambdaTreeViewItem> createSimpleIconItem (const juce::String& text, const std::function<void()>& onClick,
                                                              const juce::String& iconName, const juce::String& overIconName,
                                                              bool enabled, int level);
    std::unique_ptr<LambdaTreeViewItem> createSpacerItem (const juce::String& name, int height);
    std::unique_ptr<LambdaButton> createMoreButton (std::function<void (juce::Button&)> onClick);
    std::unique_ptr<LambdaButton> createAddButton();

    SetupPropertyMap getSetupPropertyMap() override;
    std::shared_ptr<StylePainter> createDefaultStylePainter() override;
    void setLookAndFeel (const Style& style) override;
    void styleApplied (bool usesDefaultPainter) override;
    void resized() override;
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;

    TreeViewLookAndFeel* getOwnedLookAndFeel() const noexcept { return lookAndFeel.get(); }

    const float iconSize = 16.0f;
    const int itemIndent = 8;

private:
    /** The colours an entry row paints with, read from the style once per style. */
    struct ItemLook
    {
        juce::Colour overBackground, selectedBackground, normalText, overText, selectedText;
        float disabledOpacity;
    };

    /** An entry row's item, holding what its rows are made from so that its component
        maker needs no record of its own. */
    class EntryItem;

    juce::Colour colour (const juce::String& name) const;
    float disabledOpacity() const;
    const juce::Font& itemFont();
    ItemLook itemLook();

    LambdaTreeView tree;
    std::unique_ptr<TreeViewLookAndFeel> lookAndFeel;
    std::optional<juce::Font> cachedItemFont;
    std::optional<ItemLook> cachedLook;
    const ComponentStyle* cachedLookStyle = nullptr;
    /** "keepScrollBarVisible": the scroll bar stays while the pointer is away from the tree. */
    bool keepScrollBarVisible = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TreeView)
};
} // namespace velmo::layout
