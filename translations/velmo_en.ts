<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="ja_JP">
<context>
    <name>ReportText</name>
    <message>
        <source>使用区間:</source>
        <translation>Route:</translation>
    </message>
    <message>
        <source>定期券の値段が登録されていません</source>
        <translation>No commuter pass prices are registered for this route</translation>
    </message>
    <message numerus="yes">
        <source>%nヶ月</source>
        <translation>
            <numerusform>%n month</numerusform>
            <numerusform>%n months</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>&#x3000;使用回数:%1往復(%2回)</source>
        <translation>
            <numerusform>  Uses: %1 round trip (%2 rides)</numerusform>
            <numerusform>  Uses: %1 round trips (%2 rides)</numerusform>
        </translation>
    </message>
    <message>
        <source>&#x3000;定期代:%1円</source>
        <translation>  Pass: %1 yen</translation>
    </message>
    <message>
        <source>&#x3000;切符代:%1円</source>
        <translation>  Tickets: %1 yen</translation>
    </message>
    <message>
        <source>&#x3000;回数券:%1円</source>
        <translation>  Coupons: %1 yen</translation>
    </message>
    <message>
        <source>&#x3000;&#x3000;(%1冊と切符%2枚)</source>
        <translation>    (%1 books + %2 tickets)</translation>
    </message>
    <message>
        <source>&#x3000;プリカ:%1円</source>
        <translation>  Prepaid: %1 yen</translation>
    </message>
    <message>
        <source>&#x3000;&#x3000;(%1枚と現金%2円)</source>
        <translation>    (%1 cards + %2 yen cash)</translation>
    </message>
    <message>
        <source>&#x3000;ICカード:%1円</source>
        <translation>  IC card: %1 yen</translation>
    </message>
    <message>
        <source>&#x3000;&#x3000;(還元%1円)</source>
        <translation>    (%1 yen back)</translation>
    </message>
    <message>
        <source>&#x3000;オフピーク定期:%1円</source>
        <translation>  Off-peak: %1 yen</translation>
    </message>
    <message>
        <source>&#x3000;&#x3000;(ピーク時%1回 %2円)</source>
        <translation>    (%1 peak rides, %2 yen)</translation>
    </message>
    <message>
        <source>&#x3000;切符購入が得</source>
        <translation>  Tickets are cheaper</translation>
    </message>
    <message numerus="yes">
        <source>&#x3000;%nヶ月定期が得</source>
        <translation>
            <numerusform>  %n-month pass is cheaper</numerusform>
            <numerusform>  %n-month pass is cheaper</numerusform>
        </translation>
    </message>
    <message>
        <source>&#x3000;回数券が得</source>
        <translation>  Coupons are cheaper</translation>
    </message>
    <message>
        <source>&#x3000;プリペイドカードが得</source>
        <translation>  Prepaid card is cheaper</translation>
    </message>
    <message>
        <source>&#x3000;オフピーク定期が得</source>
        <translation>  Off-peak pass is cheaper</translation>
    </message>
    <message>
        <source>&#x3000;ICカードが得</source>
        <translation>  IC card is cheaper</translation>
    </message>
    <message>
        <source>&#x3000;運賃改定:%1（運賃は各乗車日の運賃、定期代は%2までに購入する改定前の値段）</source>
        <translation>  Fare revision: %1 (each ride at the fare of its day; passes at the old prices, bought by %2)</translation>
    </message>
</context>
<context>
    <name>RidePointRule</name>
    <message>
        <source>%1回目は運賃1回分を還元</source>
        <translation>one fare back at the %1th ride</translation>
    </message>
    <message>
        <source>%1回目は運賃1回分、%2回目から%3%を還元</source>
        <translation>one fare back at the %1th ride, then %3% from the %2th ride</translation>
    </message>
    <message>
        <source>%1回目から%2%</source>
        <translation>%2% from the %1th ride</translation>
    </message>
    <message>
        <source>%1を還元</source>
        <translation>%1 back</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>%1回以上なら%2%</source>
        <translation>%2% at %1 rides or more</translation>
    </message>
    <message>
        <source>月の乗車が%1をその月の全乗車に還元</source>
        <translation>rides in a month: %1, back on all that month&apos;s rides</translation>
    </message>
    <message>
        <source>毎回%1%のポイント</source>
        <translation>%1% in points on every ride</translation>
    </message>
    <message>
        <source>毎回%1円のポイント</source>
        <translation>%1 yen in points on every ride</translation>
    </message>
    <message>
        <source>還元もポイントもありません</source>
        <translation>no rebate and no points</translation>
    </message>
    <message>
        <source>。</source>
        <translation>.</translation>
    </message>
    <message>
        <source>出典: %1（%2から）</source>
        <translation>Source: %1 (from %2)</translation>
    </message>
</context>
<context>
    <name>SaveFile</name>
    <message>
        <source>%1 は既に存在します。
置き換えますか？</source>
        <translation>%1 already exists.
Do you want to replace it?</translation>
    </message>
</context>
<context>
    <name>velmo::ui::AboutDialog</name>
    <message>
        <source>バージョン情報</source>
        <translation>About Velmo</translation>
    </message>
</context>
<context>
    <name>velmo::ui::CalendarGrid</name>
    <message>
        <source>カレンダー</source>
        <translation>Calendar</translation>
    </message>
    <message>
        <source>日</source>
        <translation>Sun</translation>
    </message>
    <message>
        <source>月</source>
        <translation>Mon</translation>
    </message>
    <message>
        <source>火</source>
        <translation>Tue</translation>
    </message>
    <message>
        <source>水</source>
        <translation>Wed</translation>
    </message>
    <message>
        <source>木</source>
        <translation>Thu</translation>
    </message>
    <message>
        <source>金</source>
        <translation>Fri</translation>
    </message>
    <message>
        <source>土</source>
        <translation>Sat</translation>
    </message>
    <message>
        <source>日曜日</source>
        <translation>Sunday</translation>
    </message>
    <message>
        <source>月曜日</source>
        <translation>Monday</translation>
    </message>
    <message>
        <source>火曜日</source>
        <translation>Tuesday</translation>
    </message>
    <message>
        <source>水曜日</source>
        <translation>Wednesday</translation>
    </message>
    <message>
        <source>木曜日</source>
        <translation>Thursday</translation>
    </message>
    <message>
        <source>金曜日</source>
        <translation>Friday</translation>
    </message>
    <message>
        <source>土曜日</source>
        <translation>Saturday</translation>
    </message>
    <message>
        <source>今日</source>
        <translation>today</translation>
    </message>
</context>
<context>
    <name>velmo::ui::CalendarUndo</name>
    <message>
        <source>休日設定</source>
        <translation>Days off</translation>
    </message>
</context>
<context>
    <name>velmo::ui::CoreMessages</name>
    <message>
        <source>%1 の %2 行目: %3</source>
        <translation>%1, line %2: %3</translation>
    </message>
    <message>
        <source>ルール名は [名前] と書いて下さい</source>
        <translation>write a rule&apos;s name as [name]</translation>
    </message>
    <message>
        <source>キー=値 の行ではありません</source>
        <translation>not a key=value line</translation>
    </message>
    <message>
        <source>ルール名 [名前] の前に値があります</source>
        <translation>a value comes before the first rule name [name]</translation>
    </message>
    <message>
        <source>知らないキーです: %1</source>
        <translation>unknown key: %1</translation>
    </message>
    <message>
        <source>shape は one-fare-back, ride-bands, month-band のどれかです</source>
        <translation>shape is one of one-fare-back, ride-bands, month-band</translation>
    </message>
    <message>
        <source>数ではありません: %1</source>
        <translation>not a number: %1</translation>
    </message>
    <message>
        <source>%1 は %2～%3 の外です</source>
        <translation>%1 is outside %2–%3</translation>
    </message>
    <message>
        <source>rebate は 回 率 の二つの数です</source>
        <translation>rebate is two numbers: ride and rate</translation>
    </message>
    <message>
        <source>帯は 開始回:率 と書いて下さい</source>
        <translation>write a band as first-ride:rate</translation>
    </message>
    <message>
        <source>帯は開始回の小さい順に書いて下さい</source>
        <translation>write the bands in order of their first ride</translation>
    </message>
    <message>
        <source>from は YYYY-MM-DD か YYYY-MM です</source>
        <translation>from is YYYY-MM-DD or YYYY-MM</translation>
    </message>
    <message>
        <source>ルール「%1」に from と source がありません</source>
        <translation>the rule “%1” has no from and source</translation>
    </message>
    <message>
        <source>「%1」はシフトJIS (コードページ932) で保存できない文字です</source>
        <translation>“%1” is a character that Shift_JIS (code page 932) cannot store</translation>
    </message>
    <message>
        <source>帯は%1つまでです</source>
        <translation>at most %1 bands</translation>
    </message>
</context>
<context>
    <name>velmo::ui::DataDirectory</name>
    <message>
        <source>%1 にはデータファイルがありますが、このフォルダーはほかのユーザーも書き込めるため、データは %2 に保存します。
%1 のデータを使うには、Velmo.ini、Velmo.dat、Day.dat、SpDay.dat を %2 へ移すかコピーするか、%1 をあなただけが書き込めるフォルダーにして下さい。</source>
        <translation>%1 holds data files, but other users can write to that folder, so Velmo keeps your data in %2.
To use the data in %1, move or copy Velmo.ini, Velmo.dat, Day.dat and SpDay.dat to %2, or make %1 a folder that only you can write to.</translation>
    </message>
    <message>
        <source>データを保存するフォルダー %1 は、ほかのユーザーのものか、ほかのユーザーも書き込めるか、あなたが書き込めないため、使えません。Velmo を終了します。
%1 をあなたのものにしてあなただけが書き込めるようにするか (chmod 700)、中身を確かめてから削除して、Velmo を起動し直して下さい。</source>
        <translation>Velmo cannot use the data folder %1: it belongs to another user, other users can write to it, or you cannot write to it. Velmo will close.
Make %1 yours and writable only by you (chmod 700), or check its contents and delete it, then start Velmo again.</translation>
    </message>
    <message>
        <source>以前の Velmo のデータファイルが %1 にあります（Windows がプログラムのフォルダーの代わりに保存した場所です）。
これらをデータフォルダー %2 にコピーして使いますか？ 元のファイルはそのまま残ります。</source>
        <translation>Data files of an earlier Velmo are in %1 (where Windows saved them in place of the program&apos;s folder).
Copy them to the data folder %2 and use them? The original files stay where they are.</translation>
    </message>
</context>
<context>
    <name>velmo::ui::DateField</name>
    <message>
        <source>%1 は日付として正しくありません。</source>
        <translation>%1 is not a valid date.</translation>
    </message>
    <message>
        <source>年は2026のように4桁か、令和8年のように元号を付けて入力して下さい</source>
        <translation>Enter the year in 4 digits, such as 2026, or with its era, such as 令和8年.</translation>
    </message>
</context>
<context>
    <name>velmo::ui::Dates</name>
    <message>
        <source>yyyy/MM/dd</source>
        <translation>yyyy-MM-dd</translation>
    </message>
    <message>
        <source>yyyy年M月d日</source>
        <translation>yyyy-MM-dd</translation>
    </message>
    <message>
        <source>yyyy年M月</source>
        <translation>yyyy-MM</translation>
    </message>
</context>
<context>
    <name>velmo::ui::DaysAWeekPanel</name>
    <message>
        <source>週の日数</source>
        <translation>Days a week</translation>
    </message>
    <message>
        <source>最安</source>
        <translation>Cheapest</translation>
    </message>
    <message>
        <source>合計</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>次点</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>差額</source>
        <translation>Difference</translation>
    </message>
    <message>
        <source>週の日数ごとの最安の表</source>
        <translation>Cheapest way by days a week</translation>
    </message>
    <message>
        <source>週の日数ごとの合計のグラフ</source>
        <translation>Chart of the totals by days a week</translation>
    </message>
    <message>
        <source>このグラフをPNGで保存(&amp;G)...</source>
        <translation>Save this chart as PN&amp;G...</translation>
    </message>
    <message>
        <source>週%1日</source>
        <translation>%1 days a week</translation>
    </message>
    <message>
        <source>（今のペース %1）</source>
        <translation> (your pace: %1)</translation>
    </message>
    <message>
        <source>この区間には定期券の価格がありません。</source>
        <translation>This route has no pass prices.</translation>
    </message>
    <message>
        <source>グラフをPNGで保存</source>
        <translation>Save chart as PNG</translation>
    </message>
    <message>
        <source>週の日数と費用.png</source>
        <translation>days-a-week.png</translation>
    </message>
    <message>
        <source>PNG 画像 (*.png)</source>
        <translation>PNG image (*.png)</translation>
    </message>
</context>
<context>
    <name>velmo::ui::ErrorReasons</name>
    <message>
        <source>ファイルが見つかりません</source>
        <translation>File not found</translation>
    </message>
    <message>
        <source>アクセスが拒否されました</source>
        <translation>Access denied</translation>
    </message>
    <message>
        <source>読み取り専用のファイルシステムには書き込めません</source>
        <translation>Cannot write to a read-only file system</translation>
    </message>
    <message>
        <source>ディスクの空き領域が足りません</source>
        <translation>Not enough free disk space</translation>
    </message>
    <message>
        <source>ディスクの使用量の上限を超えました</source>
        <translation>Disk quota exceeded</translation>
    </message>
    <message>
        <source>入出力エラーが発生しました</source>
        <translation>Input/output error</translation>
    </message>
    <message>
        <source>ファイルではなくディレクトリです</source>
        <translation>This is a folder, not a file</translation>
    </message>
    <message>
        <source>パスの途中がディレクトリではありません</source>
        <translation>A part of the path is not a folder</translation>
    </message>
    <message>
        <source>ファイルが既に存在します</source>
        <translation>The file already exists</translation>
    </message>
    <message>
        <source>開いているファイルが多すぎます</source>
        <translation>Too many open files</translation>
    </message>
    <message>
        <source>ファイルが大きすぎます</source>
        <translation>The file is too large</translation>
    </message>
    <message>
        <source>ファイル名が長すぎます</source>
        <translation>The file name is too long</translation>
    </message>
    <message>
        <source>ファイルは使用中です</source>
        <translation>The file is in use</translation>
    </message>
    <message>
        <source>ファイルの終わりを越えて読もうとしました</source>
        <translation>Tried to read past the end of the file</translation>
    </message>
    <message>
        <source>通常のファイルではありません</source>
        <translation>Not a regular file</translation>
    </message>
    <message>
        <source>読み取り専用のファイルです</source>
        <translation>The file is read-only</translation>
    </message>
    <message>
        <source>他のユーザーが作ったシンボリックリンクです</source>
        <translation>A symbolic link made by another user</translation>
    </message>
    <message>
        <source>%1 に書き込めません</source>
        <translation>Cannot write to %1</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
</context>
<context>
    <name>velmo::ui::GuardedApplication</name>
    <message>
        <source>内部エラーが発生しました。操作は中断されました。
%1</source>
        <translation>An internal error occurred. The operation was stopped.
%1</translation>
    </message>
    <message>
        <source>内部エラーが発生しました。操作は中断されました。</source>
        <translation>An internal error occurred. The operation was stopped.</translation>
    </message>
</context>
<context>
    <name>velmo::ui::HelpLauncher</name>
    <message>
        <source>ヘルプを表示できません。ヘルプを読むには CHM ビューア xchm をインストールして下さい（sudo apt-get install xchm）。</source>
        <translation>Cannot show the help. To read it, install the CHM viewer xchm (sudo apt-get install xchm).</translation>
    </message>
    <message>
        <source>
同じヘルプを HTML でブラウザから開けます: %1</source>
        <translation>
The same help can be opened as HTML in a web browser: %1</translation>
    </message>
    <message>
        <source>velmo.chmファイルが見つかりません！</source>
        <translation>The help file velmo.chm was not found!</translation>
    </message>
    <message>
        <source>ヘルプを表示できません。次のページをブラウザで開いて下さい: %1</source>
        <translation>Cannot show the help. Open this page in a web browser: %1</translation>
    </message>
</context>
<context>
    <name>velmo::ui::HolidayNames</name>
    <message>
        <source>元旦</source>
        <translation>New Year&apos;s Day</translation>
    </message>
    <message>
        <source>成人の日</source>
        <translation>Coming of Age Day</translation>
    </message>
    <message>
        <source>建国記念の日</source>
        <translation>National Foundation Day</translation>
    </message>
    <message>
        <source>天皇誕生日</source>
        <translation>Emperor&apos;s Birthday</translation>
    </message>
    <message>
        <source>春分の日</source>
        <translation>Vernal Equinox Day</translation>
    </message>
    <message>
        <source>緑の日</source>
        <translation>Greenery Day</translation>
    </message>
    <message>
        <source>昭和の日</source>
        <translation>Showa Day</translation>
    </message>
    <message>
        <source>憲法記念日</source>
        <translation>Constitution Memorial Day</translation>
    </message>
    <message>
        <source>子供の日</source>
        <translation>Children&apos;s Day</translation>
    </message>
    <message>
        <source>海の日</source>
        <translation>Marine Day</translation>
    </message>
    <message>
        <source>スポーツの日</source>
        <translation>Sports Day</translation>
    </message>
    <message>
        <source>山の日</source>
        <translation>Mountain Day</translation>
    </message>
    <message>
        <source>敬老の日</source>
        <translation>Respect for the Aged Day</translation>
    </message>
    <message>
        <source>秋分の日</source>
        <translation>Autumnal Equinox Day</translation>
    </message>
    <message>
        <source>体育の日</source>
        <translation>Health and Sports Day</translation>
    </message>
    <message>
        <source>文化の日</source>
        <translation>Culture Day</translation>
    </message>
    <message>
        <source>勤労感謝の日</source>
        <translation>Labour Thanksgiving Day</translation>
    </message>
    <message>
        <source>皇太子明仁親王の結婚の儀</source>
        <translation>Wedding of Crown Prince Akihito</translation>
    </message>
    <message>
        <source>昭和天皇の大喪の礼</source>
        <translation>Funeral of Emperor Showa</translation>
    </message>
    <message>
        <source>即位礼正殿の儀</source>
        <translation>Enthronement Ceremony</translation>
    </message>
    <message>
        <source>皇太子徳仁親王の結婚の儀</source>
        <translation>Wedding of Crown Prince Naruhito</translation>
    </message>
    <message>
        <source>天皇の即位の日</source>
        <translation>Emperor&apos;s Enthronement Day</translation>
    </message>
    <message>
        <source>振休</source>
        <translation>Substitute holiday</translation>
    </message>
    <message>
        <source>国民の休日</source>
        <translation>Citizens&apos; Holiday</translation>
    </message>
    <message>
        <source>%1月%2日</source>
        <translation>%1-%2</translation>
    </message>
</context>
<context>
    <name>velmo::ui::HolidaySettingsDialog</name>
    <message>
        <source>日</source>
        <translation>Sun</translation>
    </message>
    <message>
        <source>月</source>
        <translation>Mon</translation>
    </message>
    <message>
        <source>火</source>
        <translation>Tue</translation>
    </message>
    <message>
        <source>水</source>
        <translation>Wed</translation>
    </message>
    <message>
        <source>木</source>
        <translation>Thu</translation>
    </message>
    <message>
        <source>金</source>
        <translation>Fri</translation>
    </message>
    <message>
        <source>土</source>
        <translation>Sat</translation>
    </message>
    <message>
        <source>日付</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>休日名</source>
        <translation>Holiday name</translation>
    </message>
    <message>
        <source>休日設定</source>
        <translation>Days off</translation>
    </message>
    <message>
        <source>追加(&amp;A)</source>
        <translation>&amp;Add</translation>
    </message>
    <message>
        <source>修正(&amp;E)</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>削除(&amp;D)</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>曜日を休日とする</source>
        <translation>: day off</translation>
    </message>
    <message>
        <source>祝日/振替休日も休日とする。</source>
        <translation>Public and substitute holidays are days off too</translation>
    </message>
    <message>
        <source>曜日設定保存(&amp;W)</source>
        <translation>Save &amp;weekdays</translation>
    </message>
    <message>
        <source>ピーク時間帯に乗車する曜日</source>
        <translation>Weekdays I ride in peak hours</translation>
    </message>
    <message>
        <source>曜日はピーク時間帯に乗車する</source>
        <translation>: ride in peak hours</translation>
    </message>
    <message>
        <source>特定日</source>
        <translation>Special days</translation>
    </message>
    <message>
        <source>特定日の一覧</source>
        <translation>List of special days</translation>
    </message>
    <message>
        <source>閉じる(&amp;C)</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>変更を保存しますか？</source>
        <translation>Save the changes?</translation>
    </message>
    <message>
        <source>確認</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>選択した特定日は、一覧を表示した後に変更または削除されています。
一覧を新しくしましたので、もう一度選択して下さい。</source>
        <translation>The selected special day was changed or deleted after the list was shown.
The list has been refreshed; please select again.</translation>
    </message>
    <message>
        <source>修正する特定日を選択して下さい！</source>
        <translation>Select the special day to edit!</translation>
    </message>
    <message>
        <source>削除する特定日を選択して下さい！</source>
        <translation>Select the special day to delete!</translation>
    </message>
    <message>
        <source>の特定日を削除してもよろしいですか？</source>
        <translation>: delete this special day?</translation>
    </message>
    <message>
        <source>特定日の削除 </source>
        <translation>Delete special day </translation>
    </message>
</context>
<context>
    <name>velmo::ui::IcHistoryImportDialog</name>
    <message>
        <source>ICカードの履歴を開く</source>
        <translation>Open IC card history</translation>
    </message>
    <message>
        <source>履歴 (*.csv *.txt);;すべてのファイル (*)</source>
        <translation>Histories (*.csv *.txt);;All files (*)</translation>
    </message>
    <message numerus="yes">
        <source>%1－%2 (%n回)</source>
        <translation>
            <numerusform>%1 – %2 (%n ride)</numerusform>
            <numerusform>%1 – %2 (%n rides)</numerusform>
        </translation>
    </message>
    <message>
        <source>ICカードの履歴を取り込む</source>
        <translation>Import IC card history</translation>
    </message>
    <message>
        <source>ファイルを開く(&amp;O)...</source>
        <translation>&amp;Open file...</translation>
    </message>
    <message>
        <source>またはここに履歴を貼り付けて「貼り付けた履歴を読む」を押します</source>
        <translation>or paste the history here and click “Read pasted history”</translation>
    </message>
    <message>
        <source>貼り付けた履歴</source>
        <translation>Pasted history</translation>
    </message>
    <message>
        <source>貼り付けた履歴を読む(&amp;R)</source>
        <translation>&amp;Read pasted history</translation>
    </message>
    <message>
        <source>期間の最終日</source>
        <translation>Last day of the period</translation>
    </message>
    <message>
        <source>期間(&amp;D):</source>
        <translation>Perio&amp;d:</translation>
    </message>
    <message>
        <source>履歴にある区間</source>
        <translation>Sections in the history</translation>
    </message>
    <message>
        <source>選んだ区間を経路に保存する(&amp;S)</source>
        <translation>&amp;Save the chosen section to the route</translation>
    </message>
    <message>
        <source>履歴にない日は使用しないにする</source>
        <translation>Mark days without a ride in the history as no travel</translation>
    </message>
    <message>
        <source>定期券だけで乗った日は履歴が残らないカードが多いため、初めは切ってあります。</source>
        <translation>Many cards keep no history of rides made only within a commuter pass, so this is off at first.</translation>
    </message>
    <message>
        <source>年月</source>
        <translation>Month</translation>
    </message>
    <message>
        <source>変わる日</source>
        <translation>Days that change</translation>
    </message>
    <message>
        <source>取り込みで変わる日</source>
        <translation>Days the import changes</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>～</source>
        <translation>–</translation>
    </message>
    <message>
        <source>モバイルSuicaの利用履歴</source>
        <translation>Mobile Suica ride history</translation>
    </message>
    <message>
        <source>SFCard ViewerのCSV</source>
        <translation>SFCard Viewer CSV</translation>
    </message>
    <message>
        <source>履歴のファイルを開くか、履歴を貼り付けてください。</source>
        <translation>Open a history file or paste a history.</translation>
    </message>
    <message>
        <source>区間 %1－%2 の乗車を取り込みます。</source>
        <translation>The rides between %1 and %2 are imported.</translation>
    </message>
    <message>
        <source>経路に区間がありません。履歴にある区間から選んでください。</source>
        <translation>The route has no section. Choose one of the sections in the history.</translation>
    </message>
    <message>
        <source>区間 %1－%2 の乗車は履歴にありません。履歴にある区間から選んでください。</source>
        <translation>The history has no ride between %1 and %2. Choose one of the sections in the history.</translation>
    </message>
    <message numerus="yes">
        <source>%n日</source>
        <translation>
            <numerusform>%n day</numerusform>
            <numerusform>%n days</numerusform>
        </translation>
    </message>
    <message>
        <source>使用する: %1</source>
        <translation>Travel: %1</translation>
    </message>
    <message>
        <source>使用しない: %1</source>
        <translation>No travel: %1</translation>
    </message>
    <message>
        <source>%1 %2→%3</source>
        <translation>%1 %2 → %3</translation>
    </message>
    <message>
        <source>手で入力してあった日も変わります: %1</source>
        <translation>Days you marked by hand change too: %1</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message numerus="yes">
        <source>%1 %n件</source>
        <translation>
            <numerusform>%1: %n line</numerusform>
            <numerusform>%1: %n lines</numerusform>
        </translation>
    </message>
    <message>
        <source>(種別なし)</source>
        <translation>(no type)</translation>
    </message>
    <message>
        <source>読み飛ばした行はありません。</source>
        <translation>No lines were skipped.</translation>
    </message>
    <message>
        <source>乗車ではないので読み飛ばした行: %1</source>
        <translation>Lines skipped as not rides: %1</translation>
    </message>
    <message>
        <source>区間の駅名にShift_JISで保存できない文字があります。</source>
        <translation>A station name of the section has characters that cannot be stored in Shift_JIS.</translation>
    </message>
    <message>
        <source>ICカードの履歴の取り込み</source>
        <translation>Import IC card history</translation>
    </message>
    <message>
        <source>区間の駅として取り込む駅名</source>
        <translation>Names taken as the section&apos;s stations</translation>
    </message>
    <message>
        <source>履歴が%1MBを超えています。</source>
        <translation>The history is larger than %1 MB.</translation>
    </message>
    <message>
        <source>文字コードがUTF-8でもShift_JIS(CP932)でもありません。</source>
        <translation>The text is neither UTF-8 nor Shift_JIS (CP932).</translation>
    </message>
    <message>
        <source>履歴に行がありません。</source>
        <translation>The history has no lines.</translation>
    </message>
    <message>
        <source>%1行目の見出しを知りません（読めるのはモバイルSuicaの利用履歴と、SFCard ViewerのCSVです）: %2</source>
        <translation>No header that Velmo knows was found; line %1 reads (Velmo reads Mobile Suica ride histories and SFCard Viewer CSV files): %2</translation>
    </message>
    <message>
        <source>%1行目の日付 %2 はありません: %3</source>
        <translation>The date %2 on line %1 does not exist: %3</translation>
    </message>
    <message>
        <source>%1行目が読めません: %2</source>
        <translation>Line %1 cannot be read: %2</translation>
    </message>
    <message numerus="yes">
        <source>%1（%2）: 乗車 %n件</source>
        <translation>
            <numerusform>%1 (%2): %n ride</numerusform>
            <numerusform>%1 (%2): %n rides</numerusform>
        </translation>
    </message>
    <message>
        <source>（履歴を読むと決まります）</source>
        <translation>(set when a history is read)</translation>
    </message>
    <message numerus="yes">
        <source>%1 を %2 として取り込む (%n回)</source>
        <translation>
            <numerusform>Take %1 as %2 (%n ride)</numerusform>
            <numerusform>Take %1 as %2 (%n rides)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 を %2 として取り込む (%n回、別の駅かもしれません)</source>
        <translation>
            <numerusform>Take %1 as %2 (%n ride; may be another station)</numerusform>
            <numerusform>Take %1 as %2 (%n rides; may be another station)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>ほか%n日</source>
        <translation>
            <numerusform>and %n more day</numerusform>
            <numerusform>and %n more days</numerusform>
        </translation>
    </message>
    <message>
        <source>履歴に日付のある行がないので、変わる日はありません。</source>
        <translation>The history has no dated row, so no day changes.</translation>
    </message>
    <message>
        <source>取り込む区間を選ぶと、変わる日がここに出ます。</source>
        <translation>Choose the section to import, and the days that change show here.</translation>
    </message>
    <message>
        <source>期間の最終日が履歴の最初の日より前なので、変わる日はありません。</source>
        <translation>The last day of the period is before the first day of the history, so no day changes.</translation>
    </message>
    <message>
        <source>期間の中に、取り込む区間の乗車がありません。変わる日はありません。</source>
        <translation>The period has no ride of the section, so no day changes.</translation>
    </message>
    <message>
        <source>乗車のあった日はどれも、すでに使用する日です。変わる日はありません。</source>
        <translation>Every day with a ride already is a travel day, so no day changes.</translation>
    </message>
    <message numerus="yes">
        <source>表の行ではないので読み飛ばした行: %n件</source>
        <translation>
            <numerusform>Lines skipped as no row of the table: %n</numerusform>
            <numerusform>Lines skipped as no row of the table: %n</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>期間の外にあるので取り込まない行: %n件</source>
        <translation>
            <numerusform>Rows outside the period, not imported: %n</numerusform>
            <numerusform>Rows outside the period, not imported: %n</numerusform>
        </translation>
    </message>
    <message>
        <source>取り込みを途中で止めました。保存した日は「元に戻す」で戻せます。</source>
        <translation>The import was stopped part way. Undo takes back the days stored.</translation>
    </message>
</context>
<context>
    <name>velmo::ui::IcHistoryKinds</name>
    <message>
        <source>オート</source>
        <translation>Auto-charge</translation>
    </message>
    <message>
        <source>カード</source>
        <translation>Card</translation>
    </message>
    <message>
        <source>バス等</source>
        <translation>Bus etc.</translation>
    </message>
    <message>
        <source>物販</source>
        <translation>Purchase</translation>
    </message>
    <message>
        <source>繰</source>
        <translation>Carried over</translation>
    </message>
    <message>
        <source>精</source>
        <translation>Fare adjustment</translation>
    </message>
    <message>
        <source>現金</source>
        <translation>Cash</translation>
    </message>
    <message>
        <source>チャージ</source>
        <translation>Charge</translation>
    </message>
</context>
<context>
    <name>velmo::ui::IntEdit</name>
    <message>
        <source>は整数で入力して下さい！</source>
        <translation> must be a whole number!</translation>
    </message>
    <message>
        <source>%1は%2～%3%4で入力して下さい！</source>
        <translation>%1 must be from %2 to %3%4!</translation>
    </message>
</context>
<context>
    <name>velmo::ui::MainWindow</name>
    <message>
        <source>昨年</source>
        <translation>Previous year</translation>
    </message>
    <message>
        <source>昨年を表示します。</source>
        <translation>Shows the previous year.</translation>
    </message>
    <message>
        <source>表示する月の前の年</source>
        <translation>One year back</translation>
    </message>
    <message>
        <source>昨月</source>
        <translation>Previous month</translation>
    </message>
    <message>
        <source>昨月を表示します。</source>
        <translation>Shows the previous month.</translation>
    </message>
    <message>
        <source>表示する月の前の月</source>
        <translation>One month back</translation>
    </message>
    <message>
        <source>今月</source>
        <translation>This month</translation>
    </message>
    <message>
        <source>今月を表示します。</source>
        <translation>Shows this month.</translation>
    </message>
    <message>
        <source>翌月</source>
        <translation>Next month</translation>
    </message>
    <message>
        <source>翌月を表示します。</source>
        <translation>Shows the next month.</translation>
    </message>
    <message>
        <source>表示する月の次の月</source>
        <translation>One month forward</translation>
    </message>
    <message>
        <source>翌年</source>
        <translation>Next year</translation>
    </message>
    <message>
        <source>翌年を表示します。</source>
        <translation>Shows the next year.</translation>
    </message>
    <message>
        <source>表示する月の次の年</source>
        <translation>One year forward</translation>
    </message>
    <message>
        <source>使用開始日</source>
        <translation>Start date</translation>
    </message>
    <message>
        <source>計算</source>
        <translation>Compare</translation>
    </message>
    <message>
        <source>計算結果</source>
        <translation>Comparison</translation>
    </message>
    <message>
        <source>定期利用区間</source>
        <translation>Route</translation>
    </message>
    <message>
        <source>使用中の定期利用区間</source>
        <translation>Commuter route in use</translation>
    </message>
    <message>
        <source>操作(&amp;F)</source>
        <translation>&amp;Actions</translation>
    </message>
    <message>
        <source>利用区間選択(&amp;S)...</source>
        <translation>Choo&amp;se route...</translation>
    </message>
    <message>
        <source>使用区分入力(&amp;I)...</source>
        <translation>Set &amp;travel days...</translation>
    </message>
    <message>
        <source>計算(&amp;C)</source>
        <translation>&amp;Compare</translation>
    </message>
    <message>
        <source>購入プラン(&amp;P)...</source>
        <translation>Purchase &amp;plan...</translation>
    </message>
    <message>
        <source>月別の実績(&amp;M)...</source>
        <translation>&amp;Monthly record...</translation>
    </message>
    <message>
        <source>計算結果の印刷(&amp;T)...</source>
        <translation>Pri&amp;nt comparison...</translation>
    </message>
    <message>
        <source>終了(&amp;X)</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>設定(&amp;S)</source>
        <translation>&amp;Settings</translation>
    </message>
    <message>
        <source>定期情報(&amp;T)...</source>
        <translation>&amp;Route information...</translation>
    </message>
    <message>
        <source>休日設定(&amp;H)...</source>
        <translation>&amp;Days off...</translation>
    </message>
    <message>
        <source>オプション(&amp;O)...</source>
        <translation>&amp;Options...</translation>
    </message>
    <message>
        <source>ヘルプ(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>バージョン情報(&amp;A)...</source>
        <translation>&amp;About Velmo...</translation>
    </message>
    <message>
        <source>使用区分入力(&amp;U)</source>
        <translation>Set &amp;travel days</translation>
    </message>
    <message>
        <source>ダブルクリックすると使用区分を変更します。</source>
        <translation>Double-click a day to switch between travel and no travel.</translation>
    </message>
    <message>
        <source>ダブルクリックすると使用区分ダイアログが開きます。</source>
        <translation>Double-click a day to open Set travel days.</translation>
    </message>
    <message>
        <source>カレンダーの年月を変更します。</source>
        <translation>Changes the month shown in the calendar.</translation>
    </message>
    <message>
        <source>計算します。</source>
        <translation>Compares the ways to pay.</translation>
    </message>
    <message>
        <source>定期利用区間を選択します。</source>
        <translation>Selects the commuter route.</translation>
    </message>
    <message>
        <source>元に戻す(&amp;U)</source>
        <translation>&amp;Undo</translation>
    </message>
    <message>
        <source>元に戻す: %1(&amp;U)</source>
        <translation>&amp;Undo: %1</translation>
    </message>
    <message>
        <source>やり直し(&amp;R)</source>
        <translation>&amp;Redo</translation>
    </message>
    <message>
        <source>やり直し: %1(&amp;R)</source>
        <translation>&amp;Redo: %1</translation>
    </message>
    <message>
        <source>ICカードの履歴を取り込む(&amp;H)...</source>
        <translation>Import IC card &amp;history...</translation>
    </message>
    <message>
        <source>通勤パターン(&amp;W)...</source>
        <translation>&amp;Weekly pattern...</translation>
    </message>
</context>
<context>
    <name>velmo::ui::MessageBox</name>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>確認</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>定期利用区間を設定して下さい！</source>
        <translation>Please set up a commuter route first!</translation>
    </message>
</context>
<context>
    <name>velmo::ui::MonthLayout</name>
    <message>
        <source>%1年%2月</source>
        <translation>%1-%2</translation>
    </message>
</context>
<context>
    <name>velmo::ui::MonthsBehindWindow</name>
    <message>
        <source>%1日まで</source>
        <translation>through the %1</translation>
    </message>
    <message>
        <source>から改定後の運賃</source>
        <translation> onward: revised fares</translation>
    </message>
    <message>
        <source>、</source>
        <translation>; </translation>
    </message>
    <message>
        <source>運賃 </source>
        <translation>Fare </translation>
    </message>
    <message>
        <source>ICカード </source>
        <translation>IC card </translation>
    </message>
    <message>
        <source>&#x3000;</source>
        <translation>  </translation>
    </message>
    <message>
        <source>年月</source>
        <translation>Month</translation>
    </message>
    <message>
        <source>乗車日数</source>
        <translation>Travel days</translation>
    </message>
    <message>
        <source>ピーク日数</source>
        <translation>Peak days</translation>
    </message>
    <message>
        <source>金額</source>
        <translation>Amount</translation>
    </message>
    <message>
        <source>支払い方法</source>
        <translation>Way to pay</translation>
    </message>
    <message>
        <source>備考</source>
        <translation>Remarks</translation>
    </message>
    <message>
        <source>%1日</source>
        <translation>%1 days</translation>
    </message>
    <message>
        <source>月別の実績</source>
        <translation>Monthly record</translation>
    </message>
    <message>
        <source>月別の実績の表</source>
        <translation>Table of monthly record</translation>
    </message>
    <message>
        <source>CSVで保存(&amp;V)...</source>
        <translation>Sa&amp;ve as CSV...</translation>
    </message>
    <message>
        <source>印刷(&amp;P)...</source>
        <translation>&amp;Print...</translation>
    </message>
    <message>
        <source>PDFで保存(&amp;D)...</source>
        <translation>Save as P&amp;DF...</translation>
    </message>
    <message>
        <source>閉じる(&amp;C)</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>データを読み込めませんでした。</source>
        <translation>The data could not be read.</translation>
    </message>
    <message>
        <source>使用区分を記録した日がまだありません。最初の記録の月から表示します。</source>
        <translation>No travel days are recorded yet. The table starts at the month of the first record.</translation>
    </message>
    <message>
        <source>記録は%1からありますが、直近の%2ヶ月を表示しています。</source>
        <translation>Records start in %1; the last %2 months are shown.</translation>
    </message>
    <message>
        <source>最初の記録の月から今月の今日までです。</source>
        <translation>From the month of the first record to today.</translation>
    </message>
    <message>
        <source>経路: </source>
        <translation>Route: </translation>
    </message>
    <message>
        <source>運賃改定 %1から</source>
        <translation>Fare revision from %1</translation>
    </message>
    <message>
        <source>月別の実績&#x3000;</source>
        <translation>Monthly record  </translation>
    </message>
    <message>
        <source>&#x3000;%1～%2</source>
        <translation>  %1 – %2</translation>
    </message>
    <message>
        <source>経路</source>
        <translation>Route</translation>
    </message>
    <message>
        <source>定期券の日数</source>
        <translation>Pass days</translation>
    </message>
    <message>
        <source>合計</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>CSVで保存</source>
        <translation>Save as CSV</translation>
    </message>
    <message>
        <source>PDFで保存</source>
        <translation>Save as PDF</translation>
    </message>
    <message>
        <source>CSV ファイル (*.csv)</source>
        <translation>CSV files (*.csv)</translation>
    </message>
    <message>
        <source>PDF ファイル (*.pdf)</source>
        <translation>PDF files (*.pdf)</translation>
    </message>
    <message>
        <source>乗車と金額は、使用する日ごとに往復 2 回の乗車として数えます。片道だけの日や 2 往復した日があると、ICカードの履歴の乗車回数や支払った額とは合いません。</source>
        <translation>Rides and amounts count two rides (a round trip) for each travel day. Days with one ride only or with two round trips make them differ from the rides and the amount paid on the IC card&apos;s history.</translation>
    </message>
</context>
<context>
    <name>velmo::ui::OptionsDialog</name>
    <message>
        <source>オプション</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>表の上でのダブルクリックの動作</source>
        <translation>Double-click on the calendar</translation>
    </message>
    <message>
        <source>使用区分入力ダイアログを開く(&amp;I)</source>
        <translation>Opens Set travel days (&amp;I)</translation>
    </message>
    <message>
        <source>使用区分を変更する(&amp;U)</source>
        <translation>Switches travel / no travel (&amp;U)</translation>
    </message>
    <message>
        <source>自動</source>
        <translation>Automatic</translation>
    </message>
    <message>
        <source>次に起動したときから変わります</source>
        <translation>The language changes the next time Velmo starts.</translation>
    </message>
    <message>
        <source>&amp;CANCEL</source>
        <translation>&amp;Cancel</translation>
    </message>
</context>
<context>
    <name>velmo::ui::PatternTexts</name>
    <message>
        <source>日</source>
        <translation>Sun</translation>
    </message>
    <message>
        <source>月</source>
        <translation>Mon</translation>
    </message>
    <message>
        <source>火</source>
        <translation>Tue</translation>
    </message>
    <message>
        <source>水</source>
        <translation>Wed</translation>
    </message>
    <message>
        <source>木</source>
        <translation>Thu</translation>
    </message>
    <message>
        <source>金</source>
        <translation>Fri</translation>
    </message>
    <message>
        <source>土</source>
        <translation>Sat</translation>
    </message>
    <message>
        <source>%1 %2%</source>
        <translation>%1 %2%</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>週%1日（直近%2週）</source>
        <translation>%1 days a week (last %2 weeks)</translation>
    </message>
    <message>
        <source>通勤パターン: 出勤のある週が%1週しかなく、測れません（%2週以上必要）</source>
        <translation>Weekly pattern: only %1 weeks with a travel day, too few to measure (%2 needed)</translation>
    </message>
    <message>
        <source>通勤パターン: %1&#x3000;%2</source>
        <translation>Weekly pattern: %1  %2</translation>
    </message>
    <message>
        <source>なし</source>
        <translation>none</translation>
    </message>
    <message>
        <source>%1は週%2日から得</source>
        <translation>%1 pays from %2 days a week</translation>
    </message>
    <message>
        <source>%1は週%2日でも割高</source>
        <translation>%1 does not pay even at %2 days a week</translation>
    </message>
    <message>
        <source>&#x3000;週%1日（直近%2週）では %3 が最安</source>
        <translation>  At %1 days a week (last %2 weeks) the cheapest is %3</translation>
    </message>
    <message>
        <source>。</source>
        <translation>. </translation>
    </message>
</context>
<context>
    <name>velmo::ui::PlanChart</name>
    <message>
        <source>%1月</source>
        <translation>%1</translation>
    </message>
    <message>
        <source>累計</source>
        <translation>Running total</translation>
    </message>
    <message>
        <source>購入プラン</source>
        <translation>Purchase plan</translation>
    </message>
    <message>
        <source>週%1日</source>
        <translation>%1 days a week</translation>
    </message>
    <message>
        <source>合計</source>
        <translation>Total</translation>
    </message>
</context>
<context>
    <name>velmo::ui::PlanTexts</name>
    <message>
        <source>開始日</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>終了日</source>
        <translation>End</translation>
    </message>
    <message>
        <source>購入</source>
        <translation>Buy</translation>
    </message>
    <message>
        <source>乗車日数</source>
        <translation>Travel days</translation>
    </message>
    <message>
        <source>金額</source>
        <translation>Amount</translation>
    </message>
    <message>
        <source>購入時期</source>
        <translation>When to buy</translation>
    </message>
    <message>
        <source>切符</source>
        <translation>Single tickets</translation>
    </message>
    <message>
        <source>回数券</source>
        <translation>Coupon tickets</translation>
    </message>
    <message>
        <source>プリペイドカード</source>
        <translation>Prepaid card</translation>
    </message>
    <message>
        <source>ICカード</source>
        <translation>IC card</translation>
    </message>
    <message>
        <source>%1ヶ月定期</source>
        <translation>%1-month pass</translation>
    </message>
    <message>
        <source>%1は%2より得になりません</source>
        <translation>%1 is never cheaper than %2</translation>
    </message>
    <message>
        <source>%1は%2往復以上で得（%3と比べて）</source>
        <translation>%1 pays off from %2 round trips (compared with %3)</translation>
    </message>
    <message>
        <source>合計</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>%1円</source>
        <translation>%1 yen</translation>
    </message>
    <message>
        <source>%1ヶ月オフピーク定期</source>
        <translation>%1-month off-peak pass</translation>
    </message>
    <message>
        <source>手持ちのオフピーク定期</source>
        <translation>Off-peak pass you hold</translation>
    </message>
    <message>
        <source>手持ちの定期</source>
        <translation>Pass you hold</translation>
    </message>
    <message>
        <source>（～%1）</source>
        <translation> (to %1)</translation>
    </message>
    <message>
        <source> 払戻し</source>
        <translation> refund</translation>
    </message>
    <message>
        <source>%1～%2（%3）</source>
        <translation>%1 – %2 (%3)</translation>
    </message>
    <message>
        <source>%1ヶ月</source>
        <translation>%1 months</translation>
    </message>
    <message>
        <source>最終日まで</source>
        <translation>to a last day</translation>
    </message>
    <message>
        <source>このプラン：%1</source>
        <translation>This plan: %1</translation>
    </message>
    <message>
        <source>ひとつの買い方でいちばん安いのは</source>
        <translation>The cheapest single way to pay is</translation>
    </message>
    <message>
        <source>&#x3000;%1：%2</source>
        <translation>  %1: %2</translation>
    </message>
    <message>
        <source>このプランで %1 得</source>
        <translation>This plan saves %1</translation>
    </message>
    <message>
        <source>組み合わせても安くなりません</source>
        <translation>Combining ways to pay saves nothing</translation>
    </message>
    <message>
        <source>%1はピーク時%2回までなら得</source>
        <translation>%1 pays off with up to %2 peak-hour rides</translation>
    </message>
    <message>
        <source>最初の</source>
        <translation>First</translation>
    </message>
    <message>
        <source>定期券の値段が登録されていません</source>
        <translation>No commuter pass prices are registered for this route</translation>
    </message>
    <message>
        <source>改定後の最初の</source>
        <translation>First after the revision,</translation>
    </message>
    <message>
        <source>運賃改定（%1）から:</source>
        <translation>From the fare revision (%1):</translation>
    </message>
    <message>
        <source>%1に購入（改定前の運賃）</source>
        <translation>Buy %1 (fare before the revision)</translation>
    </message>
    <message>
        <source>%1に購入</source>
        <translation>Buy %1</translation>
    </message>
    <message>
        <source>（改定前の定期代 %1で）</source>
        <translation> (at the pass price before the revision, %1)</translation>
    </message>
    <message>
        <source>%1を続けて買う</source>
        <translation>%1, renewed each time</translation>
    </message>
    <message>
        <source>すべて%1</source>
        <translation>All by %1</translation>
    </message>
    <message>
        <source>%1のみ</source>
        <translation>%1 only</translation>
    </message>
    <message numerus="yes">
        <source>%nヶ月</source>
        <translation>
            <numerusform>%n month</numerusform>
            <numerusform>%n months</numerusform>
        </translation>
    </message>
    <message>
        <source>&#x3000;%1%2は%3往復</source>
        <translation>  %1 %2: %3 round trips</translation>
    </message>
</context>
<context>
    <name>velmo::ui::PlanWindow</name>
    <message>
        <source>合計</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>～</source>
        <translation> – </translation>
    </message>
    <message>
        <source>%1日</source>
        <translation>%1 days</translation>
    </message>
    <message>
        <source>グラフの保存</source>
        <translation>Save the chart</translation>
    </message>
    <message>
        <source>購入プラン.png</source>
        <translation>purchase-plan.png</translation>
    </message>
    <message>
        <source>PNG 画像 (*.png)</source>
        <translation>PNG images (*.png)</translation>
    </message>
    <message>
        <source>CSVで保存</source>
        <translation>Save as CSV</translation>
    </message>
    <message>
        <source>購入プラン.csv</source>
        <translation>purchase-plan.csv</translation>
    </message>
    <message>
        <source>CSV ファイル (*.csv)</source>
        <translation>CSV files (*.csv)</translation>
    </message>
    <message>
        <source>PDFで保存</source>
        <translation>Save as PDF</translation>
    </message>
    <message>
        <source>購入プラン.pdf</source>
        <translation>purchase-plan.pdf</translation>
    </message>
    <message>
        <source>PDF ファイル (*.pdf)</source>
        <translation>PDF files (*.pdf)</translation>
    </message>
    <message>
        <source>&lt;table border=&quot;1&quot; cellspacing=&quot;0&quot; cellpadding=&quot;4&quot; width=&quot;100%&quot;&gt;&lt;tr&gt;&lt;th&gt;期間&lt;/th&gt;&lt;th&gt;購入&lt;/th&gt;&lt;th&gt;乗車日数&lt;/th&gt;&lt;th&gt;金額&lt;/th&gt;%1&lt;/tr&gt;</source>
        <translation>&lt;table border=&quot;1&quot; cellspacing=&quot;0&quot; cellpadding=&quot;4&quot; width=&quot;100%&quot;&gt;&lt;tr&gt;&lt;th&gt;Period&lt;/th&gt;&lt;th&gt;Buy&lt;/th&gt;&lt;th&gt;Travel days&lt;/th&gt;&lt;th&gt;Amount&lt;/th&gt;%1&lt;/tr&gt;</translation>
    </message>
    <message>
        <source>&lt;th&gt;購入時期&lt;/th&gt;</source>
        <translation>&lt;th&gt;When to buy&lt;/th&gt;</translation>
    </message>
    <message>
        <source>購入プラン</source>
        <translation>Purchase plan</translation>
    </message>
    <message>
        <source>6ヶ月</source>
        <translation>6 months</translation>
    </message>
    <message>
        <source>12ヶ月</source>
        <translation>12 months</translation>
    </message>
    <message>
        <source>最終日まで</source>
        <translation>to a last day</translation>
    </message>
    <message>
        <source>期間 最終日</source>
        <translation>Period last day</translation>
    </message>
    <message>
        <source>なし</source>
        <translation>None</translation>
    </message>
    <message>
        <source>通常</source>
        <translation>Regular</translation>
    </message>
    <message>
        <source>オフピーク</source>
        <translation>Off-peak</translation>
    </message>
    <message>
        <source>手持ちの定期 有効期限</source>
        <translation>Pass you hold, valid until</translation>
    </message>
    <message>
        <source>期間</source>
        <translation>Period</translation>
    </message>
    <message>
        <source>購入</source>
        <translation>Buy</translation>
    </message>
    <message>
        <source>乗車日数</source>
        <translation>Travel days</translation>
    </message>
    <message>
        <source>金額</source>
        <translation>Amount</translation>
    </message>
    <message>
        <source>購入時期</source>
        <translation>When to buy</translation>
    </message>
    <message>
        <source>グラフをPNGで保存(&amp;S)...</source>
        <translation>&amp;Save chart as PNG...</translation>
    </message>
    <message>
        <source>CSVで保存(&amp;V)...</source>
        <translation>Sa&amp;ve as CSV...</translation>
    </message>
    <message>
        <source>印刷(&amp;P)...</source>
        <translation>&amp;Print...</translation>
    </message>
    <message>
        <source>PDFで保存(&amp;D)...</source>
        <translation>Save as P&amp;DF...</translation>
    </message>
    <message>
        <source>閉じる(&amp;C)</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>購入プランの表</source>
        <translation>Purchase plan table</translation>
    </message>
    <message>
        <source>累計費用のグラフ</source>
        <translation>Chart of the running cost</translation>
    </message>
    <message>
        <source>手持ちの定期</source>
        <translation>Pass you hold</translation>
    </message>
    <message>
        <source>まで</source>
        <translation>valid until</translation>
    </message>
    <message>
        <source>（%1～%2 の間）</source>
        <translation>(between %1 and %2)</translation>
    </message>
    <message>
        <source>データを読み込めませんでした。</source>
        <translation>The data could not be read.</translation>
    </message>
    <message>
        <source>、</source>
        <translation>; </translation>
    </message>
    <message>
        <source>%1～%2&#x3000;乗車日数 %3日</source>
        <translation>%1 – %2  Travel days: %3</translation>
    </message>
    <message>
        <source>購入プラン&#x3000;%1%2</source>
        <translation>Purchase plan  %1%2</translation>
    </message>
    <message>
        <source>&#x3000;</source>
        <translation>  </translation>
    </message>
    <message>
        <source>&#x3000;合計 </source>
        <translation>  Total </translation>
    </message>
    <message>
        <source>グラフと週の出勤日数</source>
        <translation>Chart and office days a week</translation>
    </message>
    <message>
        <source>累計費用(&amp;U)</source>
        <translation>C&amp;umulative cost</translation>
    </message>
    <message>
        <source>週の出勤日数(&amp;K)</source>
        <translation>Office days a wee&amp;k</translation>
    </message>
</context>
<context>
    <name>velmo::ui::Program</name>
    <message>
        <source>ほかの Velmo の同時起動を防ぐロックを安全な場所に作れませんでした。Velmo を同時に二つ使うと、データが失われることがあります。</source>
        <translation>Velmo could not make the lock that keeps a second copy from running in a safe place. Running two copies of Velmo at once can lose data.</translation>
    </message>
    <message>
        <source>コピーできなかったファイルがあります: %1</source>
        <translation>Some files could not be copied: %1</translation>
    </message>
</context>
<context>
    <name>velmo::ui::RangeProgress</name>
    <message>
        <source>使用区分入力</source>
        <translation>Set travel days</translation>
    </message>
    <message>
        <source>使用区分を保存しています...</source>
        <translation>Saving the travel days...</translation>
    </message>
    <message>
        <source>中止</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>中止しています...</source>
        <translation>Stopping...</translation>
    </message>
</context>
<context>
    <name>velmo::ui::RouteDialog</name>
    <message>
        <source>○回目で1回分、以降○%</source>
        <translation>One fare back after N rides, then N %</translation>
    </message>
    <message>
        <source>回数帯ごとの率</source>
        <translation>Rate by number of rides</translation>
    </message>
    <message>
        <source>月の回数で決まる率</source>
        <translation>Rate set by the month&apos;s rides</translation>
    </message>
    <message>
        <source>（選ぶと下の欄に写します）</source>
        <translation>(choose to copy into the fields below)</translation>
    </message>
    <message>
        <source>%1から
%2</source>
        <translation>From %1
%2</translation>
    </message>
    <message>
        <source>円</source>
        <translation>yen</translation>
    </message>
    <message>
        <source>名&#x3000;称</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>区&#x3000;間</source>
        <translation>Section</translation>
    </message>
    <message>
        <source>－</source>
        <translation>–</translation>
    </message>
    <message>
        <source>切符代</source>
        <translation>Ticket fare</translation>
    </message>
    <message>
        <source>回数券</source>
        <translation>Coupon tickets</translation>
    </message>
    <message>
        <source>枚</source>
        <translation>tickets</translation>
    </message>
    <message>
        <source>区間</source>
        <translation>Section</translation>
    </message>
    <message>
        <source>始め</source>
        <translation>from</translation>
    </message>
    <message>
        <source>終わり</source>
        <translation>to</translation>
    </message>
    <message>
        <source>枚数</source>
        <translation>Tickets</translation>
    </message>
    <message>
        <source>定期券</source>
        <translation>Commuter pass</translation>
    </message>
    <message>
        <source>１ヶ月</source>
        <translation>1 month</translation>
    </message>
    <message>
        <source>３ヶ月</source>
        <translation>3 months</translation>
    </message>
    <message>
        <source>６ヶ月</source>
        <translation>6 months</translation>
    </message>
    <message>
        <source>プリペイドカード</source>
        <translation>Prepaid card</translation>
    </message>
    <message>
        <source>購入金額</source>
        <translation>Price</translation>
    </message>
    <message>
        <source>使用金額</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>備&#x3000;&#x3000;&#x3000;考</source>
        <translation>Remarks</translation>
    </message>
    <message>
        <source>ICカード</source>
        <translation>IC card</translation>
    </message>
    <message>
        <source>IC運賃</source>
        <translation>IC fare</translation>
    </message>
    <message>
        <source>還元開始</source>
        <translation>Rebate from ride</translation>
    </message>
    <message>
        <source>回/月</source>
        <translation>of the month</translation>
    </message>
    <message>
        <source>還元率</source>
        <translation>Rebate rate</translation>
    </message>
    <message>
        <source>乗車ポイント</source>
        <translation>Ride points</translation>
    </message>
    <message>
        <source>オフピーク定期</source>
        <translation>Off-peak pass</translation>
    </message>
    <message>
        <source>1ヶ月</source>
        <translation>1 month</translation>
    </message>
    <message>
        <source>3ヶ月</source>
        <translation>3 months</translation>
    </message>
    <message>
        <source>6ヶ月</source>
        <translation>6 months</translation>
    </message>
    <message>
        <source>オフピーク定期 </source>
        <translation>Off-peak pass </translation>
    </message>
    <message>
        <source>ICカードの還元ルール</source>
        <translation>IC card rebate rule</translation>
    </message>
    <message>
        <source>鉄道会社のルール</source>
        <translation>Preset</translation>
    </message>
    <message>
        <source>還元の方式</source>
        <translation>Kind of rebate</translation>
    </message>
    <message>
        <source>帯%1</source>
        <translation>Band %1: from ride</translation>
    </message>
    <message>
        <source>回目から</source>
        <translation>, rate</translation>
    </message>
    <message>
        <source>還元帯%1 開始回</source>
        <translation>Rebate band %1 first ride</translation>
    </message>
    <message>
        <source>還元帯%1 率(0.1%)</source>
        <translation>Rebate band %1 rate (0.1 %)</translation>
    </message>
    <message>
        <source>固定ポイント</source>
        <translation>Fixed points</translation>
    </message>
    <message>
        <source>円/回</source>
        <translation>yen/ride</translation>
    </message>
    <message>
        <source>固定ポイント(円/回)</source>
        <translation>Fixed points (yen/ride)</translation>
    </message>
    <message>
        <source>運賃改定</source>
        <translation>Fare revision</translation>
    </message>
    <message>
        <source>運賃改定あり(&amp;R)</source>
        <translation>Fares are &amp;revised</translation>
    </message>
    <message>
        <source>改定日</source>
        <translation>From</translation>
    </message>
    <message>
        <source> 改定日</source>
        <translation> date</translation>
    </message>
    <message>
        <source> 定期券</source>
        <translation> commuter pass</translation>
    </message>
    <message>
        <source> オフピーク定期</source>
        <translation> off-peak pass</translation>
    </message>
    <message>
        <source>（ルール表を読めません）</source>
        <translation>(cannot read the rule table)</translation>
    </message>
    <message>
        <source>定期情報－追加</source>
        <translation>Route information – Add</translation>
    </message>
    <message>
        <source>定期情報－修正</source>
        <translation>Route information – Edit</translation>
    </message>
    <message>
        <source>名称を入力して下さい！</source>
        <translation>Please enter a name!</translation>
    </message>
    <message>
        <source>名称</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>切符代は1円以上で入力して下さい！</source>
        <translation>The ticket fare must be at least 1 yen!</translation>
    </message>
    <message>
        <source>１ヶ月定期券</source>
        <translation>1-month pass</translation>
    </message>
    <message>
        <source>３ヶ月定期券</source>
        <translation>3-month pass</translation>
    </message>
    <message>
        <source>６ヶ月定期券</source>
        <translation>6-month pass</translation>
    </message>
    <message>
        <source>備考</source>
        <translation>Remarks</translation>
    </message>
    <message>
        <source>回</source>
        <translation>rides</translation>
    </message>
    <message>
        <source>(0.1%単位)</source>
        <translation>(in 0.1 %)</translation>
    </message>
    <message>
        <source>還元帯の開始回</source>
        <translation>The first ride of a rebate band</translation>
    </message>
    <message>
        <source>還元帯の率</source>
        <translation>The rate of a rebate band</translation>
    </message>
    <message>
        <source>還元帯は帯1から順に、開始回の小さい順に入力して下さい！</source>
        <translation>Enter the rebate bands in order from band 1, each starting at a later ride!</translation>
    </message>
    <message>
        <source>還元率と乗車ポイントの合計が運賃の100%を超えています！</source>
        <translation>The rebate rate and the ride points together exceed 100 % of the fare!</translation>
    </message>
    <message>
        <source>固定ポイントはIC運賃以下で入力して下さい！</source>
        <translation>The fixed points must not exceed the IC fare!</translation>
    </message>
    <message>
        <source>運賃改定の切符代</source>
        <translation>Revised ticket fare</translation>
    </message>
    <message>
        <source>運賃改定のIC運賃</source>
        <translation>Revised IC fare</translation>
    </message>
    <message>
        <source>運賃改定の１ヶ月定期券</source>
        <translation>Revised 1-month pass</translation>
    </message>
    <message>
        <source>運賃改定の３ヶ月定期券</source>
        <translation>Revised 3-month pass</translation>
    </message>
    <message>
        <source>運賃改定の６ヶ月定期券</source>
        <translation>Revised 6-month pass</translation>
    </message>
    <message>
        <source>運賃改定の１ヶ月オフピーク定期</source>
        <translation>Revised 1-month off-peak pass</translation>
    </message>
    <message>
        <source>運賃改定の３ヶ月オフピーク定期</source>
        <translation>Revised 3-month off-peak pass</translation>
    </message>
    <message>
        <source>運賃改定の６ヶ月オフピーク定期</source>
        <translation>Revised 6-month off-peak pass</translation>
    </message>
    <message>
        <source>は0円以上で入力して下さい！（0は据え置き）</source>
        <translation> must be 0 yen or more! (0 keeps the current price)</translation>
    </message>
    <message>
        <source>運賃改定の新しい運賃を入力して下さい！</source>
        <translation>Please enter the new fares of the revision!</translation>
    </message>
    <message>
        <source>に使用できない文字が含まれています！</source>
        <translation> contains characters that cannot be stored!</translation>
    </message>
    <message>
        <source>修正する定期情報は既に削除されています！</source>
        <translation>The route to edit has already been deleted!</translation>
    </message>
    <message>
        <source>検索結果の貼り付け(&amp;V)...</source>
        <translation>Paste route search result...</translation>
    </message>
    <message>
        <source>&amp;CANCEL</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>0.1%</source>
        <translation>× 0.1 %</translation>
    </message>
</context>
<context>
    <name>velmo::ui::RouteListDialog</name>
    <message>
        <source>項目を選択して下さい！</source>
        <translation>Please select an item!</translation>
    </message>
    <message>
        <source>選択した定期情報は、一覧を表示した後に変更または削除されています。
一覧を新しくしましたので、もう一度選択して下さい。</source>
        <translation>The selected route was changed or deleted after the list was shown.
The list has been refreshed; please select again.</translation>
    </message>
    <message>
        <source>定期利用区間の一覧</source>
        <translation>Commuter routes</translation>
    </message>
    <message>
        <source>修正(&amp;E)</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>削除(&amp;D)</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>閉じる(&amp;C)</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>定期情報がありません！
[設定]-[定期情報]で定期情報を入力して下さい。</source>
        <translation>There are no routes yet!
Enter one under Settings &gt; Route information.</translation>
    </message>
    <message>
        <source>定期利用区間の選択</source>
        <translation>Choose a route</translation>
    </message>
    <message>
        <source>定期情報の設定</source>
        <translation>Route information</translation>
    </message>
    <message>
        <source>選択(&amp;S)</source>
        <translation>&amp;Select</translation>
    </message>
    <message>
        <source>追加(&amp;A)</source>
        <translation>&amp;Add</translation>
    </message>
    <message>
        <source>定期利用区間を選択して下さい！</source>
        <translation>Please select a commuter route!</translation>
    </message>
    <message>
        <source>「%1」を削除してもよろしいですか？</source>
        <translation>Delete &quot;%1&quot;?</translation>
    </message>
</context>
<context>
    <name>velmo::ui::RouteSearchPasteDialog</name>
    <message>
        <source>検索結果の貼り付け</source>
        <translation>Paste route search result</translation>
    </message>
    <message>
        <source>経路検索の結果のテキストを下の欄に貼り付けてください(&amp;T)。
Yahoo!乗換案内の共有テキストと、ジョルダンの検索結果のテキストを読み取ります。</source>
        <translation>Paste the &amp;text of a route search result into the box below.
Velmo reads the shared text of Yahoo! Norikae Annai and the search result text of Jorudan.</translation>
    </message>
    <message>
        <source>検索結果のテキスト</source>
        <translation>Route search result text</translation>
    </message>
    <message>
        <source>読み取った項目</source>
        <translation>Items read</translation>
    </message>
    <message>
        <source>区間（始め）</source>
        <translation>Section (from)</translation>
    </message>
    <message>
        <source>区間（終わり）</source>
        <translation>Section (to)</translation>
    </message>
    <message>
        <source>切符代</source>
        <translation>Ticket fare</translation>
    </message>
    <message>
        <source>IC運賃</source>
        <translation>IC fare</translation>
    </message>
    <message>
        <source>定期券 1ヶ月</source>
        <translation>Commuter pass, 1 month</translation>
    </message>
    <message>
        <source>定期券 3ヶ月</source>
        <translation>Commuter pass, 3 months</translation>
    </message>
    <message>
        <source>定期券 6ヶ月</source>
        <translation>Commuter pass, 6 months</translation>
    </message>
    <message>
        <source>入力欄に写す(&amp;F)</source>
        <translation>Copy into the &amp;form</translation>
    </message>
    <message>
        <source>キャンセル(&amp;C)</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>（見つかりません）</source>
        <translation>(not found)</translation>
    </message>
    <message>
        <source>%1として読み取りました。「入力欄に写す」で、見つかった項目だけを定期情報の欄に写します。</source>
        <translation>Read as %1. “Copy into the form” copies only the items found into the route&apos;s fields.</translation>
    </message>
    <message>
        <source>%1として読みましたが、区間も運賃も見つかりません。</source>
        <translation>Read as %1, but neither a section nor a fare was found.</translation>
    </message>
    <message>
        <source>%1 行目の金額が読めません：
%2</source>
        <translation>The amount on line %1 cannot be read:
%2</translation>
    </message>
    <message>
        <source>%1 行目に文字として読めないところがあります。</source>
        <translation>Line %1 has characters that cannot be read.</translation>
    </message>
    <message>
        <source>Yahoo!乗換案内の共有テキスト</source>
        <translation>the shared text of Yahoo! Norikae Annai</translation>
    </message>
    <message>
        <source>ジョルダンの検索結果のテキスト</source>
        <translation>the search result text of Jorudan</translation>
    </message>
    <message>
        <source>%1（長いため短くしました）</source>
        <translation>%1 (shortened to fit)</translation>
    </message>
    <message>
        <source>%1（シフトJISで保存できない文字があります）</source>
        <translation>%1 (has characters that Shift_JIS cannot store)</translation>
    </message>
    <message>
        <source>このテキストは読み取れません。読み取れるのは次の2つです。
・Yahoo!乗換案内の共有テキスト（「中野⇒新宿」の形の行があるもの）
・ジョルダンの検索結果のテキスト（「発着時間：」や「総額：」の行があるもの）</source>
        <translation>This text cannot be read. Velmo reads these two:
• the shared text of Yahoo! Norikae Annai (with a line such as “中野⇒新宿”)
• the search result text of Jorudan (with lines such as “発着時間：” or “総額：”)</translation>
    </message>
</context>
<context>
    <name>velmo::ui::SpecialDayDialog</name>
    <message>
        <source>特定日－修正（</source>
        <translation>Special day – Edit (</translation>
    </message>
    <message>
        <source>）</source>
        <translation>)</translation>
    </message>
    <message>
        <source>特定日設定</source>
        <translation>Special day</translation>
    </message>
    <message>
        <source>特定日－追加</source>
        <translation>Special day – Add</translation>
    </message>
    <message>
        <source>休日名</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>月&#x3000;日</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>月</source>
        <translation>Month</translation>
    </message>
    <message>
        <source>日</source>
        <translation>Day</translation>
    </message>
    <message>
        <source>月は整数で入力して下さい！</source>
        <translation>The month must be a whole number!</translation>
    </message>
    <message>
        <source>日は整数で入力して下さい！</source>
        <translation>The day must be a whole number!</translation>
    </message>
    <message>
        <source>休日名を入力して下さい！</source>
        <translation>Please enter the holiday name!</translation>
    </message>
    <message>
        <source>休日名に使用できない文字が含まれています！</source>
        <translation>The holiday name contains characters that cannot be stored!</translation>
    </message>
    <message>
        <source>月は1～12で入力して下さい！</source>
        <translation>The month must be from 1 to 12!</translation>
    </message>
    <message>
        <source>日は1～%1で入力して下さい！</source>
        <translation>The day must be from 1 to %1!</translation>
    </message>
    <message>
        <source>特定日の追加 </source>
        <translation>Add special day </translation>
    </message>
    <message>
        <source>特定日の修正 </source>
        <translation>Edit special day </translation>
    </message>
    <message>
        <source>修正する特定日は既に削除されています！</source>
        <translation>The special day to edit has already been deleted!</translation>
    </message>
    <message>
        <source>%1には特定日「%2」があります。置き換えてもよろしいですか？</source>
        <translation>%1 already has the special day &quot;%2&quot;. Replace it?</translation>
    </message>
    <message>
        <source>月</source>
        <comment>unit</comment>
        <translation>/</translation>
    </message>
    <message>
        <source>日</source>
        <comment>unit</comment>
        <translation>(month/day)</translation>
    </message>
    <message>
        <source>&amp;CANCEL</source>
        <translation>&amp;Cancel</translation>
    </message>
</context>
<context>
    <name>velmo::ui::UpDown</name>
    <message>
        <source>1増やす</source>
        <translation>Up by 1</translation>
    </message>
    <message>
        <source>1減らす</source>
        <translation>Down by 1</translation>
    </message>
</context>
<context>
    <name>velmo::ui::UsageInputDialog</name>
    <message>
        <source>使用区分の保存を中止しました。
</source>
        <translation>Saving the travel days was stopped.
</translation>
    </message>
    <message>
        <source>保存した日はありません。</source>
        <translation>No day was saved.</translation>
    </message>
    <message>
        <source>%1～%2 を保存しました。</source>
        <translation>%1 – %2 were saved.</translation>
    </message>
    <message>
        <source>使用区分入力</source>
        <translation>Set travel days</translation>
    </message>
    <message>
        <source>入力区分</source>
        <translation>Enter</translation>
    </message>
    <message>
        <source>個別</source>
        <translation>One day</translation>
    </message>
    <message>
        <source>一括</source>
        <translation>A range</translation>
    </message>
    <message>
        <source>日付</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>～</source>
        <translation>to</translation>
    </message>
    <message>
        <source>日付 終わり</source>
        <translation>Date to</translation>
    </message>
    <message>
        <source>使用区分</source>
        <translation>Travel</translation>
    </message>
    <message>
        <source>%1～%2 の %3 日を「%4」にします。よろしいですか？</source>
        <translation>Set the %3 days %1 – %2 to &quot;%4&quot;?</translation>
    </message>
    <message>
        <source>&amp;CANCEL</source>
        <translation>&amp;Cancel</translation>
    </message>
</context>
<context>
    <name>velmo::ui::UsageNames</name>
    <message>
        <source>使用しない</source>
        <translation>No travel</translation>
    </message>
    <message>
        <source>ピーク</source>
        <translation>Peak</translation>
    </message>
    <message>
        <source>使用する（ピーク時間帯）</source>
        <translation>Travel (peak hours)</translation>
    </message>
    <message>
        <source>使用する</source>
        <translation>Travel</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>%1～%2 %3</source>
        <translation>%1 – %2: %3</translation>
    </message>
</context>
<context>
    <name>velmo::ui::WeeklyPatternDialog</name>
    <message>
        <source>通勤パターン</source>
        <translation>Weekly pattern</translation>
    </message>
    <message>
        <source>週</source>
        <translation> weeks</translation>
    </message>
    <message>
        <source>直近(&amp;N)</source>
        <translation>&amp;Last</translation>
    </message>
    <message>
        <source>曜日</source>
        <translation>Weekday</translation>
    </message>
    <message>
        <source>出勤した週</source>
        <translation>Weeks travelled</translation>
    </message>
    <message>
        <source>割合</source>
        <translation>Share</translation>
    </message>
    <message>
        <source>曜日ごとの出勤の割合</source>
        <translation>Share of weeks travelled by weekday</translation>
    </message>
    <message>
        <source>この曜日を今後の通勤日にする(&amp;A)...</source>
        <translation>Make these weekdays my commuting &amp;days...</translation>
    </message>
    <message>
        <source>閉じる(&amp;C)</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>%1～%2</source>
        <translation>%1 – %2</translation>
    </message>
    <message>
        <source>データを読み込めませんでした。</source>
        <translation>The data could not be read.</translation>
    </message>
    <message>
        <source>%1 / %2週</source>
        <translation>%1 / %2</translation>
    </message>
    <message>
        <source>%1%</source>
        <translation>%1%</translation>
    </message>
    <message>
        <source>%1。出勤のある週 %2週を集計（出勤のない週は除く。祝日と特定日はその曜日の分母から除く）</source>
        <translation>%1. Counted over %2 weeks with a travel day (weeks without one are left out; a public holiday or special day is not counted for its weekday).</translation>
    </message>
    <message>
        <source>今の通勤日（%1）はこのパターンのとおりです。</source>
        <translation>Your commuting days (%1) already follow this pattern.</translation>
    </message>
    <message>
        <source>週ごとの通勤日を変えます。

変更前: %1
変更後: %2

半分以上の週に出勤した曜日が通勤日、ほかは休日になります。よろしいですか？</source>
        <translation>This changes your weekly commuting days.

Before: %1
After: %2

Weekdays travelled in at least half of the weeks become commuting days, the others days off. Go ahead?</translation>
    </message>
</context>
<context>
    <name>velmo::ui::YearMonthDialog</name>
    <message>
        <source>年月の入力</source>
        <translation>Go to month</translation>
    </message>
    <message>
        <source>表示したい年月を入力して下さい。</source>
        <translation>Enter the year and month to show.</translation>
    </message>
    <message>
        <source>表示する年</source>
        <translation>Year to show</translation>
    </message>
    <message>
        <source>表示する月</source>
        <translation>Month to show</translation>
    </message>
    <message>
        <source>正しい年を入力して下さい！</source>
        <translation>Please enter a valid year!</translation>
    </message>
    <message>
        <source>正しい月を入力して下さい！</source>
        <translation>Please enter a valid month!</translation>
    </message>
    <message>
        <source>年</source>
        <comment>unit</comment>
        <translation>/</translation>
    </message>
    <message>
        <source>月</source>
        <comment>unit</comment>
        <translation>(year/month)</translation>
    </message>
    <message>
        <source>&amp;CANCEL</source>
        <translation>&amp;Cancel</translation>
    </message>
</context>
</TS>
