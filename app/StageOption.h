#pragma once
// The --stage option read against the stages in the content: the named stage (any case), or
// with none named one picked by the seed, so a seeded run always fights on the same stage.
// An unknown name is printed with the list of stages and exits 2.
#include <cstdint>
#include <optional>
#include <string_view>

namespace klonky {

struct LaunchOptions;
struct StageContent;
struct StageTemplateData;

struct StageOption {
    const StageTemplateData* stage = nullptr;  // none when refused
    bool refused = false;
};

// The stage for a name (any case), null when there is none.
const StageTemplateData* FindStage(const StageContent& stages, std::string_view name);
// The stage a run with this seed fights on when none is named.
const StageTemplateData& StageForSeed(const StageContent& stages, uint64_t seed);
StageOption ReadStageOption(const LaunchOptions& options, const StageContent& stages);

}  // namespace klonky
