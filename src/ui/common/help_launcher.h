#pragma once
// Opens the help: velmo.chm in the desktop's CHM viewer, or else the same pages as HTML in the
// browser, or else a box that says what to install. Never nothing.

#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>

class QWidget;

namespace velmo::ui {

struct HelpPlaces {
    QString chmFile;             // velmo.chm beside the executable
    QStringList htmlIndexFiles;  // the HTML pages' index.html, in the order to try
};

// How the help reaches the desktop; tests replace it.
struct HelpDesktop {
    std::function<bool()> hasChmViewer;
    std::function<bool(const QUrl&)> open;  // false when nothing could be started
};

// Returns: the places of the installed help for an executable in `applicationDirectory`.
HelpPlaces InstalledHelp(const QString& applicationDirectory);

// Returns: the real desktop: a CHM viewer is one that xdg-mime names for CHM files, or xchm.
HelpDesktop RealDesktop();

void ShowHelp(QWidget* parent, const HelpPlaces& places, const HelpDesktop& desktop = RealDesktop());

}  // namespace velmo::ui
