// Cost of drawing the framework's widgets from their styles: one repaint into an image of
// 1,000 text buttons and 1,000 text labels, against 1,000 juce::TextButtons and 1,000
// juce::Labels drawn by juce::LookAndFeel_V4; and of 1,000 text-and-icon buttons showing
// one SVG icon, against 1,000 juce::DrawableButtons showing the same SVG.

#include "velmo_core/data/Resources.h"
#include "velmo_layout/AnimationManager.h"
#include "velmo_layout/ActionManager.h"
#include "velmo_layout/LayoutImages.h"
#include "velmo_layout/Skin.h"
#include "velmo_layout/SkinManager.h"
#include "velmo_layout/TextButton.h"
#include "velmo_layout/TextLabel.h"
#include "velmo_layout/LayoutBuilders.h"
#include "velmo_layout/WidgetFrame.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace
{
// Must stay a multiple of columns: 1000 / 40 gives 25 full rows, and both the canvas height and
// the first label row come from this integer division. With 1010 the ten extra text buttons would
// land on the row where the labels start.
constexpr int numWidgets = 1000;
constexpr int columns = 40, cellWidth = 50, cellHeight = 20;

const char* const iconSvg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16">)"
                            R"(<path d="M2 8 L8 2 L14 8 L8 14 Z" fill="#000000"/><circle cx="8" cy="8" r="3" fill="#000000"/></svg>)";

// Fills the grid left to right, then downwards, with row0 shifting a second block below the first.
// For i = 41 and row0 = 25 the column is 1 and the row 26, so the bounds are x 50, y 520, 50 wide
// and 20 high.
juce::Rectangle<int> cell (int i, int row0 = 0) { return { (i % columns) * cellWidth, (row0 + i / columns) * cellHeight, cellWidth, cellHeight }; }

// Shared by the framework and JUCE benchmarks, so both paint into the same canvas through the same
// parent. The JUCE initialiser is declared first because members are destroyed in reverse order,
// which keeps JUCE running until the components, image and managers are gone.
struct Context
{
    juce::ScopedJuceInitialiser_GUI juce;
    juce::TemporaryFile folder;
    velmo::layout::SkinManager skins;
    velmo::layout::AnimationManager animations;
    velmo::layout::ActionManager actions;
    velmo::layout::Factory::BuilderCallbackArgs args { &animations, {} };
    juce::Component parent;
    juce::Image canvas;

    static const char* noEmbedded (const char*, int& size)
    {
        size = 0;
        return nullptr;
    }

    Context()
    {
        velmo::layout::registerFrameworkLayoutTypes();
        folder.getFile().createDirectory();
        folder.getFile().getChildFile ("benchIcon.svg").replaceWithText (iconSvg);
        auto* resources = velmo::data::Resources::getInstance();
        resources->addNamedResourceFunction (&noEmbedded);
        resources->getSearchFolders().add (folder.getFile().getFullPathName());
        // The style names b, l and i are the ones the benchmarks hand to make(), so a style
        // renamed here must be renamed there too.
        skins.loadSkins (juce::ValueTree::fromXml (R"(<skins name="Skins"><skin name="Default" defaultSkin="true">
            <colourPalette><colours/><defaultColours/></colourPalette><styles>
              <textButton name="b" borderCorner="3" borderThickness="1" fontHeight="11">
                <colours normalBackgroundColour="FF303030" normalBorderColour="FF808080" normalTextColour="FFFFFFFF"
                         selectedBackgroundColour="FF20A040" selectedBorderColour="FFFFFFFF" selectedTextColour="FF000000"
                         overBackgroundColour="FF2050D0" overBorderColour="FFFFFFFF" overTextColour="FFFFFFFF"/></textButton>
              <textLabel name="l" fontHeight="11" borderThickness="0">
                <colours normalBackgroundColour="00000000" normalBorderColour="00000000" normalTextColour="FFFFFFFF"/></textLabel>
              <textIconButton name="i" borderCorner="3" borderThickness="1" normalFontHeight="11" iconMargin="2">
                <colours normalBackgroundColour="FF303030" normalBorderColour="FF808080" normalTextColour="FFFFFFFF"
                         normalIconColour="FFFFFFFF" originalIconColour="FF000000"/></textIconButton>
            </styles></skin></skins>)"));
        // Two blocks of 25 rows at 20 pixels make a height of 1000, and 40 columns of 50 make a
        // width of 2000. The canvas takes the same size, so no widget is clipped away and left out
        // of the measurement.
        parent.setBounds (0, 0, columns * cellWidth, 2 * (numWidgets / columns) * cellHeight);
        canvas = juce::Image (juce::Image::ARGB, parent.getWidth(), parent.getHeight(), true);
    }

    ~Context()
    {
        parent.removeAllChildren();
        velmo::data::Resources::getInstance()->getSearchFolders().clear();
        folder.getFile().deleteRecursively();
    }

    // Needs a type and styleName that exist in the default skin, as the style is dereferenced. The
    // caller owns the widget while parent merely refers to it, so the returned pointer must be
    // kept for as long as the widget is to be painted.
    template <typename Widget>
    std::unique_ptr<Widget> make (const juce::String& element, const char* type, const char* styleName, juce::Rectangle<int> bounds)
    {
        auto widget = std::make_unique<Widget> (args);
        widget->setupFromNode (juce::ValueTree::fromXml (element), actions, "/", {}, nullptr);
        widget->setStyle (*skins.getDefaultSkin()->getStyle (type, styleName));
        widget->setBounds (bounds);
        parent.addAndMakeVisible (*widget);
        return widget;
    }

    // Paints the whole tree synchronously on the calling thread, with no window or message loop
    // involved, so an iteration times drawing alone. The image is not cleared in between; a pass
    // draws over the one before.
    void repaint()
    {
        juce::Graphics g (canvas);
        parent.paintEntireComponent (g, true);
    }
};

// Made on the first call, which the benchmarks place ahead of their timing loop, so the set-up is
// not measured.
Context& context()
{
    static Context c;
    return c;
}

void BM_FrameworkTextButtonsAndLabels (benchmark::State& state)
{
    auto& c = context();
    std::vector<std::unique_ptr<juce::Component>> widgets;
    for (int i = 0; i < numWidgets; ++i)
    {
        widgets.push_back (c.make<velmo::layout::TextButton> ("<textButton name=\"b\" text=\"Save " + juce::String (i) + "\"/>", "textButton", "b", cell (i)));
        widgets.push_back (c.make<velmo::layout::TextLabel> ("<textLabel name=\"l\" text=\"Gain " + juce::String (i) + "\"/>", "textLabel", "l",
                                                             cell (i, numWidgets / columns)));
    }
    for (auto _ : state)
        c.repaint();
    // Empties the shared parent for the next benchmark, or for another run of this one, before the
    // vector deletes the widgets.
    c.parent.removeAllChildren();
    state.SetItemsProcessed (state.iterations() * 2 * numWidgets);
}
BENCHMARK (BM_FrameworkTextButtonsAndLabels)->Unit (benchmark::kMillisecond);

void BM_JuceTextButtonsAndLabels (benchmark::State& state)
{
    auto& c = context();
    // Declared before widgets, so it is destroyed after them; a component must not outlive the
    // look-and-feel it points to.
    juce::LookAndFeel_V4 lookAndFeel;
    std::vector<std::unique_ptr<juce::Component>> widgets;
    for (int i = 0; i < numWidgets; ++i)
    {
        auto b = std::make_unique<juce::TextButton> ("Save " + juce::String (i));
        b->setLookAndFeel (&lookAndFeel);
        b->setBounds (cell (i));
        c.parent.addAndMakeVisible (*b);
        widgets.push_back (std::move (b));
        auto l = std::make_unique<juce::Label> ("l", "Gain " + juce::String (i));
        l->setLookAndFeel (&lookAndFeel);
        l->setBounds (cell (i, numWidgets / columns));
        c.parent.addAndMakeVisible (*l);
        widgets.push_back (std::move (l));
    }
    for (auto _ : state)
        c.repaint();
    c.parent.removeAllChildren();
    for (auto& w : widgets)
        w->setLookAndFeel (nullptr);
    state.SetItemsProcessed (state.iterations() * 2 * numWidgets);
}
BENCHMARK (BM_JuceTextButtonsAndLabels)->Unit (benchmark::kMillisecond);

// Times a single kind of widget, so it fills 25 rows, the upper half of the canvas. The icon
// attribute names the file that Context() wrote into the search folder.
void BM_FrameworkTextIconButtons (benchmark::State& state)
{
    auto& c = context();
    std::vector<std::unique_ptr<juce::Component>> widgets;
    for (int i = 0; i < numWidgets; ++i)
        widgets.push_back (c.make<velmo::layout::TextIconButton> ("<textIconButton name=\"i\" icon=\"benchIcon.svg\" text=\"Add " + juce::String (i) + "\"/>",
                                                                  "textIconButton", "i", cell (i)));
    for (auto _ : state)
        c.repaint();
    c.parent.removeAllChildren();
    state.SetItemsProcessed (state.iterations() * numWidgets);
}
BENCHMARK (BM_FrameworkTextIconButtons)->Unit (benchmark::kMillisecond);

void BM_JuceDrawableButtons (benchmark::State& state)
{
    auto& c = context();
    juce::LookAndFeel_V4 lookAndFeel;
    auto icon = juce::Drawable::createFromSVG (*juce::parseXML (iconSvg));
    std::vector<std::unique_ptr<juce::DrawableButton>> widgets;
    for (int i = 0; i < numWidgets; ++i)
    {
        auto b = std::make_unique<juce::DrawableButton> ("Add " + juce::String (i), juce::DrawableButton::ImageOnButtonBackground);
        // setImages() takes its own copy of the drawable, so one parsed icon serves all the
        // buttons. In this style the button's text is just its name and is not painted.
        b->setImages (icon.get());
        b->setLookAndFeel (&lookAndFeel);
        b->setBounds (cell (i));
        c.parent.addAndMakeVisible (*b);
        widgets.push_back (std::move (b));
    }
    for (auto _ : state)
        c.repaint();
    c.parent.removeAllChildren();
    for (auto& w : widgets)
        w->setLookAndFeel (nullptr);
    state.SetItemsProcessed (state.iterations() * numWidgets);
}
BENCHMARK (BM_JuceDrawableButtons)->Unit (benchmark::kMillisecond);
} // namespace
