/*
 * Decides the interface language and installs the translation for it. StartUpLanguage combines the
 * stored choice with the system's language list, and UseLanguage applies a language and may be
 * called again to switch. The current language and the installed translators are kept in
 * file-level state, which UseLanguage replaces and InterfaceLanguage reads.
 */
#include "ui/common/language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>
#include <vector>

#include "storage/io_error.h"

namespace velmo::ui {

namespace {

Language current = Language::Japanese;
// The application is the translators' parent and may delete them first; the QPointer then reads as
// null, and deleting null does nothing.
std::vector<QPointer<QTranslator>> installed;

bool Install(QCoreApplication& app, const QString& file, const QString& directory = QString())
{
    auto* translator = new QTranslator(&app);
    if (!translator->load(file, directory)) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    installed.emplace_back(translator);
    return true;
}

}  // namespace

Language LanguageOfLocale(const QStringList& uiLanguages)
{
    if (uiLanguages.isEmpty())
        return Language::Japanese;
    const QString first = uiLanguages.first();
    // These locales name no language, so they count as Japanese; the prefix test catches forms
    // such as "C.UTF-8".
    if (first == QLatin1String("C") || first == QLatin1String("POSIX") || first.startsWith(QLatin1String("C.")))
        return Language::Japanese;
    // Only the first entry decides: "ja-JP" gives Japanese, while "fr-FR" gives English even with
    // "ja-JP" after it.
    return QLocale(first).language() == QLocale::Japanese ? Language::Japanese : Language::English;
}

Language ChosenLanguage(storage::LanguageChoice choice, const QStringList& uiLanguages)
{
    switch (choice) {
    case storage::LanguageChoice::Japanese:
        return Language::Japanese;
    case storage::LanguageChoice::English:
        return Language::English;
    case storage::LanguageChoice::Automatic:
        break;
    }
    return LanguageOfLocale(uiLanguages);
}

Language StartUpLanguage(const std::filesystem::path& dataDirectory)
{
    auto choice = storage::LanguageChoice::Automatic;
    try {
        // If this throws, choice keeps Automatic and the system's languages decide.
        choice = storage::ReadLanguageChoice(dataDirectory);
    } catch (const storage::IoError&) {
        // The main window reports the unreadable file once it stands.
    }
    return ChosenLanguage(choice, QLocale::system().uiLanguages());
}

bool UseLanguage(QCoreApplication& app, Language language)
{
    // Set before the translation loads, so InterfaceLanguage reports the requested language even
    // when this returns false.
    current = language;
    // Destroying a QTranslator also removes it from the application, so the former language's
    // texts do not remain beneath the new ones.
    for (const QPointer<QTranslator>& translator : installed)
        delete translator.data();
    installed.clear();
    if (language == Language::Japanese) {
        QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
        return Install(app, QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    }
    // Dates are written 2026-03-14 by the program itself; the locale gives English month and
    // weekday names to Qt's own widgets and groups thousands with commas.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    return Install(app, QStringLiteral(":/i18n/velmo_en.qm"));
}

Language InterfaceLanguage()
{
    return current;
}

}  // namespace velmo::ui
