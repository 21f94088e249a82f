/*
 * Builds an ordered list of program and file pairs that could show the help, then works through it
 * until one opens. ShowHelp looks at which files exist and which programs the HelpDesktop has, and
 * hands the resulting list to a HelpAttempts object. Each outcome comes back through the callback
 * given to desktop_.run, at once or later from the event loop, and a false one leads to the next
 * pair. When the list runs out, a warning tells the user what to do instead.
 */
#include "ui/common/help_launcher.h"

#include <QCoreApplication>
#include <algorithm>

#include <QFileInfo>
#include <QPointer>
#include <memory>
#include <vector>

#include "ui/common/help_desktop.h"
#include "ui/common/message_box.h"

namespace velmo::ui {
namespace {

constexpr char ChmFileName[] = "velmo.chm";
constexpr char InstalledHtmlIndex[] = "/usr/share/doc/velmo/html/index.html";
constexpr char InstalledEnglishHtmlIndex[] = "/usr/share/doc/velmo/html/en/index.html";
const QString ChmViewer = QStringLiteral("xchm");
const QString Browser = QStringLiteral("x-www-browser");

struct Attempt {
    QString program;
    QString file;
};

// The ways still to try, one after another; the box when none is left.
class HelpAttempts : public std::enable_shared_from_this<HelpAttempts> {
public:
    // `pagesFirst`: `htmlPage` is in the interface's language, which the CHM viewer cannot show.
    HelpAttempts(QWidget* parent, std::vector<Attempt> attempts, QString htmlPage, bool pagesFirst, HelpDesktop desktop)
        : parent_(parent),
          attempts_(std::move(attempts)),
          htmlPage_(std::move(htmlPage)),
          pagesFirst_(pagesFirst),
          desktop_(std::move(desktop))
    {
    }

    // Must run on an object that a shared_ptr already owns. ShowHelp drops its pointer after the
    // first call, so the copy held in the callback is what keeps the object alive while a result
    // is pending.
    void TryNext()
    {
        if (next_ == attempts_.size()) {
            ShowWarning(parent_, NothingOpensText());
            return;
        }
        // next_ moves on before run is called, because run may report a failure at once and
        // re-enter TryNext, which must then find the following pair.
        const Attempt& attempt = attempts_[next_++];
        desktop_.run(attempt.program, attempt.file, [self = shared_from_this()](bool opened) {
            if (!opened)
                self->TryNext();
        });
    }

private:
    QString NothingOpensText() const
    {
        if (pagesFirst_)
            return QCoreApplication::translate("velmo::ui::HelpLauncher",
                                               "ヘルプを表示できません。次のページをブラウザで開いて下さい: %1")
                .arg(htmlPage_);
        QString text = QCoreApplication::translate("velmo::ui::HelpLauncher",
                                                   "ヘルプを表示できません。ヘルプを読むには CHM ビューア xchm を"
                                                   "インストールして下さい（sudo apt-get install xchm）。");
        if (!htmlPage_.isEmpty())
            text +=
                QCoreApplication::translate("velmo::ui::HelpLauncher", "\n同じヘルプを HTML でブラウザから開けます: %1")
                    .arg(htmlPage_);
        return text;
    }

    // A QPointer, since the parent may be destroyed while an opener is still running; it then
    // reads as null.
    QPointer<QWidget> parent_;
    std::vector<Attempt> attempts_;
    std::size_t next_ = 0;
    QString htmlPage_;
    bool pagesFirst_;
    HelpDesktop desktop_;
};

}  // namespace

HelpPlaces InstalledHelp(const QString& applicationDirectory, Language language)
{
    HelpPlaces places{
        applicationDirectory + QLatin1Char('/') + QLatin1String(ChmFileName),
        {applicationDirectory + QStringLiteral("/html/index.html"), QString::fromLatin1(InstalledHtmlIndex)}};
    if (language == Language::English)
        places.preferredHtmlFiles = {applicationDirectory + QStringLiteral("/html/en/index.html"),
                                     QString::fromLatin1(InstalledEnglishHtmlIndex)};
    return places;
}

void ShowHelp(QWidget* parent, const HelpPlaces& places, const HelpDesktop& desktop)
{
    const auto exists = [](const QString& file) { return QFileInfo::exists(file); };
    const bool preferred = std::any_of(places.preferredHtmlFiles.begin(), places.preferredHtmlFiles.end(), exists);
    if (!preferred && !QFileInfo::exists(places.chmFile)) {
        ShowWarning(parent,
                    QCoreApplication::translate("velmo::ui::HelpLauncher", "velmo.chmファイルが見つかりません！"));
        return;
    }
    std::vector<Attempt> attempts;
    // A program that is not there leaves no pair, so the list can end up empty; TryNext then goes
    // straight to the warning.
    const auto add = [&](const QString& program, const QString& file) {
        if (desktop.has(program))
            attempts.push_back({program, file});
    };
    QString htmlPage;
    const auto addHtml = [&](const QString& index) {
        if (!QFileInfo::exists(index))
            return;
        // The first existing page is the one the warning names, even when no program is there to
        // open it. Preferred pages are added first and so win.
        if (htmlPage.isEmpty())
            htmlPage = index;
        add(Opener, index);
        add(Browser, index);
    };
    // With an English page, a CHM handler and every program present, the order is: opener and
    // browser with the English page, opener and xchm with the CHM file, then opener and browser
    // with each Japanese page.
    for (const QString& index : places.preferredHtmlFiles)
        addHtml(index);
    // Without a CHM viewer named for it, the opener would hand velmo.chm to whatever takes any file.
    if (QFileInfo::exists(places.chmFile)) {
        if (desktop.hasChmHandler())
            add(Opener, places.chmFile);
        add(ChmViewer, places.chmFile);
    }
    for (const QString& index : places.htmlIndexFiles) {
        addHtml(index);
    }
    std::make_shared<HelpAttempts>(parent, std::move(attempts), htmlPage, preferred, desktop)->TryNext();
}

}  // namespace velmo::ui
