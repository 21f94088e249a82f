#include "storage/io_error.h"

#include <cerrno>
#include <system_error>

namespace velmo::storage {

namespace {

// Japanese texts for the errors a user meets; anything rarer falls back to the C library's text.
const char* JapaneseText(int errorNumber)
{
    switch (errorNumber) {
    case ENOENT:
        return "ファイルが見つかりません";
    case EACCES:
    case EPERM:
        return "アクセスが拒否されました";
    case EROFS:
        return "読み取り専用のファイルシステムには書き込めません";
    case ENOSPC:
        return "ディスクの空き領域が足りません";
#ifdef EDQUOT  // not every C library has quotas
    case EDQUOT:
        return "ディスクの使用量の上限を超えました";
#endif
    case EIO:
        return "入出力エラーが発生しました";
    case EISDIR:
        return "ファイルではなくディレクトリです";
    case ENOTDIR:
        return "パスの途中がディレクトリではありません";
    case EEXIST:
        return "ファイルが既に存在します";
    case EMFILE:
    case ENFILE:
        return "開いているファイルが多すぎます";
    case EFBIG:
        return "ファイルが大きすぎます";
    case ENAMETOOLONG:
        return "ファイル名が長すぎます";
    case EBUSY:
    case ETXTBSY:
        return "ファイルは使用中です";
    default:
        return nullptr;
    }
}

}  // namespace

std::string PathText(const std::filesystem::path& file)
{
    const std::u8string text = file.u8string();
    return std::string(text.begin(), text.end());
}

std::filesystem::path PathOfText(const std::string& text)
{
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

IoError::IoError(std::filesystem::path file, const std::string& message)
    : std::runtime_error(message), file_(std::move(file))
{
}

IoError IoError::FromErrno(const std::filesystem::path& file, int errorNumber)
{
    const char* text = JapaneseText(errorNumber);
    const std::string reason = text ? text : std::generic_category().message(errorNumber);
    return WithReason(file, reason);
}

IoError IoError::WithReason(const std::filesystem::path& file, const std::string& reason)
{
    return IoError(file, reason + ": " + PathText(file));
}

IoError IoError::PastEnd(const std::filesystem::path& file)
{
    return IoError(file, "ファイルの終わりを越えて読もうとしました: " + PathText(file));
}

IoError IoError::NotRegularFile(const std::filesystem::path& file)
{
    return IoError(file, "通常のファイルではありません: " + PathText(file));
}

IoError IoError::ReadOnly(const std::filesystem::path& file)
{
    return IoError(file, "読み取り専用のファイルです: " + PathText(file));
}

IoError IoError::ForeignLink(const std::filesystem::path& file)
{
    return IoError(file, "他のユーザーが作ったシンボリックリンクです: " + PathText(file));
}

}  // namespace velmo::storage
