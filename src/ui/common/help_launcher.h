#pragma once
// Opens the help: velmo.chm through the desktop's opener when it knows a CHM viewer, else in
// xchm directly, else the same pages as HTML through the opener or in the browser, or else a box
// that names the HTML page and what to install. Under English the English pages come first, and
// the box names the page to open in a browser. Never nothing.

#include <QString>
#include <QStringList>
#include <functional>

#include "ui/common/language.h"

class QWidget;

namespace velmo::ui {

struct HelpPlaces {
    QString chmFile;             // velmo.chm beside the executable
    QStringList htmlIndexFiles;  // the HTML pages' index.html, in the order to try
    // Pages in the interface's language that come before the CHM file, which is Japanese.
    QStringList preferredHtmlFiles = {};
};

// How the help reaches the desktop; tests replace it.
struct HelpDesktop {
    // Whether xdg-mime names a program for CHM files.
    std::function<bool()> hasChmHandler;
    // Whether `program` is installed.
    std::function<bool(const QString& program)> has;
    // Starts `program` with `file`, and later calls `done` with false when it could not start or
    // ended with a failure.
    std::function<void(const QString& program, const QString& file, std::function<void(bool opened)> done)> run;
};

// Returns: the places of the installed help for an executable in `applicationDirectory`. Under
// English the English pages (html/en/) come first, in the browser: the CHM file is Japanese. The
// Japanese help stays the fallback.
HelpPlaces InstalledHelp(const QString& applicationDirectory, Language language = InterfaceLanguage());

// Returns: the real desktop.
HelpDesktop RealDesktop();

// Tries each way in turn, the next only once the one before has failed; the box, when every way
// failed, belongs to `parent`.
void ShowHelp(QWidget* parent, const HelpPlaces& places, const HelpDesktop& desktop = RealDesktop());

}  // namespace velmo::ui
