/*
 * Settles which stage a battle is fought on, from the name given or else from the seed, and
 * reports an unknown name on stderr.
 */
#include "app/StageOption.h"

#include <iostream>

#include "app/LaunchOptions.h"
#include "engine/core/TextCompare.h"
#include "game/battle/stage/StageContent.h"

namespace klonky {

const StageTemplateData* FindStage(const StageContent& stages, std::string_view name) {
    for (const StageTemplateData& stage : stages.Stages)
        if (EqualsIgnoringCase(stage.Name, name)) return &stage;
    return nullptr;
}

const StageTemplateData& StageForSeed(const StageContent& stages, uint64_t seed) {
    // With 5 stages, seed 12 gives 12 % 5 = 2, the third one. The list must not be empty.
    return stages.Stages[static_cast<size_t>(seed % stages.Stages.size())];
}

StageOption ReadStageOption(const LaunchOptions& options, const StageContent& stages) {
    StageOption out;
    if (!options.stage) {
        // Without a seed this is the first stage.
        out.stage = &StageForSeed(stages, options.seed.value_or(0));
        return out;
    }
    out.stage = FindStage(stages, *options.stage);
    if (out.stage) return out;
    std::cerr << "klonky: --stage: no stage is called \"" << *options.stage
              << "\"; the stages are:";
    for (size_t i = 0; i < stages.Stages.size(); ++i)
        std::cerr << (i ? ", " : " ") << stages.Stages[i].Name;
    std::cerr << "\n";
    // The caller must check this before using stage, which is null here.
    out.refused = true;
    return out;
}

}  // namespace klonky
