#pragma once
// The interface's language. Japanese is the program's own; English is a translation loaded at
// start-up. The stored files never depend on it.

#include <QStringList>
#include <filesystem>

#include "storage/settings.h"

class QCoreApplication;

namespace velmo::ui {

enum class Language { Japanese, English };

// Returns: the language for the desktop's `uiLanguages` (QLocale::uiLanguages(), which reads
// LANGUAGE, then LC_ALL, LC_MESSAGES and LANG): Japanese for a Japanese first entry, for the C or
// POSIX locale and for none at all, English for any other.
Language LanguageOfLocale(const QStringList& uiLanguages);

// Returns: the language of `choice`, the desktop's for Automatic.
Language ChosenLanguage(storage::LanguageChoice choice, const QStringList& uiLanguages);

// The language chosen for `dataDirectory`'s settings and the desktop; an unreadable settings
// file counts as Automatic.
Language StartUpLanguage(const std::filesystem::path& dataDirectory);

// Sets the default locale and installs the translations of `language`: for Japanese, Qt's own
// Japanese texts; for English, Velmo's English texts (Qt's own are English already).
// Returns: whether every translation was found.
bool UseLanguage(QCoreApplication& app, Language language);

// Returns: the language last set by UseLanguage (Japanese before any).
Language InterfaceLanguage();

}  // namespace velmo::ui
