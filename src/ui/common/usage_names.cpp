/*
 * Words usage values and changed days for the user. The Japanese strings are marked for
 * translation where they stand and looked up at each call through Translated, so the text follows
 * the translator installed at that moment.
 */
#include "ui/common/usage_names.h"

#include <QCoreApplication>

#include "ui/common/dates.h"

namespace velmo::ui {

namespace {

QString Translated(const char* text)
{
    return QCoreApplication::translate("velmo::ui::UsageNames", text);
}

}  // namespace

QString UsageName(storage::Usage usage, UsageWording wording)
{
    switch (usage) {
    case storage::Usage::NotTravelled:
        return Translated(QT_TRANSLATE_NOOP("velmo::ui::UsageNames", "使用しない"));
    case storage::Usage::Peak:
        return wording == UsageWording::Short
                   ? Translated(QT_TRANSLATE_NOOP("velmo::ui::UsageNames", "ピーク"))
                   : Translated(QT_TRANSLATE_NOOP("velmo::ui::UsageNames", "使用する（ピーク時間帯）"));
    case storage::Usage::Travelled:
        // Shares the return below, which also serves a value outside the enum.
        break;
    }
    return Translated(QT_TRANSLATE_NOOP("velmo::ui::UsageNames", "使用する"));
}

QString UsageChangeText(std::chrono::sys_days first, std::chrono::sys_days last, storage::Usage usage)
{
    // Reduced to travelled or not, so the peak wording never appears in a change text.
    const QString name = UsageName(storage::IsTravel(usage) ? storage::Usage::Travelled : storage::Usage::NotTravelled);
    if (first == last)
        return Translated(QT_TRANSLATE_NOOP("velmo::ui::UsageNames", "%1 %2")).arg(DateText(first), name);
    // One arg() call fills all the places in a single pass, so inserted text is not searched for
    // place markers.
    return Translated(QT_TRANSLATE_NOOP("velmo::ui::UsageNames", "%1～%2 %3"))
        .arg(DateText(first), DateText(last), name);
}

}  // namespace velmo::ui
