/*
 * Builds a column with one toggle button per available mode, passes clicks on to the owner and
 * shows whatever selection the owner sets. A click runs from the button's onClick through its
 * onClicked or onPageClicked to onModeSelected or onPageSelected, while the answer comes back
 * through setSelectedMode and setSelectedPage, which change toggle states silently.
 * setAvailableModes makes new buttons with none selected and both page buttons showing, so both
 * setters have to be called after it. Colours, font and offsets are looked up in the selector's
 * style at each paint, so the buttons hold no copy of them.
 */
#include "app/ui/layout/gigview/ModeSelector.h"

#include "velmo_core/data/FontResources.h"
#include "velmo_layout/WidgetFrame.h"

namespace velmo::malvor::common::layout::gigview
{
namespace
{
constexpr float pageButtonCorner = 6.0f;
constexpr float loneHybridInsetScale = 1.7f;
} // namespace

//==============================================================================
ModeSelector::ModeButton::PageButton::PageButton (const juce::String& name, ConnectedEdge connectedEdge)
    : juce::Button (name), caption (name), edge (connectedEdge)
{
    // A click flips the toggle state before onClick runs, so clicking the page that is already on
    // turns it off until setSelectedPage is called again.
    setClickingTogglesState (true);
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

void ModeSelector::ModeButton::PageButton::paintButton (juce::Graphics& g, bool, bool down)
{
    // The page button sits inside a ModeButton, so the selector is its grandparent and the search
    // has to go up more than one level. Without a selector there is no style, and nothing is
    // drawn.
    auto* selector = findParentComponentOfClass<ModeSelector>();
    if (selector == nullptr)
        return;
    const auto* style = selector->getComponentStyle();
    const bool on = down || getToggleState();
    const auto background = velmo::layout::styleColour (style, on ? "pageButtonBackgroundDownColour" : "pageButtonBackgroundColour");
    const auto textColour = velmo::layout::styleColour (style, on ? "buttonTextDownColour" : "buttonTextColour");
    const auto bounds = getLocalBounds().toFloat();
    // The connected edge keeps square corners and the other edge is rounded: "I" is connected at
    // the right, so its two left corners are round, and "II" is the reverse. Together they read as
    // one pill.
    const bool roundLeft = edge != ConnectedEdge::left, roundRight = edge != ConnectedEdge::right;
    juce::Path pill;
    pill.addRoundedRectangle (bounds.getX(), bounds.getY(), bounds.getWidth(), bounds.getHeight(), pageButtonCorner, pageButtonCorner, roundLeft,
                              roundRight, roundLeft, roundRight);
    g.setColour (background);
    g.fillPath (pill);
    g.setColour (textColour);
    g.setFont (selector->getStyleFont());
    g.drawText (caption, getLocalBounds(), juce::Justification::centred, true);
}

//==============================================================================
ModeSelector::ModeButton::ModeButton (Mode mode, bool onlyMode, bool withPageButtons) : juce::Button ({}), isOnlyMode (onlyMode)
{
    content.mode = mode;
    // The items are derived from the mode, so this has to follow the assignment above.
    content.rebuildItems();
    if (withPageButtons)
    {
        pageButtonI = std::make_unique<PageButton> ("I", PageButton::ConnectedEdge::right);
        pageButtonII = std::make_unique<PageButton> ("II", PageButton::ConnectedEdge::left);
        // Both page buttons start visible, and the next setSelectedMode hides them on the buttons
        // that are not selected.
        addAndMakeVisible (*pageButtonI);
        addAndMakeVisible (*pageButtonII);
        pageButtonI->onClick = [this] {
            if (onPageClicked)
                onPageClicked (0);
        };
        pageButtonII->onClick = [this] {
            if (onPageClicked)
                onPageClicked (1);
        };
    }
    setClickingTogglesState (true);
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
    onClick = [this] {
        if (onClicked)
            onClicked (*this);
    };
}

ModeSelector::ModeButton::~ModeButton() = default;

ModeSelector::ModeButton::PageButton* ModeSelector::ModeButton::getPageButton (int page) const noexcept
{
    return page == 0 ? pageButtonI.get() : (page == 1 ? pageButtonII.get() : nullptr);
}

void ModeSelector::ModeButton::resized()
{
    if (pageButtonI == nullptr || pageButtonII == nullptr)
        return;
    // Centres the pair vertically: in a button 100 high, y is 50 - 10 = 40. "I" spans x 95 to 123
    // and "II" starts at 124, which leaves a one pixel gap between the halves.
    const int y = getHeight() / 2 - pageButtonHeight / 2;
    pageButtonI->setBounds (pageButtonX, y, pageButtonWidth, pageButtonHeight);
    pageButtonII->setBounds (pageButtonX + pageButtonWidth + 1, y, pageButtonWidth, pageButtonHeight);
}

void ModeSelector::ModeButton::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    auto* selector = dynamic_cast<ModeSelector*> (getParentComponent());
    if (selector == nullptr)
        return;
    const auto* style = selector->getComponentStyle();
    const char* backgroundName = "buttonBackgroundColour";
    const char* textName = "buttonTextColour";
    // Pressed and selected share one look and win over hovering, so a selected button does not
    // change under the pointer.
    if (down || getToggleState())
    {
        backgroundName = "buttonBackgroundDownColour";
        textName = "buttonTextDownColour";
    }
    else if (highlighted)
    {
        backgroundName = "buttonBackgroundOverColour";
        textName = "buttonTextOverColour";
    }
    // The style's padding is widened for a hybrid that fills the whole selector: a padding of 10
    // becomes 17.
    auto inset = velmo::layout::styleNumber (style, "itemsPadding", 0.0f);
    if (isOnlyMode && ModeContent::isHybrid (content.mode))
        inset *= loneHybridInsetScale;
    content.paint (g, getLocalBounds().toFloat(), velmo::layout::styleColour (style, backgroundName), velmo::layout::styleColour (style, textName),
                   selector->getStyleFont(), 0.0f, inset, velmo::layout::styleNumber (style, "itemsOffset", 0.0f),
                   velmo::layout::styleNumber (style, "iconOffset", 0.0f), velmo::layout::styleNumber (style, "textOffset", 0.0f));
}

//==============================================================================
ModeSelector::ModeSelector (const velmo::layout::Factory::BuilderCallbackArgs& args) : velmo::mvc::TreeComponent<juce::Component> (args) {}

ModeSelector::~ModeSelector() = default;

juce::Font ModeSelector::getStyleFont() const
{
    const auto* style = getComponentStyle();
    return velmo::font::FontResources::getInstance()
        ->getFont (velmo::layout::styleText (style, "fontName"))
        .withHeight (velmo::layout::styleNumber (style, "fontHeight", 11.0f));
}

void ModeSelector::setAvailableModes (const std::vector<Mode>& modes, bool withPageButtons)
{
    // Destroys the old buttons, so pointers obtained from getButton or getPageButton are stale
    // after this call.
    buttons.clear();
    for (const auto mode : modes)
    {
        auto button = std::make_unique<ModeButton> (mode, modes.size() == 1, withPageButtons);
        // The callback is looked up at click time, so the owner may set or replace onModeSelected
        // after the buttons exist. The same goes for onPageSelected below.
        button->onClicked = [this] (const ModeButton& clicked) {
            if (onModeSelected)
                onModeSelected (clicked.getMode());
        };
        button->onPageClicked = [this] (int page) {
            if (onPageSelected)
                onPageSelected (page);
        };
        addAndMakeVisible (*button);
        buttons.push_back (std::move (button));
    }
    // The selector's own bounds have not changed, so the new buttons would stay without a size
    // unless the layout is run here.
    resized();
}

void ModeSelector::setSelectedMode (Mode mode)
{
    for (auto& button : buttons)
    {
        const bool selected = button->getMode() == mode;
        // Without dontSendNotification the change would count as a click and come back to the
        // owner as onModeSelected.
        button->setToggleState (selected, juce::dontSendNotification);
        for (int page = 0; page < 2; ++page)
            if (auto* pageButton = button->getPageButton (page))
                pageButton->setVisible (selected && mode != Mode::Preset);
    }
}

void ModeSelector::setSelectedPage (int page)
{
    // The page is set on every button, including those whose page buttons are hidden, so it is
    // already right when another mode becomes selected.
    for (auto& button : buttons)
        for (int p = 0; p < 2; ++p)
            if (auto* pageButton = button->getPageButton (p))
                pageButton->setToggleState (page == p, juce::dontSendNotification);
}

void ModeSelector::resized()
{
    if (buttons.empty())
        return;
    if (buttons.size() == 1)
    {
        buttons.front()->setBounds (getLocalBounds());
        return;
    }
    int units = 0;
    bool anyHybrid = false;
    for (const auto& button : buttons)
    {
        const bool hybrid = ModeContent::isHybrid (button->getMode());
        anyHybrid = anyHybrid || hybrid;
        units += hybrid ? 2 : 1;
    }
    // A column with hybrid modes is counted in thirds; more units than three (two hybrid
    // modes, or a hybrid and two single ones) share the height so that every button fits.
    const int unit = getHeight() / (anyHybrid ? juce::jmax (3, units) : (int) buttons.size());
    // For example, at height 300 a hybrid and a single mode make 3 units of 100, giving heights of
    // 200 and 100, and two hybrids make 4 units of 75, giving 150 each. The division rounds down,
    // so a few pixels can stay free at the bottom: three single modes in 100 take 33 each, 99 in
    // all.
    int y = 0;
    for (auto& button : buttons)
    {
        const int h = juce::jmax (0, ModeContent::isHybrid (button->getMode()) ? 2 * unit : unit);
        button->setBounds (0, y, getWidth(), h);
        y += h;
    }
}

std::shared_ptr<velmo::layout::StylePainter> ModeSelector::createDefaultStylePainter()
{
    const auto paint = [] (juce::Graphics& g, juce::Component& component) {
        if (auto* selector = dynamic_cast<ModeSelector*> (&component))
            g.fillAll (velmo::layout::styleColour (selector->getComponentStyle(), "backgroundColour"));
    };
    const auto paintOver = [] (juce::Graphics& g, juce::Component& component) {
        auto* selector = dynamic_cast<ModeSelector*> (&component);
        if (selector == nullptr || selector->buttons.size() < 2)
            return;
        const auto* style = selector->getComponentStyle();
        g.setColour (velmo::layout::styleColour (style, "lineColour"));
        const auto t = velmo::layout::styleNumber (style, "lineWidth", 0.0f);
        for (size_t i = 0; i + 1 < selector->buttons.size(); ++i)
        {
            const auto& button = *selector->buttons[i];
            // Lifts the line by half its thickness so that it lies wholly inside the button's
            // lower edge: with a bottom of 100 and a width of 2 it is centred on 99 and covers 98
            // to 100. The last button gets no line.
            const auto b = (float) button.getBottom() - t / 2.0f;
            g.drawLine (0.0f, b, (float) button.getWidth(), b, t);
        }
    };
    return std::make_shared<velmo::layout::StylePainter> (paint, paintOver);
}

void ModeSelector::styleApplied (bool)
{
    // Nothing from the style is cached and the layout does not depend on it, so painting again is
    // enough.
    repaint();
}
} // namespace velmo::malvor::common::layout::gigview
