/*
 * Checks how ReadStageOption chooses a stage from parsed options, by name or else by seed. The
 * result points into the StageContent passed in, so the tests compare addresses and keep the
 * content alive in a local.
 */
#include <gtest/gtest.h>

#include "app/LaunchOptions.h"
#include "app/StageOption.h"
#include "game/battle/stage/StageContent.h"

namespace klonky {
namespace {

// The order matters: the tests expect stages by index.
StageContent ThreeStages() {
    StageContent c;
    for (const char* name : {"Downtown", "Old Town", "Harbour"}) {
        StageTemplateData stage;
        stage.Name = name;
        c.Stages.push_back(stage);
    }
    return c;
}

TEST(StageOptionTest, ANamedStageInAnyCaseElseOnePickedByTheSeed) {
    StageContent stages = ThreeStages();
    LaunchOptions o = ParseCommandLine({"--stage", "old town"}).options;
    EXPECT_EQ(ReadStageOption(o, stages).stage, &stages.Stages[1]);
    o = ParseCommandLine({"--seed", "5"}).options;
    StageOption picked = ReadStageOption(o, stages);
    // 5 modulo 3 is 2, which matches index 2, Harbour.
    EXPECT_EQ(picked.stage, &stages.Stages[2]) << "seed 5 of three stages";
    EXPECT_EQ(ReadStageOption(o, stages).stage, picked.stage) << "the same seed, the same stage";
    EXPECT_EQ(ReadStageOption(LaunchOptions{}, stages).stage, &stages.Stages[0]);
}

TEST(StageOptionTest, AnUnknownOrEmptyNameIsRefused) {
    StageContent stages = ThreeStages();
    // An empty name counts as a wrong name, not as an option left out, and "Old" shows that the
    // start of "Old Town" is not enough.
    for (const char* name : {"Moon", "", "Old"}) {
        StageOption out = ReadStageOption(ParseCommandLine({"--stage", name}).options, stages);
        EXPECT_TRUE(out.refused) << name;
        EXPECT_EQ(out.stage, nullptr) << name;
    }
}

}  // namespace
}  // namespace klonky
