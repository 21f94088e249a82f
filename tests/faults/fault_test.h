#pragma once
// What the fault tests share: data directories laid out from file contents, route records as
// bytes, and the two files that must never lose what they hold.

#include <filesystem>
#include <map>
#include <string>

#include "storage/routes.h"
#include "storage/settings.h"
#include "storage/temp_dir.h"

namespace velmo::storage::test {

using Files = std::map<std::string, std::string>;  // name -> bytes

// Returns: the 256 bytes of a route; a record of an older version also carries the fields of the
// old format, which the upgrade clears.
inline std::string RouteBytes(const std::string& name, std::int16_t version = RouteFileVersion)
{
    RouteRecord route;
    route.version = version;
    route.name = name;
    route.fare = 200;
    route.passPrice[0] = 8000;
    route.prepaidValue = 1100;
    auto bytes = EncodeRoute(route);
    if (version != RouteFileVersion)
        bytes[238] = bytes[239] = 1;
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

class FaultTest : public TempDirTest {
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
