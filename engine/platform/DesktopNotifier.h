#pragma once
// The desktop's notification service over D-Bus. With no session bus (headless, a bare
// terminal) no connection is tried and every notice is dropped.
#include <memory>

#include "engine/platform/Notifier.h"

namespace klonky {

// The application's name is what the desktop lists the notices under.
std::unique_ptr<Notifier> MakeDesktopNotifier(const char* applicationName);

}  // namespace klonky
