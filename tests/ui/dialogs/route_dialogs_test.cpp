// The route list and route information dialogs, opened as the main window's commands open them.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScreen>
#include <fstream>

#include "dialogs_fixture.h"
#include "storage/held_passes.h"
#include "storage/ride_point_presets.h"
#include "storage/routes.h"
#include "ui/dialogs/route_dialog.h"
#include "ui/dialogs/route_list_dialog.h"
#include "ui/dialogs/route_search_paste_dialog.h"

namespace velmo::ui::test {
namespace {

// The warning of a field that holds no whole number.
QString NoNumber(const char* field)
{
    // The field's caption is a narrow UTF-8 literal, so it is decoded with fromUtf8 before the
    // fixed ending is joined on: "切符代" gives "切符代は整数で入力して下さい！".
    return QString::fromUtf8(field) + QStringLiteral("は整数で入力して下さい！");
}
// The lower bound of 1 holds for the cases that also type a coupon price. The case that types only
// the rides expects a wording with 0 as its lower bound, so it spells out its own message.
const QString RidesOutOfRange = QStringLiteral("枚数は1～32767枚で入力して下さい！");

// One thing to type or compare: a widget's object name and the text for it. The name only points
// at a string literal, so a Field may be copied freely and nothing owns it.
struct Field {
    const char* name;
    QString text;
};

// One input that the form must refuse. A test first fills in a valid route and then types these
// fields over it, so the case's own values are the sole reason for the refusal.
struct RefusedCase {
    const char* title;
    // Typed in this order, the last text winning where a field was already filled. It may be
    // empty, when the refusal comes from what the test itself has set up.
    std::vector<Field> fields;
    QString message;
    // Object name of the control that must have the focus after the refusal.
    const char* focus;
};

// Drives the list and the form through their buttons, by object name. In the list Button1 adds or
// selects, Button2 closes, Button3 edits and Button4 deletes; in the form Button1 is OK and
// Button2 cancels. Both windows are the same objects each time they open, which is why tests may
// keep pointers to their controls from one opening to the next.
class RouteDialogsTest : public DialogsTest {
protected:
    QWidget* List() { return &All().RouteList(); }
    QWidget* Input() { return &All().Route(); }

    // Opens "定期情報(&T)..." and presses "追加".
    void OpenAddForm()
    {
        // The ASSERT at the end of this helper leaves only the helper when it fails. The calling
        // test runs on, so a form that did not open shows up as a row of later failures too.
        All().OpenRouteSettings();
        Click(List(), "Button1");
        ASSERT_TRUE(Input()->isVisible());
    }

    // Takes an initializer_list so that a test can write the fields as a braced list. The vector
    // of a RefusedCase does not convert to one, hence the separate loops over refused.fields.
    void Fill(std::initializer_list<Field> fields)
    {
        for (const Field& field : fields)
            SetText(Input(), field.name, field.text);
    }

    // Stores one route through the form and closes the list again. Routes are appended, so with an
    // empty file the first call makes record 0, the second record 1; tests rely on that order for
    // their row and record numbers.
    void AddRoute(const QString& name, const QString& start = {}, const QString& end = {})
    {
        OpenAddForm();
        // The fare is filled in because the form refuses one below 1. 230 is therefore the fare of
        // every route that this helper adds.
        Fill({{"Edit1", name}, {"Edit2", start}, {"Edit3", end}, {"Edit4", "230"}});
        Click(Input(), "Button1");
        // The text after << is evaluated only when the assertion fails, so front() is not called
        // on an empty list of messages.
        ASSERT_TRUE(recorder.Messages().empty()) << recorder.Messages().front().text.toStdString();
        Click(List(), "Button2");
    }

    // Types the case's values into the open form and presses OK: the form refuses them with the
    // case's message, on the case's field, and stores nothing. Closes the form and the list.
    void ExpectRefused(const RefusedCase& refused)
    {
        // Overwrites what the caller has filled in; fields that the case does not name keep the
        // caller's valid values.
        for (const Field& field : refused.fields)
            SetText(Input(), field.name, field.text);
        Click(Input(), "Button1");
        // Comparing the whole list also proves that one message came and not several: checking
        // stops at the first failing field.
        EXPECT_EQ(recorder.Texts(), QStringList{refused.message});
        // Emptied here, or this message would be counted with those of the next case.
        recorder.Clear();
        EXPECT_EQ(FocusName(Input()), QString::fromLatin1(refused.focus));
        // Holds only while no route has been stored in the test, so call this helper before
        // anything is added.
        EXPECT_FALSE(Exists("Velmo.dat"));
        // The refusal leaves the form open. Form and list are both closed so that the next case
        // starts from the main window's command again.
        Click(Input(), "Button2");
        Click(List(), "Button2");
    }

    QListWidget* ListBox() { return Find<QListWidget>(List(), "ListBox1"); }

    // Selects the item without making it the current one. The row must exist: item() returns null
    // beyond the last row.
    void SelectRow(int row) { ListBox()->item(row)->setSelected(true); }

    // Reads the labels from the widget and not from Velmo.dat, so a test can tell a list that was
    // not renewed from a file that was not written.
    QStringList ListedRoutes()
    {
        QStringList labels;
        for (int row = 0; row < ListBox()->count(); ++row)
            labels << ListBox()->item(row)->text();
        return labels;
    }
};

// Checks each refusal of the form's original and IC card fields one at a time: message, caption,
// icon, focus, and that no file appears. Two cases with two bad fields fix the order of the
// checks: the fare comes before the 6-month pass, and the IC fare before the remark.
TEST_F(RouteDialogsTest, OkRefusesTheFirstFailingFieldAndStoresNothing)
{
    // The limits come from the stored widths. 2147483648 is one more than a signed 32-bit number
    // holds. Of 65536 the low 16 bits are 0 and of 65537 they are 1, so a check made after
    // narrowing would let both through. Commas must part groups of three: "2,30", "1,0000",
    // "1234,567" and ",000" each break that. Points count tenths of a percent, so 1001 is 100.1%.
    const std::vector<RefusedCase> cases = {
        {"empty name", {{"Edit1", ""}}, QStringLiteral("名称を入力して下さい！"), "Edit1"},
        {"fare 0", {{"Edit4", "0"}}, QStringLiteral("切符代は1円以上で入力して下さい！"), "Edit4"},
        {"fare with a trailing blank", {{"Edit4", "230 "}}, NoNumber("切符代"), "Edit4"},
        {"fare beyond 32 bits", {{"Edit4", "2147483648"}}, NoNumber("切符代"), "Edit4"},
        {"fare beyond 32 bits, grouped", {{"Edit4", "2,147,483,648円"}}, NoNumber("切符代"), "Edit4"},
        {"fare grouped wrongly", {{"Edit4", "2,30"}}, NoNumber("切符代"), "Edit4"},
        {"fare with yen twice", {{"Edit4", "230円円"}}, NoNumber("切符代"), "Edit4"},
        {"coupon price in letters", {{"Edit9", "千円"}}, NoNumber("回数券"), "Edit9"},
        {"empty 3-month field", {{"Edit6", ""}}, NoNumber("３ヶ月定期券"), "Edit6"},
        {"rides not a number", {{"Edit10", "x"}}, QStringLiteral("枚数は整数で入力して下さい！"), "Edit10"},
        {"coupon price without rides", {{"Edit9", "1500"}, {"Edit10", "0"}}, RidesOutOfRange, "Edit10"},
        {"rides 65536 would store as 0", {{"Edit9", "1500"}, {"Edit10", "65536"}}, RidesOutOfRange, "Edit10"},
        {"rides 65537 would store as 1", {{"Edit9", "1500"}, {"Edit10", "65537"}}, RidesOutOfRange, "Edit10"},
        {"rides beyond 16 bits", {{"Edit9", "1500"}, {"Edit10", "32768"}}, RidesOutOfRange, "Edit10"},
        {"rides 100000", {{"Edit9", "1500"}, {"Edit10", "100000"}}, RidesOutOfRange, "Edit10"},
        {"rides beyond 16 bits without coupons",
         {{"Edit10", "65537"}},
         QStringLiteral("枚数は0～32767枚で入力して下さい！"),
         "Edit10"},
        {"bad fare and bad 6-month", {{"Edit4", "abc"}, {"Edit7", "x"}}, NoNumber("切符代"), "Edit4"},
        {"bad 1-month price", {{"Edit5", "1.5"}}, NoNumber("１ヶ月定期券"), "Edit5"},
        {"1-month price with four digits before a comma", {{"Edit5", "1234,567"}}, NoNumber("１ヶ月定期券"), "Edit5"},
        {"bad 6-month price", {{"Edit7", "x"}}, NoNumber("６ヶ月定期券"), "Edit7"},
        {"bad prepaid price", {{"Edit11", "1,0000"}}, NoNumber("購入金額"), "Edit11"},
        {"bad prepaid value", {{"Edit12", ",000"}}, NoNumber("使用金額"), "Edit12"},
        {"name outside code page 932",
         {{"Edit1", QStringLiteral("線🚃")}},
         QStringLiteral("名称に使用できない文字が含まれています！"),
         "Edit1"},
        {"section outside code page 932",
         {{"Edit3", QStringLiteral("駅😀")}},
         QStringLiteral("区間に使用できない文字が含まれています！"),
         "Edit3"},
        {"remark outside code page 932",
         {{"Edit8", QStringLiteral("😀")}},
         QStringLiteral("備考に使用できない文字が含まれています！"),
         "Edit8"},
        {"IC fare not a number", {{"IcFareEdit", "百六十八円"}}, NoNumber("IC運賃"), "IcFareEdit"},
        {"empty rebate start",
         {{"IcRebateFromEdit", ""}},
         QStringLiteral("還元開始は整数で入力して下さい！"),
         "IcRebateFromEdit"},
        {"negative rebate start",
         {{"IcRebateFromEdit", "-1"}},
         QStringLiteral("還元開始は0～32767回で入力して下さい！"),
         "IcRebateFromEdit"},
        {"rebate start beyond 16 bits",
         {{"IcRebateFromEdit", "32768"}},
         QStringLiteral("還元開始は0～32767回で入力して下さい！"),
         "IcRebateFromEdit"},
        {"rate above 100%",
         {{"IcRebatePercentEdit", "101"}},
         QStringLiteral("還元率は0～100%で入力して下さい！"),
         "IcRebatePercentEdit"},
        {"points above 100%",
         {{"IcPointsEdit", "1001"}},
         QStringLiteral("乗車ポイントは0～1000(0.1%単位)で入力して下さい！"),
         "IcPointsEdit"},
        {"bad IC fare before a bad remark",
         {{"IcFareEdit", "x"}, {"Edit8", QStringLiteral("😀")}},
         NoNumber("IC運賃"),
         "IcFareEdit"},
    };
    // Started once for the whole table. The cases share the windows and the recorder, so each pass
    // has to close and clear what it used.
    Start();
    for (const RefusedCase& refused : cases) {
        SCOPED_TRACE(refused.title);
        OpenAddForm();
        // A valid name and fare first, then the case's fields over them. Without these, most cases
        // would stop at the empty name and never reach the field they are about.
        Fill({{"Edit1", QStringLiteral("東西線")}, {"Edit4", "230"}});
        for (const Field& field : refused.fields)
            SetText(Input(), field.name, field.text);
        Click(Input(), "Button1");
        // An ASSERT, since the next lines index the first message.
        ASSERT_EQ(recorder.Messages().size(), 1u);
        EXPECT_EQ(recorder.Messages()[0].text, refused.message);
        EXPECT_EQ(recorder.Messages()[0].caption, QStringLiteral("警告"));
        EXPECT_EQ(recorder.Messages()[0].icon, QMessageBox::Warning);
        recorder.Clear();
        EXPECT_EQ(FocusName(Input()), QString::fromLatin1(refused.focus));
        // The form stays open with what was typed, so that the user can correct the one field.
        EXPECT_TRUE(Input()->isVisible());
        // Looked for in each pass: a case that was accepted by mistake would leave the file behind
        // and fail the later passes as well.
        EXPECT_FALSE(Exists("Velmo.dat"));
        Click(Input(), "Button2");
        Click(List(), "Button2");
    }
}

// Follows one route from the form to the file and to the list, with the less usual ways of writing
// a number mixed in.
TEST_F(RouteDialogsTest, AddStoresTheFieldsAndShowsTheListAgain)
{
    Start();
    OpenAddForm();
    EXPECT_EQ(Input()->windowTitle(), QStringLiteral("定期情報－追加"));
    EXPECT_EQ(Find<QLineEdit>(Input(), "Edit6")->text(), QStringLiteral("0"));
    // Besides plain decimals the form takes hexadecimal with 0x or $, a leading blank and a sign.
    // 0x1F40 is 4096 + 3840 + 64 = 8000, and $3E8 is 768 + 224 + 8 = 1000. Pass prices may be
    // negative here, unlike the fare. Edit5, Edit6 and Edit7 are the 1-, 3- and 6-month passes.
    Fill({{"Edit1", QStringLiteral("東西線")},
          {"Edit2", QStringLiteral("中野")},
          {"Edit3", QStringLiteral("大手町")},
          {"Edit4", "230"},
          {"Edit9", "2300"},
          {"Edit10", "32767"},
          {"Edit5", "0x1F40"},
          {"Edit6", "-1"},
          {"Edit7", " +40000"},
          {"Edit11", "$3E8"},
          {"Edit12", "1100"},
          {"Edit8", QStringLiteral("通勤")}});
    Click(Input(), "Button1");
    EXPECT_TRUE(recorder.Messages().empty());
    EXPECT_FALSE(Input()->isVisible());
    EXPECT_TRUE(List()->isVisible());
    // The label is the name, then the section in brackets with a hyphen between its ends.
    EXPECT_EQ(ListedRoutes(), QStringList{QStringLiteral("東西線 (中野-大手町)")});

    // Read back from the file through the storage functions, so the check does not depend on what
    // the form or the list still hold.
    const storage::RouteRecord stored = storage::ReadRoute(dir, 0);
    EXPECT_EQ(stored.fare, 230);
    EXPECT_EQ(stored.couponPrice, 2300);
    EXPECT_EQ(stored.couponRides, 32767);  // the most that 16 bits hold
    // The slot is the number of months less one: 1 month in slot 0, 3 months in slot 2, 6 months
    // in slot 5. The form has no field for the other three, and they stay 0.
    EXPECT_EQ(stored.passPrice, (std::array<std::int32_t, 6>{8000, 0, -1, 0, 0, 40000}));
    EXPECT_EQ(stored.prepaidPrice, 1000);
    EXPECT_EQ(stored.prepaidValue, 1100);
    EXPECT_EQ(stored.remarks, "通勤");
}

// Amounts and counts as typed with the IME on: full-width digits, thousands separators, a trailing 円.
TEST_F(RouteDialogsTest, AmountsAreTakenAsTypedWithTheImeOn)
{
    Start();
    OpenAddForm();
    // Each field takes a different mix: full-width digits alone, with a full-width comma and 円,
    // half-width digits with a comma, and a sign before grouped digits. "２，１００円" must come out as
    // 2100.
    Fill({{"Edit1", QStringLiteral("東西線")},
          {"Edit4", QStringLiteral("２１０")},
          {"Edit9", QStringLiteral("２，１００円")},
          {"Edit10", QStringLiteral("１１")},
          {"Edit5", QStringLiteral("13,870")},
          {"Edit6", QStringLiteral("１３，８７０")},
          {"Edit7", QStringLiteral("-1,000")},
          {"Edit11", QStringLiteral("1,000円")},
          {"Edit12", QStringLiteral("1100円")},
          {"IcFareEdit", QStringLiteral("２０８円")},
          {"IcRebateFromEdit", QStringLiteral("１１")}});
    Click(Input(), "Button1");
    // The message is written out on failure, since it names the field whose spelling was not
    // accepted.
    ASSERT_TRUE(recorder.Messages().empty()) << recorder.Messages().front().text.toStdString();
    const storage::RouteRecord stored = storage::ReadRoute(dir, 0);
    EXPECT_EQ(stored.fare, 210);
    EXPECT_EQ(stored.couponPrice, 2100);
    EXPECT_EQ(stored.couponRides, 11);
    // 13870 appears twice on purpose: once typed in half-width and once in full-width characters,
    // with the same result.
    EXPECT_EQ(stored.passPrice, (std::array<std::int32_t, 6>{13870, 0, 13870, 0, 0, -1000}));
    EXPECT_EQ(stored.prepaidPrice, 1000);
    EXPECT_EQ(stored.prepaidValue, 1100);
    EXPECT_EQ(stored.icFare, 208);
    EXPECT_EQ(stored.icRebateFrom, 11);
}

// Pins down where the IC card's values lie in the 256-byte record. A route without a card must
// leave those bytes at 0, and an edit that changes nothing must not alter any byte of the file.
TEST_F(RouteDialogsTest, TheIcCardGoesIntoTheReservedBytesAndComesBackOnEdit)
{
    Start();
    // Record 0, kept for comparison: it shows what the card's bytes look like when nobody fills in
    // the group.
    AddRoute(QStringLiteral("東西線"));  // no IC card
    OpenAddForm();
    EXPECT_EQ(Find<QLineEdit>(Input(), "IcFareEdit")->text(), QStringLiteral("0"));
    Fill({{"Edit1", QStringLiteral("田園都市線")},
          {"Edit4", "170"},
          {"IcFareEdit", "168"},
          {"IcRebateFromEdit", "10"},
          {"IcRebatePercentEdit", "10"},
          {"IcPointsEdit", "900"}});
    Click(Input(), "Button1");
    ASSERT_TRUE(recorder.Messages().empty());

    const std::string bytes = Bytes("Velmo.dat");
    // Two records of 256 bytes and nothing else: the file has no header, so record n starts at n *
    // 256.
    ASSERT_EQ(bytes.size(), 2u * 256);
    const std::string plain = bytes.substr(0, 256);
    const std::string withIc = bytes.substr(256, 256);
    // Bytes 241 to 255, the last fifteen of the record, are all 0 without a card.
    EXPECT_EQ(plain.substr(241, 15), std::string(15, '\0'));
    // Little-endian: the fare in 4 bytes at 241, then three 16-bit values, the rebate start at
    // 245, the percentage at 247 and the points at 249. 900 is 0x0384 and so lies as 84 03. The
    // length 6 must be given, because a string built from the bare literal would end at its first
    // zero byte.
    EXPECT_EQ(withIc.substr(241, 10), Le32(168) + std::string("\x0A\x00\x0A\x00\x84\x03", 6));
    // The first rule shape and no fixed points are stored as zeros too.
    EXPECT_EQ(withIc.substr(251, 5), std::string(5, '\0'));

    // Closes the list and opens it anew, so that the form is filled from the stored record.
    Click(List(), "Button2");
    All().OpenRouteSettings();
    SelectRow(1);
    Click(List(), "Button3");
    for (const Field& field : std::vector<Field>{
             {"IcFareEdit", "168"}, {"IcRebateFromEdit", "10"}, {"IcRebatePercentEdit", "10"}, {"IcPointsEdit", "900"}})
        EXPECT_EQ(Find<QLineEdit>(Input(), field.name)->text(), field.text) << field.name;
    // Saved unchanged, the record stays byte for byte the same.
    Click(Input(), "Button1");
    EXPECT_EQ(Bytes("Velmo.dat"), bytes);
}

// The held pass is tied to its record's bytes; an edit in the form stores it again against the new ones.
TEST_F(RouteDialogsTest, AnEditInTheFormKeepsTheHeldPass)
{
    // Two routes are added so that a pass written to the wrong record would be noticed.
    Start();
    AddRoute(QStringLiteral("東西線"));
    AddRoute(QStringLiteral("南北線"));
    const storage::PassInHand held{true, std::chrono::sys_days{std::chrono::year{2027} / 3 / 31}};
    // Written only after both routes are stored, because it is tied to the bytes that record 1 has
    // at this moment.
    storage::WriteHeldPass(dir, 1, held);

    Click(List(), "Button2");
    All().OpenRouteSettings();
    SelectRow(1);
    Click(List(), "Button3");
    // The new fare changes the record's bytes. The pass tied to the old bytes would no longer
    // match, unless saving the form ties it again.
    Fill({{"Edit4", "990"}});
    Click(Input(), "Button1");
    ASSERT_TRUE(recorder.Messages().empty());
    EXPECT_EQ(storage::ReadRoute(dir, 1).fare, 990);
    EXPECT_EQ(storage::ReadHeldPass(dir, 1), held);
    // Record 0 never had a pass, and saving record 1 must not give it one.
    EXPECT_EQ(storage::ReadHeldPass(dir, 0), std::nullopt);
}

// Checks the layout by the relations between controls, and the Tab order by walking it, because
// neither follows from the other.
TEST_F(RouteDialogsTest, TheIcCardGroupSitsBetweenTheGroupsAndTheRemarks)
{
    Start();
    OpenAddForm();
    // geometry() counts from the parent widget, so these rectangles can be compared with each
    // other and with the form's rect() only as long as the controls are placed in the form itself.
    const QRect group = Find<QWidget>(Input(), "IcCardGroup")->geometry();
    const QRect passes = Find<QWidget>(Input(), "GroupBox1")->geometry();
    const QRect remarks = Find<QWidget>(Input(), "Edit8")->geometry();
    const QRect ok = Find<QWidget>(Input(), "Button1")->geometry();
    // QRect's bottom() is the last row inside the rectangle, so a strict comparison allows groups
    // that touch but none that overlap.
    EXPECT_GT(group.top(), passes.bottom());
    EXPECT_LT(group.bottom(), remarks.top());
    // Only the distance of 32 pixels from the remarks to OK is fixed; both may move down together
    // when a group is put in above them.
    EXPECT_EQ(ok.top() - remarks.top(), 304 - 272);  // as designed
    EXPECT_LE(ok.bottom(), Input()->height());
    EXPECT_TRUE(Input()->rect().contains(group));

    // The last field before the IC card group, so the first Tab must enter the group.
    QWidget* field = Find<QLineEdit>(Input(), "Edit12");
    field->setFocus();
    QStringList order;
    for (int step = 0; step < 5; ++step) {
        // Each key goes to whichever widget has the focus at that step. Sending them all to the
        // first field would not walk the order.
        QTest::keyClick(Input()->focusWidget(), Qt::Key_Tab);
        order << FocusName(Input());
    }
    // The four card fields come in reading order, and the fifth Tab goes on to the off-peak
    // passes.
    EXPECT_EQ(order,
              (QStringList{"IcFareEdit", "IcRebateFromEdit", "IcRebatePercentEdit", "IcPointsEdit", "OffPeak1Edit"}));
}

// Two bytes, low byte first, for comparison with a record. Le16(40) is 28 00, and the zero byte
// counts, as the string is built from a list of characters and not from a terminated one.
std::string Le16(std::int16_t value)
{
    // Made unsigned before the shift, so that a negative value gives its plain high byte: -1
    // becomes FF FF.
    const auto bits = static_cast<std::uint16_t>(value);
    return {static_cast<char>(bits & 0xFF), static_cast<char>(bits >> 8)};
}

// Off-peak prices at 152-163, the bands at 176-191, the shape at 251 and the fixed points at 252:
// written from the form, shown again on edit, and written back byte for byte.
TEST_F(RouteDialogsTest, OffPeakPassesAndTheRuleGoIntoTheReservedBytes)
{
    Start();
    OpenAddForm();
    // An empty form shows 0 for a price and the first rule shape, which are also what a record of
    // zeros means.
    EXPECT_EQ(Find<QLineEdit>(Input(), "OffPeak1Edit")->text(), QStringLiteral("0"));
    EXPECT_EQ(Find<QComboBox>(Input(), "IcRuleShapeCombo")->currentText(), QStringLiteral("○回目で1回分、以降○%"));
    Fill({{"Edit1", QStringLiteral("東上線")},
          {"Edit4", "170"},
          {"OffPeak1Edit", "11560"},
          {"OffPeak3Edit", "32950"},
          {"OffPeak6Edit", "62420"},
          {"IcFareEdit", "168"},
          {"IcPointsEdit", "5"}});
    // Index 2 is the shape by the month's number of rides. Changing the index alone must switch
    // the fields: the bands take input and the rebate start no longer does.
    Find<QComboBox>(Input(), "IcRuleShapeCombo")->setCurrentIndex(2);
    EXPECT_FALSE(Find<QLineEdit>(Input(), "IcRebateFromEdit")->isEnabled());
    EXPECT_TRUE(Find<QLineEdit>(Input(), "IcBand1FromEdit")->isEnabled());
    // Only two of the four bands are filled in, to see what the form writes for the others.
    Fill({{"IcBand1FromEdit", "8"},
          {"IcBand1RateEdit", "40"},
          {"IcBand2FromEdit", "16"},
          {"IcBand2RateEdit", "80"},
          {"IcFixedPointsEdit", "5"}});
    Click(Input(), "Button1");
    ASSERT_TRUE(recorder.Messages().empty()) << recorder.Texts().join('\n').toStdString();

    const std::string bytes = Bytes("Velmo.dat");
    ASSERT_EQ(bytes.size(), 256u);
    // Three 32-bit prices one after another: 1 month at 152, 3 months at 156, 6 months at 160.
    EXPECT_EQ(bytes.substr(152, 12), Le32(11560) + Le32(32950) + Le32(62420));
    // Each band takes 4 bytes, its first ride and then its rate in tenths of a percent, so 40 is
    // 4%. Bands 3 and 4 were left alone and fill the last 8 bytes with zeros.
    EXPECT_EQ(bytes.substr(176, 16), Le16(8) + Le16(40) + Le16(16) + Le16(80) + std::string(8, '\0'));
    // The shape is stored as its index in the combo box, in one byte. The fixed points follow
    // directly at 252, an odd layout that leaves no gap for alignment.
    EXPECT_EQ(bytes.substr(251, 3), std::string("\x02", 1) + Le16(5));
    // The points as a rate keep their own place at 249. They and the fixed points are both 5 here
    // but are separate fields.
    EXPECT_EQ(bytes.substr(249, 2), Le16(5));

    Click(List(), "Button2");
    All().OpenRouteSettings();
    SelectRow(0);
    Click(List(), "Button3");
    EXPECT_EQ(Find<QComboBox>(Input(), "IcRuleShapeCombo")->currentIndex(), 2);
    // A sample of each kind of field, with a band that was never filled in: its zeros come back as
    // "0" and not as an empty text, which the form would refuse as no number.
    for (const Field& field : std::vector<Field>{{"OffPeak3Edit", "32950"},
                                                 {"IcBand2FromEdit", "16"},
                                                 {"IcBand2RateEdit", "80"},
                                                 {"IcBand3FromEdit", "0"},
                                                 {"IcFixedPointsEdit", "5"}})
        EXPECT_EQ(Find<QLineEdit>(Input(), field.name)->text(), field.text) << field.name;
    Click(Input(), "Button1");
    EXPECT_EQ(Bytes("Velmo.dat"), bytes);
}

// Checks the rules that span several fields: bands must rise without a gap, and rebate and points
// together may not exceed the fare. At the end it shows that only the fields of the chosen shape
// enter that sum.
TEST_F(RouteDialogsTest, TheRuleRefusesBandsOutOfOrderAndRidesThatEarnMoreThanTheFare)
{
    // The sums are in tenths of a percent: a band of 1000 and points of 1 make 1001, just over the
    // whole fare. Bands starting at 11 and 11 do not rise. Band 2 at 31 behind a band 1 left at 0
    // leaves a gap. Fixed points of 101 exceed the IC fare of 100 by one.
    const std::vector<RefusedCase> cases = {
        {"band rate above 100%",
         {{"IcBand1FromEdit", "11"}, {"IcBand1RateEdit", "1001"}},
         QStringLiteral("還元帯の率は0～1000(0.1%単位)で入力して下さい！"),
         "IcBand1RateEdit"},
        {"bands not rising",
         {{"IcBand1FromEdit", "11"}, {"IcBand2FromEdit", "11"}},
         QStringLiteral("還元帯は帯1から順に、開始回の小さい順に入力して下さい！"),
         "IcBand2FromEdit"},
        {"a band after the end",
         {{"IcBand2FromEdit", "31"}},
         QStringLiteral("還元帯は帯1から順に、開始回の小さい順に入力して下さい！"),
         "IcBand2FromEdit"},
        {"band and points above the fare",
         {{"IcBand1FromEdit", "1"}, {"IcBand1RateEdit", "1000"}, {"IcPointsEdit", "1"}},
         QStringLiteral("還元率と乗車ポイントの合計が運賃の100%を超えています！"),
         "IcPointsEdit"},
        {"fixed points above the IC fare",
         {{"IcFareEdit", "100"}, {"IcFixedPointsEdit", "101"}},
         QStringLiteral("固定ポイントはIC運賃以下で入力して下さい！"),
         "IcFixedPointsEdit"},
        {"negative fixed points",
         {{"IcFixedPointsEdit", "-5"}},
         QStringLiteral("固定ポイントは0～32767円で入力して下さい！"),
         "IcFixedPointsEdit"},
    };
    Start();
    for (const RefusedCase& refused : cases) {
        SCOPED_TRACE(refused.title);
        OpenAddForm();
        // Chosen again in each pass, before the values are typed, because the bands count only
        // under a shape that uses them.
        Find<QComboBox>(Input(), "IcRuleShapeCombo")->setCurrentIndex(1);
        Fill({{"Edit1", QStringLiteral("阪急線")}, {"Edit4", "230"}});
        ExpectRefused(refused);
    }
    // Under the first shape the rebate counts, not the bands that the fields may still hold.
    OpenAddForm();
    // The rebate here is in whole percents: 100 is 1000 tenths, and the point makes it 1001. Band
    // 1 holds a rate of 0, so a form that wrongly summed the bands would find 1 and accept the
    // route. That the refusal comes proves which fields were read. The reopened form must also be
    // back at the first shape by itself.
    Fill({{"Edit1", QStringLiteral("山手線")},
          {"Edit4", "170"},
          {"IcRebatePercentEdit", "100"},
          {"IcPointsEdit", "1"},
          {"IcBand1FromEdit", "1"},
          {"IcBand1RateEdit", "0"}});
    Click(Input(), "Button1");
    EXPECT_EQ(recorder.Texts(), QStringList{QStringLiteral("還元率と乗車ポイントの合計が運賃の100%を超えています！")});
    recorder.Clear();
    // With the points at 0 the sum is exactly 100%, which is within the limit. What remains to
    // refuse is the off-peak price, and the focus must go there.
    SetText(Input(), "OffPeak6Edit", "x");
    SetText(Input(), "IcPointsEdit", "0");
    Click(Input(), "Button1");
    EXPECT_EQ(recorder.Texts().size(), 1);
    EXPECT_EQ(FocusName(Input()), QStringLiteral("OffPeak6Edit"));
}

// The revision's bytes, offset and value: the first day at 140, the new fares at 144 and 164, the
// 1-, 3- and 6-month passes at 168, 100, 104, the off-peak ones at 120, 128, 132.
struct RevisionBytes {
    // Offset within the 256-byte record, not within the file.
    std::size_t at;
    // Stored as 4 bytes, low byte first. The entries of 0 belong to the fields that the test
    // leaves alone, the IC fare at 164 and the 3-month off-peak pass at 128; they are checked like
    // the others.
    std::int32_t value;
};

// 46095 is 14 March 2026 counted from 30 December 1899.
const RevisionBytes StoredRevision[] = {
    {140, 46095}, {144, 210}, {164, 0}, {168, 7840}, {100, 22350}, {104, 42340}, {120, 6670}, {128, 0}, {132, 36000}};

// Ticked, the revision goes into its bytes and every other byte is that of the same route without
// it; it comes back on edit; unticked, its bytes are 0 again whatever its fields still hold.
TEST_F(RouteDialogsTest, AFareRevisionIsStoredShownAndClearedToZeros)
{
    // Stores the same route twice, once with a revision and once without, and uses the second as
    // the pattern for every byte that the revision must not touch. It then loads, saves and
    // unticks the first.
    Start();
    OpenAddForm();
    // These two pointers are used again after the form has been closed and reopened, which works
    // because the form is shown again and not built anew.
    auto* ticked = Find<QCheckBox>(Input(), "RevisionCheck");
    auto* day = Find<QDateEdit>(Input(), "RevisionDateEdit");
    EXPECT_FALSE(ticked->isChecked());
    EXPECT_FALSE(day->isEnabled());
    EXPECT_FALSE(Find<QLineEdit>(Input(), "RevisedOffPeak6Edit")->isEnabled());
    EXPECT_EQ(Find<QLineEdit>(Input(), "RevisedPass1Edit")->text(), QStringLiteral("0"));
    // Both records must be filled alike, or the comparison of the whole records below would fail
    // for reasons that have nothing to do with the revision.
    const auto fillRoute = [&] {
        Fill({{"Edit1", QStringLiteral("山手線")}, {"Edit4", "200"}, {"Edit5", "6290"}, {"IcFareEdit", "199"}});
    };
    fillRoute();
    // Clicks on the box at the left edge. A click without a position goes to the widget's centre,
    // which in a wide check box can lie beyond its text, where it does not react.
    QTest::mouseClick(ticked, Qt::LeftButton, {}, QPoint(6, ticked->height() / 2));
    ASSERT_TRUE(ticked->isChecked());
    EXPECT_TRUE(day->isEnabled());
    EXPECT_TRUE(Find<QLineEdit>(Input(), "RevisedOffPeak6Edit")->isEnabled());
    // The date typed; Tab takes it and goes on to the first new fare.
    day->setFocus();
    // Typed into the field's own sections, so the last one is current when the Tab comes and a
    // single Tab leaves the field.
    QTest::keyClicks(Input()->focusWidget(), QStringLiteral("2026/3/14"));
    QTest::keyClick(Input()->focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(FocusName(Input()), QStringLiteral("RevisedFareEdit"));
    // Typed as the other amounts are: full-width digits, separators and 円.
    Fill({{"RevisedFareEdit", QStringLiteral("２１０")},
          {"RevisedPass1Edit", QStringLiteral("7,840円")},
          {"RevisedPass3Edit", "22350"},
          {"RevisedPass6Edit", "42340"},
          {"RevisedOffPeak1Edit", "6670"},
          {"RevisedOffPeak6Edit", QStringLiteral("３６，０００")}});
    Click(Input(), "Button1");
    ASSERT_TRUE(recorder.Messages().empty()) << recorder.Texts().join('\n').toStdString();

    // The same route without a revision, for its bytes.
    Click(List(), "Button1");
    // The form has been opened for another route and must start without the tick. Any trace of the
    // first revision would show in this record's bytes.
    fillRoute();
    Click(Input(), "Button1");
    ASSERT_TRUE(recorder.Messages().empty());
    const std::string bytes = Bytes("Velmo.dat");
    ASSERT_EQ(bytes.size(), 2u * 256);
    // A copy that can be changed, because the revision's bytes are blanked out in it below.
    std::string revised = bytes.substr(0, 256);
    const std::string plain = bytes.substr(256, 256);
    // For each value: right in the first record, 0 in the second, then set to 0 in the copy. After
    // the loop the copy holds nothing of the revision at its known places.
    for (const RevisionBytes& field : StoredRevision) {
        EXPECT_EQ(revised.substr(field.at, 4), Le32(field.value)) << field.at;
        EXPECT_EQ(plain.substr(field.at, 4), Le32(0)) << field.at;
        revised.replace(field.at, 4, Le32(0));
    }
    // Whatever still differs was written outside the nine known places, so this catches a stray
    // byte anywhere else in the record.
    EXPECT_EQ(revised, plain);

    Click(List(), "Button2");
    All().OpenRouteSettings();
    SelectRow(0);
    Click(List(), "Button3");
    // The tick comes back from the stored record, as a route with a revision date has one.
    EXPECT_TRUE(ticked->isChecked());
    EXPECT_EQ(day->date(), QDate(2026, 3, 14));
    for (const Field& field : std::vector<Field>{{"RevisedFareEdit", "210"},
                                                 {"RevisedIcFareEdit", "0"},
                                                 {"RevisedPass1Edit", "7840"},
                                                 {"RevisedOffPeak3Edit", "0"},
                                                 {"RevisedOffPeak6Edit", "36000"}})
        EXPECT_EQ(Find<QLineEdit>(Input(), field.name)->text(), field.text) << field.name;
    Click(Input(), "Button1");
    // Loading and saving are exact opposites, for the revised record as well as for its neighbour.
    EXPECT_EQ(Bytes("Velmo.dat"), bytes);

    All().OpenRouteSettings();
    SelectRow(0);
    Click(List(), "Button3");
    // The record loaded with the tick set, so the same click now takes it away.
    QTest::mouseClick(ticked, Qt::LeftButton, {}, QPoint(6, ticked->height() / 2));
    EXPECT_FALSE(day->isEnabled());
    SetText(Input(), "RevisedFareEdit", "x");  // not read without the tick
    Click(Input(), "Button1");
    EXPECT_TRUE(recorder.Messages().empty());
    // Without the tick the first record is equal to the second: date and amounts are zeros again,
    // although the fields were still full when OK was pressed.
    EXPECT_EQ(Bytes("Velmo.dat"), plain + plain);
}

// In a revision 0 means that the fare stays as it is. So an amount may be 0 but not negative, and
// a revision of nothing but zeros is refused.
TEST_F(RouteDialogsTest, ARevisionRefusesAmountsBelowZeroOrNoNewFareAndStoresNothing)
{
    // The third case gives a valid first fare and a negative last one, so checking may not stop at
    // the first good value. The last case types nothing: all amounts are at 0, and the focus goes
    // to the first of them.
    const std::vector<RefusedCase> cases = {
        {"not a number",
         {{"RevisedIcFareEdit", "x"}},
         QStringLiteral("運賃改定のIC運賃は整数で入力して下さい！"),
         "RevisedIcFareEdit"},
        {"below zero",
         {{"RevisedPass3Edit", "-1"}},
         QStringLiteral("運賃改定の３ヶ月定期券は0円以上で入力して下さい！（0は据え置き）"),
         "RevisedPass3Edit"},
        {"a later field below zero",
         {{"RevisedFareEdit", "210"}, {"RevisedOffPeak6Edit", "-36000"}},
         QStringLiteral("運賃改定の６ヶ月オフピーク定期は0円以上で入力して下さい！（0は据え置き）"),
         "RevisedOffPeak6Edit"},
        {"nothing changes", {}, QStringLiteral("運賃改定の新しい運賃を入力して下さい！"), "RevisedFareEdit"},
    };
    Start();
    for (const RefusedCase& refused : cases) {
        SCOPED_TRACE(refused.title);
        OpenAddForm();
        Fill({{"Edit1", QStringLiteral("山手線")}, {"Edit4", "200"}});
        // Set again in each pass, as a form opened for adding starts without the tick and would
        // then not read these fields at all.
        Find<QCheckBox>(Input(), "RevisionCheck")->setChecked(true);
        ExpectRefused(refused);
    }
}

// A preset copies its rule into the fields; the route keeps what was stored when the table
// changes later.
TEST_F(RouteDialogsTest, APresetFillsTheRuleAndALaterTableChangesNoStoredRoute)
{
    Start();
    OpenAddForm();
    QComboBox* presets = Find<QComboBox>(Input(), "IcPresetCombo");
    // Item 0 is only the prompt, so a table with rules has more than one item.
    ASSERT_GT(presets->count(), 1);
    const int tobu = presets->findText(QStringLiteral("東武鉄道"));
    // findText gives -1 for a missing name and 0 would be the prompt; both mean that the rule was
    // not found.
    ASSERT_GT(tobu, 0);
    EXPECT_FALSE(presets->itemData(tobu, Qt::ToolTipRole).toString().isEmpty());
    // The rebate start of 10 is typed to see the preset overwrite it, the IC fare to see the
    // preset leave it alone.
    Fill({{"Edit1", QStringLiteral("東上線")}, {"Edit4", "170"}, {"IcFareEdit", "168"}, {"IcRebateFromEdit", "10"}});
    presets->setCurrentIndex(tobu);
    // QComboBox emits activated only when the user chooses an item, not for setCurrentIndex, so
    // the test emits it itself.
    emit presets->activated(tobu);
    EXPECT_EQ(Find<QComboBox>(Input(), "IcRuleShapeCombo")->currentIndex(), 2);
    // A preset sets all of the rule and not only the parts that it uses: the 10 typed above goes
    // back to 0, as do the unused fourth band and the points. The fare is no part of the rule and
    // stays.
    for (const Field& field : std::vector<Field>{{"IcRebateFromEdit", "0"},
                                                 {"IcBand1FromEdit", "8"},
                                                 {"IcBand1RateEdit", "40"},
                                                 {"IcBand3FromEdit", "24"},
                                                 {"IcBand3RateEdit", "120"},
                                                 {"IcBand4FromEdit", "0"},
                                                 {"IcPointsEdit", "0"},
                                                 {"IcFixedPointsEdit", "0"},
                                                 {"IcFareEdit", "168"}})
        EXPECT_EQ(Find<QLineEdit>(Input(), field.name)->text(), field.text) << field.name;
    Click(Input(), "Button1");
    ASSERT_TRUE(recorder.Messages().empty());
    const std::string stored = Bytes("Velmo.dat");
    // Three bands of 4 bytes each: 8 rides at 4%, 16 at 8%, 24 at 12%.
    EXPECT_EQ(stored.substr(176, 12), Le16(8) + Le16(40) + Le16(16) + Le16(80) + Le16(24) + Le16(120));

    // A new table with other figures: the route shows and keeps what it holds.
    {
        // The inner block closes the stream, so the table is completely written before the form
        // reads it.
        std::ofstream table(dir / "rules.txt");
        table << "[東武鉄道]\nshape=ride-bands\nbands=5:200\nfrom=2026-04\nsource=https://t.example/\n";
    }
    // The cast is needed for LoadPresets. It is not checked at run time and relies on Route()
    // being this dialog.
    auto& form = static_cast<RouteDialog&>(All().Route());
    form.LoadPresets(dir / "rules.txt");
    // The prompt and the one rule of the new table: loading replaces the old items and does not
    // add to them.
    EXPECT_EQ(presets->count(), 2);
    Click(List(), "Button2");
    All().OpenRouteSettings();
    SelectRow(0);
    Click(List(), "Button3");
    // 8 is the stored figure. The new table would give 5, so the field is filled from the record
    // and not from the rule of that name.
    EXPECT_EQ(Find<QLineEdit>(Input(), "IcBand1FromEdit")->text(), QStringLiteral("8"));
    Click(Input(), "Button1");
    EXPECT_EQ(Bytes("Velmo.dat"), stored);

    // A table that cannot be read leaves one item that says so, and the form still works.
    form.LoadPresets(dir / "missing.txt");
    // A missing file does not end in an exception or an empty box: one item says that the table
    // cannot be read, and the tooltip names the file.
    EXPECT_EQ(presets->count(), 1);
    EXPECT_EQ(presets->itemText(0), QStringLiteral("（ルール表を読めません）"));
    EXPECT_TRUE(presets->toolTip().contains(QStringLiteral("missing.txt")));
}

// A chosen preset says its rule in one sentence under the list, and where the rule comes from,
// in full and within the room the form gives them; the fields of the rule's shape take input.
TEST_F(RouteDialogsTest, AChosenPresetSaysItsRuleAndSourceUnderTheList)
{
    {
        // One rule for each kind of sentence. Band rates and flat are in tenths of a percent, so
        // 11:100 must read as 10% from the 11th ride and flat=5 as 0.5%, while rebate=10 10 is a
        // ride number and whole percents. The block closes the file before it is loaded.
        std::ofstream table(dir / "rules.txt");
        table << "[once]\nshape=one-fare-back\nrebate=10 10\nflat=5\nfrom=2021-03-01\n"
                 "source=https://www.example.co.jp/topics_detail9/20210204_212127.html\n"
                 "[bands]\nshape=ride-bands\nbands=11:100 31:150\nfrom=2023-04-01\nsource=https://b.example/\n"
                 "[month]\nshape=month-band\nbands=8:40 16:80 24:120\nfrom=2021-10\nsource=https://c.example/\n"
                 "[fixed]\nshape=one-fare-back\nrebate=0 0\nfixed=5\nfrom=2025-04\nsource=https://d.example/\n"
                 "[none]\nshape=one-fare-back\nrebate=0 0\nfrom=2025-04\nsource=https://e.example/\n";
    }
    Start();
    OpenAddForm();
    static_cast<RouteDialog&>(All().Route()).LoadPresets(dir / "rules.txt");
    QComboBox* presets = Find<QComboBox>(Input(), "IcPresetCombo");
    auto* rule = Find<QLabel>(Input(), "IcPresetRuleLabel");
    auto* source = Find<QLabel>(Input(), "IcPresetSourceLabel");
    // The two lists name fields that must be enabled or disabled under the rule's shape. They are
    // samples, and a field in neither list is not checked.
    const struct {
        const char* name;
        const char* sentence;
        const char* source;
        std::vector<const char*> enabled;
        std::vector<const char*> disabled;
    } cases[] = {
        {"once",
         "10回目は運賃1回分、11回目から10%を還元。毎回0.5%のポイント",
         "出典: https://www.example.co.jp/topics_detail9/20210204_212127.html（2021-03-01から）",
         {"IcRebateFromEdit", "IcRebatePercentEdit", "IcPointsEdit"},
         {"IcBand1FromEdit", "IcBand1RateEdit"}},
        {"bands",
         "11回目から10%、31回目から15%を還元",
         "出典: https://b.example/（2023-04-01から）",
         {"IcBand1FromEdit", "IcBand2RateEdit"},
         {"IcRebateFromEdit", "IcRebatePercentEdit"}},
        {"month",
         "月の乗車が8回以上なら4%、16回以上なら8%、24回以上なら12%をその月の全乗車に還元",
         "出典: https://c.example/（2021-10から）",
         {"IcBand3FromEdit", "IcBand3RateEdit"},
         {"IcRebateFromEdit"}},
        {"fixed", "毎回5円のポイント", "出典: https://d.example/（2025-04から）", {"IcFixedPointsEdit"}, {}},
        {"none", "還元もポイントもありません", "出典: https://e.example/（2025-04から）", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int index = presets->findText(QString::fromUtf8(c.name));
        ASSERT_GT(index, 0);
        presets->setCurrentIndex(index);
        // Emitted by hand, as setCurrentIndex alone does not count as the user's choice.
        emit presets->activated(index);
        EXPECT_EQ(rule->text(), QString::fromUtf8(c.sentence));
        EXPECT_EQ(source->text(), QString::fromUtf8(c.source));
        for (const QLabel* label : {rule, source}) {
            EXPECT_TRUE(label->isVisibleTo(Input()));
            // heightForWidth is the height that the text needs once it is wrapped to the label's
            // width. A lower label would cut off the end of a long address.
            EXPECT_GE(label->height(), label->heightForWidth(label->width())) << label->text().toStdString();
        }
        for (const char* name : c.enabled)
            EXPECT_TRUE(Find<QLineEdit>(Input(), name)->isEnabled()) << name;
        for (const char* name : c.disabled)
            EXPECT_FALSE(Find<QLineEdit>(Input(), name)->isEnabled()) << name;
    }
    // The prompt again: nothing is chosen, so nothing is said.
    presets->setCurrentIndex(0);
    // The index was set here without emitting activated, so the labels must follow the change of
    // the index itself.
    EXPECT_TRUE(rule->text().isEmpty());
    EXPECT_TRUE(source->text().isEmpty());
}

// Screen readers speak these names. Many fields share a short caption such as the number of
// months, so the name carries the group as well.
TEST_F(RouteDialogsTest, EveryNewControlHasAnAccessibleName)
{
    Start();
    OpenAddForm();
    // Taken from each new group, with the first and last of a numbered row, so that a wrong count
    // in the numbering shows.
    const struct {
        const char* name;
        const char* spoken;
    } controls[] = {
        {"OffPeak1Edit", "オフピーク定期 1ヶ月"},
        {"OffPeak3Edit", "オフピーク定期 3ヶ月"},
        {"OffPeak6Edit", "オフピーク定期 6ヶ月"},
        {"IcPresetCombo", "鉄道会社のルール"},
        {"IcRuleShapeCombo", "還元の方式"},
        {"IcBand1FromEdit", "還元帯1 開始回"},
        {"IcBand4RateEdit", "還元帯4 率(0.1%)"},
        {"IcFixedPointsEdit", "固定ポイント(円/回)"},
        {"RevisionDateEdit", "運賃改定 改定日"},
        {"RevisedFareEdit", "運賃改定 切符代"},
        {"RevisedIcFareEdit", "運賃改定 IC運賃"},
        {"RevisedPass1Edit", "運賃改定 定期券 1ヶ月"},
        {"RevisedPass6Edit", "運賃改定 定期券 6ヶ月"},
        {"RevisedOffPeak3Edit", "運賃改定 オフピーク定期 3ヶ月"},
    };
    for (const auto& control : controls)
        EXPECT_EQ(Find<QWidget>(Input(), control.name)->accessibleName(), QString::fromUtf8(control.spoken))
            << control.name;
    // The combo boxes are their captions' buddies, so Alt and the caption's key reach them.
    int buddies = 0;
    // buddy() is null for most labels, and qobject_cast gives null for that as well as for a buddy
    // of another type, so only captions of combo boxes are counted.
    for (const QLabel* label : Input()->findChildren<QLabel*>())
        if (qobject_cast<QComboBox*>(label->buddy()))
            ++buddies;
    // One caption each for the list of rules and the choice of the shape.
    EXPECT_EQ(buddies, 2);

    // The new groups stand to the right of the designed ones, inside the form.
    const QRect offPeak = Find<QWidget>(Input(), "OffPeakGroup")->geometry();
    const QRect rule = Find<QWidget>(Input(), "IcRuleGroup")->geometry();
    for (const char* designed : {"GroupBox2", "IcCardGroup", "Edit1"})
        EXPECT_GT(offPeak.left(), Find<QWidget>(Input(), designed)->geometry().right()) << designed;
    // Neither group may cover the other, and both must lie wholly within the form, or part of them
    // could not be seen or clicked.
    EXPECT_FALSE(offPeak.intersects(rule));
    EXPECT_TRUE(Input()->rect().contains(offPeak));
    EXPECT_TRUE(Input()->rect().contains(rule));
}

// A route search's result, pasted into the window of 検索結果の貼り付け: the window shows what it
// found and what not; the form takes only what was found, and only when told; OK stores it.
TEST_F(RouteDialogsTest, APastedSearchResultFillsTheFieldsItGivesOnlyWhenConfirmed)
{
    // Has Windows line ends, a change of trains at a station that is neither end of the section, a
    // fare paid in cash only, and passes for 1 and 6 months but not for 3. The reader must leave
    // out what is missing and not guess it.
    const QString jorudan = QStringLiteral(
        "発着時間：07:45発 → 08:24着\r\n所要時間：39分\r\n乗換回数：1回\r\n総額：410円（現金）\r\n\r\n"
        "■六本木一丁目    1番線発 \r\n◇四ッ谷    3番線着・4番線発\r\n■新宿    8番線着 \r\n\r\n"
        "定期券\r\n通勤 1ヶ月：16,560円  6ヶ月：89,420円\r\n");
    Start();
    OpenAddForm();
    // The 3-month pass and the IC fare are the two values that the pasted text does not give. They
    // are filled in beforehand to show that they survive.
    Fill({{"Edit1", QStringLiteral("南北線")}, {"Edit6", "47000"}, {"IcFareEdit", "402"}});

    Click(Input(), "SearchPasteButton");
    auto* paste = Input()->findChild<RouteSearchPasteDialog*>();
    // Looked up only after the button was pressed, and checked, since the rest of the test works
    // on this window.
    ASSERT_NE(paste, nullptr);
    EXPECT_TRUE(paste->isVisible());
    // With nothing read there is nothing to fill in. The button is enabled by what was found, not
    // by the window being open.
    EXPECT_FALSE(Find<QPushButton>(paste, "FillButton")->isEnabled());

    // Setting the text is enough to have it read; there is no button for it. An ordinary sentence
    // is refused with the kinds of text that the window understands.
    Find<QPlainTextEdit>(paste, "SearchTextEdit")->setPlainText(QStringLiteral("明日は新宿まで行きます。"));
    const QString refusal = Find<QLabel>(paste, "ReadStatusLabel")->text();
    EXPECT_TRUE(refusal.contains(QStringLiteral("Yahoo!乗換案内の共有テキスト")) &&
                refusal.contains(QStringLiteral("ジョルダンの検索結果のテキスト")))
        << refusal.toStdString();
    EXPECT_FALSE(Find<QPushButton>(paste, "FillButton")->isEnabled());

    Find<QPlainTextEdit>(paste, "SearchTextEdit")->setPlainText(jorudan);
    // Joins each label's accessible name with its text, so that one comparison covers what is seen
    // and what is spoken.
    QStringList shown;
    for (const char* name : {"FoundFromLabel",
                             "FoundToLabel",
                             "FoundFareLabel",
                             "FoundIcFareLabel",
                             "FoundPass1Label",
                             "FoundPass3Label",
                             "FoundPass6Label"}) {
        const auto* value = Find<QLabel>(paste, name);
        shown << value->accessibleName() + QLatin1Char('=') + value->text();
    }
    EXPECT_EQ(shown,
              (QStringList{"区間（始め）=六本木一丁目",
                           "区間（終わり）=新宿",
                           "切符代=410円",
                           "IC運賃=（見つかりません）",
                           "定期券 1ヶ月=16,560円",
                           "定期券 3ヶ月=（見つかりません）",
                           "定期券 6ヶ月=89,420円"}));
    // What the form holds: the pasted text's values only once confirmed.
    const auto fields = [&] {
        // Reads the seven fields that a pasted result can fill, to compare them before and after.
        QStringList texts;
        for (const char* name : {"Edit2", "Edit3", "Edit4", "IcFareEdit", "Edit5", "Edit6", "Edit7"})
            texts << Find<QLineEdit>(Input(), name)->text();
        return texts;
    };
    const QStringList before = fields();

    // Cancel drops a result that was read successfully, so reading alone must not have touched the
    // form.
    Click(paste, "CancelButton");
    EXPECT_FALSE(paste->isVisible());
    EXPECT_EQ(fields(), before);

    Click(Input(), "SearchPasteButton");
    // The same window opens again, but empty: a result that was cancelled may not be filled in
    // later by accident.
    EXPECT_TRUE(Find<QPlainTextEdit>(paste, "SearchTextEdit")->toPlainText().isEmpty());
    Find<QPlainTextEdit>(paste, "SearchTextEdit")->setPlainText(jorudan);
    Click(paste, "FillButton");
    EXPECT_FALSE(paste->isVisible());
    // Amounts arrive as plain digits, 16,560円 as 16560. The 402 and the 47000 are the form's own
    // values, kept because nothing was found for them.
    EXPECT_EQ(fields(), (QStringList{"六本木一丁目", "新宿", "410", "402", "16560", "47000", "89420"}));
    // Filling in changes only the fields. The file is not written before OK in the form.
    EXPECT_FALSE(Exists("Velmo.dat"));

    Click(Input(), "Button1");
    EXPECT_TRUE(recorder.Messages().empty());
    const storage::RouteRecord stored = storage::ReadRoute(dir, 0);
    EXPECT_EQ(stored.sectionStart, "六本木一丁目");
    EXPECT_EQ(stored.sectionEnd, "新宿");
    EXPECT_EQ(stored.fare, 410);
    EXPECT_EQ(stored.icFare, 402);
    EXPECT_EQ(stored.passPrice, (std::array<std::int32_t, 6>{16560, 0, 47000, 0, 0, 89420}));
}

// Station names as their fields store them (20 bytes of Shift_JIS: ten full-width characters),
// with a word where that is not the whole name; a name Shift_JIS cannot hold as it was pasted.
// Markup in a pasted text stays text in every label; a name of 300 characters widens nothing.
TEST_F(RouteDialogsTest, ThePasteWindowShowsStationsAsStoredAndTextsAsText)
{
    // The en space is the one character here that Shift_JIS cannot hold; the rest is ASCII. So
    // this name is markup and cannot be stored, both at once.
    const QString markup = QStringLiteral("<img\u2002src=missing.png>");
    // Events are processed after each text so that the layout has adapted before widths and
    // positions are measured.
    const auto paste = [&](const QString& text) {
        Find<QPlainTextEdit>(Input()->findChild<RouteSearchPasteDialog*>(), "SearchTextEdit")->setPlainText(text);
        QCoreApplication::processEvents();
    };
    Start();
    OpenAddForm();
    Click(Input(), "SearchPasteButton");
    auto* window = Input()->findChild<RouteSearchPasteDialog*>();
    ASSERT_NE(window, nullptr);
    // Every label that shows a text with markup in it shows it as text.
    const auto expectPlain = [&] {
        // Counts the labels that were checked. Without the count the test would pass if no label
        // showed the markup at all.
        int shown = 0;
        for (const QLabel* label : window->findChildren<QLabel*>()) {
            if (!label->text().contains(QLatin1Char('<')))
                continue;
            ++shown;
            // A QLabel's default format guesses from the text whether it is rich text, and would
            // take this for an image. The format has to be set to plain text explicitly.
            EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->objectName().toStdString();
        }
        EXPECT_GT(shown, 0);
    };

    paste(QStringLiteral("羽田空港第１・第２ターミナル（京急）⇒%1\n所要時間 25分\n運賃[IC優先] 24,970円\n"
                         "■羽田空港第１・第２ターミナル（京急）\n■%1\n")
              .arg(markup));
    // Ten full-width characters of 2 bytes fill the 20 bytes of the field, so the name ends after
    // タ and the note says that it was shortened.
    EXPECT_EQ(Find<QLabel>(window, "FoundFromLabel")->text(),
              QStringLiteral("羽田空港第１・第２タ（長いため短くしました）"));
    // A name that cannot be stored is not cut or altered: it is shown whole, with a note of its
    // own.
    EXPECT_EQ(Find<QLabel>(window, "FoundToLabel")->text(),
              markup + QStringLiteral("（シフトJISで保存できない文字があります）"));
    EXPECT_EQ(Find<QLabel>(window, "FoundIcFareLabel")->text(), QStringLiteral("24,970円"));
    expectPlain();
    Click(window, "FillButton");
    // The field gets the shortened name itself; the note in brackets is only for the label.
    EXPECT_EQ(Find<QLineEdit>(Input(), "Edit2")->text(), QStringLiteral("羽田空港第１・第２タ"));
    EXPECT_EQ(Find<QLineEdit>(Input(), "Edit3")->text(), markup);

    Click(Input(), "SearchPasteButton");
    paste(QStringLiteral("中野⇒新宿\n所要時間 6分\n運賃[IC優先] <img src=missing.png>円\n"));
    // The fare is not a number, so the status quotes it. That puts pasted text into one more
    // label, which must show it as plain text too.
    EXPECT_TRUE(Find<QLabel>(window, "ReadStatusLabel")->text().contains(QStringLiteral("<img src=missing.png>")));
    expectPlain();

    const int screenWidth = window->screen()->availableGeometry().width();
    // Both names have 300 characters without a blank to wrap at, but take different ways: the
    // first can be stored and is cut to ten characters, the second is not in Shift_JIS and stays
    // whole, so its label has to cope with all 300.
    for (const QString& station : {QString(300, QChar(0x99C5)), QString(300, QChar(0x20AC))}) {  // 駅, €
        SCOPED_TRACE(station.size());
        paste(QStringLiteral("中野⇒新宿\n所要時間 6分\n■%1\n■新宿\n").arg(station));
        // An unbroken word in a label can raise the window's smallest width. Once that passes the
        // screen's, the user cannot shrink the window any more.
        EXPECT_LE(window->minimumSizeHint().width(), screenWidth);
        EXPECT_LE(window->width(), screenWidth);
        for (const char* button : {"FillButton", "CancelButton"})
            EXPECT_TRUE(window->rect().contains(Find<QWidget>(window, button)->geometry())) << button;
    }
}

// A stored route name with markup in it is text wherever a window shows it.
TEST_F(RouteDialogsTest, EveryWindowShowsAStoredRouteNameAsText)
{
    // Covers every window in Openings and not only the route dialogs, as the route's name appears
    // in others too.
    Start();
    AddRoute(QStringLiteral("<i>A</i>"), QStringLiteral("<b>x</b>"), QStringLiteral("y"));
    // Set explicitly, so that windows showing the route in use have the marked-up name to show,
    // and not only those that read the stored routes.
    session.SetCurrentRoute(0);
    session.SetRouteLabel(QStringLiteral("<i>A</i> (<b>x</b>-y)"));
    int shown = 0;
    for (const Opening& opening : Openings) {
        SCOPED_TRACE(opening.title);
        QWidget* window = opening.Open(All());
        QCoreApplication::processEvents();
        for (const QLabel* label : window->findChildren<QLabel*>()) {
            if (!label->text().contains(QStringLiteral("<i>A</i>")))
                continue;
            ++shown;
            EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->objectName().toStdString();
        }
        // Closed and cleared before the next one opens, so that no window or message is carried
        // over.
        window->close();
        recorder.Clear();
    }
    // At least one label must have shown the name, or the loop would have proved nothing.
    EXPECT_GT(shown, 0);
}

// Velmo.ini read-only: the deletion is refused before Velmo.dat changes, and the list, the route in
// use and the held pass stay as stored.
TEST_F(RouteDialogsTest, ADeletionThatCannotWriteVelmoIniChangesNothing)
{
    Start();
    for (const char* name : {"A", "B"})
        AddRoute(QString::fromLatin1(name));
    // The route in use stands behind the one to be deleted. Deleting record 0 would move it from 1
    // to 0, so this deletion has settings to write.
    session.SetCurrentRoute(1);
    session.SetRouteLabel(QStringLiteral("B"));
    const storage::PassInHand pass{false, std::chrono::sys_days{std::chrono::year{2027} / 3 / 31}};
    storage::WriteHeldPass(dir, 1, pass);
    // Both files are copied after the last step of the set-up, so that any difference later comes
    // from the deletion.
    const std::string routes = Bytes("Velmo.dat");
    const std::string settings = Bytes("Velmo.ini");
    // Read-only for everyone. The test needs an account bound by file modes; root on a Unix system
    // writes to the file regardless.
    std::filesystem::permissions(dir / "Velmo.ini", std::filesystem::perms(0444));

    All().OpenRouteSettings();
    SelectRow(0);
    Click(List(), "Button4");
    ASSERT_EQ(recorder.Messages().size(), 2u);  // the question, then the error
    EXPECT_TRUE(recorder.Messages().at(1).text.contains(QStringLiteral("Velmo.ini")))
        << recorder.Texts().join(' ').toStdString();
    recorder.Clear();
    // The order matters here: had the routes been written first, the failed settings would still
    // call the route in use number 1, which would then be another route or none.
    EXPECT_EQ(Bytes("Velmo.dat"), routes);
    EXPECT_EQ(Bytes("Velmo.ini"), settings);
    EXPECT_EQ(ListedRoutes(), (QStringList{"A", "B"}));
    EXPECT_EQ(session.CurrentRoute(), 1);
    EXPECT_EQ(storage::ReadHeldPass(dir, 1), pass);
    // Made writable again, so that the test does not leave a read-only file behind.
    std::filesystem::permissions(dir / "Velmo.ini", std::filesystem::perms(0644));
}

// The revision spans the form below the IC card and its rule, above the remarks; Tab runs
// through it row by row, after the rule and before the remarks.
TEST_F(RouteDialogsTest, TheRevisionGroupSitsAboveTheRemarksAndTabRunsThroughItByRows)
{
    Start();
    OpenAddForm();
    const QRect group = Find<QWidget>(Input(), "RevisionGroup")->geometry();
    for (const char* above : {"IcCardGroup", "IcRuleGroup"})
        EXPECT_GT(group.top(), Find<QWidget>(Input(), above)->geometry().bottom()) << above;
    EXPECT_LT(group.bottom(), Find<QWidget>(Input(), "Edit8")->geometry().top());
    EXPECT_TRUE(Input()->rect().contains(group));
    EXPECT_LE(Find<QWidget>(Input(), "Button1")->geometry().bottom(), Input()->height());

    // Ticked first, because Tab passes over disabled fields and would otherwise go from the check
    // box straight on to the remarks.
    Find<QCheckBox>(Input(), "RevisionCheck")->setChecked(true);
    Find<QLineEdit>(Input(), "IcFixedPointsEdit")->setFocus();
    // The date field's year, month and day take a Tab each, as in every date field of the program.
    QStringList order;
    // 13 steps: 1 to the check box, 3 for the date's sections, 2 for the fares, 3 for the passes,
    // 3 for the off-peak passes and 1 to the remarks.
    for (int step = 0; step < 13; ++step) {
        QTest::keyClick(Input()->focusWidget(), Qt::Key_Tab);
        // Adds a name only when the focus has moved to another control, which folds the date's
        // three steps into one entry. isEmpty() is tested first because back() needs an element.
        if (order.isEmpty() || order.back() != FocusName(Input()))
            order << FocusName(Input());
    }
    EXPECT_EQ(order,
              (QStringList{"RevisionCheck",
                           "RevisionDateEdit",
                           "RevisedFareEdit",
                           "RevisedIcFareEdit",
                           "RevisedPass1Edit",
                           "RevisedPass3Edit",
                           "RevisedPass6Edit",
                           "RevisedOffPeak1Edit",
                           "RevisedOffPeak3Edit",
                           "RevisedOffPeak6Edit",
                           "Edit8"}));
}

// Enter in a field presses OK, except in the section's start, where it moves on to its end; on a
// button, Enter presses that button.
TEST_F(RouteDialogsTest, EnterPressesOkOrTheFocusedButton)
{
    // Uses both Key_Return, the main key, and Key_Enter, the one on the number pad; the form must
    // treat them alike.
    Start();
    OpenAddForm();
    QWidget* start = Find<QLineEdit>(Input(), "Edit2");
    start->setFocus();
    QTest::keyClick(start, Qt::Key_Return);
    EXPECT_EQ(FocusName(Input()), QStringLiteral("Edit3"));
    EXPECT_TRUE(recorder.Messages().empty());

    // Now in the section's end, where the key means OK. The empty name is refused, which shows
    // that OK was pressed.
    QTest::keyClick(Input()->focusWidget(), Qt::Key_Return);
    EXPECT_EQ(TakeMessage(), QStringLiteral("名称を入力して下さい！"));
    EXPECT_EQ(FocusName(Input()), QStringLiteral("Edit1"));

    Fill({{"Edit1", QStringLiteral("東西線")}, {"Edit4", "230"}});
    QTest::keyClick(Input()->focusWidget(), Qt::Key_Enter);
    EXPECT_FALSE(Input()->isVisible());
    EXPECT_EQ(storage::RouteCount(dir), 1);

    Click(List(), "Button1");
    // The focus is on Cancel in a form without a name. Had the key meant OK, the refusal would
    // have left a message and an open form.
    Find<QPushButton>(Input(), "Button2")->setFocus();
    QTest::keyClick(Input()->focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(Input()->isVisible());
    EXPECT_TRUE(recorder.Messages().empty());
    EXPECT_EQ(storage::RouteCount(dir), 1);
}

TEST_F(RouteDialogsTest, EditingTheCurrentRouteUpdatesTheRouteField)
{
    Start();
    AddRoute(QStringLiteral("東西線"), QStringLiteral("中野"), QStringLiteral("大手町"));
    AddRoute(QStringLiteral("丸ノ内線"));
    // The main window's route field shows this label. Only an edit of record 0 may change it.
    session.SetCurrentRoute(0);
    session.SetRouteLabel(QStringLiteral("東西線 (中野-大手町)"));

    All().OpenRouteSettings();
    SelectRow(1);
    Click(List(), "Button3");
    EXPECT_EQ(Input()->windowTitle(), QStringLiteral("定期情報－修正"));
    EXPECT_EQ(Find<QLineEdit>(Input(), "Edit4")->text(), QStringLiteral("230"));
    SetText(Input(), "Edit1", QStringLiteral("銀座線"));
    Click(Input(), "Button1");
    // The edit went to record 1, so the label of the route in use is untouched.
    EXPECT_EQ(session.RouteLabel(), QStringLiteral("東西線 (中野-大手町)"));

    SelectRow(0);
    Click(List(), "Button3");
    // 45 bytes of name: the record and the route field keep the first 40.
    SetText(Input(), "Edit1", QStringLiteral("東西線") + QString(39, QLatin1Char('A')));
    Click(Input(), "Button1");
    // In the file's Shift_JIS the three characters of the name take 6 bytes. With 39 letters that
    // is 45, and 40 - 6 = 34 letters remain.
    const QString cut = QStringLiteral("東西線") + QString(34, QLatin1Char('A'));
    // The label is made from the stored name and not from the typed one, so that it agrees with
    // the list.
    EXPECT_EQ(session.RouteLabel(), cut + QStringLiteral(" (中野-大手町)"));
    EXPECT_EQ(ListedRoutes(), (QStringList{cut + QStringLiteral(" (中野-大手町)"), QStringLiteral("銀座線")}));
}

// Only while no route is in use; later routes leave the one in use alone.
TEST_F(RouteDialogsTest, ARouteAddedWithNoneInUseBecomesTheCurrentRoute)
{
    Start();
    AddRoute(QStringLiteral("東西線"), QStringLiteral("中野"), QStringLiteral("大手町"));
    EXPECT_EQ(session.CurrentRoute(), 0);
    EXPECT_EQ(session.RouteLabel(), QStringLiteral("東西線 (中野-大手町)"));

    // Route 0 is already in use, so a second route must not take its place.
    AddRoute(QStringLiteral("丸ノ内線"));
    EXPECT_EQ(session.CurrentRoute(), 0);
    EXPECT_EQ(session.RouteLabel(), QStringLiteral("東西線 (中野-大手町)"));

    All().OpenRouteSettings();
    SelectRow(0);
    Click(List(), "Button4");
    // Removes the question asked before deleting. AddRoute requires that no message is recorded
    // and would fail on it.
    recorder.Clear();
    Click(List(), "Button2");
    // -1 means that no route is in use, which is the condition for the next route to become the
    // current one.
    ASSERT_EQ(session.CurrentRoute(), -1);
    // 45 bytes of name: the route field shows the stored 40.
    AddRoute(QStringLiteral("銀座線") + QString(39, QLatin1Char('A')));
    // One route was left as record 0, so the new one is record 1. The number must be that of the
    // added record and not simply 0.
    EXPECT_EQ(session.CurrentRoute(), 1);
    EXPECT_EQ(session.RouteLabel(), QStringLiteral("銀座線") + QString(34, QLatin1Char('A')));
}

// The list still shows a route whose file is gone. The form then opens empty, for adding, and does
// not show stale values or report an error.
TEST_F(RouteDialogsTest, EditAfterTheFileWentAwayBecomesAnAdd)
{
    Start();
    AddRoute(QStringLiteral("東西線"));
    All().OpenRouteSettings();
    SelectRow(0);
    std::filesystem::remove(dir / "Velmo.dat");
    Click(List(), "Button3");
    EXPECT_EQ(Input()->windowTitle(), QStringLiteral("定期情報－追加"));
    // An empty text equals a default QString in Qt's comparison, so this checks only that nothing
    // is filled in.
    EXPECT_EQ(Find<QLineEdit>(Input(), "Edit1")->text(), QString());
    EXPECT_TRUE(recorder.Messages().empty());
}

// The same list window serves for choosing the route in use. Its title and buttons change with the
// command that opens it.
TEST_F(RouteDialogsTest, SelectionSetsTheCurrentRoute)
{
    Start();
    All().OpenRouteSelection();
    EXPECT_EQ(TakeMessage(), QStringLiteral("定期情報がありません！\n[設定]-[定期情報]で定期情報を入力して下さい。"));
    // Without routes the message takes the place of the list, which does not open.
    EXPECT_FALSE(List()->isVisible());

    for (const char* name : {"A", "B", "C"})
        AddRoute(QString::fromLatin1(name), QStringLiteral("x"), QStringLiteral("y"));
    All().OpenRouteSelection();
    EXPECT_EQ(List()->windowTitle(), QStringLiteral("定期利用区間の選択"));
    // Button1 adds a route in the settings mode; here it selects, so its caption must change with
    // its meaning.
    EXPECT_EQ(Find<QPushButton>(List(), "Button1")->text(), QStringLiteral("選択(&S)"));
    EXPECT_FALSE(Find<QPushButton>(List(), "Button3")->isVisible());
    // With the edit button hidden, the close button has a place of its own in this mode.
    EXPECT_EQ(Find<QPushButton>(List(), "Button2")->geometry(), QRect(124, 256, 100, 25));

    Click(List(), "Button1");
    // Nothing is selected yet. The list stays open after this message, so the next lines go on
    // with it.
    EXPECT_EQ(TakeMessage(), QStringLiteral("定期利用区間を選択して下さい！"));
    SelectRow(2);
    Click(List(), "Button1");
    EXPECT_EQ(session.CurrentRoute(), 2);
    EXPECT_EQ(session.RouteLabel(), QStringLiteral("C (x-y)"));
    EXPECT_FALSE(List()->isVisible());
}

TEST_F(RouteDialogsTest, DeletingKeepsTheCurrentRouteOnTheSameRoute)
{
    Start();
    for (const char* name : {"A", "B", "C", "D"})
        AddRoute(QString::fromLatin1(name));
    // Adding made route 0 the current one, so C is put in use here, with routes before and after
    // it.
    session.SetCurrentRoute(2);
    session.SetRouteLabel(QStringLiteral("C"));
    All().OpenRouteSettings();

    Click(List(), "Button4");
    EXPECT_EQ(TakeMessage(), QStringLiteral("項目を選択して下さい！"));

    SelectRow(3);
    // Applies to one question only; the later deletions in this test go through.
    recorder.AnswerNext(QMessageBox::No);
    Click(List(), "Button4");
    EXPECT_EQ(recorder.Messages().at(0).text, QStringLiteral("「D」を削除してもよろしいですか？"));
    EXPECT_EQ(recorder.Messages().at(0).caption, QStringLiteral("確認"));
    recorder.Clear();
    EXPECT_EQ(ListedRoutes().size(), 4);

    // The row is still selected after the refusal, so pressing the button again asks about D once
    // more.
    Click(List(), "Button4");
    recorder.Clear();
    // D stood behind the route in use, so its number does not change.
    EXPECT_EQ(session.CurrentRoute(), 2);

    SelectRow(0);
    Click(List(), "Button4");
    recorder.Clear();
    // A stood before C, so C moves from record 2 to record 1 and the stored number must follow it,
    // with the label unchanged.
    EXPECT_EQ(session.CurrentRoute(), 1);
    EXPECT_EQ(session.RouteLabel(), QStringLiteral("C"));
    EXPECT_EQ(ListedRoutes(), (QStringList{"B", "C"}));
    // After a deletion no row is selected, so pressing the button twice cannot take the next route
    // as well.
    EXPECT_TRUE(ListBox()->selectedItems().isEmpty());

    // Row 1 is now C, the route in use. Deleting it leaves no route in use and an empty label, not
    // the neighbour.
    SelectRow(1);
    Click(List(), "Button4");
    recorder.Clear();
    EXPECT_EQ(session.CurrentRoute(), -1);
    EXPECT_EQ(session.RouteLabel(), QString());

    SelectRow(0);
    Click(List(), "Button4");
    recorder.Clear();
    // With the last route the file goes as well; no empty Velmo.dat is left.
    EXPECT_FALSE(Exists("Velmo.dat"));
    EXPECT_TRUE(ListedRoutes().isEmpty());
}

// The list and the form are modeless: while the form is open, the list may delete routes or send
// another route to it. The form's change lands on the route it shows, or nowhere.
TEST_F(RouteDialogsTest, AnEditLandsOnTheRouteItShowsOrIsRefused)
{
    Start();
    for (const char* name : {"A", "B", "C", "D"})
        AddRoute(QString::fromLatin1(name));
    const auto names = [&] {
        // The names from the file itself, to be compared with what the list shows.
        QStringList stored;
        for (const auto& route : storage::ListRoutes(dir))
            stored << QString::fromStdString(route.name);
        return stored;
    };
    const auto edit = [&](int row) {
        All().OpenRouteSettings();
        SelectRow(row);
        Click(List(), "Button3");
    };
    const auto remove = [&](int row) {
        All().OpenRouteSettings();
        SelectRow(row);
        Click(List(), "Button4");
        recorder.Clear();  // the question, answered Yes
    };

    edit(2);  // C, record 2
    remove(0);
    // Deleting A moved C from record 2 to record 1, but the open form still shows C.
    EXPECT_EQ(Input()->findChild<QLineEdit*>("Edit1")->text(), QStringLiteral("C"));
    SetText(Input(), "Edit1", QStringLiteral("C2"));
    Click(Input(), "Button1");
    EXPECT_TRUE(recorder.Messages().empty());
    // The change is in record 1. Written to the old number 2, it would have replaced D.
    EXPECT_EQ(names(), (QStringList{"B", "C2", "D"}));
    EXPECT_EQ(ListedRoutes(), (QStringList{"B", "C2", "D"}));

    edit(1);  // C2, deleted while its form is open
    remove(1);
    // Taken after the deletion, to show that the refused change wrote nothing.
    const std::string before = Bytes("Velmo.dat");
    SetText(Input(), "Edit1", QStringLiteral("C3"));
    Click(Input(), "Button1");
    EXPECT_EQ(TakeMessage(), QStringLiteral("修正する定期情報は既に削除されています！"));
    // The form stays open, so what the user typed is not lost with the message.
    EXPECT_TRUE(Input()->isVisible());
    EXPECT_EQ(Bytes("Velmo.dat"), before);
    Click(Input(), "Button2");

    edit(0);  // B; then the list sends D to the open form
    edit(1);
    // The form now belongs to D alone. Saving must change D, and B, for which it was first opened,
    // keeps its name.
    EXPECT_EQ(Input()->findChild<QLineEdit*>("Edit1")->text(), QStringLiteral("D"));
    SetText(Input(), "Edit1", QStringLiteral("D2"));
    Click(Input(), "Button1");
    EXPECT_EQ(names(), (QStringList{"B", "D2"}));
}

// Another copy of the program (or any other writer) changed Velmo.dat while the list was shown:
// choosing and deleting first check that the record still holds the route that the row shows.
// (An edit is checked where the form stores it.)
TEST_F(RouteDialogsTest, ARowWhoseRecordChangedIsRefusedAndTheListRenewed)
{
    const QString outdated = QStringLiteral(
        "選択した定期情報は、一覧を表示した後に変更または削除されています。\n"
        "一覧を新しくしましたので、もう一度選択して下さい。");
    Start();
    // One pass for deleting and one for choosing, since both act on the row that the user
    // selected.
    for (const bool selection : {false, true}) {
        for (const char* name : {"A", "B", "C"}) {
            storage::RouteRecord route;
            route.name = name;
            // Stored directly and not through the form, so no window takes part before the list
            // opens.
            storage::AppendRoute(dir, route);
        }
        session.SetCurrentRoute(0);
        if (selection)
            All().OpenRouteSelection();
        else
            All().OpenRouteSettings();
        ASSERT_EQ(ListedRoutes().size(), 3);
        storage::DeleteRoute(dir, 0);  // behind the list's back
        const std::string before = Bytes("Velmo.dat");
        // Three rows against two records: B moved up to record 0. Acting on the row number alone
        // would hit C.
        SelectRow(1);  // shows B; record 1 holds C now
        Click(List(), selection ? "Button1" : "Button4");
        ASSERT_FALSE(recorder.Messages().empty());
        // The last message, because other messages, such as the question before a deletion, may
        // come first.
        EXPECT_EQ(recorder.Messages().back().text, outdated) << selection;
        recorder.Clear();
        EXPECT_EQ(Bytes("Velmo.dat"), before) << selection;
        // The list was read again and now matches the file, with no row selected, so that the user
        // has to choose anew.
        EXPECT_EQ(ListedRoutes(), (QStringList{"B", "C"})) << selection;
        EXPECT_TRUE(ListBox()->selectedItems().isEmpty()) << selection;
        EXPECT_EQ(session.CurrentRoute(), 0) << selection;
        Click(List(), "Button2");
        // The file is removed so that the second pass starts with exactly three records again.
        std::filesystem::remove(dir / "Velmo.dat");
    }
}

TEST_F(RouteDialogsTest, DoubleClickSelectsOrEditsByMode)
{
    Start();
    AddRoute(QStringLiteral("A"));
    AddRoute(QStringLiteral("B"));

    All().OpenRouteSettings();
    QListWidget* list = ListBox();
    // Emitting the signal does not select the row as a real double click would, so the row is
    // selected first.
    list->item(1)->setSelected(true);
    emit list->itemDoubleClicked(list->item(1));
    EXPECT_TRUE(Input()->isVisible());
    EXPECT_EQ(Find<QLineEdit>(Input(), "Edit1")->text(), QStringLiteral("B"));
    Click(Input(), "Button2");
    Click(List(), "Button2");

    All().OpenRouteSelection();
    // The row is fetched again from the list after it was reopened; an item pointer kept from
    // before might no longer be valid.
    list->item(1)->setSelected(true);
    emit list->itemDoubleClicked(list->item(1));
    EXPECT_EQ(session.CurrentRoute(), 1);
    EXPECT_FALSE(List()->isVisible());
    // In this mode a double click chooses the route and closes the list. It must not open the
    // form, as it does in the settings mode.
    EXPECT_FALSE(Input()->isVisible());
}

}  // namespace
}  // namespace velmo::ui::test
