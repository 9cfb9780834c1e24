/*
 * Sets up a captures library in a model tree and offers helpers to fill it and read results back
 * as comma-joined text. SetUp registers the grid definition, lets the directory fixture do its
 * part, then looks up the grid, its filter and the captures section and makes the controller.
 * Tests add folders and captures under localRoot, change settings on the shared filter node and
 * read them through lists from makeList. The clock and the time zone are fixed, so date results do
 * not depend on the machine.
 */
#pragma once
// A captures library built by hand: the captures section with its root folder, a grid with
// the capture filter settings, and a captures list over them, on a fixed clock and time zone.

#include "app/directory/DirectoryFixture.h"

#include "app/ui/modelBrowser/CapturesList.h"

#include <cstdlib>
#include <ctime>
#include <map>

namespace malvor::test
{
class CapturesFixture : public DirectoryFixture
{
protected:
    using CapturesList = velmo::malvor::common::CapturesList;

    /** 2026-06-15 12:00:00 UTC. */
    static constexpr juce::int64 nowMillis = 1781524800000;
    // A 64-bit value, so that 400 * dayMillis (34,560,000,000) does not overflow as a 32-bit
    // product would.
    static constexpr juce::int64 dayMillis = 24 * 3600 * 1000;

    // The ids must match the names given to getSubModel, and the grid's definition name must match
    // the document that SetUp registers.
    juce::String extraSubmodels() const override
    {
        return R"(<submodel id="grid" definition="capturesBrowserTestGrid.xml"/><submodel id="modelRepoRepository" definition="modelRepoRepository.xml"/>)";
    }

    void SetUp() override
    {
        setTimeZone ("UTC0");
        documents.add ("capturesBrowserTestGrid.xml", R"(<modelDefinition class="model"><properties>
              <boolProperty id="captureLibrarySelectedDeviceBrowser" default="false"/>
              <intProperty id="selectedDevice" default="0"/>
              <intProperty id="hoverDevice" default="-1"/>
              <intProperty id="modelToReplace" default="0"/>
              <modelProperty id="captureBrowserFolder"/>
              <modelProperty id="lastCaptureBrowserFolder"/>
              <boolProperty id="needsCaptureScroll" default="false"/>
              <boolProperty id="needsFolderScroll" default="false"/>
              <indexPathProperty id="selectedPoint" default="undefined,undefined"/>
              <indexPathProperty id="selectedSlot" default="undefined,undefined"/>
            </properties><submodels>
              <submodel id="filterCaptures" definition="filterCapturesModel.xml"/>
            </submodels></modelDefinition>)");
        DirectoryFixture::SetUp();
        grid = main->getSubModel ("grid");
        ASSERT_NE (grid, nullptr);
        filter = grid->getSubModel ("filterCaptures");
        ASSERT_NE (filter, nullptr);
        vcs = section ("vcs");
        localRoot = addFolder (vcs, "local_vc_root", "library");
        controller = makeController();
    }

    void TearDown() override
    {
        // TZ belongs to the whole process, so a test that moved to another zone would otherwise
        // pass it on to the next one.
        setTimeZone ("UTC0");
        DirectoryFixture::TearDown();
    }

    static void setTimeZone (const char* zone)
    {
        ::setenv ("TZ", zone, 1);
        ::tzset();
    }

    // The key falls back to the name. Tests pass their own key where it matters apart from the
    // visible name, as with "1_f" for "Mine".
    std::shared_ptr<ListModelNode> folder (const std::shared_ptr<ModelNode>& parent, const juce::String& name, const juce::String& key = {})
    {
        auto made = addFolder (parent, key.isNotEmpty() ? key : name);
        made->setName (name);
        return made;
    }

    /** A capture with the given properties ("name" and anything of the capture model). */
    std::shared_ptr<ModelNode> capture (const std::shared_ptr<ListModelNode>& into, const juce::String& name,
                                        const std::map<juce::String, juce::var>& properties = {})
    {
        // The counter keeps keys distinct even for captures with equal or empty names.
        auto item = addItem (into, "captureModel.xml", "key-" + juce::String (++captureCount), name);
        item->set ("name", name);
        // Defaults go in before the given properties, so a "date" in the map replaces the current
        // time.
        item->set ("date", nowMillis);
        for (const auto& [property, value] : properties)
            item->set (property, value);
        return item;
    }

    // The list comes back without a refresh, so callers refresh before they read a section's
    // items.
    std::unique_ptr<CapturesList> makeList()
    {
        auto list = std::make_unique<CapturesList> (main.get(), controller.get());
        list->setClock ([] { return juce::Time (nowMillis); });
        return list;
    }

    // Keeps the given order, so one string comparison checks both content and sorting. An empty
    // vector gives "".
    static juce::String namesOf (const std::vector<std::shared_ptr<ModelNode>>& items)
    {
        juce::StringArray names;
        for (const auto& item : items)
            names.add (item->get ("name").toString());
        return names.joinIntoString (",");
    }

    template <typename Headers>
    static juce::String join (const Headers& headers)
    {
        juce::StringArray texts;
        for (const auto& header : headers)
            texts.add (header);
        return texts.joinIntoString (",");
    }

    std::shared_ptr<ModelNode> grid, filter, vcs;
    std::shared_ptr<ListModelNode> localRoot;
    std::shared_ptr<velmo::malvor::common::DirectoryStateController> controller;
    int captureCount = 0;
};
} // namespace malvor::test
