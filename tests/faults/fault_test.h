#pragma once
// What the fault tests share: data directories laid out from file contents, and the two files
// that must never lose what they hold.

#include <filesystem>
#include <map>
#include <string>

#include "storage/routes.h"
#include "storage/settings.h"
#include "support/record_bytes.h"
#include "support/temp_dir.h"

namespace velmo::storage::test {

using Files = std::map<std::string, std::string>;  // name -> bytes

class FaultTest : public velmo::testing::TempDirTest {
protected:
    // Empties the data directory (writable again, should a test have taken that away) and puts
    // `files` in it.
    void Lay(const Files& files)
    {
        std::filesystem::permissions(dir, std::filesystem::perms::owner_all, std::filesystem::perm_options::add);
        std::filesystem::remove_all(dir);
        std::filesystem::create_directory(dir);
        for (const auto& [name, bytes] : files)
            Put(name, bytes);
    }

    // Returns: Velmo.dat and Velmo.ini, byte for byte, those that exist.
    Files RoutesAndSettings() const
    {
        Files files;
        for (const char* name : {RouteFileName, SettingsFileName})
            if (Exists(name))
                files[name] = Bytes(name);
        return files;
    }
};

}  // namespace velmo::storage::test
