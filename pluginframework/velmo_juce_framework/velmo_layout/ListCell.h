#pragma once

#include "velmo_layout/LayoutClock.h"
#include "velmo_mvc/mvc/properties/IndexPath.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace velmo::layout
{
/** Runs a task once, a fixed interval after it was made, unless it is destroyed first. */
class MouseDoubleClickTaskChecker
{
public:
    MouseDoubleClickTaskChecker (LayoutClock& clock, int intervalMs, std::function<void()> task);
    ~MouseDoubleClickTaskChecker();

private:
    std::function<void()> task;
    std::unique_ptr<TickDriver> driver;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MouseDoubleClickTaskChecker)
};

/** The row component of the framework lists: an index path, a few state flags, a cell
    size, and mouse and key input turned into callbacks. */
class ListCell : public juce::Component
{
public:
    using MouseCallback = std::function<void (const ListCell&, const juce::MouseEvent&)>;

    /** The display state handed to cell state callbacks and used to pick a cell's colours. */
    enum State
    {
        Normal = 0,
        Highlighted = 1,
        Selected = 2
    };

    class CustomLookAndFeel : public juce::LookAndFeel_V4
    {
    public:
        void setFontFunction (std::function<juce::Font()> function) { fontFunction = std::move (function); }
        void drawLabel (juce::Graphics& g, juce::Label& label) override;

        bool useAlternateFont = false;
        std::function<juce::Font()> fontFunction;
        std::function<juce::Font()> alternateFontFunction;
    };

    explicit ListCell (const IndexPath& indexPath);
    ~ListCell() override;

    MouseCallback onMouseDown, onClick, onMouseEnter, onMouseExit, onMouseMove, onDoubleClick, onDragStarted,
        onDragMoved, onDragEnded;
    std::function<bool (const ListCell&, const juce::KeyPress&)> onKeyPressed;
    std::function<juce::var (const ListCell&)> dragDescriptionFunction;
    std::function<juce::Image (const ListCell&, juce::var)> dragImageFunction;

    virtual void setArrowRotation (float) {}
    virtual bool isMouseDownEnabled() const { return true; }
    virtual bool isClickEnabled() const { return true; }
    virtual bool isDoubleClickEnabled() const { return doubleClickEnabled; }
    virtual bool isDraggable() const { return false; }
    virtual bool isKeyboardEnabled() const { return false; }
    virtual void stateChanged() {}
    virtual void alternateModeChanged() {}
    virtual bool supportsMarking() const { return false; }
    virtual void markedChanged() {}

    const IndexPath& getIndexPath() const noexcept { return indexPath; }
    /** Moves the cell to another row, for a list that refills a cell it no longer shows. */
    void setIndexPath (const IndexPath& path) noexcept { indexPath = path; }
    bool isHighlighted() const noexcept { return stateFlags[1]; }
    bool isSelected() const noexcept { return stateFlags[2]; }
    bool isMarked() const noexcept { return marked; }

    /** Flag 0 to 2 (1 highlighted, 2 selected); any other index is logged and ignored. */
    void setStateFlag (size_t index, bool value);
    void setMarked (bool shouldBeMarked);
    void setCellSize (int width, int height);
    void setContentOffset (int x, int y);
    void setBackgroundInsets (int horizontal, int vertical);
    void setDoubleClickEnabled (bool enabled) noexcept { doubleClickEnabled = enabled; }
    bool isDragInProgress() const;

    int getCellWidth() const noexcept { return cellSize.x; }
    int getCellHeight() const noexcept { return cellSize.y; }
    juce::Point<int> getContentOffset() const noexcept { return contentOffset; }
    juce::Point<int> getBackgroundInsets() const noexcept { return backgroundInsets; }
    bool isPressed() const noexcept { return pressed; }
    bool hasPendingClick() const noexcept { return pendingClick != nullptr; }
    /** The cell's own look-and-feel, made (and installed on the cell) when first asked for;
        until then the cell draws with one untouched look-and-feel of this kind shared by every
        such cell. */
    CustomLookAndFeel& getCustomLookAndFeel();

    /** The clock the deferred single click waits on (the program's clock by default). */
    void setClock (LayoutClock& newClock) noexcept { clock = &newClock; }

    bool alternateMode = false;
    bool separatorBefore = false;
    juce::String separatorText;
    juce::String separatorIconName;
    std::vector<std::unique_ptr<juce::Component>> ownedComponents;

    void mouseMove (const juce::MouseEvent&) override;
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    bool keyPressed (const juce::KeyPress&) override;

private:
    bool dragActive() const;

    IndexPath indexPath;
    std::array<bool, 3> stateFlags { true, false, false };
    bool marked = false;
    juce::Point<int> cellSize, contentOffset, backgroundInsets;
    bool dragStarted = false;
    bool pressed = false;
    std::shared_ptr<juce::LookAndFeel> untouchedLook;
    std::unique_ptr<CustomLookAndFeel> lookAndFeel;
    std::unique_ptr<MouseDoubleClickTaskChecker> pendingClick;
    bool doubleClickEnabled = false;
    LayoutClock* clock;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ListCell)
};

/** A transparent title row with an optional icon, placed above a cell that asks for it. */
class SeparatorCell : public ListCell
{
public:
    SeparatorCell (const IndexPath& indexPath, int width, int height);
    ~SeparatorCell() override;

    bool isDraggable() const override { return true; }
    bool isKeyboardEnabled() const override { return true; }

    void setIcon (std::unique_ptr<juce::Drawable> drawable, int width, int height);
    juce::Label& getLabel() noexcept { return label; }

    void paint (juce::Graphics&) override;
    void resized() override;

    float cornerSize = 6.0f;

private:
    juce::Label label;
    std::unique_ptr<juce::Drawable> icon;
    juce::Point<int> iconSize;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SeparatorCell)
};
} // namespace velmo::layout
