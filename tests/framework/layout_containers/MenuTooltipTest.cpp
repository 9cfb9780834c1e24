// Menus and the tooltip window: completion through a presenter, the shared alive flag,
// the menu and tooltip drawing (into images and on an Xvfb desktop) and the manager's
// tooltip set-up.
#include "ContainersFixture.h"

#include "Product/Resources/ApplicationResources.h"
#include "app/application/ApplicationTypes.h"
#include "velmo_layout/Menu.h"
#include "velmo_layout/Skin.h"
#include "velmo_layout/TooltipWindow.h"
#include "velmo_mvc/mvc/configuration/Configuration.h"
#include "velmo_mvc_controllers/manager/Manager.h"

using namespace malvor::test;
using velmo::layout::Menu;
using velmo::layout::TooltipWindow;

namespace
{
/** Answers every menu with the id it is given, at once or when told. */
struct AnsweringPresenter
{
    // Installs itself as the presenter through a static setter, so it serves each menu shown while
    // it lives. The lambda captures this, so the object must stay where it is until its destructor
    // runs.
    AnsweringPresenter()
    {
        Menu::setPresenter ([this] (juce::PopupMenu& menu, const juce::PopupMenu::Options& options, std::function<void (int)> done) {
            shownItems = menu.getNumItems();
            shownOptions = options;
            // The completion is stored first even when the answer follows at once, so that
            // immediate and delayed answers both go through answer().
            pending = std::move (done);
            if (answerAtOnce)
                answer (answerId);
        });
    }
    // An empty function replaces the lambda, which would otherwise keep pointing at a destroyed
    // presenter in later tests.
    ~AnsweringPresenter() { Menu::setPresenter ({}); }

    void answer (int id)
    {
        // The completion is taken out and pending cleared before it runs. A second answer then
        // does nothing, and a completion that opens another menu does not have its new pending
        // wiped. The explicit nullptr is needed because a moved-from std::function has no
        // specified content.
        auto done = std::move (pending);
        pending = nullptr;
        if (done)
            done (id);
    }

    // Set to false, it holds the completion back until the test calls answer() itself.
    bool answerAtOnce = true;
    // 0 is what JUCE reports for a menu dismissed without a choice.
    int answerId = 0;
    // -1 means that no menu has been shown, which keeps it apart from an empty menu with 0 items.
    int shownItems = -1;
    juce::PopupMenu::Options shownOptions;
    std::function<void (int)> pending;
};

// The states have different colours, so a single colour or pixel tells which one was chosen. The
// menu sets no item height, separator height or indentation, and the tests below rely on the
// defaults for these.
const char* menuStyle = R"(<menu name="m" fontName="IBMPlexSans-Regular.ttf" fontHeight="13" itemTickedIconName="tick.svg">
    <colours backgroundColour="ff202020" itemNormalColour="ff303030" itemHighlightedColour="blue" itemTickedColour="ff404040"
             itemTextNormalColour="ffffffff" itemTextHighlightedColour="ffeeeeee" itemTextTickedColour="red"
             itemTextDisabledColour="ff808080" itemSeparatorColour="green"/></menu>
  <tooltipWindow name="tip" fontName="IBMPlexSans-Regular.ttf" fontHeight="13" maxWidth="500.0" lineWidth="2.0"
                 cornerRadius="6.0" marginX="8" marginY="6" indentation="8">
    <colours backgroundColour="ff101010" borderColour="red" textColour="ffffffff"/></tooltipWindow>)";

struct MenuTooltipFixture : ContainersFixture
{
    // Takes the two styles straight from the skin manager, without loading a component tree. The
    // shared pointers hold them for the whole test, while look-and-feels are built from references
    // to them.
    MenuTooltipFixture()
    {
        factory.getSkinManager().loadSkins (containers::fixtureSkins (menuStyle));
        auto skin = factory.getSkinManager().getSkin();
        menu = skin->getStyle ("menu", "m");
        tip = skin->getStyle ("tooltipWindow", "tip");
    }
    std::shared_ptr<velmo::layout::Style> menu, tip;
};
} // namespace

TEST_F (MenuTooltipFixture, AMenuCompletesThroughItsPresenterWhileItsReceiverLives)
{
    AnsweringPresenter presenter;
    presenter.answerId = 2;
    int applied = 0, result = -1;
    // Given to the builder only to lose: the callback set next must be the one that is applied.
    juce::LookAndFeel_V4 ignored;
    auto builder = Menu::Builder::create();
    builder->lookAndFeel = &ignored;
    builder->setApplyLookAndFeel ([&] (juce::PopupMenu&) { ++applied; });
    builder->setPopulate ([] (juce::PopupMenu& m) { m.addItem (1, "One"); m.addItem (2, "Two"); });
    auto alive = std::make_shared<std::atomic<bool>> (true);
    Menu::showWithCompletion (builder, Menu::Builder::getDefaultOptions(), alive, [&] (int id) { result = id; });
    EXPECT_EQ (applied, 1) << "applyLookAndFeel wins over the pointer";
    EXPECT_EQ (presenter.shownItems, 2);
    EXPECT_EQ (presenter.shownOptions.getStandardItemHeight(), 32);
    EXPECT_EQ (result, 2);

    // Back to -1, so the 0 expected below has to come from the second menu and not from a leftover
    // value.
    result = -1;
    presenter.answerId = 0;
    // This builder has no populate callback and no look-and-feel; the menu is still presented,
    // with 0 items, and its completion still runs.
    Menu::showWithCompletion (Menu::Builder::create(), {}, alive, [&] (int id) { result = id; });
    EXPECT_EQ (presenter.shownItems, 0);
    EXPECT_EQ (result, 0) << "an empty menu, dismissed";
}

TEST_F (MenuTooltipFixture, AMenuThatClosesAfterItsOwnerDiedReadsNothingFreed)
{
    AnsweringPresenter presenter;
    // The answer is held back so that the owner can die between the showing of the menu and its
    // completion.
    presenter.answerAtOnce = false;
    // Lives outside the inner scope, so a completion that ran against expectation would still
    // count into a valid variable.
    int calls = 0;
    {
        struct Owner
        {
            Menu::AliveFlag alive = std::make_shared<std::atomic<bool>> (true);
            // Storing false reaches the other holders of the flag. Only dropping this share would
            // leave them reading true.
            ~Owner() { alive->store (false); }
        } owner;
        Menu::showWithCompletion (Menu::Builder::create(), {}, owner.alive, [&calls] (int) { ++calls; });
    }
    presenter.answer (1); // the owner and its flag are gone: the menu holds its own share
    EXPECT_EQ (calls, 0);
}

TEST_F (MenuTooltipFixture, MenuItemsAreIndentedFittedAndColouredByTheirFlags)
{
    // The indent is the smaller of width / 20 and 14: 100 gives 5, while 400 would give 20 and is
    // held at 14. The font is the smaller of height / 1.3 and the style's 13: 12 gives about 9.2,
    // while 40 would give about 30.8 and is held at 13.
    Menu::MenuLookAndFeel lookAndFeel (*menu);
    EXPECT_EQ (lookAndFeel.getContentIndent (100), 5) << "a twentieth of the width beats the 14 of the style";
    EXPECT_EQ (lookAndFeel.getContentIndent (400), 14);
    EXPECT_FLOAT_EQ (lookAndFeel.getItemFont (12).getHeight(), 12.0f / 1.3f);
    EXPECT_FLOAT_EQ (lookAndFeel.getItemFont (40).getHeight(), 13.0f);
    EXPECT_EQ (lookAndFeel.getMenuWindowFlags(), 0);

    struct Flags
    {
        bool active, highlighted, ticked;
        juce::uint32 background, text;
    };
    // Background and text follow different priorities. For the background, highlight beats ticked;
    // for the text, disabled beats ticked and ticked beats highlighted. That is why the first row
    // mixes the highlight fill with the ticked text colour.
    const Flags cases[] = { { true, true, true, 0xff0000ff, 0xffff0000 },   // highlight, ticked text
                            { true, true, false, 0xff0000ff, 0xffeeeeee },
                            { true, false, true, 0xff404040, 0xffff0000 },
                            { false, false, true, 0xff404040, 0xff808080 }, // the state background, disabled text
                            { true, false, false, 0xff303030, 0xffffffff } };
    for (const auto& c : cases)
    {
        const auto [background, text] = lookAndFeel.getItemColours (c.active, c.highlighted, c.ticked, false);
        EXPECT_EQ (background.getARGB(), c.background);
        EXPECT_EQ (text.getARGB(), c.text);
    }

    // A highlighted ticked item, 200 x 24: the highlight fill and the tick icon at the right.
    juce::Image image (juce::Image::ARGB, 200, 48, true);
    {
        // The inner scope ends the Graphics before the pixels are read, so the drawing is complete
        // by then.
        juce::Graphics g (image);
        lookAndFeel.drawPopupMenuItem (g, { 0, 0, 200, 24 }, false, true, true, true, false, "Ticked", {}, nullptr, nullptr);
        // The second row, y 24 to 48, is drawn as a separator; its middle, y 36, must stay
        // transparent.
        lookAndFeel.drawPopupMenuItem (g, { 0, 24, 200, 24 }, true, true, false, false, false, {}, {}, nullptr, nullptr);
    }
    EXPECT_EQ (image.getPixelAt (2, 2).getARGB(), 0xff0000ffu);
    EXPECT_EQ (image.getPixelAt (184, 12).getARGB(), 0xff00ff00u) << "the tick icon, 10 x 10 in a 12-pixel box";
    EXPECT_EQ (image.getPixelAt (100, 36).getAlpha(), 0) << "a separator of the default height 0 draws nothing";

    // The box is 20 high and the label 18, so the expected 18 can only be the label's height.
    juce::ComboBox box;
    box.setSize (150, 20);
    box.addItem ("a", 7);
    box.setSelectedId (7);
    juce::Label label;
    label.setSize (150, 18);
    const auto options = lookAndFeel.getOptionsForComboBoxPopupMenu (box, label);
    EXPECT_EQ (options.getStandardItemHeight(), 18) << "no itemHeight: the label's height";
    EXPECT_EQ (options.getInitiallySelectedItemId(), 7);
    EXPECT_EQ (options.getItemThatMustBeVisible(), 0);
    EXPECT_EQ (options.getMinimumWidth(), 150);
}

TEST_F (MenuTooltipFixture, AMenuShownOnTheDesktopIsDrawnByItsLookAndFeel)
{
    // No presenter is installed in this test, so a real popup window opens. The look-and-feel and
    // the anchor must outlive it.
    Menu::MenuLookAndFeel lookAndFeel (*menu);
    juce::Component anchor;
    anchor.setBounds (50, 50, 100, 20);
    anchor.addToDesktop (0);
    anchor.setVisible (true);

    // Counted after the anchor is on the desktop, so a higher number later means that the menu's
    // window has been added.
    const int before = juce::Desktop::getInstance().getNumComponents();
    auto builder = Menu::Builder::create();
    builder->lookAndFeel = &lookAndFeel;
    builder->setPopulate ([] (juce::PopupMenu& m) { m.addItem (1, "Alpha"); m.addItem (2, "Beta"); });
    auto alive = std::make_shared<std::atomic<bool>> (true);
    int result = -1;
    Menu::showWithCompletion (builder, Menu::Builder::getDefaultOptions().withTargetComponent (&anchor), alive,
                              [&result] (int id) { result = id; });

    juce::Component* window = nullptr;
    // The window is looked for while messages run. The anchor, hidden components and those without
    // height are skipped, since none of them can be the menu on show.
    ASSERT_TRUE (runMessageLoopUntil ([&] {
        for (int i = 0; i < juce::Desktop::getInstance().getNumComponents(); ++i)
            if (auto* c = juce::Desktop::getInstance().getComponent (i); c != &anchor && c->isShowing() && c->getHeight() > 0)
                window = c;
        return juce::Desktop::getInstance().getNumComponents() > before && window != nullptr;
    }));
    EXPECT_EQ (window->getHeight(), 2 * 32) << "two items of the standard height";
    const auto shot = window->createComponentSnapshot (window->getLocalBounds());
    // y 16 is the middle of the first 32-pixel item, and two pixels from the right edge is clear
    // of the short text.
    EXPECT_EQ (shot.getPixelAt (window->getWidth() - 2, 16).getARGB(), 0xff303030u) << "an item in the style's normal colour";

    juce::PopupMenu::dismissAllActiveMenus();
    // The dismissal is reported through the message loop. Waiting for it ends the menu before the
    // look-and-feel, the anchor and result, which the completion writes to, go out of scope.
    ASSERT_TRUE (runMessageLoopUntil ([&] { return result == 0; }));
    anchor.removeFromDesktop();
}

TEST_F (MenuTooltipFixture, TipsArePlacedNearTheEdgesAndDrawnFromTheStyle)
{
    TooltipWindow::TooltipLookAndFeel lookAndFeel (*tip);
    const juce::Rectangle<int> area (0, 0, 400, 300);
    const auto middle = lookAndFeel.getTooltipBounds ("Tip", { 100, 100 }, area);
    // The tip starts marginX, 8, to the left of the pointer, hence x 92. It sits marginY plus one
    // font height below it: a font 13 high would give 100 + 19 = 119.
    const auto lineBelow = 100 + static_cast<int> (6 + lookAndFeel.getFont().getHeight());
    EXPECT_EQ (middle.getPosition(), juce::Point<int> (92, lineBelow)) << "below the pointer by a line";

    // Only 5 pixels remain below y 295, so the tip flips above the pointer and ends at 289. Its
    // size must not change, which the comparison without origins checks.
    const auto bottom = lookAndFeel.getTooltipBounds ("Tip", { 100, 295 }, area);
    EXPECT_EQ (bottom.getBottom(), 295 - 6) << "above the pointer, marginY apart";
    EXPECT_EQ (bottom.withZeroOrigin(), middle.withZeroOrigin());

    const auto right = lookAndFeel.getTooltipBounds ("Tip", { 398, 100 }, area);
    EXPECT_LT (right.getX() + right.getWidth() / 2, 398) << "placed to the left of the pointer";
    EXPECT_EQ (right.getRight(), 400) << "and never leaving the area";

    // 200 characters in an area 200 wide. The style's maxWidth of 500 is larger than the area, so
    // it is the area that limits the tip.
    const auto wide = lookAndFeel.getTooltipBounds (juce::String::repeatedString ("wide ", 40), { 10, 10 }, { 0, 0, 200, 300 });
    EXPECT_EQ (wide.getX(), 0);
    EXPECT_EQ (wide.getWidth(), 200) << "cut to the area";

    // The window itself, in a parent: its screenshot has the tip's size, the border, the
    // background and some text.
    juce::Component parentArea;
    // The parent has the same size as the area used above, so the window must land exactly on the
    // bounds computed for "middle".
    parentArea.setBounds (area);
    TooltipWindow window (&parentArea, 0);
    window.setStyle (*tip);
    window.setStyle (*tip); // a second style replaces the first without the window keeping it
    EXPECT_EQ (&window.getLookAndFeel(), window.getTooltipLookAndFeel());
    window.displayTip ({ 100, 100 }, "Tip");
    EXPECT_EQ (window.getBounds(), middle);
    const auto shot = window.createComponentSnapshot (window.getLocalBounds());
    EXPECT_EQ (shot.getPixelAt (0, 0).getAlpha(), 0) << "rounded corner";
    EXPECT_EQ (shot.getPixelAt (window.getWidth() / 2, 0).getARGB(), 0xffff0000u) << "the border";
    // x 4 is past the 2-pixel border and before the text, which is indented by 8.
    EXPECT_EQ (shot.getPixelAt (4, window.getHeight() / 2).getARGB(), 0xff101010u) << "the background left of the text";
    bool text = false;
    // Looks for one bright pixel of the white text. The scan keeps away from the edges because the
    // red border also has full brightness and would pass for text.
    for (int x = 8; x < window.getWidth() - 4 && ! text; ++x)
        for (int y = 3; y < window.getHeight() - 3 && ! text; ++y)
            text = shot.getPixelAt (x, y).getBrightness() > 0.5f;
    EXPECT_TRUE (text);
    window.hideTip();
}

// Uses no fixture, so it registers the application's types and resources itself. Both must be in
// place before loadUserInterface reads the documents that name them.
TEST (ManagerTooltip, TheManagerSharesOneStyledTooltipWindowOverTheContent)
{
    velmo::malvor::registerApplicationTypes(); // the shipped documents name the application's types
    velmo::data::Resources::getInstance()->addNamedResourceFunction (velmo::malvor::getApplicationResource);
    // Drops any configuration left by an earlier test in the same process.
    velmo::mvc::Configuration::resetInstance();

    // Starts before the load, so the final check sees the errors logged on the way. The content is
    // declared outside the inner scope and so outlives both managers, whose window is parented to
    // it.
    LogCapture log;
    juce::Component content;
    content.setSize (785, 513);
    {
        // The second manager loads nothing; the static getter must still return the first one's
        // window.
        velmo::mvc::Manager first, second;
        first.loadUserInterface (nullptr, nullptr, content);
        auto* window = first.getTooltipWindow();
        ASSERT_NE (window, nullptr);
        EXPECT_EQ (window->getParentComponent(), &content);
        ASSERT_NE (window->getTooltipLookAndFeel(), nullptr) << "styled from styles.xml";
        EXPECT_EQ (&window->getLookAndFeel(), window->getTooltipLookAndFeel());
        EXPECT_EQ (velmo::mvc::Manager::getSharedTooltipWindow().get(), window) << "one window while a manager holds it";
        first.refreshUserInterface (true);
        EXPECT_EQ (&window->getLookAndFeel(), window->getTooltipLookAndFeel()) << "restyled on a styles reload";
        // Unloading detaches the window from the content but does not end it: the managers are
        // still in scope, so its parent can be read.
        first.unloadUserInterface();
        EXPECT_EQ (window->getParentComponent(), nullptr);
    }
    // The application's root definition and its view load without an error.
    EXPECT_TRUE (log.linesWith ("[ERROR]").isEmpty()) << log.linesWith ("[ERROR]").joinIntoString ("\n");
}
