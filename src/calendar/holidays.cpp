#include "calendar/holidays.h"

#include <array>
#include <chrono>
#include <climits>

#include "calendar/julius.h"

namespace velmo::calendar {
namespace {

using std::chrono::days;
using std::chrono::sys_days;
using std::chrono::year_month_day;

// Where a rule puts its day within the month.
enum class On { Day, SecondMonday, ThirdMonday, VernalEquinox, AutumnalEquinox };

// A holiday of the Act on National Holidays (a 国民の祝日) in force from `first` to `last`.
struct Rule {
    int first;
    int last;
    int month;
    On on;
    int day;  // for On::Day only
    const char* name;
};

constexpr int kOpen = INT_MAX;

// Names as this program has always spelt them (元旦, 緑の日, 子供の日), the law's elsewhere.
// Rows of one month follow each other; at most one row names any date.
constexpr Rule kRules[] = {
    {1948, kOpen, 1, On::Day, 1, "元旦"},
    {1948, 1999, 1, On::Day, 15, "成人の日"},
    {2000, kOpen, 1, On::SecondMonday, 0, "成人の日"},
    {1967, kOpen, 2, On::Day, 11, "建国記念の日"},
    {2020, kOpen, 2, On::Day, 23, "天皇誕生日"},
    {1948, kOpen, 3, On::VernalEquinox, 0, "春分の日"},
    {1948, 1988, 4, On::Day, 29, "天皇誕生日"},
    {1989, 2006, 4, On::Day, 29, "緑の日"},
    {2007, kOpen, 4, On::Day, 29, "昭和の日"},
    {1948, kOpen, 5, On::Day, 3, "憲法記念日"},
    {2007, kOpen, 5, On::Day, 4, "緑の日"},
    {1948, kOpen, 5, On::Day, 5, "子供の日"},
    {1996, 2002, 7, On::Day, 20, "海の日"},
    {2003, 2019, 7, On::ThirdMonday, 0, "海の日"},
    // The Olympic years moved three holidays by special acts.
    {2020, 2020, 7, On::Day, 23, "海の日"},
    {2020, 2020, 7, On::Day, 24, "スポーツの日"},
    {2021, 2021, 7, On::Day, 22, "海の日"},
    {2021, 2021, 7, On::Day, 23, "スポーツの日"},
    {2022, kOpen, 7, On::ThirdMonday, 0, "海の日"},
    {2016, 2019, 8, On::Day, 11, "山の日"},
    {2020, 2020, 8, On::Day, 10, "山の日"},
    {2021, 2021, 8, On::Day, 8, "山の日"},
    {2022, kOpen, 8, On::Day, 11, "山の日"},
    {1966, 2002, 9, On::Day, 15, "敬老の日"},
    {2003, kOpen, 9, On::ThirdMonday, 0, "敬老の日"},
    {1948, kOpen, 9, On::AutumnalEquinox, 0, "秋分の日"},
    {1966, 1999, 10, On::Day, 10, "体育の日"},
    {2000, 2019, 10, On::SecondMonday, 0, "体育の日"},
    {2022, kOpen, 10, On::SecondMonday, 0, "スポーツの日"},
    {1948, kOpen, 11, On::Day, 3, "文化の日"},
    {1948, kOpen, 11, On::Day, 23, "勤労感謝の日"},
    {1989, 2018, 12, On::Day, 23, "天皇誕生日"},
};

struct OneOff {
    int year;
    int month;
    int day;
    const char* name;
};

// Days made holidays by acts of their own. The 2019 act deems its two days 国民の祝日 for the
// substitute and in-between rules (which gives 30 April and 2 May 2019); letting the older ones
// count as well changes no date.
constexpr OneOff kOneOffs[] = {
    {1959, 4, 10, "皇太子明仁親王の結婚の儀"},
    {1989, 2, 24, "昭和天皇の大喪の礼"},
    {1990, 11, 12, "即位礼正殿の儀"},
    {1993, 6, 9, "皇太子徳仁親王の結婚の儀"},
    {2019, 5, 1, "天皇の即位の日"},
    {2019, 10, 22, "即位礼正殿の儀"},
};

constexpr const char* kSubstitute = "振休";
constexpr const char* kBetween = "国民の休日";

// Whether some rule or one-off could name a day of the month, in some year: most days of a year
// are turned away here before the rules are searched, which keeps a query about each day of
// a decade quick.
constexpr auto kCandidates = [] {
    std::array<std::array<bool, 32>, 13> candidate{};
    for (const Rule& r : kRules) {
        int from = r.day;
        int to = r.day;
        switch (r.on) {
        case On::Day:
            break;
        case On::SecondMonday:
            from = 8;
            to = 14;
            break;
        case On::ThirdMonday:
            from = 15;
            to = 21;
            break;
        case On::VernalEquinox:
        case On::AutumnalEquinox:
            from = 1;  // the formula wanders over the centuries
            to = 31;
            break;
        }
        for (int d = from; d <= to; ++d) {
            candidate[r.month][d] = true;
        }
    }
    for (const OneOff& o : kOneOffs) {
        candidate[o.month][o.day] = true;
    }
    return candidate;
}();

using namespace std::chrono_literals;
// The Act in force; the substitute holiday (振替休日); the day between two holidays (国民の休日);
// the 2005 amendment, which lets a substitute pass over following holidays and drops the
// Sunday exception of the day between.
constexpr sys_days kActInForce{1948y / 7 / 20};
constexpr sys_days kSubstituteFrom{1973y / 4 / 12};
constexpr sys_days kBetweenFrom{1985y / 12 / 27};
constexpr sys_days kAmendment2007{2007y / 1 / 1};

// The equinox days of one year, worked out only when a March or September date asks.
class Equinoxes {
public:
    int Vernal(int year) { return Get(year, vernal_, VernalEquinoxDay); }
    int Autumnal(int year) { return Get(year, autumnal_, AutumnalEquinoxDay); }

private:
    int Get(int year, int& slot, int (*compute)(int))
    {
        if (year != year_) {
            year_ = year;
            vernal_ = autumnal_ = 0;
        }
        if (slot == 0) {
            slot = compute(year);
        }
        return slot;
    }
    int year_ = INT_MIN;
    int vernal_ = 0;
    int autumnal_ = 0;
};

int NthMonday(int year, int month, int n)
{
    const std::chrono::weekday first{sys_days{std::chrono::year{year} / month / 1}};
    const int firstMonday = 1 + static_cast<int>((std::chrono::Monday - first).count());
    return firstMonday + 7 * (n - 1);
}

// Returns: the name of the 国民の祝日 or one-off holiday on `date`, or nullptr.
const char* Named(sys_days date, Equinoxes& equinoxes)
{
    if (date < kActInForce) {
        return nullptr;
    }
    const year_month_day ymd{date};
    const int y = static_cast<int>(ymd.year());
    const int m = static_cast<int>(static_cast<unsigned>(ymd.month()));
    const int d = static_cast<int>(static_cast<unsigned>(ymd.day()));
    if (!kCandidates[m][d]) {
        return nullptr;
    }
    for (const OneOff& o : kOneOffs) {
        if (o.year == y && o.month == m && o.day == d) {
            return o.name;
        }
    }
    for (const Rule& r : kRules) {
        if (r.month != m || y < r.first || y > r.last) {
            continue;
        }
        int ruleDay = r.day;
        switch (r.on) {
        case On::Day:
            break;
        case On::SecondMonday:
            ruleDay = NthMonday(y, m, 2);
            break;
        case On::ThirdMonday:
            ruleDay = NthMonday(y, m, 3);
            break;
        case On::VernalEquinox:
            ruleDay = equinoxes.Vernal(y);
            break;
        case On::AutumnalEquinox:
            ruleDay = equinoxes.Autumnal(y);
            break;
        }
        if (ruleDay == d) {
            return r.name;
        }
    }
    return nullptr;
}

bool IsSunday(sys_days date)
{
    return std::chrono::weekday{date} == std::chrono::Sunday;
}

// 振替休日: until 2006 the day after a holiday on a Sunday; from 2007 the first day after it
// that is no holiday, so look back over the run of holidays (three days at most) that ends
// yesterday. `date` itself is no 国民の祝日.
bool IsSubstitute(sys_days date, Equinoxes& equinoxes)
{
    if (date < kSubstituteFrom) {
        return false;
    }
    if (date < kAmendment2007) {
        const sys_days before = date - days{1};
        return IsSunday(before) && Named(before, equinoxes) != nullptr;
    }
    for (sys_days d = date - days{1}; Named(d, equinoxes) != nullptr; d -= days{1}) {
        if (IsSunday(d)) {
            return true;
        }
    }
    return false;
}

// 国民の休日: a day between two 国民の祝日; until 2006 not on a Sunday and not on a substitute
// holiday (the caller has ruled that out). `date` itself is no 国民の祝日.
bool IsBetween(sys_days date, Equinoxes& equinoxes)
{
    if (date < kBetweenFrom || (date < kAmendment2007 && IsSunday(date))) {
        return false;
    }
    return Named(date - days{1}, equinoxes) != nullptr && Named(date + days{1}, equinoxes) != nullptr;
}

}  // namespace

std::string HolidayName(int year, int month, int day)
{
    // The years of the platform's date type; the Act covers none before 1948 in any case.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)) {
        return {};
    }
    const sys_days date{std::chrono::year{year} / month / day};
    // Kept from call to call: the calendar and the comparison ask about many days of one year,
    // and each equinox costs a series of sines.
    thread_local Equinoxes equinoxes;
    if (const char* name = Named(date, equinoxes)) {
        return name;
    }
    if (IsSubstitute(date, equinoxes)) {
        return kSubstitute;
    }
    if (IsBetween(date, equinoxes)) {
        return kBetween;
    }
    return {};
}

}  // namespace velmo::calendar
