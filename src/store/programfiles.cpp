#include "store/programfiles.h"

#include "store/storefile.h"
#include "store/storeupgrade.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace gu {

namespace fs = std::filesystem;

namespace {

std::string In(const std::string& folder, const char* name) { return (fs::path(folder) / name).string(); }

// A copy beside the final name first: a run cut short never leaves half a
// store that later runs would take for the user's own. The copy takes the
// name only while it is free (a link, not a rename): whatever came there
// meanwhile, another run's copy or anything of the user's, stays.
enum class Copied { Done, Failed, NameTaken };
Copied CopyStore(const fs::path& from, const fs::path& to, std::string& error) {
    std::error_code ec;
    const fs::path part = fs::path(to).concat(".part");
    fs::copy_file(from, part, fs::copy_options::overwrite_existing, ec);
    // The report store holds names and salaries: the user's alone.
    if (!ec) fs::permissions(part, fs::perms::owner_read | fs::perms::owner_write, ec);
    bool taken = false;
    if (!ec && ::link(part.c_str(), to.c_str()) != 0) {
        taken = errno == EEXIST;
        if (!taken) ec.assign(errno, std::generic_category());
    }
    // The reason is the copy's: clearing away the part must not replace it.
    std::error_code ignored;
    fs::remove(part, ignored);
    if (taken) return Copied::NameTaken;
    if (!ec) return Copied::Done;
    error = "could not be copied from " + from.parent_path().string() + " (" + ec.message() + ")";
    return Copied::Failed;
}

// Makes the folder and each missing one above it readable by the user
// alone (0700), as the XDG base directory rules ask. Folders that are
// already there are left as the user has them.
void MakePrivateFolders(const fs::path& folder, std::error_code& ec) {
    ec.clear();
    // The folders to make, the innermost first.
    std::vector<fs::path> missing;
    for (fs::path p = folder; !p.empty(); p = p.parent_path()) {
        std::error_code notThere;
        if (fs::exists(fs::status(p, notThere))) break;
        missing.push_back(p);
        if (p == p.parent_path()) break;
    }
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        // The mode is given to mkdir itself: the folder is never open to
        // others, not even for a moment. The umask can only take bits away,
        // so the owner's are set again once the folder is ours.
        if (::mkdir(it->c_str(), S_IRWXU) != 0) {
            const int error = errno;
            std::error_code ignored;
            if (error == EEXIST && fs::is_directory(*it, ignored)) continue;  // made by another run meanwhile
            ec.assign(error, std::generic_category());
            return;
        }
        fs::permissions(*it, fs::perms::owner_all, ec);
        if (ec) return;
    }
    if (!fs::is_directory(folder, ec) && !ec) ec = std::make_error_code(std::errc::not_a_directory);
}

}  // namespace

std::string ProgramFiles::settingsDb() const { return In(storeFolder, "Settings.mdb"); }
std::string ProgramFiles::reportDb() const { return In(storeFolder, "Crysprin.mdb"); }
std::string ProgramFiles::stateDb() const { return In(storeFolder, "bcdv.mdb"); }
std::string ProgramFiles::payrollDb() const { return In(storeFolder, "Payroll.mdb"); }
std::string ProgramFiles::manual() const { return In(sharedFolder, "GU2013Help.pdf"); }
std::string ProgramFiles::picture() const { return In(sharedFolder, "GTax.jpg"); }

std::vector<std::string> StoreFileNames() { return {"Settings.mdb", "Crysprin.mdb", "bcdv.mdb", "Payroll.mdb"}; }

ProgramFiles FilesBesideProgram(const std::string& folder) { return {folder, folder, false}; }

ProgramFiles LocateProgramFiles(const std::string& programFolder, const std::string& userDataFolder) {
    std::error_code ec;
    // GU_SHARED_FROM_BIN: the shared folder seen from the program's, as the build installs them.
    const fs::path shared = fs::path(programFolder) / GU_SHARED_FROM_BIN;
    if (fs::is_directory(shared, ec)) return {fs::weakly_canonical(shared, ec).string(), userDataFolder, true};
    if (::access(programFolder.c_str(), W_OK) != 0) return {programFolder, userDataFolder, true};
    return FilesBesideProgram(programFolder);
}

std::string UserDataFolder() {
    // The XDG base directory rules: $XDG_DATA_HOME when it is an absolute
    // path, else ~/.local/share.
    fs::path base;
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    if (dataHome && fs::path(dataHome).is_absolute())
        base = dataHome;
    else if (home && *home)
        base = fs::path(home) / ".local" / "share";
    else
        return {};
    return (base / kProgramName).string();
}

std::string PrepareStore(const ProgramFiles& files, const std::string& name) {
    if (!files.installed) return {};
    std::error_code ec;
    if (files.storeFolder.empty()) return "There is no folder for your settings and report records: no home folder was found.";
    MakePrivateFolders(files.storeFolder, ec);
    if (ec)
        return "The folder " + files.storeFolder + " for your settings and report records could not be made (" +
               ec.message() + ").";
    const fs::path delivered = fs::path(files.sharedFolder) / name;
    const fs::path own = fs::path(files.storeFolder) / name;
    std::string error;
    // Only a free name is a missing store: a link leading nowhere (a disk
    // not mounted), a folder or a named pipe in its place is the user's.
    if (!SomethingAt(own.string())) {
        if (!fs::is_regular_file(delivered, ec)) return name + " is missing from the program's files in " + files.sharedFolder + ".";
        const Copied copied = CopyStore(delivered, own, error);
        if (copied == Copied::Failed) return name + " " + error + ".";
        if (copied == Copied::Done) return {};
    }
    // A user's store is never replaced: what cannot be used is told.
    if (const std::string problem = StoreFileProblem(own.string()); !problem.empty())
        return "Cannot use " + own.string() + ": " + problem + ". It is left as it is.";
    if (!fs::is_regular_file(delivered, ec)) return {};  // nothing to compare with: the user's copy stands
    const StoreUpgrade upgrade = UpgradeStore(own.string(), delivered.string());
    if (upgrade.status == StoreUpgrade::Status::Failed) return upgrade.error + " It is left as it was.";
    if (upgrade.status == StoreUpgrade::Status::Newer)
        return name + " in " + files.storeFolder + " was made by a newer Grossup 2013 (layout " +
               std::to_string(upgrade.userVersion) + ", this program knows layout " +
               std::to_string(upgrade.deliveredVersion) + "). It is left as it is.";
    return {};
}

std::vector<std::string> PrepareStores(const ProgramFiles& files) {
    std::vector<std::string> problems;
    for (const std::string& name : StoreFileNames()) {
        std::string problem = PrepareStore(files, name);
        if (problem.empty()) continue;
        // Without a folder for the stores, one sentence says it for all of them.
        const bool noFolder = files.storeFolder.empty() || !fs::is_directory(files.storeFolder);
        problems.push_back(std::move(problem));
        if (noFolder) break;
    }
    return problems;
}

}  // namespace gu
