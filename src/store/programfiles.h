#pragma once
// Where the program's files lie.
//
// Run from a folder the user can write (the build folder, a copy of it),
// everything lies beside the program: the stores, the report
// templates and parts, the background picture and the manual.
//
// Installed (the program lies in a bin/ folder with ../share/grossup2013
// beside it, or its own folder cannot be written), the delivered files lie
// in the shared folder and are only read there; the stores the program
// writes lie in the user's data folder (~/.local/share/grossup2013). The
// first run copies the delivered stores there; after that they are never
// overwritten, only upgraded in place when a newer program brings a newer
// layout (see storeupgrade.h).

#include <string>
#include <vector>

namespace gu {

struct ProgramFiles {
    std::string sharedFolder;  // templates, report parts, picture, manual; the delivered stores
    std::string storeFolder;   // the stores the program reads and writes
    bool installed = false;    // stores kept apart from the delivered files

    std::string settingsDb() const;  // Settings.mdb
    std::string reportDb() const;    // Crysprin.mdb
    std::string stateDb() const;     // bcdv.mdb
    std::string payrollDb() const;   // Payroll.mdb: the employee register
    const std::string& templatesFolder() const { return sharedFolder; }
    std::string manual() const;   // GU2013Help.pdf
    std::string picture() const;  // GTax.jpg
};

// The file names of the stores.
std::vector<std::string> StoreFileNames();

// Everything in one folder, as in the build folder.
ProgramFiles FilesBesideProgram(const std::string& folder);

// Where the files of the program lying in `programFolder` are; an
// installed program keeps its stores in `userDataFolder`.
ProgramFiles LocateProgramFiles(const std::string& programFolder, const std::string& userDataFolder);

// The program's name as the desktop knows it, and the name of its folder
// among the user's data.
inline constexpr const char* kProgramName = "grossup2013";
// The program's title: its windows' caption, the creator of its PDF files.
inline constexpr const char* kProgramTitle = "Grossup 2013";

// The per-user data folder: ~/.local/share/grossup2013 (or under
// $XDG_DATA_HOME); empty when there is no home folder.
std::string UserDataFolder();

// For an installed program: makes the per-user folder (and each missing
// folder above it) for the user alone, mode 0700, copies each store
// it lacks from the shared folder and brings each older one up to the
// delivered layout. Returns one sentence for each thing the user should
// know (a store that could not be made or upgraded, one left alone because
// a newer program made it); empty when all is well. A program that keeps
// its stores beside itself has nothing to prepare.
std::vector<std::string> PrepareStores(const ProgramFiles& files);
// The same for one of the stores (a name of StoreFileNames()), for a
// program that opens only the store it needs: the sentence, or empty.
std::string PrepareStore(const ProgramFiles& files, const std::string& name);

}  // namespace gu
