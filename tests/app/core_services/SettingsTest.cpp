/*
 * Checks that application settings survive a round trip through the user settings file, that
 * window sizes are selected by index, and that the file stays private to its user. Values are
 * stored by saver callbacks and read back by loader callbacks, each registered under an owner
 * object. The persistence tests close one service before opening the next, so the second can only
 * know what reached the disk. The tests share that one file on disk, which is why it is deleted
 * before each of them.
 */
#include "app/core/Paths.h"
#include "app/core/SettingsService.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using velmo::layout::SizeSelector;
using velmo::malvor::ApplicationSettings;
using velmo::malvor::SettingsService;

namespace
{
struct Owner : velmo::malvor::Object
{
};

class SettingsTest : public testing::Test
{
protected:
    // There is no matching TearDown, so the file written by the last test stays on disk until the
    // next run.
    void SetUp() override { velmo::malvor::Paths::getUserSettingsFile().deleteRecursively(); }

    static std::unique_ptr<SettingsService> makeService (SizeSelector* selector = nullptr, std::vector<SizeSelector::Size> sizes = {})
    {
        // The service gets a callable that returns the pointer, so a selector passed here has to
        // outlive the service. The default null stands for an application without a selector.
        return std::make_unique<SettingsService> ([selector] { return selector; }, std::move (sizes));
    }
};
} // namespace

TEST_F (SettingsTest, LoadersAndSaversRoundTripThroughTheSettingsFileByOwner)
{
    // Both owners live outside the inner block because the second service registers its loaders
    // under the same objects.
    Owner grid, directory;
    {
        auto service = makeService();
        auto* settings = service->getApplicationSettings();
        ASSERT_NE (settings->getUserSettingsFile(), nullptr);
        EXPECT_EQ (settings->getUserSettingsFile()->getFile(), velmo::malvor::Paths::getUserSettingsFile());

        settings->addSaver (grid, [] (juce::PropertySet& p) { p.setValue ("gridZoom", 3); });
        settings->addSaver (grid, [] (juce::PropertySet& p) { p.setValue ("gridZoom", 99); }); // the first stays
        settings->addSaver (directory, [] (juce::PropertySet& p) { p.setValue ("sortMode", "name"); });
        // Runs the saver of grid alone; the call after it also covers directory. Of the two savers
        // grid registered, the first is kept, so the file ends up with 3 and not 99.
        settings->saveUserSettings (grid);
        settings->saveAllUserSettings();
    }
    const auto onDisk = juce::parseXML (velmo::malvor::Paths::getUserSettingsFile());
    ASSERT_NE (onDisk, nullptr);
    EXPECT_EQ (onDisk->getTagName(), "PROPERTIES");

    auto service = makeService();
    auto* settings = service->getApplicationSettings();
    int zoom = 0;
    juce::String sort;
    settings->addLoader (grid, [&] (const juce::PropertySet& p) { zoom = p.getIntValue ("gridZoom"); });
    settings->addLoader (directory, [&] (const juce::PropertySet& p) { sort = p.getValue ("sortMode"); });

    // Only the loader of grid may run here: zoom becomes 3 while sort is still empty, although the
    // file holds both values.
    settings->loadUserSettings (grid);
    EXPECT_EQ (zoom, 3);
    EXPECT_TRUE (sort.isEmpty());
    settings->loadAllUserSettings();
    EXPECT_EQ (sort, "name");

    settings->removeLoader (grid);
    // Reset first, because a loader that was still registered would put 3 back and show up in the
    // check below.
    zoom = 0;
    settings->loadUserSettings (grid);
    EXPECT_EQ (zoom, 0);
}

TEST_F (SettingsTest, SavingForAnOwnerWithoutSaverStillSavesPendingChanges)
{
    auto service = makeService();
    auto* settings = service->getApplicationSettings();
    Owner nobody;
    // Written straight into the properties, with no saver involved, so the save below has only
    // this pending change to write.
    settings->getUserSettingsFile()->setValue ("windowState", "abc");
    settings->saveUserSettings (nobody);

    const auto onDisk = juce::parseXML (velmo::malvor::Paths::getUserSettingsFile());
    ASSERT_NE (onDisk, nullptr);
    EXPECT_TRUE (onDisk->toString().contains ("windowState"));
}

TEST_F (SettingsTest, WindowSizesAreComparedByNameAndScale)
{
    int callbacks = 0;
    SizeSelector selector ([&] (SizeSelector::Size) { ++callbacks; });
    // The last two entries share the scale 1.0, so only the name can tell them apart.
    const std::vector<SizeSelector::Size> sizes { { "small", 0.75f }, { "medium", 1.0f }, { "alias", 1.0f } };

    auto withoutSelector = makeService (nullptr, sizes);
    // Index 0 is valid in the list; both calls fail only because there is no selector to ask.
    EXPECT_FALSE (withoutSelector->getApplicationSettings()->isWindowSizeSelected (0));
    EXPECT_FALSE (withoutSelector->getApplicationSettings()->selectWindowSize (0));

    auto service = makeService (&selector, sizes);
    auto* settings = service->getApplicationSettings();
    EXPECT_EQ (settings->getWindowSizes().size(), 3u);
    EXPECT_TRUE (settings->selectWindowSize (1));
    EXPECT_EQ (callbacks, 1);
    EXPECT_TRUE (settings->isWindowSizeSelected (1));
    EXPECT_FALSE (settings->isWindowSizeSelected (2)); // same scale, other name

    EXPECT_TRUE (settings->selectWindowSize (1)); // already current: no notification
    EXPECT_EQ (callbacks, 1);
    // Index 3 is one past the end of the three sizes and is refused rather than clamped.
    EXPECT_FALSE (settings->selectWindowSize (3));
    EXPECT_FALSE (settings->isWindowSizeSelected (3));

    auto noSizes = makeService (&selector);
    EXPECT_FALSE (noSizes->getApplicationSettings()->isWindowSizeSelected (0));
    EXPECT_FALSE (noSizes->getApplicationSettings()->selectWindowSize (0));
}

TEST_F (SettingsTest, TheSettingsFileIsReadableByItsOwnerOnly)
{
    // Masking with 0777 drops the file type bits and keeps the permissions. A failed stat gives
    // -1, which equals no real mode, so a missing file fails the comparison.
    const auto modeOf = [] (const juce::File& file)
    {
        struct stat info {};
        return ::stat (file.getFullPathName().toRawUTF8(), &info) == 0 ? static_cast<int> (info.st_mode & 0777) : -1;
    };
    const auto file = velmo::malvor::Paths::getUserSettingsFile();
    Owner cloud;
    {
        auto service = makeService();
        auto* settings = service->getApplicationSettings();
        settings->addSaver (cloud, [] (juce::PropertySet& p) { p.setValue ("cloudLogsApiKey", "key-1"); });
        settings->saveAllUserSettings();
        EXPECT_EQ (modeOf (file), 0600);
        EXPECT_EQ (modeOf (file.getParentDirectory()), 0700);

        // A change saved later, by the file itself, stays owner-only too.
        settings->getUserSettingsFile()->setValue ("windowState", "abc");
    }
    EXPECT_EQ (modeOf (file), 0600);
    EXPECT_TRUE (juce::parseXML (file)->toString().contains ("windowState"));

    // A file left readable by an older version is restricted when it is opened.
    ::chmod (file.getFullPathName().toRawUTF8(), 0644);
    auto service = makeService();
    ASSERT_NE (service->getApplicationSettings()->getUserSettingsFile(), nullptr);
    EXPECT_EQ (modeOf (file), 0600);
    // Restricting the file must not cost its content: the key saved by the first service is still
    // there.
    EXPECT_EQ (service->getApplicationSettings()->getUserSettingsFile()->getValue ("cloudLogsApiKey"), "key-1");
}
