#pragma once
// Runs gu2013 as a user runs it, from a program folder of its own: a copy
// of the tool beside copies of the delivered stores and templates, so that a
// test may spoil a store beside the program without touching the build's.

#include "shellrun.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace gu::test {

namespace fs = std::filesystem;

// One line on standard error that says where and what, nothing on standard
// output, exit 2.
inline void ExpectRefused(const CliRun& run, const std::string& what, const std::vector<std::string>& says) {
    EXPECT_EQ(run.exitCode, 2) << what << "\n" << run.err;
    EXPECT_EQ(run.out, "") << what;
    EXPECT_EQ(run.err.rfind("gu2013: error: ", 0), 0u) << what << "\n" << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << what << "\n" << run.err;
    for (const std::string& s : says) EXPECT_NE(run.err.find(s), std::string::npos) << what << "\n" << run.err;
}

inline std::vector<std::string> TextLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

class ProgramFolderTest : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "gu2013-cli-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        fs::copy_file(GU_CLI, tool());
        // The render module lies beside the program.
        fs::create_symlink(fs::path(GU_CLI).parent_path() / "gu2013-render.so", dir_ / "gu2013-render.so");
        CopyDelivered();
    }

    // The delivered stores and templates, afresh.
    void CopyDelivered() const {
        for (const auto& entry : fs::directory_iterator(GU_BUILD_DIR)) {
            const std::string ext = entry.path().extension().string();
            if (ext != ".mdb" && ext != ".rpt" && ext != ".rpp") continue;
            const fs::path target = dir_ / entry.path().filename();
            fs::copy_file(entry.path(), target, fs::copy_options::overwrite_existing);
            fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write);
        }
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    std::string tool() const { return (dir_ / "gu2013").string(); }
    std::string path(const std::string& name) const { return (dir_ / name).string(); }

    std::string File(const std::string& name, const std::string& text) const {
        std::ofstream(path(name), std::ios::binary) << text;
        return path(name);
    }

    // Runs a shell command; standard error is collected apart.
    CliRun Shell(const std::string& command) const { return RunShell(command, path("stderr.txt")); }

    CliRun Gu(const std::vector<std::string>& args, const std::string& redirect = "") const {
        std::string command = ShellQuoted(tool());
        for (const std::string& a : args) command += " " + ShellQuoted(a);
        return Shell(command + (redirect.empty() ? "" : " " + redirect));
    }

    // Runs SQL on a store of the program folder.
    void Sql(const std::string& store, const std::string& sql) const {
        const CliRun run = Shell("sqlite3 " + ShellQuoted(path(store)) + " " + ShellQuoted(sql));
        ASSERT_EQ(run.exitCode, 0) << sql << "\n" << run.err;
    }

    fs::path dir_;
};

}  // namespace gu::test
