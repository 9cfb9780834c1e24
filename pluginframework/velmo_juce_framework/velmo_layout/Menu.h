#pragma once

#include "velmo_layout/Style.h"

#include <atomic>
#include <functional>
#include <memory>

namespace velmo::layout
{
/** Popup menus of the program: a builder that prepares a fresh juce::PopupMenu in two
    steps (look-and-feel, items), default options, and a completion that is delivered only
    while its receiver still wants it. */
class Menu
{
public:
    /** The alive flag: the receiver clears it when a result would no longer be wanted.
        Shared, so a menu that closes after its receiver is gone still reads a live flag. */
    using AliveFlag = std::shared_ptr<std::atomic<bool>>;

    /** Shows a menu and calls the callback with the chosen item id (0 when dismissed). The
        program's presenter is JUCE's showMenuAsync; tests install one that answers. */
    using Presenter = std::function<void (juce::PopupMenu&, const juce::PopupMenu::Options&, std::function<void (int)>)>;

    class Builder
    {
    public:
        static std::shared_ptr<Builder> create();

        void setApplyLookAndFeel (std::function<void (juce::PopupMenu&)> function) { applyLookAndFeel = std::move (function); }
        void setPopulate (std::function<void (juce::PopupMenu&)> function) { populate = std::move (function); }
        static juce::PopupMenu::Options getDefaultOptions();

        std::function<void (juce::PopupMenu&)> applyLookAndFeel;
        juce::LookAndFeel* lookAndFeel = nullptr;
        std::function<void (juce::PopupMenu&)> populate;
    };

    /** Draws popup menus from a "menu" style. */
    class MenuLookAndFeel final : public Style::LookAndFeel<MenuLookAndFeel>
    {
    public:
        explicit MenuLookAndFeel (const Style& style);

        void drawPopupMenuBackground (juce::Graphics& g, int width, int height) override;
        void drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
                                bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text,
                                const juce::String& shortcutKeyText, const juce::Drawable* icon,
                                const juce::Colour* textColour) override;
        void drawPopupMenuSectionHeader (juce::Graphics& g, const juce::Rectangle<int>& area, const juce::String& sectionName) override;
        juce::Font getPopupMenuFont() override;
        int getMenuWindowFlags() override;
        int getPopupMenuBorderSize() override;
        juce::PopupMenu::Options getOptionsForComboBoxPopupMenu (juce::ComboBox& box, juce::Label& label) override;

        /** The font an item box of that height draws with. */
        juce::Font getItemFont (int itemBoxHeight) const;
        /** The content indent of an item of that width. */
        int getContentIndent (int itemWidth) const;
        /** Background and text colour of an item with the flags. */
        std::pair<juce::Colour, juce::Colour> getItemColours (bool isActive, bool isHighlighted, bool isTicked, bool hasSubMenu) const;

    private:
        juce::Font font;
    };

    static void showWithCompletion (std::shared_ptr<Builder> builder, const juce::PopupMenu::Options& options,
                                    AliveFlag alive, std::function<void (int)> completion);

    /** Replaces the presenter; an empty one restores JUCE's. */
    static void setPresenter (Presenter presenter);
};
} // namespace velmo::layout
