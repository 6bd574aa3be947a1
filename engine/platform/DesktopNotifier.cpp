/*
 * Shows notices through libnotify, or drops them when the desktop cannot take them. The
 * constructor decides once, by looking for a session bus and starting the library, and leaves the
 * answer in ready; Show and the destructor both go by it, so a failed start is not retried later.
 */
#include "engine/platform/DesktopNotifier.h"

#include <libnotify/notify.h>

#include <cstdlib>

#include "engine/core/Log.h"

namespace klonky {
namespace {

class LibnotifyNotifier final : public Notifier {
  public:
    explicit LibnotifyNotifier(const char* applicationName) {
        // Without a session bus GLib would try to launch one; there is then no one to see it.
        const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
        if (!bus || !*bus) {
            Log::Info("notifications: no desktop session bus, notices are dropped");
            return;
        }
        ready = notify_init(applicationName);
        if (!ready) Log::Warning("notifications: the desktop's notification service is not there");
    }
    ~LibnotifyNotifier() override {
        if (ready) notify_uninit();
    }

    bool Show(const std::string& title, const std::string& text, const std::string& icon) override {
        if (!ready) return false;
        NotifyNotification* notice =
            notify_notification_new(title.c_str(), text.c_str(), icon.c_str());
        GError* error = nullptr;
        bool shown = notify_notification_show(notice, &error);
        // GLib hands over ownership of the error, so it is freed here once its message is logged.
        if (error) {
            Log::Warning(std::string("notifications: not shown: ") + error->message);
            g_error_free(error);
            shown = false;
        }
        // Drops this code's own reference to the notice, on success and failure alike.
        g_object_unref(G_OBJECT(notice));
        return shown;
    }

  private:
    bool ready = false;
};

}  // namespace

std::unique_ptr<Notifier> MakeDesktopNotifier(const char* applicationName) {
    return std::make_unique<LibnotifyNotifier>(applicationName);
}

}  // namespace klonky
