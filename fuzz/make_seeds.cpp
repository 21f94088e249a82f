// Writes the seed corpus: real files, made by the program's own writers, one folder per driver.
// Usage: make_seeds <corpus directory>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "storage/routes.h"
#include "storage/settings.h"
#include "storage/special_days.h"
#include "storage/text_field.h"
#include "storage/usage_days.h"
#include "support/sample_route.h"

namespace fs = std::filesystem;
using namespace velmo::storage;
using namespace std::chrono;

namespace {

// The file `name` that `write` leaves in an empty data directory, copied to `corpus/driver/seed`.
template <typename Write>
void Seed(const fs::path& corpus, const char* driver, const char* seed, const char* name, Write write)
{
    // One work directory serves every call, so it is cleared before the writer runs as well as
    // after: a run that stopped halfway would otherwise hand its leftover files to the next
    // writer.
    const fs::path work = corpus / ".work";
    fs::remove_all(work);
    fs::create_directories(work);
    write(work);
    fs::create_directories(corpus / driver);
    // Only `name` is taken; whatever else the writer left, such as the settings beside a usage
    // file, goes with the work directory. Overwriting lets the program run again on a corpus it
    // has already filled.
    fs::copy_file(work / name, corpus / driver / seed, fs::copy_options::overwrite_existing);
    fs::remove_all(work);
}

// A text as it is pasted, copied to `corpus/driver/seed`.
void SeedText(const fs::path& corpus, const char* driver, const char* seed, const std::string& text)
{
    fs::create_directories(corpus / driver);
    // Binary mode keeps the line ends as given, since the seeds differ in \r\n and \n on purpose.
    std::ofstream(corpus / driver / seed, std::ios::binary) << text;
}

// A history as a commuter brings it, written to `corpus/ic_history/seed`.
void SeedHistory(const fs::path& corpus, const char* seed, const std::string& bytes)
{
    fs::create_directories(corpus / "ic_history");
    std::ofstream(corpus / "ic_history" / seed, std::ios::binary) << bytes;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus directory>\n", argv[0]);
        return 2;
    }
    const fs::path corpus = argv[1];

    Seed(corpus, "settings", "first-run.ini", SettingsFileName, [](const fs::path& dir) {
        SettingsFile settings = SettingsFile::Load(dir);
        settings.WriteText("Version", "No", "1.22");
        settings.WriteInt("Location", "Top", 0);
        settings.WriteInt("Location", "Left", 0);
        settings.WriteInt("Location", "Width", 640);
        settings.WriteInt("Location", "Height", 460);
        settings.WriteInt("Setting", "Kukan", -1);
        settings.WriteInt("Setting", "DDC", 0);
        settings.Save();
    });
    Seed(corpus, "settings", "rest-days.ini", SettingsFileName, [](const fs::path& dir) {
        WriteRestDayFlags(dir, {true, false, false, false, false, false, true, true});
        WriteSettingInt(dir, "Setting", "Kukan", 2);
    });

    // Tuesday is toggled three times: the first toggle stores its record, the next two meet a
    // record that is already there. 1 January comes last, so the calls don't follow the calendar.
    Seed(corpus, "usage_days", "toggles.dat", UsageFileName, [](const fs::path& dir) {
        const sys_days monday = 2026y / January / 5;
        ToggleUsage(dir, monday);
        ToggleUsage(dir, monday + days{1});
        ToggleUsage(dir, monday + days{1});
        ToggleUsage(dir, monday + days{1});
        SetUsage(dir, 2026y / January / 1, Usage::Travelled);
    });
    Seed(corpus, "usage_days", "range.dat", UsageFileName, [](const fs::path& dir) {
        WriteRestDayFlags(dir, {true, false, false, false, false, false, true, true});
        sys_days storedThrough{};
        // Both ends count: 12 days of December, 31 of January and 10 of February make 53, across a
        // year's end. 7 January, set afterwards, lies inside the range and so changes a day
        // already stored.
        SetUsageRange(dir, 2025y / December / 20, 2026y / February / 10, Usage::Travelled, storedThrough);
        SetUsage(dir, 2026y / January / 7, Usage::NotTravelled);
    });

    Seed(corpus, "special_days", "new.dat", SpecialDayFileName, CreateSpecialDayFile);
    Seed(corpus, "special_days", "stored.dat", SpecialDayFileName, [](const fs::path& dir) {
        StoreSpecialDay(dir, 1, 5, "仕事始め");
        StoreSpecialDay(dir, 5, 1, "メーデー");
        StoreSpecialDay(dir, 12, 24, "クリスマス・イブ");
        // Takes out the day stored between the other two, so the seed has a removal in its middle.
        RemoveSpecialDay(dir, 5, 1);
    });

    Seed(corpus, "routes", "routes.dat", RouteFileName, [](const fs::path& dir) {
        RouteRecord route = velmo::testing::SampleRoute();
        route.icFare = 483;
        route.icRebateFrom = 10;
        route.icRebatePercent = 10;
        AppendRoute(dir, route);
        // A fresh sample, so the IC figures set above stay with the first route. Two records also
        // give the driver a first and a last route that differ.
        route = velmo::testing::SampleRoute("バス");
        route.sectionStart.clear();
        route.version = 100;  // a record of the earliest format, as the upgrade meets it
        AppendRoute(dir, route);
    });

    // The month counts are spelled three ways (ヶ, ヵ, か), and the breakdown's 170円 is a second
    // price beside the fare of 1,210円.
    SeedText(corpus,
             "route_search_text",
             "yahoo.txt",
             "中野 ⇒ 東京\r\n2026年3月2日(月)\r\n07:45発→08:05着\r\n----------\r\n所要時間　20分\r\n"
             "運賃[IC優先] 1,210円\r\n\r\n■中野\r\n↓ JR中央線快速\r\n■四ツ谷\r\n↓ 丸ノ内線\r\n■東京\r\n\r\n"
             "(運賃内訳)\r\n中野⇒四ツ谷 170円\r\n\r\n定期券 1ヶ月 9,240円 3ヵ月 26,330円 6か月 49,880円\r\n");
    // No line names both ends; they stand only in the station lines, followed by blanks and
    // platform numbers. Two kinds of pass are priced, neither for six months.
    SeedText(corpus,
             "route_search_text",
             "jorudan.txt",
             "発着時間：07:45発 → 08:24着\n所要時間：39分\n乗換回数：1回\n総額：410円（現金）\n"
             "■六本木一丁目    1番線発 \n◇四ッ谷　3番線着\n■新宿    8番線着 \n\n"
             "定期代\n通学 1ヶ月：5,000円\n通勤 1ヶ月：16,560円  3ヶ月：47,200円\n");
    // The rows carry no year. The driver imports on 15 March 2026 and accepts no later day, so
    // 12/26 has to fall in 2025. Amounts with a thousands comma are quoted, and the yen sign comes
    // in three forms.
    SeedHistory(corpus,
                "mobile-commas.csv",
                "月日,種別,利用場所,種別,利用場所,残高,入金・利用額\n"
                "03/13,入,中野,出,新宿,\"\\1,362\",-208\n"
                "03/12,入,都六本木,出,ﾒ大手町,\"￥1,700\",\"-1,200\"\n"
                "01/05,ｵｰﾄ,ﾁｬｰｼﾞ,,,\"\\2,900\",\"+3,000\"\n"
                "12/26,入,新宿,出,中野,¥110,-208\n");
    // With tabs between the fields, \1,570 needs no quotes.
    SeedHistory(corpus,
                "mobile-tabs.txt",
                "月日\t種別\t利用場所\t種別\t利用場所\t残高\t入金・利用額\r\n"
                "09/17\t入\tﾅｶﾉ\t出\tｼﾝｼﾞｭｸ\t￥328\t-208\r\n"
                "03/13\t物販\t\t\t\t\\1,570\t-130\r\n");
    // Here the signs are the other way round: a purchase is 130 and a charge -3000, while the
    // tables above write -130 and +3,000. The ride on a pass costs 0.
    const std::string reader =
        "カードID=JE802B12345678901\r\n"
        "利用年月日,定期,鉄道会社名,入場駅/事業者名,定期,鉄道会社名,出場駅/降車場所,"
        "利用額(円),残額(円),メモ\r\n"
        "2026/01/06,定,JR東日本,中野,定,JR東日本,新宿,0,1570,\r\n"
        "2026/01/05,,,物販,,,,130,1778,\r\n"
        "2025/12/30,,,,,,,-3000,2288,チャージ\r\n";
    SeedHistory(corpus, "reader-utf8.csv", "\xEF\xBB\xBF" + reader);
    // The UTF-8 length is ample as the size: code page 932 needs two bytes for a kanji that takes
    // three in UTF-8.
    SeedHistory(corpus, "reader-cp932.csv", EncodeCodePage932(reader, reader.size()));
    return 0;
}
