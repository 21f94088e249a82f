/*
 * Turns pasted route search text into seven shown values and holds them for the caller to collect.
 * Start resets the window and opens it; after that each change of the text runs ReadText, which
 * ends in ShowFound when the text could be read and in ShowNothingFound when it is blank or
 * refused. Both set the held result, the value labels, the status line and the fill button
 * together, so from Start on the button is enabled just while a result is held. Cancelling does
 * not clear the result, so a caller should take it only after the dialog was accepted.
 */
#include "ui/dialogs/route_search_paste_dialog.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "storage/routes.h"
#include "storage/text_field.h"
#include "ui/common/controls.h"
#include "ui/dialogs/plan_texts.h"

namespace velmo::ui {
namespace {

// FoundNames, the captions in SetUpControls and the values in ShowFound are matched by row number
// alone. A new item needs the same place in all three, and this count must stay equal to the size
// of found_ in the header.
constexpr int RowCount = 7;
// The value shown of each item: the section, the ticket and IC fares, the 1-, 3- and 6-month passes.
constexpr const char* FoundNames[RowCount] = {"FoundFromLabel",
                                              "FoundToLabel",
                                              "FoundFareLabel",
                                              "FoundIcFareLabel",
                                              "FoundPass1Label",
                                              "FoundPass3Label",
                                              "FoundPass6Label"};

// A label for what came from the pasted text, never wider than the window makes it: a name of
// hundreds of characters is clipped, not a reason to widen the window past the screen.
QLabel* OutsideTextLabel(QWidget* parent, const char* name)
{
    auto* label = PlainTextLabel(parent, name);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    return label;
}

}  // namespace

RouteSearchPasteDialog::RouteSearchPasteDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("RouteSearchPasteDialog"));
    setWindowTitle(tr("検索結果の貼り付け"));
    setWindowModality(Qt::WindowModal);
    // Creates text_, fill_ and cancel_, which are null until then, so it has to come before the
    // connections.
    SetUpControls();
    connect(text_, &QPlainTextEdit::textChanged, this, &RouteSearchPasteDialog::ReadText);
    connect(fill_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

void RouteSearchPasteDialog::SetUpControls()
{
    auto* prompt = new QLabel(tr("経路検索の結果のテキストを下の欄に貼り付けてください(&T)。\n"
                                 "Yahoo!乗換案内の共有テキストと、ジョルダンの検索結果のテキストを読み取ります。"),
                              this);
    text_ = Named(new QPlainTextEdit(this), "SearchTextEdit");
    text_->setAccessibleName(tr("検索結果のテキスト"));
    text_->setMinimumSize(440, 180);
    // The &T in the prompt works through this link: the shortcut moves the focus to the text box.
    prompt->setBuddy(text_);

    status_ = OutsideTextLabel(this, "ReadStatusLabel");
    status_->setWordWrap(true);
    // Room for the longest message, so that the window keeps its size as the text changes.
    status_->setMinimumHeight(fontMetrics().lineSpacing() * 4);

    auto* foundGroup = Named(new QGroupBox(tr("読み取った項目"), this), "FoundGroup");
    auto* grid = new QGridLayout(foundGroup);
    const QString items[RowCount] = {tr("区間（始め）"),
                                     tr("区間（終わり）"),
                                     tr("切符代"),
                                     tr("IC運賃"),
                                     tr("定期券 1ヶ月"),
                                     tr("定期券 3ヶ月"),
                                     tr("定期券 6ヶ月")};
    for (int row = 0; row < RowCount; ++row) {
        auto* item = new QLabel(items[row], foundGroup);
        found_[row] = OutsideTextLabel(foundGroup, FoundNames[row]);
        found_[row]->setAccessibleName(items[row]);
        item->setBuddy(found_[row]);
        grid->addWidget(item, row, 0);
        grid->addWidget(found_[row], row, 1);
    }
    // The value labels ask for no width of their own, so their column is given what the captions
    // leave.
    grid->setColumnStretch(1, 1);

    fill_ = Named(new QPushButton(tr("入力欄に写す(&F)"), this), "FillButton");
    cancel_ = Named(new QPushButton(tr("キャンセル(&C)"), this), "CancelButton");
    // Inside the text box Enter starts a new line, so the default button matters only while the
    // focus is elsewhere.
    fill_->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(fill_);
    buttons->addWidget(cancel_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(prompt);
    layout->addWidget(text_, 1);
    layout->addWidget(status_);
    layout->addWidget(foundGroup);
    layout->addLayout(buttons);
}

void RouteSearchPasteDialog::Start()
{
    text_->clear();
    // Called outright so that the result, labels and button of the last use are reset even if
    // clearing an already empty box signals no change.
    ReadText();
    open();
    text_->setFocus();
}

void RouteSearchPasteDialog::ReadText()
{
    const QString text = text_->toPlainText();
    if (text.trimmed().isEmpty()) {
        // Blank text is the normal starting state, not an error, so the status line stays empty
        // instead of listing the readable layouts.
        ShowNothingFound({});
        return;
    }
    try {
        ShowFound(storage::ReadRouteSearchText(text.toStdString()));
    } catch (const storage::RouteSearchTextError& error) {
        ShowNothingFound(ErrorText(error));
    }
}

// Takes its own copy because the station lambda shortens names in place. The values are therefore
// worked out before the copy goes into result_; the other way round, the form would receive the
// full name while the window shows the cut one.
void RouteSearchPasteDialog::ShowFound(storage::RouteSearchResult found)
{
    const QString notFound = tr("（見つかりません）");
    // The station as its field will store it, and a word where that is not the whole name.
    const auto station = [&](std::string& name) {
        if (name.empty())
            return notFound;
        // The limit is compared with the encoded length, not the number of characters: "中野" is 2
        // characters, 6 bytes in UTF-8 and 4 in code page 932. The full name is encoded first, so
        // a character that cannot be stored is noticed here and the name is left uncut.
        try {
            if (storage::EncodeCodePage932(name, std::string::npos).size() <= storage::SectionCapacity)
                return QString::fromStdString(name);
            name = storage::CutToCapacity(name, storage::SectionCapacity);
            return tr("%1（長いため短くしました）").arg(QString::fromStdString(name));
        } catch (const storage::TextEncodingError&) {
            // The form's OK names the character that cannot be stored.
            return tr("%1（シフトJISで保存できない文字があります）").arg(QString::fromStdString(name));
        }
    };
    // Tests whether an amount is present, not its size: a fare of 0 is shown as an amount, not as
    // missing.
    const auto yen = [&](const std::optional<std::int32_t>& amount) { return amount ? YenText(*amount) : notFound; };
    const QString values[RowCount] = {station(found.from),
                                      station(found.to),
                                      yen(found.ticketFare),
                                      yen(found.icFare),
                                      yen(found.pass1),
                                      yen(found.pass3),
                                      yen(found.pass6)};
    for (int row = 0; row < RowCount; ++row)
        found_[row]->setText(values[row]);

    // One value is enough to offer the transfer. The amounts are again tested for presence, so a
    // lone fare of 0 counts.
    const bool anything = !found.from.empty() || !found.to.empty() || found.ticketFare || found.icFare || found.pass1 ||
                          found.pass3 || found.pass6;
    // Cleared first, because a text whose layout is known may still give no value, and the result
    // of the previous text must not outlive it.
    result_.reset();
    if (anything)
        result_ = found;
    status_->setText(
        anything ? tr("%1として読み取りました。「入力欄に写す」で、見つかった項目だけを定期情報の欄に写します。")
                       .arg(LayoutText(found.layout))
                 : tr("%1として読みましたが、区間も運賃も見つかりません。").arg(LayoutText(found.layout)));
    fill_->setEnabled(anything);
}

// Blanks the value labels instead of writing "not found" in them, which ShowFound keeps for items
// missing from a text that could be read.
void RouteSearchPasteDialog::ShowNothingFound(const QString& why)
{
    result_.reset();
    for (QLabel* value : found_)
        value->clear();
    status_->setText(why);
    fill_->setEnabled(false);
}

QString RouteSearchPasteDialog::ErrorText(const storage::RouteSearchTextError& error) const
{
    using Cause = storage::RouteSearchTextError::Cause;
    // UnknownLayout leaves the switch for the general message at the end, which also serves as the
    // return for a value outside the enum.
    switch (error.Why()) {
    case Cause::UnknownLayout:
        break;
    case Cause::BadAmount:
        // The number is put in before the quoted line, so a "%1" within the pasted text is not
        // taken for a place to fill.
        return tr("%1 行目の金額が読めません：\n%2").arg(error.Line()).arg(QString::fromStdString(error.LineText()));
    case Cause::NotUtf8:
        return tr("%1 行目に文字として読めないところがあります。").arg(error.Line());
    }
    return tr(
        "このテキストは読み取れません。読み取れるのは次の2つです。\n"
        "・Yahoo!乗換案内の共有テキスト（「中野⇒新宿」の形の行があるもの）\n"
        "・ジョルダンの検索結果のテキスト（「発着時間：」や「総額：」の行があるもの）");
}

QString RouteSearchPasteDialog::LayoutText(storage::RouteSearchLayout layout) const
{
    // Whatever is not Yahoo gets the second wording, so a further layout would need its own case
    // here.
    return layout == storage::RouteSearchLayout::Yahoo ? tr("Yahoo!乗換案内の共有テキスト")
                                                       : tr("ジョルダンの検索結果のテキスト");
}

}  // namespace velmo::ui
