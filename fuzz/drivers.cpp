#include "drivers.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "storage/int_text.h"
#include "storage/io_error.h"
#include "storage/settings.h"

namespace velmo::fuzz {

namespace {

namespace fs = std::filesystem;
using namespace velmo::storage;

// A data directory of the process's own, emptied before each input, removed at exit. In memory
// where the machine offers it: the writes of every input would otherwise wait for the disk.
class ScratchDirectory {
public:
    ScratchDirectory()
    {
        const fs::path base = fs::is_directory("/dev/shm") && ::access("/dev/shm", W_OK) == 0
                                  ? fs::path("/dev/shm")
                                  : fs::temp_directory_path();
        std::string pattern = (base / "velmo-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) {
            std::perror("mkdtemp");
            std::abort();
        }
        path_ = pattern;
    }
    ~ScratchDirectory() { fs::remove_all(path_); }

    // Returns: the emptied directory with `name` holding `data`.
    const fs::path& With(const char* name, const std::uint8_t* data, std::size_t size)
    {
        for (const auto& entry : fs::directory_iterator(path_))
            fs::remove_all(entry.path());
        std::ofstream(path_ / name, std::ios::binary).write(reinterpret_cast<const char*>(data),
                                                           static_cast<std::streamsize>(size));
        return path_;
    }

private:
    fs::path path_;
};

ScratchDirectory& Scratch()
{
    static ScratchDirectory scratch;
    return scratch;
}

// A broken promise of the code under test: libFuzzer and the tests both take an abort as a finding.
void Require(bool holds, const char* what)
{
    if (!holds) {
        std::fprintf(stderr, "violated: %s\n", what);
        std::abort();
    }
}

}  // namespace

void Settings(const std::uint8_t* data, std::size_t size)
{
    const fs::path& dir = Scratch().With(SettingsFileName, data, size);
    ParseInt32(std::string_view(reinterpret_cast<const char*>(data), size));

    // Every key the program reads, in the order it reads them.
    const SettingsFile settings = SettingsFile::Load(dir);
    for (const char* key : {"Top", "Left", "Width", "Height"})
        settings.ReadInt("Location", key, 0);
    settings.ReadInt("Setting", "DDC", 0);
    settings.ReadInt("Setting", "Kukan", 0);
    settings.Text("Version", "No");
    const RestDayFlags flags = ReadRestDayFlags(dir);

    // Every write reads the file first; what it wrote reads back, whatever stood around it.
    WriteSettingInt(dir, "Setting", "DDC", 1);
    Require(ReadSettingInt(dir, "Setting", "DDC", 0) == 1, "a written key reads back");
    RestDayFlags flipped = flags;
    for (bool& flag : flipped)
        flag = !flag;
    WriteRestDayFlags(dir, flipped);
    Require(ReadRestDayFlags(dir) == flipped, "written rest days read back");
}

}  // namespace velmo::fuzz
