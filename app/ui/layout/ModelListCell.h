#pragma once

#include "app/ui/layout/GradientComponent.h"
#include "velmo_layout/ListCell.h"

#include <array>
#include <atomic>
#include <functional>
#include <memory>

namespace velmo::malvor::modelRepo
{
class Model;
}

namespace velmo::malvor::common::layout
{
/** A model or capture row of the model browser: the model's 48 x 48 icon, its name (IBM Plex
    Sans Light 17, italic on the list's current row), a pin, a "new" dot, and on hover a
    16 x 16 "more" button over a fade of the row's fill. A row whose model does not fit the
    grid is disabled, drawn at alpha 0.1, and says why in its tooltip. Message thread. */
class ModelListCell final : public velmo::layout::ListCell,
                            public juce::SettableTooltipClient
{
public:
    using MoreButtonCallback = std::function<void (ModelListCell&, const juce::MouseEvent&)>;

    static constexpr const char* cpuLimitText = "Not enough CPU capacity, remove some blocks from The Grid first";
    static constexpr const char* oneLooperText = "Only one 'Didovi D' block can be used per Preset";

    /** moreButtonAllowed: non-zero lets the row show its "more" button on hover. */
    ModelListCell (const velmo::IndexPath& indexPath, int width, int height, int moreButtonAllowed);
    ~ModelListCell() override;

    /** Called on a release over the "more" button; the menu counts as open from then on. */
    MoreButtonCallback onMoreButton;

    void setModel (std::shared_ptr<modelRepo::Model> shownModel) { model = std::move (shownModel); }
    const std::shared_ptr<modelRepo::Model>& getModel() const noexcept { return model; }

    void setIcon (std::unique_ptr<juce::Drawable> icon);
    /** The name, also the tooltip until the row's enablement changes. */
    void setName (const juce::String& name) override;
    /** State 0 to 2; any other throws std::out_of_range. */
    void setStateColours (size_t state, juce::Colour background, juce::Colour text);
    void setCurrentTextAlpha (float alpha);
    /** How bright the name is while the row blinks (1 when it does not). */
    void setBlinkLevel (float level);
    void setPinned (bool pinned);
    void setNewModel (bool isNew);
    void setFits (bool fits);
    /** Stores the menu state and hides the "more" button. */
    void setMenuOpen (bool open);

    /** The "more" button; null until the first hover. */
    juce::DrawableButton* getMenuButton() const noexcept { return moreButton.get(); }
    GradientComponent& getGradient() noexcept { return gradient; }
    const juce::String& getModelName() const noexcept { return name; }
    bool isPinned() const noexcept { return pinned; }
    bool isNewModel() const noexcept { return newModel; }
    bool isMenuOpen() const noexcept { return menuOpen; }
    bool getFits() const noexcept { return fits; }
    int getTextX() const noexcept { return textX; }
    float getBlinkLevel() const noexcept { return blinkLevel.load(); }
    /** 1 highlighted, else 0 on the list's current row, else 2 selected, else 0. */
    size_t getCurrentState() const noexcept;

    float cornerRadius = 6.0f;

    bool supportsMarking() const override { return true; }
    /** A row is dragged to the grid. */
    bool isDraggable() const override { return true; }
    void markedChanged() override;
    void stateChanged() override;
    void enablementChanged() override;
    void resized() override;
    void paint (juce::Graphics& g) override;
    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;

private:
    void followBackground();

    std::shared_ptr<modelRepo::Model> model;
    std::unique_ptr<juce::Drawable> pinIcon;
    bool newModel = false, menuOpen = false, pinned = false;
    std::unique_ptr<juce::Drawable> modelIcon;
    juce::String name;
    std::unique_ptr<juce::DrawableButton> moreButton;
    int moreButtonAllowed;
    GradientComponent gradient;
    std::array<juce::Colour, 3> backgrounds, texts;
    float currentTextAlpha = 1.0f;
    std::atomic<float> blinkLevel { 1.0f };
    int textX = 0;
    bool fits = true;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ModelListCell)
};
} // namespace velmo::malvor::common::layout
