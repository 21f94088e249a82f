#pragma once
// Japanese public holidays by the Act on National Holidays, as amended to this day.

namespace velmo::calendar {

// Each holiday the Act or an act of its own has named; the windows word them. A name the law
// changed over the years (体育の日 → スポーツの日) is one key for each name.
enum class Holiday {
    None,
    NewYearsDay,
    ComingOfAgeDay,
    NationalFoundationDay,
    EmperorsBirthday,
    VernalEquinoxDay,
    GreeneryDay,
    ShowaDay,
    ConstitutionDay,
    ChildrensDay,
    MarineDay,
    SportsDay,
    MountainDay,
    RespectForTheAgedDay,
    AutumnalEquinoxDay,
    HealthAndSportsDay,
    CultureDay,
    LaborThanksgivingDay,
    CrownPrinceAkihitosWedding,
    EmperorShowasFuneral,
    EnthronementCeremony,
    CrownPrinceNaruhitosWedding,
    EnthronementDay,
    Substitute,  // 振替休日
    Between,     // 国民の休日, a day between two holidays
};
inline constexpr Holiday LastHoliday = Holiday::Between;

// Returns: the public holiday on the date, Holiday::Substitute for a substitute holiday, or
// Holiday::None. A month outside 1-12 gives None; the day is not validated (a day that no rule
// names, 0 or 32, gives None). Every date of the years 1-9999 gets an answer.
Holiday HolidayName(int year, int month, int day);

}  // namespace velmo::calendar
