#pragma once
// A fresh directory per test, removed afterwards, and the raw bytes of the files in it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <string>

#include "storage/record_file.h"

namespace velmo::testing {

// A directory of its own under the system's temporary directory, removed with everything in it
// (made writable again first, should a test have taken that away).
class TempDir {
public:
    explicit TempDir(const std::string& prefix = "velmo-test")
    {
        // As mkdtemp does it, on every system: a new name, made private.
        std::random_device random;
        for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
            const auto candidate =
                std::filesystem::temp_directory_path() / (prefix + "-" + std::to_string(random() % 1000000000u));
            if (std::filesystem::create_directory(candidate))
                path_ = candidate;
        }
        if (path_.empty())
            throw std::runtime_error("no fresh temporary directory");
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all);
    }
    ~TempDir()
    {
        std::error_code ignored;
        std::filesystem::permissions(
            path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }

    std::string Bytes(const std::string& name) const
    {
        std::ifstream in(path_ / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void Put(const std::string& name, const std::string& bytes) const
    {
        std::ofstream(path_ / name, std::ios::binary) << bytes;
    }
    bool Exists(const std::string& name) const { return std::filesystem::exists(path_ / name); }

private:
    std::filesystem::path path_;
};

// A test over a fresh data directory `dir`; file faults set by the test end with it.
class TempDirTest : public ::testing::Test {
protected:
    ~TempDirTest() override { storage::faults::FailFileStep(storage::faults::FileStep::Any, 0, 0); }

    std::string Bytes(const std::string& name) const { return folder_.Bytes(name); }
    void Put(const std::string& name, const std::string& bytes) const { folder_.Put(name, bytes); }
    bool Exists(const std::string& name) const { return folder_.Exists(name); }

private:
    TempDir folder_;

protected:
    const std::filesystem::path dir = folder_.Path();
};

}  // namespace velmo::testing
