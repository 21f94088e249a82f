<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="ja_JP">
<context>
    <name>ReportText</name>
    <message>
        <source>使用区間:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>定期券の値段が登録されていません</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&#x3000;運賃改定:%1（計算は改定前の運賃）</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%nヶ月</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>&#x3000;使用回数:%1往復(%2回)</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>&#x3000;定期代:%1円</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&#x3000;切符代:%1円</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&#x3000;回数券:%1円</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&#x3000;&#x3000;(%1冊と切符%2枚)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&#x3000;プリカ:%1円</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&#x3000;&#x3000;(%1枚と現金%2円)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&#x3000;ICカード:%1円</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&#x3000;&#x3000;(還元%1円)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&#x3000;オフピーク定期:%1円</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&#x3000;&#x3000;(ピーク時%1回 %2円)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&#x3000;切符購入が得</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>&#x3000;%nヶ月定期が得</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>&#x3000;回数券が得</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&#x3000;プリペイドカードが得</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&#x3000;オフピーク定期が得</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&#x3000;ICカードが得</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>velmo::ui::AboutDialog</name>
    <message>
        <source>バージョン情報</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>velmo::ui::CalendarGrid</name>
    <message>
        <source>カレンダー</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>日</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>月</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>火</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>水</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>木</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>金</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>土</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>日曜日</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>月曜日</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>火曜日</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>水曜日</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>木曜日</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>金曜日</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>土曜日</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1年%2月%3日</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>今日</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>使用しない</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>使用する（ピーク時間帯）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>使用する</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>velmo::ui::CalendarUndo</name>
    <message>
        <source>休日設定</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>～</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> 使用する</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> 使用しない</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>velmo::ui::DataDirectory</name>
    <message>
        <source>%1 にはデータファイルがありますが、このフォルダーはほかのユーザーも書き込めるため、データは %2 に保存します。
%1 のデータを使うには、Velmo.ini、Velmo.dat、Day.dat、SpDay.dat を %2 へ移すかコピーするか、%1 をあなただけが書き込めるフォルダーにして下さい。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>データを保存するフォルダー %1 は、ほかのユーザーのものか、ほかのユーザーも書き込めるか、あなたが書き込めないため、使えません。Velmo を終了します。
%1 をあなたのものにしてあなただけが書き込めるようにするか (chmod 700)、中身を確かめてから削除して、Velmo を起動し直して下さい。</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>velmo::ui::DateField</name>
    <message>
        <source>%1 は日付として正しくありません。</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>velmo::ui::Dates</name>
    <message>
        <source>yyyy/MM/dd</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>velmo::ui::ErrorReasons</name>
    <message>
        <source>ファイルが見つかりません</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>アクセスが拒否されました</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>読み取り専用のファイルシステムには書き込めません</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ディスクの空き領域が足りません</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ディスクの使用量の上限を超えました</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>入出力エラーが発生しました</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ファイルではなくディレクトリです</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>パスの途中がディレクトリではありません</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ファイルが既に存在します</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>開いているファイルが多すぎます</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ファイルが大きすぎます</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ファイル名が長すぎます</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ファイルは使用中です</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ファイルの終わりを越えて読もうとしました</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通常のファイルではありません</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>読み取り専用のファイルです</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>他のユーザーが作ったシンボリックリンクです</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 に書き込めません</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>velmo::ui::GuardedApplication</name>
    <message>
        <source>内部エラーが発生しました。操作は中断されました。
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>内部エラーが発生しました。操作は中断されました。</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>velmo::ui::HelpLauncher</name>
    <message>
        <source>ヘルプを表示できません。ヘルプを読むには CHM ビューア xchm をインストールして下さい（sudo apt-get install xchm）。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>
同じヘルプを HTML でブラウザから開けます: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>velmo.chmファイルが見つかりません！</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>velmo::ui::HolidayNames</name>
    <message>
        <source>元旦</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>成人の日</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>建国記念の日</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>天皇誕生日</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>春分の日</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>緑の日</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>昭和の日</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>憲法記念日</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>子供の日</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>海の日</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>スポーツの日</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>山の日</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>敬老の日</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>秋分の日</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>体育の日</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文化の日</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>勤労感謝の日</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>皇太子明仁親王の結婚の儀</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>昭和天皇の大喪の礼</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>即位礼正殿の儀</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>皇太子徳仁親王の結婚の儀</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>天皇の即位の日</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>振休</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>国民の休日</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>velmo::ui::HolidaySettingsDialog</name>
    <message>
        <source>日</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>月</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>火</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>水</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>木</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>金</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>土</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>日付</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>休日名</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>休日設定</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>追加(&amp;A)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>修正(&amp;E)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>削除(&amp;D)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>曜日を休日とする</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>祝日/振替休日も休日とする。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>曜日設定保存(&amp;W)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ピーク時間帯に乗車する曜日</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>曜日はピーク時間帯に乗車する</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>特定日</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>特定日の一覧</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>閉じる(&amp;C)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>変更を保存しますか？</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>確認</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>選択した特定日は、一覧を表示した後に変更または削除されています。
一覧を新しくしましたので、もう一度選択して下さい。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>修正する特定日を選択して下さい！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>削除する特定日を選択して下さい！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>の特定日を削除してもよろしいですか？</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>特定日の削除 </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>velmo::ui::IntEdit</name>
    <message>
        <source>は整数で入力して下さい！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1は%2～%3%4で入力して下さい！</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>velmo::ui::MainWindow</name>
    <message>
        <source>昨年</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>昨年を表示します。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>表示する月の前の年</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>昨月</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>昨月を表示します。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>表示する月の前の月</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>今月</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>今月を表示します。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>翌月</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>翌月を表示します。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>表示する月の次の月</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>翌年</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>翌年を表示します。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>表示する月の次の年</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>使用開始日</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>計算</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>計算結果</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>定期利用区間</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>使用中の定期利用区間</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>操作(&amp;F)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>利用区間選択(&amp;S)...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>使用区分入力(&amp;I)...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>計算(&amp;C)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>購入プラン(&amp;P)...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>月別の実績(&amp;M)...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>計算結果の印刷(&amp;T)...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>終了(&amp;X)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>設定(&amp;S)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>定期情報(&amp;T)...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>休日設定(&amp;H)...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>オプション(&amp;O)...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ヘルプ(&amp;H)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>バージョン情報(&amp;A)...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>使用区分入力(&amp;U)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ダブルクリックすると使用区分を変更します。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ダブルクリックすると使用区分ダイアログが開きます。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>カレンダーの年月を変更します。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>計算します。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>定期利用区間を選択します。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>元に戻す(&amp;U)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>元に戻す: %1(&amp;U)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>やり直し(&amp;R)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>やり直し: %1(&amp;R)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>velmo::ui::MessageBox</name>
    <message>
        <source>警告</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>確認</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>定期利用区間を設定して下さい！</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>velmo::ui::MonthLayout</name>
    <message>
        <source>%1年%2月</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>velmo::ui::MonthsBehindWindow</name>
    <message>
        <source>%1年%2月</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1日まで</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>から改定後の運賃</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>、</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>運賃 </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ICカード </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&#x3000;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>年月</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>乗車日数</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ピーク日数</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>金額</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>支払い方法</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>備考</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1日</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CSVで保存</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PDFで保存</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>月別の実績</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CSV ファイル (*.csv)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PDF ファイル (*.pdf)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>月別の実績の表</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CSVで保存(&amp;V)...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>印刷(&amp;P)...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PDFで保存(&amp;D)...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>閉じる(&amp;C)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>データを読み込めませんでした。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>使用区分を記録した日がまだありません。最初の記録の月から表示します。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>記録は%1からありますが、直近の%2ヶ月を表示しています。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>最初の記録の月から今月の今日までです。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>経路: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>運賃改定 %1から</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>月別の実績&#x3000;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&#x3000;%1～%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>経路</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>velmo::ui::OptionsDialog</name>
    <message>
        <source>オプション</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>表の上でのダブルクリックの動作</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>使用区分入力ダイアログを開く(&amp;I)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>使用区分を変更する(&amp;U)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>自動</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>次に起動したときから変わります</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>velmo::ui::PlanChart</name>
    <message>
        <source>%1年%2月</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1月</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>累計</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>購入プラン</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>velmo::ui::PlanTexts</name>
    <message>
        <source>開始日</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>終了日</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>購入</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>乗車日数</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>金額</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>購入時期</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>切符</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>回数券</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>プリペイドカード</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ICカード</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1ヶ月定期</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>を続けて買う</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>すべて</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1は%2より得になりません</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1は%2往復以上で得（%3と比べて）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>合計</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1円</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1ヶ月オフピーク定期</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>のみ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>手持ちのオフピーク定期</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>手持ちの定期</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>（～%1）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1までに購入（改定前の運賃）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1から購入</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> 払戻し</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1～%2（%3）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1ヶ月</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>最終日まで</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>このプラン：%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ひとつの買い方でいちばん安いのは</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&#x3000;%1：%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>このプランで %1 得</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>組み合わせても安くなりません</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&#x3000;%1%2ヶ月は%3往復</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1はピーク時%2回までなら得</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>最初の</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>定期券の値段が登録されていません</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>改定後の最初の</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>運賃改定（%1）から:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>velmo::ui::PlanWindow</name>
    <message>
        <source>合計</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>～</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1日</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>グラフの保存</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>購入プラン.png</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PNG 画像 (*.png)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CSVで保存</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>購入プラン.csv</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CSV ファイル (*.csv)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PDFで保存</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>購入プラン.pdf</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PDF ファイル (*.pdf)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;table border=&quot;1&quot; cellspacing=&quot;0&quot; cellpadding=&quot;4&quot; width=&quot;100%&quot;&gt;&lt;tr&gt;&lt;th&gt;期間&lt;/th&gt;&lt;th&gt;購入&lt;/th&gt;&lt;th&gt;乗車日数&lt;/th&gt;&lt;th&gt;金額&lt;/th&gt;%1&lt;/tr&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;th&gt;購入時期&lt;/th&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>購入プラン</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>6ヶ月</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>12ヶ月</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>最終日まで</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>期間 最終日</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>なし</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通常</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>オフピーク</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>手持ちの定期 有効期限</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>期間</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>購入</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>乗車日数</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>金額</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>購入時期</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>グラフをPNGで保存(&amp;S)...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CSVで保存(&amp;V)...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>印刷(&amp;P)...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PDFで保存(&amp;D)...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>閉じる(&amp;C)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>購入プランの表</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>累計費用のグラフ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>手持ちの定期</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>まで</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>（%1～%2 の間）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>データを読み込めませんでした。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>、</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1～%2&#x3000;乗車日数 %3日</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>購入プラン&#x3000;%1%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&#x3000;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&#x3000;合計 </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>velmo::ui::Program</name>
    <message>
        <source>ほかの Velmo の同時起動を防ぐロックを安全な場所に作れませんでした。Velmo を同時に二つ使うと、データが失われることがあります。</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>velmo::ui::RangeProgress</name>
    <message>
        <source>使用区分入力</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>使用区分を保存しています...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>中止</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>中止しています...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>velmo::ui::RouteDialog</name>
    <message>
        <source>○回目で1回分、以降○%</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>回数帯ごとの率</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>月の回数で決まる率</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>（選ぶと下の欄に写します）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1から
%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>円</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>名&#x3000;称</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>区&#x3000;間</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>－</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>切符代</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>回数券</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>枚</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>区間</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>始め</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>終わり</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>枚数</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>定期券</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>１ヶ月</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>３ヶ月</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>６ヶ月</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>プリペイドカード</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>購入金額</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>使用金額</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>備&#x3000;&#x3000;&#x3000;考</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ICカード</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IC運賃</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>還元開始</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>回/月</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>還元率</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>乗車ポイント</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>オフピーク定期</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1ヶ月</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>3ヶ月</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>6ヶ月</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>オフピーク定期 </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ICカードの還元ルール</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>鉄道会社のルール</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>還元の方式</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>帯%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>回目から</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>還元帯%1 開始回</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>還元帯%1 率(0.1%)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>固定ポイント</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>円/回</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>固定ポイント(円/回)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>運賃改定</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>運賃改定あり(&amp;R)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>改定日</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> 改定日</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> 定期券</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> オフピーク定期</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>（ルール表を読めません）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>定期情報－追加</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>定期情報－修正</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>名称を入力して下さい！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>名称</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>切符代は1円以上で入力して下さい！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>１ヶ月定期券</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>３ヶ月定期券</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>６ヶ月定期券</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>備考</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>回</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(0.1%単位)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>還元帯の開始回</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>還元帯の率</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>還元帯は帯1から順に、開始回の小さい順に入力して下さい！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>還元率と乗車ポイントの合計が運賃の100%を超えています！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>固定ポイントはIC運賃以下で入力して下さい！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>運賃改定の切符代</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>運賃改定のIC運賃</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>運賃改定の１ヶ月定期券</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>運賃改定の３ヶ月定期券</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>運賃改定の６ヶ月定期券</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>運賃改定の１ヶ月オフピーク定期</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>運賃改定の３ヶ月オフピーク定期</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>運賃改定の６ヶ月オフピーク定期</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>は0円以上で入力して下さい！（0は据え置き）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>運賃改定の新しい運賃を入力して下さい！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>に使用できない文字が含まれています！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>修正する定期情報は既に削除されています！</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>velmo::ui::RouteListDialog</name>
    <message>
        <source>項目を選択して下さい！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>選択した定期情報は、一覧を表示した後に変更または削除されています。
一覧を新しくしましたので、もう一度選択して下さい。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>定期利用区間の一覧</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>修正(&amp;E)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>削除(&amp;D)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>閉じる(&amp;C)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>定期情報がありません！
[設定]-[定期情報]で定期情報を入力して下さい。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>定期利用区間の選択</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>定期情報の設定</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>選択(&amp;S)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>追加(&amp;A)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>定期利用区間を選択して下さい！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>「</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>」を削除してもよろしいですか？</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>velmo::ui::SpecialDayDialog</name>
    <message>
        <source>特定日－修正（</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>特定日設定</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>特定日－追加</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>休日名</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>月&#x3000;日</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>月</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>日</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>月は整数で入力して下さい！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>日は整数で入力して下さい！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>休日名を入力して下さい！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>休日名に使用できない文字が含まれています！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>月は1～12で入力して下さい！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>日は1～%1で入力して下さい！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>特定日の追加 </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>特定日の修正 </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>修正する特定日は既に削除されています！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1には特定日「%2」があります。置き換えてもよろしいですか？</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>velmo::ui::UpDown</name>
    <message>
        <source>1増やす</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1減らす</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>velmo::ui::UsageInputDialog</name>
    <message>
        <source>使用区分の保存を中止しました。
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保存した日はありません。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1～%2 を保存しました。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>使用区分入力</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>入力区分</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>個別</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>一括</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>日付</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>～</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>日付 終わり</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>使用区分</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>使用しない</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>使用する</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>使用する（ピーク時間帯）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1～%2 の %3 日を「%4」にします。よろしいですか？</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>velmo::ui::YearMonthDialog</name>
    <message>
        <source>年月の入力</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>表示したい年月を入力して下さい。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>年</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>月</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>表示する年</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>表示する月</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>正しい年を入力して下さい！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>正しい月を入力して下さい！</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
