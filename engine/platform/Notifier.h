#pragma once
// Where a notice to the player goes when it is due: the desktop's notification service, or
// nowhere. Show never blocks for long and never throws; false means the notice was dropped.
#include <string>

namespace klonky {

class Notifier {
  public:
    virtual ~Notifier() = default;
    virtual bool Show(const std::string& title, const std::string& text,
                      const std::string& icon) = 0;
};

}  // namespace klonky
