/*
 * Turns calendar changes that are already on disk into steps on the session's undo stack. Each
 * recording function pushes a command that holds the state before and after the change. Undo and
 * redo share one path: the command's own write of the wanted state, then a redraw of the calendar
 * and a notification through the session. The commands keep a reference to the session and must
 * not outlive it. A change must be written before it is recorded, because pushing it writes
 * nothing.
 */
#include "ui/common/calendar_undo.h"

#include <QCoreApplication>

#include <QUndoCommand>
#include <QUndoStack>
#include <algorithm>
#include <utility>

#include "storage/text_field.h"
#include "ui/common/dates.h"
#include "ui/common/session.h"
#include "ui/common/usage_names.h"

namespace velmo::ui {
namespace {

using std::chrono::sys_days;

// A change that is on disk already when it is pushed: its first redo writes nothing.
class CalendarChange : public QUndoCommand {
public:
    CalendarChange(Session& session, const QString& text) : session_(session) { setText(text); }

    void undo() override { WriteAndShow(false); }
    void redo() override
    {
        // QUndoStack::push calls redo at once. The exchange returns the old flag: false on that
        // first call, which only sets it, and true on each later redo, which then writes.
        if (std::exchange(written_, true))
            WriteAndShow(true);
    }

protected:
    // Writes the state after the change (`after`) or before it.
    virtual void Write(bool after) = 0;
    Session& session_;

private:
    void WriteAndShow(bool after)
    {
        // The write comes first, so that the redraw and the notification follow the new state; if
        // it throws, neither of them runs.
        Write(after);
        session_.RedrawCalendar();
        session_.NotifyTravelDaysChanged();
    }

    bool written_ = false;
};

class UsageChange : public CalendarChange {
public:
    // `after` must not be empty, since its front() goes into the step's text. The base class is
    // initialised before the members, so the text is made while `after` still holds its days,
    // ahead of the move into after_. Three days from the 10th give the range 10th to 12th.
    UsageChange(Session& session, sys_days first, std::vector<storage::Usage> before, std::vector<storage::Usage> after,
                storage::RangeRecords stored)
        : CalendarChange(session, UsageChangeText(first, first + std::chrono::days{std::int64_t(after.size()) - 1},
                                                  after.front())),
          first_(first),
          before_(std::move(before)),
          after_(std::move(after)),
          stored_(std::move(stored))
    {
    }

protected:
    // Each write hands where it left the days to the next one, which then need not scan Day.dat.
    void Write(bool after) override
    {
        sys_days storedThrough;
        storage::StoreUsages(session_.DataDirectory(), first_, after ? after_ : before_, storedThrough, {}, &stored_);
    }

private:
    sys_days first_;
    std::vector<storage::Usage> before_, after_;
    storage::RangeRecords stored_;
};

class ImportChange : public CalendarChange {
public:
    ImportChange(Session& session, const QString& what, sys_days first,
                 std::vector<std::optional<storage::Usage>> before, std::vector<std::optional<storage::Usage>> after,
                 storage::RangeRecords stored, std::optional<RouteChange> route)
        : CalendarChange(session, what),
          first_(first),
          before_(std::move(before)),
          after_(std::move(after)),
          stored_(std::move(stored)),
          route_(std::move(route))
    {
    }

protected:
    // The days and the route are separate halves, and either may be missing. The days go first, so
    // an exception from their store leaves the route untouched.
    void Write(bool after) override
    {
        if (!after_.empty()) {
            sys_days storedThrough;
            storage::StoreSomeUsages(
                session_.DataDirectory(), first_, after ? after_ : before_, storedThrough, {}, &stored_);
        }
        // WriteRoute takes the record expected on disk, then the one to put there: for an undo
        // that is `after` and then `before`.
        if (route_)
            WriteRoute(after ? route_->before : route_->after, after ? route_->after : route_->before);
    }

private:
    // A route edited, deleted or moved since is left as it is.
    void WriteRoute(const storage::RouteRecord& from, const storage::RouteRecord& to)
    {
        const auto& dir = session_.DataDirectory();
        // The count is tested first, so a route number past the end is not read. The comparison
        // takes the encoded bytes of the whole record, and any difference leaves the route alone
        // while the days stay written.
        if (route_->route >= storage::RouteCount(dir) ||
            storage::ReadRouteBytes(dir, route_->route) != storage::EncodeRoute(from))
            return;
        StoreRouteKeepingItsPass(session_, route_->route, to);
    }

    sys_days first_;
    std::vector<std::optional<storage::Usage>> before_, after_;
    storage::RangeRecords stored_;
    std::optional<RouteChange> route_;
};

// Keeps both lists whole but writes only their differences; an undo passes them to Apply swapped.
class SpecialDaysChange : public CalendarChange {
public:
    SpecialDaysChange(Session& session, const QString& what, std::vector<storage::SpecialDayRecord> before,
                      std::vector<storage::SpecialDayRecord> after)
        : CalendarChange(session, what), before_(std::move(before)), after_(std::move(after))
    {
    }

protected:
    void Write(bool after) override { Apply(after ? before_ : after_, after ? after_ : before_); }

private:
    static bool Same(const storage::SpecialDayRecord& a, const storage::SpecialDayRecord& b)
    {
        return a.record == b.record && a.month == b.month && a.day == b.day && a.name == b.name;
    }
    static bool Holds(const std::vector<storage::SpecialDayRecord>& list, const storage::SpecialDayRecord& wanted,
                      bool (*match)(const storage::SpecialDayRecord&, const storage::SpecialDayRecord&))
    {
        return std::any_of(list.begin(), list.end(), [&](const auto& record) { return match(record, wanted); });
    }
    static bool SamePlace(const storage::SpecialDayRecord& a, const storage::SpecialDayRecord& b)
    {
        return a.record == b.record;
    }

    // From the records `from` to `to`: the days to have are stored first, so that a failure
    // between the writes loses no day, then the others are taken out of force.
    void Apply(const std::vector<storage::SpecialDayRecord>& from, const std::vector<storage::SpecialDayRecord>& to)
    {
        const auto& dir = session_.DataDirectory();
        // An entry that is the same in both lists is not written. Undoing a rename of record 3
        // from A to B stores A, as no entry in `from` matches it fully; the loop below then spares
        // record 3, because its number stands in `to` as well.
        for (const auto& wanted : to)
            if (!Holds(from, wanted, Same))
                storage::StoreSpecialDay(dir, wanted.month, wanted.day, wanted.name);
        for (const auto& stale : from)
            if (!Holds(to, stale, SamePlace))
                storage::RemoveSpecialDayAt(dir, stale.record);
    }

    std::vector<storage::SpecialDayRecord> before_, after_;
};

class WeekdaySettingsChange : public CalendarChange {
public:
    WeekdaySettingsChange(Session& session, const WeekdaySettings& before, const WeekdaySettings& after)
        : CalendarChange(session, QCoreApplication::translate("velmo::ui::CalendarUndo", "休日設定")),
          before_(before),
          after_(after)
    {
    }

protected:
    void Write(bool after) override
    {
        const WeekdaySettings& settings = after ? after_ : before_;
        storage::WriteWeekdaySettings(session_.DataDirectory(), settings.restDays, settings.peakDays);
    }

private:
    WeekdaySettings before_, after_;
};

}  // namespace

void RecordUsageChange(Session& session, sys_days first, std::vector<storage::Usage> before,
                       std::vector<storage::Usage> after, storage::RangeRecords stored)
{
    // An empty `after` would break the constructor's front(), and lists of unequal length would
    // make undo and redo cover different days.
    if (after.empty() || before.size() != after.size())
        return;
    // The stack takes ownership of the command and drops any steps undone earlier, which can then
    // no longer be redone.
    session.CalendarChanges().push(
        new UsageChange(session, first, std::move(before), std::move(after), std::move(stored)));
}

void StoreRouteKeepingItsPass(Session& session, int route, const storage::RouteRecord& record)
{
    const auto& dir = session.DataDirectory();
    // Read before the route is replaced, and written back afterwards only when there was one.
    const auto held = storage::ReadHeldPass(dir, route);
    storage::ReplaceRoute(dir, route, record);
    if (held)
        storage::WriteHeldPass(dir, route, held);
    if (route == session.CurrentRoute())
        session.SetRouteLabel(QString::fromStdString(storage::RouteLabel(
            storage::CutToCapacity(record.name, storage::RouteNameCapacity), record.sectionStart, record.sectionEnd)));
    session.NotifyRoutesChanged();
}

void RecordImportChange(Session& session, const QString& what, sys_days first,
                        std::vector<std::optional<storage::Usage>> before,
                        std::vector<std::optional<storage::Usage>> after, storage::RangeRecords stored,
                        std::optional<RouteChange> route)
{
    // Two empty day lists are accepted when a route changed: Write then skips the days. With
    // neither there is nothing to undo.
    if ((after.empty() && !route) || before.size() != after.size())
        return;
    session.CalendarChanges().push(new ImportChange(
        session, what, first, std::move(before), std::move(after), std::move(stored), std::move(route)));
}

void RecordSpecialDaysChange(Session& session, const QString& what, std::vector<storage::SpecialDayRecord> before,
                             std::vector<storage::SpecialDayRecord> after)
{
    session.CalendarChanges().push(new SpecialDaysChange(session, what, std::move(before), std::move(after)));
}

void RecordWeekdaySettingsChange(Session& session, const WeekdaySettings& before, const WeekdaySettings& after)
{
    // Saving equal settings adds no step, so steps still open to redo stay in place.
    if (before != after)
        session.CalendarChanges().push(new WeekdaySettingsChange(session, before, after));
}

}  // namespace velmo::ui
