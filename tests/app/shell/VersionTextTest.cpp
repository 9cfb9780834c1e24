/*
 * Checks how the application's identity becomes text: the bottom bar label, the runs of the about
 * text and the badge for a release stage. The builder cases start from the real identity with only
 * its version string swapped, so the product name stays the shipped one while the test picks how
 * many dotted parts the version has. Calls on the builder append pieces in call order, and the
 * tests read those pieces back by position.
 */
#include "velmo_application/VersionText.h"

#include <gtest/gtest.h>

using velmo::application::ApplicationIdentity;
using velmo::application::VersionText;

namespace
{
ApplicationIdentity withVersion (const juce::String& version)
{
    auto identity = velmo::application::getApplicationIdentity();
    identity.version = version;
    return identity;
}
} // namespace

TEST (ApplicationIdentity, IsTheProductsFixedIdentity)
{
    const auto identity = velmo::application::getApplicationIdentity();
    EXPECT_EQ (identity, (ApplicationIdentity { "Brantel", "Pentar Malvor Control", "4.2.0", 0x40200 }));
}

TEST (VersionText, BottomBarLabelShowsTheBuildNumberOnlyWhenThereIsOne)
{
    EXPECT_EQ (VersionText::makeVersionLabelText (withVersion ("4.2.0")), "Pentar Malvor Control v4.2.0");
    EXPECT_EQ (VersionText::makeVersionLabelText (withVersion ("4.2.0.17")), "Pentar Malvor Control v4.2.0.17");

    VersionText builder (withVersion ("4.2.0.17"));
    builder.withVersion().withBuildNumber (true);
    ASSERT_EQ (builder.getPieces().size(), 2u);
    EXPECT_EQ (builder.getPieces()[0].kind, VersionText::versionKind);
    EXPECT_EQ (builder.getPieces()[0].text, "4.2.0");
    EXPECT_EQ (builder.getPieces()[1].kind, VersionText::buildNumberKind);
    EXPECT_EQ (builder.getPieces()[1].text, "17");
    EXPECT_EQ (builder.getPieces()[1].decorated, " - build 17");

    // With three parts there is no build number, so the enabled call adds no second piece.
    VersionText plain (withVersion ("4.2.0"));
    plain.withVersion().withBuildNumber (true);
    EXPECT_EQ (plain.getPieces().size(), 1u);
}

TEST (VersionText, AboutTextRunsAndDisabledOrEmptyPieces)
{
    EXPECT_EQ (VersionText::makeAboutInfoRuns (withVersion ("4.2.0")),
               juce::StringArray ({ "Pentar Malvor Control ", "  version ", "4.2.0", " - fd83376" }));

    VersionText builder (withVersion ("4.2.0.1.2"));
    // Neither the empty text nor the disabled one leaves a piece, so the release stage comes
    // first. The build number is whatever follows the third number, here 1.2.
    builder.withText ("", true).withText ("x", false).withReleaseStage (true).withQualifier (true).withBuildNumber (true);
    ASSERT_EQ (builder.getPieces().size(), 2u); // the qualifier is empty in this build
    EXPECT_EQ (builder.getPieces()[0].decorated, " - GA");
    EXPECT_EQ (builder.getPieces()[1].text, "1.2");
}

TEST (VersionText, ReleaseStageBadges)
{
    const std::vector<std::pair<int, juce::String>> cases { { 0, "" },
                                                            { 1, "velmoReleaseStageDevBadge" },
                                                            { 2, "velmoReleaseStageAlphaBadge" },
                                                            { 3, "velmoReleaseStageBetaBadge" },
                                                            { 4, "velmoReleaseStageRcBadge" },
                                                            { 5, "" },
                                                            { 6, "" } };
    for (const auto& [stage, badge] : cases)
        EXPECT_EQ (velmo::application::getReleaseStageBadge (stage), badge) << stage;
}
