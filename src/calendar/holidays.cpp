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
    Holiday name;
};

constexpr int kOpen = INT_MAX;

// Rows of one month follow each other; at most one row names any date.
constexpr Rule kRules[] = {
    {1948, kOpen, 1, On::Day, 1, Holiday::NewYearsDay},
    {1948, 1999, 1, On::Day, 15, Holiday::ComingOfAgeDay},
    {2000, kOpen, 1, On::SecondMonday, 0, Holiday::ComingOfAgeDay},
    {1967, kOpen, 2, On::Day, 11, Holiday::NationalFoundationDay},
    {2020, kOpen, 2, On::Day, 23, Holiday::EmperorsBirthday},
    {1948, kOpen, 3, On::VernalEquinox, 0, Holiday::VernalEquinoxDay},
    {1948, 1988, 4, On::Day, 29, Holiday::EmperorsBirthday},
    {1989, 2006, 4, On::Day, 29, Holiday::GreeneryDay},
    {2007, kOpen, 4, On::Day, 29, Holiday::ShowaDay},
    {1948, kOpen, 5, On::Day, 3, Holiday::ConstitutionDay},
    {2007, kOpen, 5, On::Day, 4, Holiday::GreeneryDay},
    {1948, kOpen, 5, On::Day, 5, Holiday::ChildrensDay},
    {1996, 2002, 7, On::Day, 20, Holiday::MarineDay},
    {2003, 2019, 7, On::ThirdMonday, 0, Holiday::MarineDay},
    // The Olympic years moved three holidays by special acts.
    {2020, 2020, 7, On::Day, 23, Holiday::MarineDay},
    {2020, 2020, 7, On::Day, 24, Holiday::SportsDay},
    {2021, 2021, 7, On::Day, 22, Holiday::MarineDay},
    {2021, 2021, 7, On::Day, 23, Holiday::SportsDay},
    {2022, kOpen, 7, On::ThirdMonday, 0, Holiday::MarineDay},
    {2016, 2019, 8, On::Day, 11, Holiday::MountainDay},
    {2020, 2020, 8, On::Day, 10, Holiday::MountainDay},
    {2021, 2021, 8, On::Day, 8, Holiday::MountainDay},
    {2022, kOpen, 8, On::Day, 11, Holiday::MountainDay},
    {1966, 2002, 9, On::Day, 15, Holiday::RespectForTheAgedDay},
    {2003, kOpen, 9, On::ThirdMonday, 0, Holiday::RespectForTheAgedDay},
    {1948, kOpen, 9, On::AutumnalEquinox, 0, Holiday::AutumnalEquinoxDay},
    {1966, 1999, 10, On::Day, 10, Holiday::HealthAndSportsDay},
    {2000, 2019, 10, On::SecondMonday, 0, Holiday::HealthAndSportsDay},
    {2022, kOpen, 10, On::SecondMonday, 0, Holiday::SportsDay},
    {1948, kOpen, 11, On::Day, 3, Holiday::CultureDay},
    {1948, kOpen, 11, On::Day, 23, Holiday::LaborThanksgivingDay},
    {1989, 2018, 12, On::Day, 23, Holiday::EmperorsBirthday},
};

struct OneOff {
    int year;
    int month;
    int day;
    Holiday name;
};

// Days made holidays by acts of their own. The 2019 act deems its two days 国民の祝日 for the
// substitute and in-between rules (which gives 30 April and 2 May 2019); letting the older ones
// count as well changes no date.
constexpr OneOff kOneOffs[] = {
    {1959, 4, 10, Holiday::CrownPrinceAkihitosWedding},
    {1989, 2, 24, Holiday::EmperorShowasFuneral},
    {1990, 11, 12, Holiday::EnthronementCeremony},
    {1993, 6, 9, Holiday::CrownPrinceNaruhitosWedding},
    {2019, 5, 1, Holiday::EnthronementDay},
    {2019, 10, 22, Holiday::EnthronementCeremony},
};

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

// Returns: the 国民の祝日 or one-off holiday on `date`, or Holiday::None.
Holiday Named(sys_days date, Equinoxes& equinoxes)
{
    if (date < kActInForce) {
        return Holiday::None;
    }
    const year_month_day ymd{date};
    const int y = static_cast<int>(ymd.year());
    const int m = static_cast<int>(static_cast<unsigned>(ymd.month()));
    const int d = static_cast<int>(static_cast<unsigned>(ymd.day()));
    if (!kCandidates[m][d]) {
        return Holiday::None;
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
    return Holiday::None;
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
        return IsSunday(before) && Named(before, equinoxes) != Holiday::None;
    }
    for (sys_days d = date - days{1}; Named(d, equinoxes) != Holiday::None; d -= days{1}) {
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
    return Named(date - days{1}, equinoxes) != Holiday::None && Named(date + days{1}, equinoxes) != Holiday::None;
}

}  // namespace

Holiday HolidayName(int year, int month, int day)
{
    // The years of the platform's date type; the Act covers none before 1948 in any case.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)) {
        return Holiday::None;
    }
    const sys_days date{std::chrono::year{year} / month / day};
    // Kept from call to call: the calendar and the comparison ask about many days of one year,
    // and each equinox costs a series of sines.
    thread_local Equinoxes equinoxes;
    if (const Holiday name = Named(date, equinoxes); name != Holiday::None) {
        return name;
    }
    if (IsSubstitute(date, equinoxes)) {
        return Holiday::Substitute;
    }
    if (IsBetween(date, equinoxes)) {
        return Holiday::Between;
    }
    return Holiday::None;
}

}  // namespace velmo::calendar
