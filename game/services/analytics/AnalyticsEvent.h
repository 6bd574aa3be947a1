#pragma once
// An event waiting for the analytics service to be ready: a name and one text parameter.
#include <string>

namespace klonky {

struct AnalyticsEvent {
    std::string name;
    std::string paramName;
    std::string paramValue;
};

}  // namespace klonky
