#pragma once
// The program is Japanese whatever the desktop's language: Qt's own texts (the standard buttons of
// message boxes, the context menu of text fields, the calendar pop-up) come from Qt's Japanese
// translation, and dates and numbers are shown in the Japanese locale.

class QCoreApplication;

namespace velmo::ui {

// Sets the Japanese locale as the default and installs Qt's Japanese texts (qtbase_ja.qm).
// Returns: whether the translation was found; without it Qt's texts stay English.
bool UseJapanese(QCoreApplication& app);

}  // namespace velmo::ui
