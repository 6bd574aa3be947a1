#pragma once
// The material the full-screen fade draws with: named float properties, of which the fade
// reads "_Cutoff" (0 shows the screen, 1 covers it).
#include <map>
#include <string>
#include <string_view>

namespace klonky {

class FadeMaterial {
  public:
    static constexpr const char* CUTOFF = "_Cutoff";

    void SetFloat(std::string_view name, float value) { floats[std::string(name)] = value; }
    // 0 for a property never set.
    float GetFloat(std::string_view name) const {
        auto found = floats.find(name);
        return found == floats.end() ? 0.0f : found->second;
    }

  private:
    std::map<std::string, float, std::less<>> floats;
};

}  // namespace klonky
