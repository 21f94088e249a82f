#pragma once
// The texts that the core writes in Japanese (holiday names, file errors), in the interface's
// language. The core stays without Qt and its texts stay as they are stored and tested.

#include <QString>
#include <string>

namespace velmo::ui {

// Returns: the name of a public holiday as calendar::HolidayName gives it, translated.
QString HolidayDisplayName(const std::string& japaneseName);

// Returns: a special day's date as storage::MonthDayText writes it ("01月05日"), or translated.
QString MonthDayDisplay(int month, int day);

// Returns: the message of a storage::IoError or another core error (a rule table's fault, a text
// that Shift_JIS cannot hold, an IC card history that cannot be read), translated; the file's
// name and the values it quotes stay as they are. Japanese comes back unchanged.
QString CoreErrorText(const std::string& japaneseMessage);

}  // namespace velmo::ui
