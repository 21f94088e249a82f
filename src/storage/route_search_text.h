#pragma once
// The text that a route search gives when a result is shared or copied, read for the route form:
// the section, the fare and, when the text carries them, the commuter pass prices.
//
//   Yahoo!乗換案内's shared text           ジョルダン's result text
//     中野⇒新宿                              発着時間：07:45発 → 08:24着
//     2026年3月2日(月)                       所要時間：39分
//     07:45発→07:51着                        乗換回数：1回
//     ----------------                       総額：408円（IC利用）    or （現金）
//     所要時間　6分                           ■六本木一丁目    1番線発
//     運賃[IC優先] 208円    or [現金優先]      ◇四ッ谷    3番線着・4番線発
//     ■中野  ↓ legs  ■新宿                   ■新宿    8番線着
//     (運賃内訳) ..., footer
//
// The text may start with what a copy took along (a date line, a page's title); the first line
// with ⇒ above the summary is Yahoo's heading. Of a text with several routes, the first is read: a
// second 所要時間 or 発着時間 line after the stations ends it. The section is the first and the
// last ■ station (the heading's first and last station where it has none, via stations between),
// each cut at its first blank, which drops a track number. Pass prices are taken wherever 定期券 or 通勤
// comes before "1ヶ月 9,240円" and the like (ヶ ヵ か カ ケ), on its line or on the lines up to
// the next blank one; 通学 and オフピーク prices are not the route's. The first price of each
// length counts. Full-width letters, digits and spaces read as plain ones; lines end in LF,
// CRLF or CR. The time taken grows with the text's length and nothing else.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace velmo::storage {

enum class RouteSearchLayout { Yahoo, Jorudan };

// What a text gave; a value it did not carry stays empty.
struct RouteSearchResult {
    RouteSearchLayout layout = RouteSearchLayout::Yahoo;
    std::string from;  // the section's start, as the text spells it
    std::string to;
    std::optional<std::int32_t> icFare;
    std::optional<std::int32_t> ticketFare;
    std::optional<std::int32_t> pass1;  // yen, 1-month commuter pass
    std::optional<std::int32_t> pass3;
    std::optional<std::int32_t> pass6;

    bool operator==(const RouteSearchResult&) const = default;
};

class RouteSearchTextError : public std::runtime_error {
public:
    enum class Cause {
        NotUtf8,        // bytes that form no UTF-8 text
        UnknownLayout,  // neither layout
        BadAmount,      // a price line whose price does not read or exceeds 32 bits
    };

    // `line` counts from 1; 0 where the fault is in no one line. what() names the cause for a log;
    // the windows word the error themselves.
    RouteSearchTextError(Cause cause, int line, std::string lineText);

    Cause Why() const noexcept { return cause_; }
    int Line() const noexcept { return line_; }
    const std::string& LineText() const noexcept { return lineText_; }

private:
    Cause cause_;
    int line_;
    std::string lineText_;
};

// Returns: what `utf8` (either layout, pasted whole) gives. Throws RouteSearchTextError.
RouteSearchResult ReadRouteSearchText(std::string_view utf8);

}  // namespace velmo::storage
