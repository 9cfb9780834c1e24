#pragma once
// The program over a simulated unit with the stock library, its window on the X display: what
// the library sections' screenshot tests share (start-up, areas in the window, pictures).
#include "app/state/DirectoryTraverser.h"
#include "app/state/MainStateController.h"
#include "app/ui/directory/DirectorySectionViewControllerBase.h"
#include "app/ui/directory/SortModeViewController.h"
#include "app/ui/layout/DirectoryCell.h"
#include "app/ui/shell/ApplicationViewController.h"
#include "gui/root_view/ScreenPictures.h"
#include "gui/shell/XDisplay.h"
#include "support/TestSupport.h"
#include "support/program/InProcessProgram.h"
#include "support/simulated_unit/SimulatedUnitLibrary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>

namespace malvor::test
{
/** A press where the window's own hit-testing puts it: the component that takes the click at
    that point of the window gets the mouse down. False when nothing there takes it. */
inline bool pressWhereTheWindowHits (juce::Component& window, juce::Point<int> point)
{
    auto* hit = window.getComponentAt (point);
    if (hit == nullptr)
        return false;
    const auto local = hit->getLocalPoint (&window, point).toFloat();
    const auto now = juce::Time::getCurrentTime();
    const juce::MouseEvent press (juce::Desktop::getInstance().getMainMouseSource(), local, juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier),
                                  1.0f, 0.0f, 0.0f, 0.0f, 0.0f, hit, hit, now, local, now, 1, false);
    hit->mouseDown (press);
    drainMessageQueue();
    return true;
}

struct SectionScreenshot : ::testing::Test
{
    /** Starts the program over the unit (booting with the script's answers) and finds its
        window; false when it did not show. */
    bool startProgram (const UnitConnection& script = UnitConnection::bootable())
    {
        auto unit = program.plug ("/dev/hidraw-a", script);
        library.stock();
        library.teach (*unit);
        program.start();
        program.getWindow()->toFront (false);
        if (! InProcessProgram::until ([&] { return program.isShowingMainScreen(); }))
            return false;
        // The sections' pictures show banks of four footswitches (one row of the standard
        // unit's two): the unit keeps that layout here.
        if (auto* main = velmo::malvor::common::getMainStateController())
            if (auto scenes = main->getMainModel()->getSubModel ("scenes"))
                scenes->set ("numFootswitches", 4);
        return InProcessProgram::until ([&] { return (id = x.findWindow ("Pentar Malvor Control", (int) getpid())).has_value(); });
    }

    /** The section's controller from its definition, a modal child of the root, drawn alone
        (the screens under it hidden). */
    template <typename Section>
    std::shared_ptr<Section> openSection (const char* definition)
    {
        program.hideScreensUnderModals();
        return std::dynamic_pointer_cast<Section> (
            program.getRoot()->getOrCreateChild (velmo::mvc::ModalWrapperControllerOptions().withDefinition (definition).attachedToRoot().asModal()));
    }

    /** The library screen as the top bar's section button asks for it; null when it did not show. */
    std::shared_ptr<velmo::mvc::ViewController> showLibraryScreen()
    {
        auto* main = velmo::malvor::common::getMainStateController();
        if (main == nullptr)
            return nullptr;
        main->showDirectory();
        std::shared_ptr<velmo::mvc::ViewController> screen;
        InProcessProgram::until ([&] { return (screen = program.getRoot()->findDescendant ("directoryViewController")) != nullptr; });
        return screen;
    }

    /** Waits until the directory model has the folder with at least that many items. */
    static bool untilFolderHolds (const juce::String& key, int items)
    {
        auto* main = velmo::malvor::common::getMainStateController();
        return main != nullptr && InProcessProgram::until ([&] {
            auto directory = main->getMainModel()->getSubModel ("directory");
            auto folder = velmo::malvor::common::DirectoryTraverser::findFolderByKey (directory.get(), key);
            return folder != nullptr && (int) folder->getNumItems() >= items;
        });
    }

    /** Selects the sidebar item and the section's folder, opens the section and waits until
        the rows show; null when the section did not. */
    template <typename Section>
    std::shared_ptr<Section> openSectionAt (const char* definition, const char* sidebarItem, const char* selectionProperty, const juce::String& folder,
                                            std::initializer_list<size_t> rows)
    {
        auto* main = velmo::malvor::common::getMainStateController();
        if (main == nullptr)
            return nullptr;
        browser = main->getMainModel()->getSubModel ("directoryBrowser");
        browser->set ("selectedSidebarItem", juce::String (sidebarItem));
        browser->set (selectionProperty, folder);
        auto section = openSection<Section> (definition);
        const bool shown = section != nullptr && InProcessProgram::until ([&] {
            return section->isViewAttached() && std::all_of (rows.begin(), rows.end(), [&] (size_t row) { return rowShown (*section, row); });
        });
        return shown ? section : nullptr;
    }

    /** Whether the section's row has its layout and shows. */
    static bool rowShown (const velmo::malvor::common::DirectorySectionViewControllerBase& section, size_t index)
    {
        auto* cell = section.getCellAt (index);
        return cell != nullptr && cell->isLayoutAttached() && cell->isShowing();
    }

    juce::Rectangle<int> inWindow (juce::Component* component) const
    {
        return component != nullptr ? program.getWindow()->getLocalArea (component, component->getLocalBounds()) : juce::Rectangle<int>();
    }

    juce::Image grab() { return id.has_value() ? x.grabSettled (*id) : juce::Image(); }

    /** The header's "Sort by: " selector with the pointer away, as the window shows it: only
        its label's two runs, "Sort by: " in dark grey and the choice in light grey after it.
        The box under the label draws no text of its own (it would be white). */
    void expectSortSelectorShowsItsLabelOnly (velmo::mvc::ViewController& section, const char* picture)
    {
        auto selector = std::dynamic_pointer_cast<velmo::malvor::common::SortModeViewController> (section.findChild ("sortModeViewController"));
        ASSERT_NE (selector, nullptr);
        const auto label = inWindow (selector->getComponent ("sortModeMultiLabel").get());
        ASSERT_FALSE (label.isEmpty());
        juce::Desktop::setMousePosition (program.getWindow()->localPointToGlobal (juce::Point<int> (label.getX() - 200, label.getBottom() + 400)));
        ASSERT_TRUE (InProcessProgram::until ([&] { return ! selector->getView()->getRootNode()->isMouseOver (true); }, 3000));
        selector->updateMultiLabelHilight();
        const auto shown = grab();
        keepPicture (shown, picture);
        const auto near = [] (int level) { return [level] (juce::Colour c) { return isGreyNear (c, level); }; };
        EXPECT_FALSE (areaIn (shown, label.withWidth (34), near (0x61)).isEmpty()) << "\"Sort by: \"";
        EXPECT_FALSE (areaIn (shown, label.withTrimmedLeft (38), near (0xab)).isEmpty()) << "the choice";
        EXPECT_TRUE (areaIn (shown, label, [] (juce::Colour c) { return juce::jmax (c.getRed(), c.getGreen(), c.getBlue()) > 0xc0; }).isEmpty())
            << "a brighter text under the label";
    }

    XDisplay x;
    std::optional<XDisplay::WindowId> id;
    InProcessProgram program;
    SimulatedUnitLibrary library;
    /** The "directoryBrowser" model, once openSectionAt ran. */
    std::shared_ptr<velmo::mvc::ModelNode> browser;
};
} // namespace malvor::test
