#include "drivers.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "planner/comparison.h"
#include "planner/ic_import.h"
#include "planner/plan.h"
#include "storage/held_passes.h"
#include "storage/ic_history.h"
#include "storage/int_text.h"
#include "storage/io_error.h"
#include "storage/route_search_text.h"
#include "storage/routes.h"
#include "storage/settings.h"
#include "storage/special_days.h"
#include "storage/text_field.h"
#include "storage/usage_days.h"

namespace velmo::fuzz {

namespace {

namespace fs = std::filesystem;
using namespace velmo::storage;
using namespace std::chrono;

// A data directory of the process's own, emptied before each input, removed at exit. In memory
// where the machine offers it: the writes of every input would otherwise wait for the disk.
class ScratchDirectory {
public:
    ScratchDirectory()
    {
        const fs::path base = fs::is_directory("/dev/shm") && ::access("/dev/shm", W_OK) == 0
                                  ? fs::path("/dev/shm")
                                  : fs::temp_directory_path();
        std::string pattern = (base / "velmo-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) {
            std::perror("mkdtemp");
            std::abort();
        }
        path_ = pattern;
    }
    ~ScratchDirectory() { fs::remove_all(path_); }

    // Returns: the emptied directory with `name` holding `data`.
    const fs::path& With(const char* name, const std::uint8_t* data, std::size_t size)
    {
        for (const auto& entry : fs::directory_iterator(path_))
            fs::remove_all(entry.path());
        Put(name, std::string(reinterpret_cast<const char*>(data), size));
        return path_;
    }

    void Put(const char* name, const std::string& bytes) const
    {
        std::ofstream(path_ / name, std::ios::binary) << bytes;
    }

    std::uint64_t SizeOf(const char* name) const { return fs::file_size(path_ / name); }

private:
    fs::path path_;
};

ScratchDirectory& Scratch()
{
    static ScratchDirectory scratch;
    return scratch;
}

// A broken promise of the code under test: libFuzzer and the tests both take an abort as a finding.
void Require(bool holds, const char* what)
{
    if (!holds) {
        std::fprintf(stderr, "violated: %s\n", what);
        std::abort();
    }
}

// Weekends and public holidays are rest days, so that every rule of the default usage takes part.
constexpr char RestDaySettings[] = "[Holiday]\r\n1=1\r\n7=1\r\n8=1\r\n";

constexpr sys_days FirstDay = 1y / January / 1;
constexpr sys_days LastDay = 9999y / December / 31;

// Returns: the day of the usage record at `offset`, when its date is a day the program can show,
// else `fallback`.
sys_days RecordDayOr(const std::uint8_t* data, std::size_t size, std::size_t offset, sys_days fallback)
{
    if (size < offset + 24)
        return fallback;
    double date = 0;
    std::memcpy(&date, data + offset + 16, sizeof date);  // little-endian host
    const double first = (FirstDay - sys_days{1899y / December / 30}).count();
    const double last = (LastDay - sys_days{1899y / December / 30}).count();
    if (!(date >= first && date <= last))
        return fallback;
    return sys_days{1899y / December / 30} + days{static_cast<int>(std::trunc(date))};
}

// A route with every way to pay, so that the comparison prices them all.
void PutRoute(const fs::path& dir)
{
    RouteRecord route;
    route.name = "路線";
    route.fare = 200;
    route.couponPrice = 2000;
    route.couponRides = 11;
    route.passPrice = {8000, 0, 22000, 0, 0, 40000};
    route.prepaidPrice = 1000;
    route.prepaidValue = 1100;
    route.icFare = 196;
    route.icRebateFrom = 10;
    route.icRebatePercent = 10;
    route.icPointsPerMille = 5;
    AppendRoute(dir, route);
}

void Compare(const fs::path& dir, int route, sys_days start)
{
    planner::Report report;
    planner::CompareCosts(dir, route, start, "路線", report);
    planner::CheapestPlan(dir, route, start, 12);
}

// Runs one operation that may meet a failed file step: an error report is a fine outcome,
// anything else that escapes is a finding.
template <typename Operation>
void Reporting(Operation operation)
{
    try {
        operation();
    } catch (const IoError&) {
    }
}

}  // namespace

void Settings(const std::uint8_t* data, std::size_t size)
{
    const fs::path& dir = Scratch().With(SettingsFileName, data, size);
    ParseInt32(std::string_view(reinterpret_cast<const char*>(data), size));

    // Every key the program reads, in the order it reads them.
    const SettingsFile settings = SettingsFile::Load(dir);
    for (const char* key : {"Top", "Left", "Width", "Height"})
        settings.ReadInt("Location", key, 0);
    settings.ReadInt("Setting", "DDC", 0);
    settings.ReadInt("Setting", "Kukan", 0);
    settings.Text("Version", "No");
    const RestDayFlags flags = ReadRestDayFlags(dir);

    // Every write reads the file first; what it wrote reads back, whatever stood around it.
    WriteSettingInt(dir, "Setting", "DDC", 1);
    Require(ReadSettingInt(dir, "Setting", "DDC", 0) == 1, "a written key reads back");
    RestDayFlags flipped = flags;
    for (bool& flag : flipped)
        flag = !flag;
    WriteRestDayFlags(dir, flipped);
    Require(ReadRestDayFlags(dir) == flipped, "written rest days read back");

    PutRoute(dir);
    Compare(dir, 0, FirstDay);
    Compare(dir, 0, LastDay);

    ParseHeldPass(std::string_view(reinterpret_cast<const char*>(data), size), 0);
    ReadHeldPass(dir, 0);
    const PassInHand held{true, 2026y / March / 31};
    WriteHeldPass(dir, 0, held);
    Require(ReadHeldPass(dir, 0) == held, "a written held pass reads back");
}

void UsageDays(const std::uint8_t* data, std::size_t size)
{
    const fs::path& dir = Scratch().With(UsageFileName, data, size);
    Scratch().Put(SettingsFileName, RestDaySettings);
    const sys_days day = RecordDayOr(data, size, 0, 2026y / January / 5);
    const sys_days other = RecordDayOr(data, size, size / UsageRecordSize / 2 * UsageRecordSize, day + days{1});

    // The calendar's month and the comparison's 190 days, then everything.
    const year_month month{year_month_day{day}.year(), year_month_day{day}.month()};
    ReadUsageRange(dir, sys_days{month / 1}, sys_days{month / last}, [](sys_days, Usage) {});
    ReadUsageRange(dir, day, std::min(day + days{189}, LastDay), [](sys_days, Usage) {});
    ReadUsageRange(dir, FirstDay, LastDay, [](sys_days, Usage) {});
    DefaultUsage(dir, day);
    PutRoute(dir);
    Compare(dir, 0, day);

    const bool hadRecord = FindUsageRecord(dir, day).has_value();
    ToggleUsage(dir, day);
    if (!hadRecord)
        Require(FindUsageRecord(dir, day).has_value(), "a toggle of a day without a record stores one");
    ToggleUsage(dir, day);
    SetUsage(dir, other, Usage::NotTravelled);
    SetUsage(dir, other, Usage::Travelled);
    sys_days storedThrough{};
    const sys_days last = std::min(other + days{40}, LastDay);
    SetUsageRange(dir, other, last, Usage::Travelled, storedThrough);
    Require(storedThrough == last, "a range stored without an error is stored to its end");
    Require(Scratch().SizeOf(UsageFileName) >= size / UsageRecordSize * UsageRecordSize, "no record is ever removed");
}

void SpecialDays(const std::uint8_t* data, std::size_t size)
{
    const fs::path& dir = Scratch().With(SpecialDayFileName, data, size);
    std::vector<SpecialDayRecord> listed = ReadSpecialDays(dir);
    for (const SpecialDayRecord& record : listed)
        MonthDayText(record.month, record.day);
    PutRoute(dir);
    Compare(dir, 0, 2024y / February / 20);

    // What the dialogs do with a listed day: remove it, store it again under its own name.
    // Its place may lie past the end of a damaged file: a clear error, as for any read there.
    if (!listed.empty()) {
        const SpecialDayRecord& first = listed.front();
        if (first.month >= 1 && first.month <= 12 && first.day >= 1 && first.day <= 31) {
            Reporting([&] { RemoveSpecialDay(dir, first.month, first.day); });
            try {
                StoreSpecialDay(dir, first.month, first.day, first.name.empty() ? "x" : first.name);
            } catch (const TextEncodingError&) {
                // A name of bytes that form no character comes back with U+FFFD, which the dialog refuses.
            }
        }
    }
    StoreSpecialDay(dir, 12, 31, "大晦日");
    StoreSpecialDay(dir, 1, 1, "元日");
    RemoveSpecialDay(dir, 1, 1);
    listed = ReadSpecialDays(dir);
    Require(std::any_of(listed.begin(), listed.end(), [](const auto& r) { return r.month == 12 && r.day == 31; }),
            "a stored special day is listed");
}

void Routes(const std::uint8_t* data, std::size_t size)
{
    const fs::path& dir = Scratch().With(RouteFileName, data, size);
    UpgradeRouteFile(dir);
    const int count = RouteCount(dir);
    for (const RouteRecord& route : ListRoutes(dir))
        RouteLabel(route.name, route.sectionStart, route.sectionEnd);
    if (count > 0) {
        Compare(dir, 0, 2024y / August / 31);
        Compare(dir, count - 1, 2023y / March / 31);
        const RouteRecord last = ReadRoute(dir, count - 1);
        // The route dialog stores what it shows; a text of bytes that form no character comes
        // back with U+FFFD, which code page 932 cannot hold and the dialog refuses.
        try {
            ReplaceRoute(dir, 0, last);
        } catch (const TextEncodingError&) {
        }
        DeleteRoute(dir, count - 1);
    }
    RouteRecord added;
    added.name = "路線";
    added.fare = 1;
    AppendRoute(dir, added);
    Require(RouteCount(dir) == std::max(count, 1), "a deletion and an append keep the count");
    UpgradeRouteFile(dir);
}

// A pasted text is read or refused with the reader's own error; what it reads holds no blank in
// a station and no price below 0, and a second reading gives the same.
void RouteSearchText(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const RouteSearchResult found = ReadRouteSearchText(text);
        for (const std::string& station : {found.from, found.to})
            Require(station.find_first_of(" \t\r\n") == std::string::npos, "a station holds no blank");
        for (const auto& price : {found.icFare, found.ticketFare, found.pass1, found.pass3, found.pass6})
            Require(!price || *price >= 0, "a price is not below 0");
        Require(ReadRouteSearchText(text) == found, "a second reading gives the same");
    } catch (const RouteSearchTextError&) {
    }
}

// A card's history is read or refused with the reader's own error; what it reads lies in its span,
// and on an empty calendar its ride days, and only they, change.
void IcHistory(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const sys_days importDay = 2026y / March / 15;
    storage::IcHistory history;
    try {
        history = ReadIcHistoryText(bytes, importDay);
    } catch (const IcHistoryError&) {
        return;
    }
    if (history.format == IcHistoryFormat::MobileTable && history.HasRows())
        Require(history.oldest > importDay - days{IcHistoryYearSpanDays} && history.newest <= importDay,
                "the mobile table's days lie in the span up to the import day");
    for (const auto& ride : history.rides)
        Require(ride.day >= history.oldest && ride.day <= history.newest && ride.amount >= 0,
                "every ride lies in the history's span and cost no less than nothing");
    const auto pairs = planner::StationPairs(history.rides);
    if (pairs.empty() || !history.HasRows())
        return;
    // The span of a long reader's CSV is cut: the calendar of a few years is enough to check.
    const sys_days first = history.oldest;
    const sys_days last = std::min(history.newest, first + days{800});
    const auto rideDays =
        planner::RideDays(history, planner::TakenNames(pairs.front().first, pairs.front().second, {}, {}), first, last);
    Require(!rideDays.empty() || last < history.newest, "the most ridden pair has a ride day");
    planner::SpanUsages calendar{first, std::vector<Usage>(std::size_t((last - first).count() + 1)), {}};
    const auto changes = planner::ImportChanges(calendar, rideDays, PeakWeekdayFlags{}, last);
    Require(changes.size() == rideDays.size(), "on an empty calendar each ride day, and only it, changes");
}

}  // namespace velmo::fuzz
