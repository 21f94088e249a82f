#pragma once
// What each system says about a folder that may hold the data: data_folder_access_posix.cpp
// (owner and mode bits) and data_folder_access_windows.cpp (writable, and no system folder).

#include <QString>

namespace velmo::ui {

// Returns: whether the user may keep the data in `directory`. POSIX: a folder that the user owns
// and may write, and that neither group nor others may write. Windows: a folder that the user may
// write, not under Program Files or the Windows folder (whose writes Windows would redirect).
bool IsOnlyTheUsersToWrite(const QString& directory);

// Returns: whether others may write `directory`, so that its files may not be the user's.
bool OthersMayWrite(const QString& directory);

// Returns: the per-user data folder (it need not exist).
QString PerUserDataFolder();

// Makes `folder` (whose parent exists), private to the user; an existing folder stays as it is.
void MakePrivateFolder(const QString& folder);

// Returns: the folder where Windows put the files that a program in `executableDirectory` wrote
// while it could not write there (the VirtualStore); empty where there is none.
QString RedirectedDataFolder(const QString& executableDirectory);

}  // namespace velmo::ui
