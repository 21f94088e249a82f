#pragma once
// The words for the core's values, in the interface's language: holiday names, special days'
// dates and the errors of the core's files. The core stays without Qt and without sentences.

#include <QString>
#include <exception>
#include <string>

#include "calendar/holidays.h"
#include "storage/io_error.h"
#include "storage/ride_point_presets.h"
#include "storage/text_field.h"

namespace velmo::ui {

// Returns: the holiday's name; empty for Holiday::None.
QString HolidayDisplayName(calendar::Holiday holiday);

// Returns: a special day's date as storage::MonthDayText writes it ("01月05日"), or translated.
QString MonthDayDisplay(int month, int day);

// "ファイルが見つかりません: /data/Day.dat"
QString IoErrorText(const storage::IoError& error);
// "rules.txt の 5 行目: 知らないキーです: rate"
QString PresetErrorText(const storage::PresetFileError& error);
// "「€」はシフトJIS (コードページ932) で保存できない文字です"
QString EncodingErrorText(const storage::TextEncodingError& error);
// Returns: the words for any of the core's errors above; for anything else (a fault of the
// program) its own text.
QString ExceptionText(const std::exception& error);

}  // namespace velmo::ui
