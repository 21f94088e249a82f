// The Windows side of the single instance: LockFileEx on a lock file in the data folder (the
// system drops it with the process, however it ends), and a named event that asks the running
// copy to come to the front.
#include <windows.h>

#include <QWinEventNotifier>
#include <cstdio>

#include "ui/common/single_instance.h"

namespace velmo::ui {

bool IsPrivateDirectory(const std::filesystem::path& dir)
{
    // A user's folders are the user's by their access lists; a folder is enough.
    const DWORD attributes = dir.empty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributesW(dir.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) &&
           !(attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

std::filesystem::path LockDirectory(const std::filesystem::path& dataDirectory)
{
    return IsPrivateDirectory(dataDirectory) ? dataDirectory : std::filesystem::path();
}

SingleInstanceLock::SingleInstanceLock(const std::filesystem::path& directory, std::string_view name)
{
    if (directory.empty())
        return;
    const auto file = directory / (std::string(name) + ".lock");
    const HANDLE handle = CreateFileW(file.c_str(),
                                      GENERIC_READ | GENERIC_WRITE,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr,
                                      OPEN_ALWAYS,
                                      FILE_ATTRIBUTE_NORMAL,
                                      nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return;
    OVERLAPPED whole{};
    if (LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &whole)) {
        fd_ = reinterpret_cast<std::intptr_t>(handle);
        state_ = State::Acquired;
        return;
    }
    state_ = GetLastError() == ERROR_LOCK_VIOLATION ? State::HeldByAnother : State::Unavailable;
    CloseHandle(handle);
}

SingleInstanceLock::~SingleInstanceLock()
{
    Release();
}

void SingleInstanceLock::Release()
{
    if (fd_ != -1)
        CloseHandle(reinterpret_cast<HANDLE>(fd_));  // closing the handle drops the lock
    fd_ = -1;
}

namespace {

// The event's name: of the user's session, and of the folder, so that copies with other data
// folders do not answer. Event names may not hold a backslash, hence the folder's hash.
std::wstring EventName(const std::filesystem::path& directory, std::string_view name)
{
    std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
    for (wchar_t c : std::filesystem::weakly_canonical(directory).native()) {
        hash ^= static_cast<std::uint64_t>(towlower(c));
        hash *= 1099511628211ull;
    }
    wchar_t hex[17];
    std::swprintf(hex, 17, L"%016llx", static_cast<unsigned long long>(hash));
    return L"Local\\" + std::wstring(name.begin(), name.end()) + L"-" + hex;
}

}  // namespace

bool AskRunningCopyToShow(const std::filesystem::path& directory, std::string_view name)
{
    if (directory.empty())
        return false;
    const HANDLE event = OpenEventW(EVENT_MODIFY_STATE, FALSE, EventName(directory, name).c_str());
    if (!event)
        return false;
    // The running copy may take the foreground only when the one that has it lets it.
    AllowSetForegroundWindow(ASFW_ANY);
    const bool reached = SetEvent(event);
    CloseHandle(event);
    return reached;
}

ShowRequests::ShowRequests(const std::filesystem::path& directory, std::string_view name, QObject* parent)
    : QObject(parent)
{
    if (directory.empty())
        return;
    // Auto-reset: each request is taken once.
    const HANDLE event = CreateEventW(nullptr, FALSE, FALSE, EventName(directory, name).c_str());
    if (!event)
        return;
    fd_ = reinterpret_cast<std::intptr_t>(event);
    auto* notifier = new QWinEventNotifier(event, this);
    connect(notifier, &QWinEventNotifier::activated, this, &ShowRequests::Accept);
}

ShowRequests::~ShowRequests()
{
    if (fd_ == -1)
        return;
    qDeleteAll(findChildren<QWinEventNotifier*>());  // it must not wait on a closed handle
    CloseHandle(reinterpret_cast<HANDLE>(fd_));
}

void ShowRequests::Accept()
{
    emit Requested();
}

}  // namespace velmo::ui
