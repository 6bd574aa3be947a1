/*
 * Keeps the pending reminders in the store as numbered entries plus a count, so they outlast the
 * process. Pausing or destroying the component replaces the whole set through SetUpSchedule; Start
 * drops entries already past, and Update then hands over those that fall due. Entries are numbered
 * from 0 without gaps: Send appends at the count, and Remove closes the hole it makes. The private
 * store helpers do not check that a store exists, so their callers must.
 */
#include "game/services/notifications/NotificationManager.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/platform/Notifier.h"
#include "engine/store/Store.h"

namespace klonky {
namespace {

// Numbered as DayOfWeek counts, with Sunday as 0.
constexpr int MONDAY = 1, THURSDAY = 4, SATURDAY = 6;
constexpr const char* COUNT_KEY = "NotificationCount";

// Entry 2's title, for instance, is kept under "Notification2Title".
std::string Key(size_t index, const char* field) {
    return "Notification" + std::to_string(index) + field;
}

NotificationManager::Notification Read(const Store& store, size_t i) {
    NotificationManager::Notification n;
    n.Title = store.GetString(Key(i, "Title"));
    n.Text = store.GetString(Key(i, "Text"));
    n.SmallIcon = store.GetString(Key(i, "Icon"));
    // An entry whose time cannot be read is past: it is dropped, never shown at a wrong time.
    n.FireTime = DateTime::Parse(store.GetString(Key(i, "FireTime"))).value_or(DateTime());
    return n;
}

// Channel and id are not part of a Notification, so Send and Remove handle those two keys
// themselves.
void Write(Store& store, size_t i, const NotificationManager::Notification& n) {
    store.SetString(Key(i, "Title"), n.Title);
    store.SetString(Key(i, "Text"), n.Text);
    store.SetString(Key(i, "Icon"), n.SmallIcon);
    store.SetString(Key(i, "FireTime"), n.FireTime.ToText());
}

void Erase(Store& store, size_t i) {
    for (const char* field : {"Title", "Text", "Icon", "FireTime", "Channel", "Id"})
        store.DeleteKey(Key(i, field));
}

size_t Count(const Store& store) {
    // A negative count is read as 0; cast straight to size_t it would become huge and the loops
    // over the entries would run on.
    return static_cast<size_t>(std::max(0, store.GetInt(COUNT_KEY)));
}

}  // namespace

const FieldList<NotificationManager>& NotificationManager::Fields() {
    static const FieldList<NotificationManager> fields{};
    return fields;
}

// Whole days since day 0, shifted by that day's weekday: day 0 gives 1 (Monday), day 5 gives 6
// (Saturday), day 6 gives 0 (Sunday). The division drops the time of day.
int NotificationManager::DayOfWeek(DateTime date) {
    // 01/01/0001 was a Monday.
    return static_cast<int>((date.Ticks() / DateTime::TICKS_PER_DAY + MONDAY) % 7);
}

int NotificationManager::DaysUntil(int target, DateTime base) {
    // Adding 7 keeps the remainder from going negative: from Saturday to Monday is (1 - 6 + 7) % 7
    // = 2. The same weekday gives 0.
    return (target - DayOfWeek(base) + 7) % 7;
}

std::vector<NotificationManager::Notification> NotificationManager::Pending() {
    std::vector<Notification> pending;
    if (!Store::HasInstance()) return pending;
    const Store& store = Store::Instance();
    for (size_t i = 0; i < Count(store); ++i) pending.push_back(Read(store, i));
    return pending;
}

void NotificationManager::CancelAll() {
    Store& store = Store::Instance();
    for (size_t i = 0; i < Count(store); ++i) Erase(store, i);
    // Deleted last, because the loop above reads the count again on every pass.
    store.DeleteKey(COUNT_KEY);
}

void NotificationManager::Send(const Notification& notification, const Channel& on, int id) {
    Store& store = Store::Instance();
    const size_t i = Count(store);
    Write(store, i, notification);
    store.SetString(Key(i, "Channel"), on.Id);
    store.SetInt(Key(i, "Id"), id);
    // The count is raised only after the fields are written, so it does not cover an unfinished
    // entry.
    store.SetInt(COUNT_KEY, static_cast<int32_t>(i + 1));
}

// Removing 0 of 3 copies entry 1 to 0 and 2 to 1, then erases 2 and sets the count to 2. An index
// past the end changes nothing.
void NotificationManager::Remove(size_t index) {
    Store& store = Store::Instance();
    const size_t count = Count(store);
    if (index >= count) return;
    // The later entries move up one, so the list stays in the order sent.
    for (size_t i = index; i + 1 < count; ++i) {
        Write(store, i, Read(store, i + 1));
        store.SetString(Key(i, "Channel"), store.GetString(Key(i + 1, "Channel")));
        store.SetInt(Key(i, "Id"), store.GetInt(Key(i + 1, "Id")));
    }
    Erase(store, count - 1);
    store.SetInt(COUNT_KEY, static_cast<int32_t>(count - 1));
}

void NotificationManager::SetUpSchedule() {
    if (!Store::HasInstance()) return;
    // Clearing first makes the sends below start again at entry 0 instead of adding to the old
    // set.
    CancelAll();
    const DateTime base = Clock::Now().Date().AddHours(FIRE_HOUR);
    auto next = [&base](int target, const char* name) {
        const int days = DaysUntil(target, base);
        Log::Info(std::string("DAYS UNTIL ") + name + " = " + std::to_string(days));
        // Today at noon counts as next week, so every date is ahead.
        return base.AddDays(days == 0 ? 7 : days);
    };
    next(SATURDAY, "SATURDAY");
    // On a Wednesday the three dates lie 5, 1 and 12 days ahead; on a Monday 7, 3 and 14.
    const DateTime monday = next(MONDAY, "MONDAY");
    const DateTime thursday = next(THURSDAY, "THURSDAY");
    // Sent in this order even when Thursday comes first, so stored order is not time order and the
    // checks must look at every entry.
    const std::vector<Notification> week{
        {TITLE, MONDAY_TEXT, ICON, monday},
        {TITLE, THURSDAY_TEXT, ICON, thursday},
        {TITLE, NEXT_MONDAY_TEXT, ICON, monday.AddDays(7)},
    };
    for (size_t i = 0; i < week.size(); ++i) Send(week[i], channel, static_cast<int>(i));
}

void NotificationManager::DropPast() {
    const DateTime now = Clock::Now();
    std::vector<Notification> pending = Pending();
    // Goes from the back, since Remove shifts only later entries: the smaller indexes of this
    // snapshot still match the store.
    for (size_t i = pending.size(); i-- > 0;)
        if (pending[i].FireTime <= now) {
            Log::Info("Notification missed while the game was closed: " + pending[i].Text);
            Remove(i);
        }
}

void NotificationManager::ShowDue() {
    const DateTime now = Clock::Now();
    // Once a second is soon enough for a reminder, and spares the frame.
    const int64_t second = now.Ticks() / DateTime::TICKS_PER_SECOND;
    // Tests for a different second, not a later one, so a clock set back does not stop the checks.
    // The initial -1 lets the first call through.
    if (second == lastCheck) return;
    lastCheck = second;
    std::vector<Notification> pending = Pending();
    for (size_t i = pending.size(); i-- > 0;) {
        // Refers to the snapshot, not the store, so its texts are still there after Remove.
        const Notification& due = pending[i];
        if (due.FireTime > now) continue;
        // Forgotten before it is handed on: a notice is shown once, whatever the service does.
        Remove(i);
        if (!notifier || !notifier->Show(due.Title, due.Text, due.SmallIcon))
            Log::Info("No notification service: dropped \"" + due.Text + "\"");
    }
}

void NotificationManager::Start() {
    channel = {"NotificaitonID", "NotificationTitle", "NotificationDescription", 4};
    // Must come before started is set: Update shows nothing until then, so entries missed while
    // closed are dropped and not shown late.
    if (Store::HasInstance()) DropPast();
    started = true;
}

void NotificationManager::Update() {
    if (started && Store::HasInstance()) ShowDue();
}

void NotificationManager::OnApplicationPause(bool paused) {
    // Coming back cancels nothing: the set stays until it fires or the next background.
    if (paused && started) SetUpSchedule();
}

void NotificationManager::OnDestroy() {
    if (started) SetUpSchedule();
}

}  // namespace klonky
