/*
 * Prepares what a test of the model browser's lists needs around them: a temporary picture folder,
 * a palette and an animation manager. SetUp adds the folder to the resource search path after the
 * base fixture is ready, and TearDown removes it before the base is torn down. Tests set the
 * grid's selected device first, since makeMultiList builds its list for that row.
 */
#pragma once
// The model browser's lists over the small catalogue and the hand-built captures library,
// with a palette of distinct colours, a category column and its multi list built off screen.

#include "app/captures_browser/BrowserStateFixture.h"

#include "app/ui/modelBrowser/DeviceBrowserListsState.h"
#include "support/TestSupport.h"
#include "velmo_core/data/Resources.h"
#include "velmo_layout/LayoutImages.h"

namespace malvor::test
{
class BrowserListsFixture : public BrowserStateFixture
{
protected:
    using ListsState = velmo::malvor::common::DeviceBrowserListsState;

    TemporaryFolder pictures;
    velmo::layout::ColourPalette palette;
    velmo::layout::AnimationManager animations;

    void SetUp() override
    {
        BrowserStateFixture::SetUp();
        velmo::data::Resources::getInstance()->getSearchFolders().add (pictures.get().getFullPathName());
        // Unheld images are dropped here and again in TearDown, so a picture loaded under some
        // name in one test does not linger into the next.
        velmo::layout::releaseUnusedImages();
        // Close colours still compare unequal: ampRed and amp differ only in their last digit.
        palette.loadFromData (juce::ValueTree::fromXml (R"(<colourPalette><colours N0="ff000000" N20="ff141414"
            N30="ff1e1e1e" N34="ff222222" N40="ff2e2e2e" N70="ff464646" N80="ff505050" N100="ffffffff" pitch="ff00c060"
            success="ff00ff00" transparent="00000000" ampRed="ffd02020" amp="ffd02021" cab="ff6050f0" comp="ff40f060"
            delay="ff00f0d0" dist="fff07000" eq="ff40b0f0" filter="ff80d0f0" modulation="ff3000f0"/><defaultColours/></colourPalette>)"));
    }

    void TearDown() override
    {
        velmo::data::Resources::getInstance()->getSearchFolders().removeString (pictures.get().getFullPathName());
        velmo::layout::releaseUnusedImages();
        BrowserStateFixture::TearDown();
    }

    // Each name gets the same white 24 by 24 square, so tests can tell pictures apart by name but
    // not by content.
    void writePicture (const juce::String& name)
    {
        pictures.getChildFile (name).replaceWithText (
            R"(<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24"><rect width="24" height="24" fill="#ffffff"/></svg>)");
    }

    /** The multi list the category column shows beside the selected row. */
    std::unique_ptr<velmo::layout::MultiList> makeMultiList (ListsState& lists, velmo::layout::NavigationList& column)
    {
        auto detail = lists.createDetailComponent (column, 0, grid->get ("selectedDevice"));
        auto* multi = dynamic_cast<velmo::layout::MultiList*> (detail.get());
        EXPECT_NE (multi, nullptr);
        // Ownership is released before the typed pointer takes it, so the component never has two
        // owners.
        detail.release();
        return std::unique_ptr<velmo::layout::MultiList> (multi);
    }
};
} // namespace malvor::test
