#include "store/programfiles.h"

#include "store/storeupgrade.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStandardPaths>

#include <filesystem>
#include <system_error>

namespace gu {

namespace fs = std::filesystem;

namespace {

std::string In(const std::string& folder, const char* name) { return (fs::path(folder) / name).string(); }

// A copy beside the final name first: a run cut short never leaves half a
// store that later runs would take for the user's own.
bool CopyStore(const fs::path& from, const fs::path& to, std::string& error) {
    std::error_code ec;
    const fs::path part = fs::path(to).concat(".part");
    fs::copy_file(from, part, fs::copy_options::overwrite_existing, ec);
    // The report store holds names and salaries: the user's alone.
    if (!ec) fs::permissions(part, fs::perms::owner_read | fs::perms::owner_write, ec);
    if (!ec) fs::rename(part, to, ec);
    if (!ec) return true;
    fs::remove(part, ec);
    error = "could not be copied from " + from.parent_path().string() + " (" + ec.message() + ")";
    return false;
}

}  // namespace

std::string ProgramFiles::settingsDb() const { return In(storeFolder, "Settings.mdb"); }
std::string ProgramFiles::reportDb() const { return In(storeFolder, "Crysprin.mdb"); }
std::string ProgramFiles::stateDb() const { return In(storeFolder, "bcdv.mdb"); }
std::string ProgramFiles::manual() const { return In(sharedFolder, "GU2013Help.pdf"); }
std::string ProgramFiles::picture() const { return In(sharedFolder, "GTax.jpg"); }

std::vector<std::string> StoreFileNames() { return {"Settings.mdb", "Crysprin.mdb", "bcdv.mdb"}; }

ProgramFiles FilesBesideProgram(const std::string& folder) { return {folder, folder, false}; }

ProgramFiles LocateProgramFiles(const std::string& programFolder, const std::string& userDataFolder) {
    std::error_code ec;
    // GU_SHARED_FROM_BIN: the shared folder seen from the program's, as the build installs them.
    const fs::path shared = fs::path(programFolder) / GU_SHARED_FROM_BIN;
    if (fs::is_directory(shared, ec)) return {fs::weakly_canonical(shared, ec).string(), userDataFolder, true};
    if (!QFileInfo(QString::fromStdString(programFolder)).isWritable()) return {programFolder, userDataFolder, true};
    return FilesBesideProgram(programFolder);
}

void SetProgramNames() {
    QCoreApplication::setOrganizationName(QString());
    QCoreApplication::setApplicationName(QStringLiteral("grossup2013"));
}

std::string UserDataFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).toStdString();
}

std::vector<std::string> PrepareStores(const ProgramFiles& files) {
    std::vector<std::string> problems;
    if (!files.installed) return problems;
    std::error_code ec;
    if (files.storeFolder.empty()) {
        problems.push_back("There is no folder for your settings and report records: no home folder was found.");
        return problems;
    }
    fs::create_directories(files.storeFolder, ec);
    if (ec) {
        problems.push_back("The folder " + files.storeFolder + " for your settings and report records could not be made (" +
                           ec.message() + ").");
        return problems;
    }
    for (const std::string& name : StoreFileNames()) {
        const fs::path delivered = fs::path(files.sharedFolder) / name;
        const fs::path own = fs::path(files.storeFolder) / name;
        std::string error;
        if (!fs::exists(own, ec)) {
            if (!fs::is_regular_file(delivered, ec))
                problems.push_back(name + " is missing from the program's files in " + files.sharedFolder + ".");
            else if (!CopyStore(delivered, own, error))
                problems.push_back(name + " " + error + ".");
            continue;
        }
        if (!fs::is_regular_file(delivered, ec)) continue;  // nothing to compare with: the user's copy stands
        const StoreUpgrade upgrade = UpgradeStore(own.string(), delivered.string());
        if (upgrade.status == StoreUpgrade::Status::Failed) {
            problems.push_back(upgrade.error + " It is left as it was.");
        } else if (upgrade.status == StoreUpgrade::Status::Newer) {
            problems.push_back(name + " in " + files.storeFolder + " was made by a newer Grossup 2013 (layout " +
                               std::to_string(upgrade.userVersion) + ", this program knows layout " +
                               std::to_string(upgrade.deliveredVersion) + "). It is left as it is.");
        }
    }
    return problems;
}

}  // namespace gu
