// The plug-in tab's refresh control over a booted unit with the stock library: shown on that
// tab only and only while its tree is at the top, its button off (with its dark picture) while
// logged out or offline, and a refresh that lists the unit's plug-in folders again, with the
// spinner in the button's place until the unit's first plug-in report or the timeout on the
// interface clock.
#include "SidebarFixture.h"

#include "app/usb/protocol/MessageCatalogue.h"
#include "velmo_layout/DrawableButton.h"

using namespace malvor::test;

namespace
{
namespace pb = malvor_protobuf_v2;
using velmo::malvor::usb::MalvorMessageType;
using State = Browser::PluginsRefreshState;

class SidebarPluginsRefresh : public SidebarFixture
{
protected:
    juce::Component* component (const char* name) { return sidebar->getComponent (name).get(); }
    bool shown (const char* name) { return component (name) != nullptr && component (name)->isVisible(); }
    juce::Button* button() { return dynamic_cast<juce::Button*> (component ("refreshPluginsButton")); }

    /** A left press on the button, as the view's "mouseDown" action takes it. */
    void press (juce::Component& target)
    {
        const juce::Point<float> at (10.0f, 10.0f);
        const auto now = juce::Time::getCurrentTime();
        target.mouseDown (juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), at,
                                            juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier), 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, &target,
                                            &target, now, at, now, 1, false));
    }

    /** The unit keeps its answers to listing requests until released; every other file
        request it answers at once. */
    void holdListings()
    {
        unit->answer (MalvorMessageType::File, [this] (const UnitFrame& request)
        {
            if (request.parsed<pb::FileMessage>().action() != pb::MessageAction::READ)
                return library.answer (request);
            const std::lock_guard lock (heldLock);
            held.push_back (request);
            return std::vector<UnitFrame>();
        });
    }

    size_t heldCount()
    {
        const std::lock_guard lock (heldLock);
        return held.size();
    }

    void releaseListings()
    {
        std::vector<UnitFrame> requests;
        {
            const std::lock_guard lock (heldLock);
            requests.swap (held);
        }
        for (const auto& request : requests)
            for (const auto& report : library.answer (request))
                unit->send (report);
    }

    /** A folder the unit got by itself (a plug-in preset pack it downloaded, say). */
    void unitGainsFolder (const std::string& name)
    {
        pb::FolderInfo folder;
        folder.set_key ("/opt/brantel/Plugins/Grit/User/" + name);
        folder.set_name (name);
        folder.set_parent_key ("/opt/brantel/Plugins/Grit/User");
        folder.set_is_plugin (true);
        library.addFolder (SimulatedUnitLibrary::presets, folder);
    }

    std::mutex heldLock;
    std::vector<UnitFrame> held;
};
} // namespace

TEST_F (SidebarPluginsRefresh, OnlyThePluginTabShowsItAndItsButtonFollowsTheCloudsReach)
{
    ASSERT_TRUE (setOnline (true));
    ASSERT_NE (openOn ("presets"), nullptr);
    EXPECT_FALSE (shown ("refreshPluginsView")) << "the presets tab";

    browser()->set ("selectedSidebarItem", juce::String ("pluginPresets"));
    flush();
    ASSERT_TRUE (shown ("refreshPluginsView"));
    ASSERT_NE (button(), nullptr);
    EXPECT_EQ (sidebar->getPluginsRefreshState(), State::ready);
    EXPECT_TRUE (button()->isVisible() && button()->isEnabled());
    EXPECT_FALSE (shown ("refreshPluginsSpinner"));
    EXPECT_EQ (button()->getTooltip(), "Refresh");

    // Logged out, then offline: the button stays in its place, off, and a refresh asked anyway sends nothing.
    const auto listings = [this] { return unit->framesOfType (MalvorMessageType::File).size(); };
    struct Case
    {
        bool internet, loggedIn, suspended;
        State state;
        const char* tooltip;
    };
    const Case cases[] = {
        { true, false, false, State::loggedOut, "Log in to refresh the plugins" },
        { false, false, false, State::offline, "No internet connection" },
        { true, true, true, State::offline, "No internet connection" },
        { true, true, false, State::ready, "Refresh" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.tooltip);
        ASSERT_TRUE (setOnline (c.internet));
        cloud()->set<bool> ("loggedIn", c.loggedIn);
        main->getMainModel()->set<bool> ("applicationSuspended", c.suspended);
        flush();
        EXPECT_EQ (sidebar->getPluginsRefreshState(), c.state);
        EXPECT_TRUE (shown ("refreshPluginsView"));
        EXPECT_TRUE (button()->isVisible());
        EXPECT_EQ (button()->isEnabled(), c.state == State::ready);
        EXPECT_EQ (button()->getTooltip(), c.tooltip);
        EXPECT_FALSE (shown ("refreshPluginsSpinner"));
        if (c.state != State::ready)
        {
            const auto before = listings();
            sidebar->refreshPlugins();
            EXPECT_EQ (listings(), before) << "nothing asked of the unit";
            EXPECT_FALSE (shown ("refreshPluginsSpinner"));
        }
    }

    browser()->set ("selectedSidebarItem", juce::String ("captures"));
    flush();
    EXPECT_FALSE (shown ("refreshPluginsView")) << "the captures tab";
}

TEST_F (SidebarPluginsRefresh, ARefreshListsTheUnitsPluginFoldersAgainWithTheSpinnerUntilTheyArrive)
{
    ASSERT_TRUE (setOnline (true));
    ASSERT_NE (openOn ("pluginPresets"), nullptr);
    ASSERT_TRUE (rows().contains ("/treeRoot/PLUGIN PRESETS/Grit/User/Mine")) << rows().joinIntoString (" ");
    holdListings();
    unitGainsFolder ("Fresh");
    const auto filesBefore = unit->framesOfType (MalvorMessageType::File).size();

    press (*button());
    EXPECT_EQ (sidebar->getPluginsRefreshState(), State::refreshing);
    EXPECT_TRUE (shown ("refreshPluginsSpinner"));
    EXPECT_FALSE (button()->isVisible()) << "the spinner takes the button's place";
    ASSERT_TRUE (until ([&] { return heldCount() == 1; }));
    const auto files = unit->framesOfType (MalvorMessageType::File);
    ASSERT_EQ (files.size(), filesBefore + 1);
    const auto asked = files.back().frame.template parsed<pb::FileMessage>();
    EXPECT_EQ (asked.action(), pb::MessageAction::READ);
    EXPECT_EQ (asked.type(), 0);
    EXPECT_EQ (asked.folder().key(), "/opt/brantel/Plugins");
    EXPECT_TRUE (asked.folder().is_plugin());
    EXPECT_TRUE (asked.omit_factory_content());

    // A second press while the unit has not answered asks nothing more.
    sidebar->performAction ("refreshPlugins", {});
    flush();
    EXPECT_EQ (unit->framesOfType (MalvorMessageType::File).size(), filesBefore + 1);
    clock.advance (Browser::pluginsRefreshTimeoutMs - 1);
    EXPECT_TRUE (shown ("refreshPluginsSpinner")) << "still waiting just before the timeout";

    // The unit's answer: its plug-in folders, the new one among them.
    releaseListings();
    ASSERT_TRUE (until ([&] { return sidebar->getPluginsRefreshState() == State::ready; }));
    EXPECT_FALSE (shown ("refreshPluginsSpinner"));
    EXPECT_TRUE (button()->isVisible() && button()->isEnabled());
    ASSERT_TRUE (until ([&] { return rows().contains ("/treeRoot/PLUGIN PRESETS/Grit/User/Fresh"); })) << rows().joinIntoString (" ");

    // The old round's timeout, when it comes, ends nothing of a later round.
    holdListings();
    sidebar->performAction ("refreshPlugins", {});
    EXPECT_EQ (sidebar->getPluginsRefreshState(), State::refreshing);
    clock.advance (1);
    EXPECT_EQ (sidebar->getPluginsRefreshState(), State::refreshing) << "the first round's timeout";
}

TEST_F (SidebarPluginsRefresh, AUnitThatNeverAnswersFreesTheButtonAtTheTimeout)
{
    ASSERT_TRUE (setOnline (true));
    ASSERT_NE (openOn ("pluginPresets"), nullptr);
    holdListings();
    sidebar->performAction ("refreshPlugins", {});
    ASSERT_TRUE (until ([&] { return heldCount() == 1; }));
    clock.advance (Browser::pluginsRefreshTimeoutMs - 1);
    flush();
    EXPECT_EQ (sidebar->getPluginsRefreshState(), State::refreshing);
    clock.advance (1);
    EXPECT_EQ (sidebar->getPluginsRefreshState(), State::ready);
    EXPECT_FALSE (shown ("refreshPluginsSpinner"));
    EXPECT_TRUE (button()->isVisible() && button()->isEnabled());

    // Going offline mid-refresh shows the offline button in the spinner's place.
    sidebar->performAction ("refreshPlugins", {});
    ASSERT_TRUE (setOnline (false));
    EXPECT_EQ (sidebar->getPluginsRefreshState(), State::offline);
    EXPECT_FALSE (shown ("refreshPluginsSpinner"));
    EXPECT_TRUE (button()->isVisible() && ! button()->isEnabled());
}

TEST_F (SidebarPluginsRefresh, TheControlShowsOnlyWhileTheTreeIsAtItsTop)
{
    // Enough user folders below the plug-in's "User" folder for the tree to scroll.
    auto user = folder ("pluginPresets", "/opt/brantel/Plugins/Grit/User");
    ASSERT_NE (user, nullptr);
    auto subfolders = user->getSubModel<velmo::mvc::ListModelNode> ("subfolders");
    ASSERT_NE (subfolders, nullptr);
    for (int i = 0; i < 30; ++i)
    {
        auto made = velmo::mvc::ModelFactory::getInstance()->createModel ("folderModel.xml");
        made->set ("folderKey", "/opt/brantel/Plugins/Grit/User/Extra " + juce::String (i));
        made->set ("parentKey", juce::String ("/opt/brantel/Plugins/Grit/User"));
        made->set ("folderName", "Extra " + juce::String (i));
        made->set ("folderType", juce::String ("localUser"));
        subfolders->addListItem (made, nullptr);
    }
    ASSERT_TRUE (setOnline (true));
    ASSERT_NE (openOn ("pluginPresets"), nullptr);
    tree().getViewport()->setViewPosition (0, 0);
    flush();
    ASSERT_TRUE (shown ("refreshPluginsView"));
    ASSERT_GT (tree().getViewport()->getViewedComponent()->getHeight(), tree().getViewport()->getViewHeight());

    tree().getViewport()->setViewPosition (0, 1);
    EXPECT_FALSE (shown ("refreshPluginsView")) << "one pixel down";
    tree().getViewport()->setViewPosition (0, 200);
    EXPECT_FALSE (shown ("refreshPluginsView"));
    tree().getViewport()->setViewPosition (0, 0);
    EXPECT_TRUE (shown ("refreshPluginsView")) << "back at the top";

    // Another tab's scrolling leaves it hidden.
    browser()->set ("selectedSidebarItem", juce::String ("presets"));
    flush();
    tree().getViewport()->setViewPosition (0, 0);
    EXPECT_FALSE (shown ("refreshPluginsView"));
}
